#pragma once

// The error ApiClient raises for every request that did not end in an answer with a status of
// 200 to 299: its kind, its message, the answer when one arrived, and the request it belongs to.

#include "core/utils/json.h"

#include <QNetworkReply>
#include <QString>

#include <exception>
#include <optional>
#include <string>

class RequestFailure : public std::exception
{
public:
    enum class Kind {
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate,
        BadResponse, // an answer with a status outside 200 to 299
        Cancelled,
        ConnectionError,
        Other,
    };

    Kind kind = Kind::Other;
    std::optional<QString> message;
    // The answer, when one arrived.
    std::optional<int> status;
    Json body; // decoded answer body; null when none arrived
    bool hasAnswer = false;
    // The request.
    QString method;
    QString path;
    Json query = Json::object();
    int retryAttempt = 0;

    const char *what() const noexcept override;
    static QString kindName(Kind kind);
    // A reply that ended without an answer: its kind and a message the transient rules read.
    void describeTransportError(QNetworkReply::NetworkError error, const QString &detail);
    bool isTimeout() const
    {
        return kind == Kind::ConnectTimeout || kind == Kind::SendTimeout || kind == Kind::ReceiveTimeout;
    }

private:
    mutable std::string m_what;
};
