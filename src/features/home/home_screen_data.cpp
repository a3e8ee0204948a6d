/*
 * Serves the home page's data interface from the repository and the start-up diagnostics. over()
 * wraps a given repository, and forView() first finds the one that belongs to a view. Reads are
 * passed on to the repository, with a title's detail record cut down to the card and logo the
 * featured band needs.
 */
#include "features/home/home_screen_data.h"

#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/repository_ref.h"

namespace
{

class RepositoryHomeData final : public HomeScreenData
{
public:
    explicit RepositoryHomeData(ZelvanaRepository &repository)
        : m_repository(repository)
    {
    }

    QCoro::Task<std::optional<HomePageData>> homePage() override
    {
        co_return co_await repository().homePage();
    }
    QCoro::Task<std::optional<FeaturedDetail>> featuredDetail(QString id) override
    {
        // Past this await just the local record is used, no member of this object.
        const std::optional<MediaDetail> detail = co_await repository().mediaDetail(id);
        if (!detail)
            co_return std::nullopt;
        FeaturedDetail d;
        d.item = detail->item;
        // An empty logo address stays unset, so optional logoUrl holds a value only when there is
        // an address.
        if (!detail->logoUrl.isEmpty())
            d.logoUrl = detail->logoUrl;
        co_return d;
    }
    void startupLine(QString line) override { DiagnosticsLog::startup(line); }
    void homeShown() override
    {
        StartupCapture::homeReady(); // runs on by itself
    }

private:
    ZelvanaRepository &repository() const { return m_repository.get(); }

    RepositoryRef m_repository;
};

} // namespace

std::shared_ptr<HomeScreenData> HomeScreenData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositoryHomeData>(repository);
}

std::shared_ptr<HomeScreenData> HomeScreenData::forView(const QObject *inViewTree)
{
    // The lookup happens once, at this call, whereas TvHomeScreenState::defaultSources repeats it
    // for each read.
    return over(RepositoryProvider::of(inViewTree));
}
