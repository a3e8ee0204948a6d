/*
 * Builds the exception's log text once, at construction.
 */
#include "core/models/playback_exception.h"

PlaybackException::PlaybackException(QString code, QString message, std::optional<int> statusCode)
    : m_code(std::move(code))
    , m_message(std::move(message))
    , m_statusCode(statusCode)
{
    // Stored because what() returns a pointer into m_what; toString() needs the other three
    // members set first.
    m_what = toString().toStdString();
}

QString PlaybackException::toString() const
{
    return QStringLiteral("PlaybackException(%1, %2): %3")
        .arg(m_code, m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null"), m_message);
}
