#pragma once

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

// One link handed on from the title page's downloads tab.
struct DownloadHandOffItem
{
    QString url;
    QString title;
    QString quality;
    QString sizeLabel;
    QString mediaId;
    int season = 0;
    int episode = 0;

    bool operator==(const DownloadHandOffItem &) const = default;
};

// Where the downloads tab hands its links: the download method sheet.
class DownloadSheet
{
public:
    virtual ~DownloadSheet() = default;
    virtual QCoro::Task<> showDownloadMethodSheet(QList<DownloadHandOffItem> items, QString quality) = 0;
};

#include <memory>

// Until the download method sheet exists: each web link goes to the browser.
std::shared_ptr<DownloadSheet> defaultDownloadSheet();
