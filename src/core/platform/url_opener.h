#pragma once

#include <QString>
#include <QUrl>

// Hands a link to the external browser or application, or a file to its associated program.
// Every link passes the web-link check first, whichever implementation is installed: the system
// shell would also run other schemes ("ms-settings:", "javascript:", a drive path read as a
// scheme), so anything else counts as not opened.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    bool openUrl(const QUrl &url);
    // The messenger's own links for linking an account ("bale" or "ble" with a host and no user
    // info, no control characters); anything else counts as not opened.
    bool openMessengerLink(const QUrl &url);
    virtual bool openFile(const QString &path) = 0;

protected:
    // Only ever given a link that passed the check of its kind.
    virtual bool openWebLink(const QUrl &url) = 0;
};

class QtUrlOpener final : public UrlOpener
{
public:
    bool openFile(const QString &path) override;

protected:
    bool openWebLink(const QUrl &url) override;
};
