#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <stdexcept>

// Why a local subtitle file was refused.
enum class SrtImportIssue { fileType, tooLarge, invalid };

class SrtImportException : public std::exception
{
public:
    static const SrtImportException fileType;
    static const SrtImportException tooLarge;
    static const SrtImportException invalid;

    SrtImportIssue issue() const { return m_issue; }
    const char *what() const noexcept override;

private:
    explicit SrtImportException(SrtImportIssue issue)
        : m_issue(issue)
    {
    }
    SrtImportIssue m_issue;
};

// The file could not be opened or read (access denied, a read error).
class LocalFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace SrtImport
{
inline constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
}

// The validated text of a SubRip file's bytes: UTF-16 with its mark, strict UTF-8, else
// Windows-1256; one leading U+FEFF dropped; LF line ends. Throws SrtImportException::invalid.
QString decodeLocalSrt(const QByteArray &bytes);

// Reads, checks and decodes the file on a thread of its own; the text comes back as UTF-8.
// Throws SrtImportException, or LocalFileError when the file cannot be read.
QCoro::Task<QByteArray> readLocalSrt(QString path);
// The same work, synchronously on the calling thread.
QByteArray readLocalSrtNow(const QString &path);
