#include "features/home/home_screen_data.h"

#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "core/repositories/zelvana_repository.h"

#include <stdexcept>

RepositoryHomeData::RepositoryHomeData(ZelvanaRepository *repository)
    : m_repository(repository)
{
}

ZelvanaRepository &RepositoryHomeData::repository()
{
    if (!m_repository)
        throw std::runtime_error("no repository");
    return *m_repository;
}

QCoro::Task<std::optional<HomePageData>> RepositoryHomeData::homePage()
{
    co_return co_await repository().homePage();
}

QCoro::Task<std::optional<FeaturedDetail>> RepositoryHomeData::featuredDetail(QString id)
{
    const std::optional<MediaDetail> detail = co_await repository().mediaDetail(id);
    if (!detail)
        co_return std::nullopt;
    FeaturedDetail d;
    d.item = detail->item;
    if (!detail->logoUrl.isEmpty())
        d.logoUrl = detail->logoUrl;
    co_return d;
}

void RepositoryHomeData::startupLine(QString line)
{
    DiagnosticsLog::startup(line);
}

void RepositoryHomeData::homeShown()
{
    StartupCapture::homeReady(); // runs on by itself
}
