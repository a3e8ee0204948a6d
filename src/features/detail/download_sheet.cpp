#include "features/detail/download_sheet.h"

#include "core/platform/platform.h"
#include "features/detail/detail_rules.h"

#include <QUrl>

namespace {
class BrowserDownloadSheet final : public DownloadSheet
{
public:
    QCoro::Task<> showDownloadMethodSheet(QList<DownloadHandOffItem> items, QString) override
    {
        for (const DownloadHandOffItem &item : items) {
            Platform::urlOpener().openUrl(QUrl(item.url.trimmed()));
        }
        co_return;
    }
};
} // namespace

std::shared_ptr<DownloadSheet> defaultDownloadSheet()
{
    return std::make_shared<BrowserDownloadSheet>();
}
