#pragma once

#include <QString>

#include <stdexcept>

// An answer or a link that does not have the form the code relies on. Not a request failure:
// the repository lets it through to the screen.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
