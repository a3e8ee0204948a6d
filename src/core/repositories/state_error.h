#pragma once

#include <QString>

#include <stdexcept>

// An operation's refusal whose message the screen shows unchanged (for example a profile change
// the site turned down, or a failed title lookup).
class StateError : public std::runtime_error
{
public:
    explicit StateError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
