/*
 * Makes one request for the filter options and derives all that the menu shows from the answer.
 * phase() and items() are worked out at each read from the stored options, the failure flag and
 * the current tab, so changing the tab only stores its number and emits changed. open() turns a
 * row of the current tab into a title and a filter set and gives both to the navigator.
 */
#include "features/taxtv/desktop_categories_menu_state.h"

#include "core/config/app_texts.h"
#include "core/widgets/app_navigator.h"
#include "features/taxtv/archive_data.h"
#include "features/taxtv/faq_entries_request.h"

#include <QPointer>
#include <QQmlEngine>

#include <algorithm>

DesktopCategoriesMenuState::DesktopCategoriesMenuState(QObject *parent)
    : QObject(parent)
{
}

DesktopCategoriesMenuState::~DesktopCategoriesMenuState()
{
    m_closed = true;
}

std::shared_ptr<ArchiveData> DesktopCategoriesMenuState::data()
{
    if (!m_data)
        m_data = ArchiveData::forView(this);
    return m_data;
}

void DesktopCategoriesMenuState::setTab(int tab)
{
    if (tab < 0 || tab > 4 || tab == m_tab)
        return;
    m_tab = tab;
    Q_EMIT changed();
}

DesktopCategoriesMenuState::Phase DesktopCategoriesMenuState::phase() const
{
    // Failure is tested first because m_options is still unset after a failed request and would
    // read as Loading.
    if (m_failed)
        return Failed;
    if (!m_options)
        return Loading;
    // Judged for the current tab alone: after one good answer a tab can be Empty while its
    // neighbour is Ready.
    return tabOptions(m_tab).isEmpty() ? Empty : Ready;
}

QList<FilterOption> DesktopCategoriesMenuState::tabOptions(int tab) const
{
    if (!m_options)
        return {};
    switch (tab) {
    case 0:
        return referenceArchiveCategories(m_options->categories);
    case 1:
        return m_options->movieGenres;
    case 2:
        return m_options->seriesGenres;
    case 3:
        return m_options->countries;
    case 4:
        return m_options->languages;
    }
    return {};
}

QVariantList DesktopCategoriesMenuState::items() const
{
    QVariantList out;
    for (const FilterOption &o : tabOptions(m_tab))
        out << QVariantMap { { QStringLiteral("title"), o.title }, { QStringLiteral("link"), o.link } };
    return out;
}

SearchFilters DesktopCategoriesMenuState::filtersFor(int tab, const FilterOption &option)
{
    switch (tab) {
    case 0:
        // This category is recognised by its title and stands for a sort order; its link is not
        // used.
        if (option.title == Texts::archiveCategorySuggested)
            return SearchFilters { .advorderby = QStringLiteral("quorvantaRate") };
        return SearchFilters { .categoryLink = option.link };
    case 1:
        // Tabs 1 and 2 both fill advgenre, so advtype is what tells a movie genre from a series
        // genre.
        return SearchFilters { .advtype = QStringLiteral("movies"), .advgenre = option.link };
    case 2:
        return SearchFilters { .advtype = QStringLiteral("series"), .advgenre = option.link };
    case 3:
        return SearchFilters { .advcountry = option.link };
    case 4:
        return SearchFilters { .advlanguage = option.link };
    }
    return {};
}

QSizeF DesktopCategoriesMenuState::dialogSize(double windowWidth, double windowHeight)
{
    // A window of 1000 by 500 gives 860 by 370: the width of 920 is cut to its upper limit, the
    // height lies within its own.
    return { std::clamp(windowWidth - 80, 600.0, 860.0), std::clamp(windowHeight - 130, 300.0, 382.0) };
}

void DesktopCategoriesMenuState::start()
{
    if (m_started)
        return;
    m_started = true;
    load();
}

QCoro::Task<> DesktopCategoriesMenuState::load()
{
    QPointer<DesktopCategoriesMenuState> self(this);
    try {
        std::shared_ptr<ArchiveData> source = data();
        SearchFilterOptions options = co_await source->searchFilterOptions();
        if (!self || m_closed)
            co_return;
        m_options = std::move(options);
    } catch (...) {
        // Repeated here because a failure also arrives after the wait, when the object may be gone
        // or closed.
        if (!self || m_closed)
            co_return;
        m_failed = true;
    }
    Q_EMIT changed();
}

void DesktopCategoriesMenuState::open(int row)
{
    const QList<FilterOption> options = tabOptions(m_tab);
    if (row < 0 || row >= options.size())
        return;
    const FilterOption &option = options.at(row);
    AppNavigator::instance()->openArchive(option.title, QVariant::fromValue(filtersFor(m_tab, option)));
}

FaqEntriesRequest *DesktopCategoriesMenuState::startFaqs()
{
    auto *request = new FaqEntriesRequest(data());
    // The request is created without a parent, so this lets the QML engine delete it once nothing
    // refers to it.
    QQmlEngine::setObjectOwnership(request, QQmlEngine::JavaScriptOwnership);
    return request;
}
