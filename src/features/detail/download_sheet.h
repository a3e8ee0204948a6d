#pragma once

#include "core/widgets/download_method_sheet/download_method_sheet.h"

#include <QList>
#include <QString>

#include <memory>

class QQuickItem;

// Where the downloads tab hands its links: the download method sheet over the page.
class DownloadSheet
{
public:
    virtual ~DownloadSheet() = default;
    // False when nothing opened: no usable link, or no window to open over.
    virtual bool showDownloadMethodSheet(QQuickItem *view, QList<DownloadJobItem> items, QString quality) = 0;
};

std::shared_ptr<DownloadSheet> defaultDownloadSheet();
