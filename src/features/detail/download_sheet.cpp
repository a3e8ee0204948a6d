/*
 * Adapts the DownloadMethodSheet singleton to the DownloadSheet interface, so callers can work
 * through a shared pointer to that interface.
 */
#include "features/detail/download_sheet.h"

namespace
{
class MethodSheet final : public DownloadSheet
{
public:
    bool showDownloadMethodSheet(QQuickItem *view, QList<DownloadJobItem> items, QString quality) override
    {
        return DownloadMethodSheet::instance()->show(view, items, quality);
    }
};
} // namespace

std::shared_ptr<DownloadSheet> defaultDownloadSheet()
{
    return std::make_shared<MethodSheet>();
}
