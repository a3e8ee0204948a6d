/*
 * Supplies the default data sources of TvHomeScreenState as plain callbacks. The two reads hold a
 * guarded pointer to the view, find the repository through it when called, and answer nullopt if
 * the view is gone by then. The two start-up callbacks need no view and go straight to the
 * diagnostics.
 */
#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_capture.h"
#include "core/repositories/repository_provider.h"
#include "features/home/tv_home_screen_state.h"

#include <QPointer>

namespace {

// The repository is looked up at each use: the state is made before QML gives it an engine.
QCoro::Task<std::optional<HomePageData>> readHome(QPointer<QObject> view)
{
    if (!view)
        co_return std::nullopt;
    ZelvanaRepository &repository = RepositoryProvider::of(view.data());
    co_return co_await repository.homePage();
}

QCoro::Task<std::optional<FeaturedDetail>> readDetail(QPointer<QObject> view, QString id)
{
    // QPointer turns null when the view is destroyed, so a late call ends here instead of looking
    // up through a dead object.
    if (!view)
        co_return std::nullopt;
    ZelvanaRepository &repository = RepositoryProvider::of(view.data());
    const std::optional<MediaDetail> detail = co_await repository.mediaDetail(id);
    if (!detail)
        co_return std::nullopt;
    FeaturedDetail d;
    d.item = detail->item;
    if (!detail->logoUrl.isEmpty())
        d.logoUrl = detail->logoUrl;
    co_return d;
}

} // namespace

TvHomeScreenState::Sources TvHomeScreenState::defaultSources(QObject *inViewTree)
{
    QPointer<QObject> view(inViewTree);
    Sources s;
    // The lambdas only pass a copy of the pointer to the coroutine, whose frame then owns it; the
    // read doesn't depend on the lambda's captures staying alive while it is suspended.
    s.homePage = [view]() { return readHome(view); };
    s.featuredDetail = [view](QString id) { return readDetail(view, std::move(id)); };
    s.startupLog = [](QString line) { DiagnosticsLog::startup(line); };
    s.homeReady = [] { StartupCapture::homeReady(); }; // runs on by itself and never fails
    return s;
}
