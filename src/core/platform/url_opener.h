#pragma once

#include <QString>
#include <QUrl>

// Hands a link to the external browser or application, or a file to its associated program.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool openFile(const QString &path) = 0;
};

class QtUrlOpener final : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
    bool openFile(const QString &path) override;
};
