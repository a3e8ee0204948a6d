/*
 * Describes a failed request by turning a Qt network error into a kind and a message, and by
 * joining these with the method, path and status into one line of text. That line is built on the
 * first call of what() and kept, so describeTransportError and any other change to the fields must
 * come before it to show up there.
 */
#include "core/api/request_failure.h"

QString RequestFailure::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ConnectTimeout:
        return QStringLiteral("connectionTimeout");
    case Kind::SendTimeout:
        return QStringLiteral("sendTimeout");
    case Kind::ReceiveTimeout:
        return QStringLiteral("receiveTimeout");
    case Kind::BadCertificate:
        return QStringLiteral("badCertificate");
    case Kind::BadResponse:
        return QStringLiteral("badResponse");
    case Kind::Cancelled:
        return QStringLiteral("cancel");
    case Kind::ConnectionError:
        return QStringLiteral("connectionError");
    case Kind::Other:
        return QStringLiteral("unknown");
    }
    // Reached only by a value outside the listed kinds, such as one cast from a number.
    return QStringLiteral("unknown");
}

const char *RequestFailure::what() const noexcept
{
    // The text is held in a member because the returned pointer must stay valid after the call.
    if (m_what.empty()) {
        QString text = kindName(kind) + QLatin1Char(' ') + method + QLatin1Char(' ') + path;
        if (status)
            text += QStringLiteral(" status=%1").arg(*status);
        if (message)
            text += QStringLiteral(": ") + *message;
        m_what = text.toStdString();
    }
    return m_what.c_str();
}

// Transport errors that carry no answer, as a kind and a message the transient rule can read.
void RequestFailure::describeTransportError(QNetworkReply::NetworkError error, const QString &detail)
{
    RequestFailure &f = *this;
    using E = QNetworkReply::NetworkError;
    // The starting kind for the cases below; those that only set a message keep it.
    f.kind = RequestFailure::Kind::ConnectionError;
    switch (error) {
    case E::ConnectionRefusedError:
        // The transient rule reads these messages, so a changed prefix can change how a failure is
        // treated.
        f.message = QStringLiteral("Connection refused: ") + detail;
        break;
    case E::RemoteHostClosedError:
        f.message = QStringLiteral("Connection closed before full answer: ") + detail;
        break;
    case E::TimeoutError:
        f.kind = RequestFailure::Kind::ReceiveTimeout;
        f.message = detail;
        break;
    case E::SslHandshakeFailedError:
    case E::TooManyRedirectsError:
    case E::InsecureRedirectError:
        f.kind = error == E::SslHandshakeFailedError ? RequestFailure::Kind::BadCertificate
                                                     : RequestFailure::Kind::Other;
        f.message = detail;
        break;
    // A proxy timeout belongs to this group and stays a ConnectionError, unlike the plain
    // TimeoutError above.
    case E::HostNotFoundError:
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::UnknownNetworkError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
        f.message = QStringLiteral("Socket error: ") + detail;
        break;
    case E::ProtocolFailure:
    case E::ProtocolUnknownError:
    case E::ProtocolInvalidOperationError:
        f.message = QStringLiteral("HTTP protocol error: ") + detail;
        break;
    case E::OperationCanceledError:
        f.kind = RequestFailure::Kind::Cancelled;
        f.message = detail;
        break;
    default:
        f.kind = RequestFailure::Kind::Other;
        f.message = detail;
        break;
    }
}
