#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

// A refusal or failure of the play request: the site's reason code ("login_required",
// "subscription_required", its own codes, or ours), the text shown to the user and the HTTP
// status when an answer arrived.
class PlaybackException : public std::exception
{
public:
    PlaybackException(QString code, QString message, std::optional<int> statusCode = std::nullopt);

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }

    // "PlaybackException(<code>, <status or null>): <message>", for the log.
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

    bool operator==(const PlaybackException &o) const
    {
        return m_code == o.m_code && m_message == o.m_message && m_statusCode == o.m_statusCode;
    }

private:
    QString m_code;
    QString m_message;
    std::optional<int> m_statusCode;
    std::string m_what;
};
