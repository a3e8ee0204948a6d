/*
 * Loads the home page and turns the answer into what the view shows: section rows, hero items, a
 * promo flag and a failure text. load() resets the state and starts runLoad(), which awaits the
 * data source and hands the answer to apply(). An exception ends in runLoad() with its own
 * start-up line, so no frame callback is due for it. apply() gives the settled load a number, and
 * frameShown() writes its line only when that number comes back while no load is running.
 */
#include "features/home/tv_home_screen_state.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/models/search_filters.h"
#include "core/utils/type_name.h"
#include "core/widgets/app_navigator.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace
{

QVariantList itemsAsValues(const QList<MediaItem> &items)
{
    QVariantList out;
    out.reserve(items.size());
    for (const MediaItem &item : items)
        out << QVariant::fromValue(item);
    return out;
}

// Source and id are taken by value, so the coroutine frame keeps both alive across the wait. A
// null source, as when the state is already gone, gives no detail.
QCoro::Task<std::optional<FeaturedDetail>> fetchFeatured(std::shared_ptr<HomeScreenData> source, QString id)
{
    if (!source)
        co_return std::nullopt;
    co_return co_await source->featuredDetail(id);
}

} // namespace

TvHomeScreenState::TvHomeScreenState(QObject *parent)
    : QObject(parent)
    , m_hero({}, this)
{
    // The band asks through this state, so a source set later is the one it uses.
    QPointer<TvHomeScreenState> self(this);
    m_hero.setFetch(
        [self](QString id) { return fetchFeatured(self ? self->data() : nullptr, std::move(id)); });
}

std::shared_ptr<HomeScreenData> TvHomeScreenState::data()
{
    if (!m_source)
        m_source = HomeScreenData::forView(this);
    return m_source;
}

QString TvHomeScreenState::failureText() const
{
    if (m_loading || loaded())
        return {};
    return m_error.isEmpty() ? Texts::homeLoadFailed : m_error;
}

bool TvHomeScreenState::showPromo() const
{
    return m_data && m_data->promo.enabled && m_data->promo.hasContent();
}

void TvHomeScreenState::load()
{
    m_loading = true;
    m_error.clear();
    // Withdraws the line still due for an earlier load. m_loading blocks a late frameShown() only
    // until this load ends; after an exception, the -1 is what still blocks it.
    m_settledGeneration = -1;
    Q_EMIT changed();
    runLoad();
}

QCoro::Task<> TvHomeScreenState::runLoad()
{
    // The state can be destroyed during the wait, so no member is touched after it until this
    // pointer has been tested.
    QPointer<TvHomeScreenState> self(this);
    QString escaped;
    std::optional<HomePageData> result;
    // Declared outside the try block so that it keeps the source alive over the wait and is still
    // null afterwards if data() itself threw.
    std::shared_ptr<HomeScreenData> source;
    try {
        source = data();
        result = co_await source->homePage();
    } catch (const std::exception &e) {
        escaped = QString::fromStdString(exceptionTypeName(e));
    } catch (...) {
        escaped = QStringLiteral("unknown");
    }
    if (!self)
        co_return;
    if (!escaped.isEmpty()) {
        const QString line = QStringLiteral("home failed: ") + escaped;
        if (source)
            source->startupLine(line);
        else
            DiagnosticsLog::startup(line); // no data source could be found at all
        m_error = Texts::homeLoadFailed;
        m_loading = false;
        Q_EMIT changed();
        co_return;
    }
    apply(std::move(result));
}

void TvHomeScreenState::apply(std::optional<HomePageData> data)
{
    m_data = std::move(data);
    m_error = m_data ? QString() : Texts::homeLoadFailed;
    m_loading = false;
    m_sections.clear();
    if (m_data) {
        // Empty sections get a row too, with shown false, so a row's index is also its index in
        // m_data->sections, which openArchive() relies on.
        for (const ContentSection &s : std::as_const(m_data->sections)) {
            HomeSectionRow row;
            row.title = s.title;
            row.items = itemsAsValues(s.items);
            row.landscape = s.layout == SectionLayout::landscape;
            row.shown = !s.items.isEmpty();
            row.hasArchive = s.archiveLink.has_value();
            row.archiveLink = s.archiveLink.value_or(QString());
            m_sections << QVariant::fromValue(row);
        }
        m_hero.setItems(m_data->hero);
    }
    // Raised before both signals, so a reader of generation() in a changed() handler sees the
    // number that settled() carries. The first load to settle here gives 1.
    ++m_generation;
    m_settledGeneration = m_generation;
    Q_EMIT changed();
    Q_EMIT settled(m_generation);
}

void TvHomeScreenState::frameShown(int generation)
{
    if (m_loading || generation != m_settledGeneration)
        return;
    // Uses up the due mark: a second call for the same generation stops at the test above, so the
    // line is written once.
    m_settledGeneration = -1;
    const std::shared_ptr<HomeScreenData> source = m_source; // a settled load has made it
    if (!source)
        return;
    if (!m_data) {
        source->startupLine(QStringLiteral("home unavailable; retry is visible"));
        return;
    }
    source->startupLine(QStringLiteral("home rendered: %1 hero items, %2 sections")
                            .arg(m_data->hero.size())
                            .arg(m_data->sections.size()));
    source->homeShown();
}

void TvHomeScreenState::openArchive(int sectionIndex)
{
    if (!m_data || sectionIndex < 0 || sectionIndex >= m_data->sections.size())
        return;
    const ContentSection &section = m_data->sections.at(sectionIndex);
    if (!section.archiveLink)
        return;
    const SearchFilters filters = SearchFilters().mergeFromCategoryLink(*section.archiveLink);
    AppNavigator::instance()->openArchive(section.title, QVariant::fromValue(filters));
}
