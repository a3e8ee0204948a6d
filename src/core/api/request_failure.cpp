#include "core/api/request_failure.h"

QString RequestFailure::kindName(Kind kind)
{
    switch (kind) {
    case Kind::ConnectTimeout: return QStringLiteral("connectionTimeout");
    case Kind::SendTimeout: return QStringLiteral("sendTimeout");
    case Kind::ReceiveTimeout: return QStringLiteral("receiveTimeout");
    case Kind::BadCertificate: return QStringLiteral("badCertificate");
    case Kind::BadResponse: return QStringLiteral("badResponse");
    case Kind::Cancelled: return QStringLiteral("cancel");
    case Kind::ConnectionError: return QStringLiteral("connectionError");
    case Kind::Other: return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

const char *RequestFailure::what() const noexcept
{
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
