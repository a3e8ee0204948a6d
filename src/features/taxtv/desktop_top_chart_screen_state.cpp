/*
 * Loads one chart page by page and turns its entries into rows of display text. load() refuses
 * while a request runs or after the last page; otherwise runLoad asks for m_page and adds the
 * answer to m_entries and to the model in the same order, which lets cardAt use the model's row
 * number. A failed or refused page leaves m_page and m_hasMore alone, so the next load() asks for
 * it again.
 */
#include "features/taxtv/desktop_top_chart_screen_state.h"

#include "core/config/app_texts.h"
#include "core/widgets/paged_item_model.h"
#include "features/taxtv/archive_data.h"
#include "features/taxtv/desktop_archive_screen_state.h"

#include <QPointer>

#include <cmath>

namespace
{

// A whole number written in ASCII digits only (an optional leading minus).
std::optional<qint64> integerText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool digit = c.unicode() >= '0' && c.unicode() <= '9';
        // A minus counts only in first place with something after it: "-5" passes, while "-", "5-"
        // and "+5" do not.
        if (!digit && !(i == 0 && c == u'-' && text.size() > 1))
            return std::nullopt;
    }
    // Digits alone can still exceed 64 bits; the conversion then reports failure and the result is
    // empty.
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString oneDecimal(double v)
{
    // Rounding first makes halves go away from zero: 1.25 becomes 13 / 10 and shows as "1.3". A
    // whole value keeps its decimal, as in "2.0".
    return QString::number(std::round(v * 10) / 10, 'f', 1);
}

} // namespace

DesktopTopChartScreenState::DesktopTopChartScreenState(QObject *parent)
    : QObject(parent)
    , m_model(new PagedItemModel(this))
{
}

DesktopTopChartScreenState::~DesktopTopChartScreenState()
{
    m_closed = true;
}

std::shared_ptr<ArchiveData> DesktopTopChartScreenState::data()
{
    if (!m_data)
        m_data = ArchiveData::forView(this);
    return m_data;
}

void DesktopTopChartScreenState::setChartType(const QString &type)
{
    if (type == m_chartType)
        return;
    m_chartType = type;
    Q_EMIT chartTypeChanged();
}

QString DesktopTopChartScreenState::heading() const
{
    if (m_chartType == u"boxoffice")
        return Texts::menuBoxOffice;
    if (m_chartType == u"series")
        return Texts::menuTopSeries;
    // Any type other than the two above, an empty one included, gets the movies heading;
    // subtitle() falls back in the same way.
    return Texts::menuTopMovies;
}

QString DesktopTopChartScreenState::subtitle() const
{
    if (m_chartType == u"boxoffice")
        return Texts::chartSubtitleBoxOffice;
    if (m_chartType == u"series")
        return Texts::chartSubtitleSeries;
    return Texts::chartSubtitleMovies;
}

void DesktopTopChartScreenState::load()
{
    // An error does not block the call, so calling load() again is the retry; the old error is
    // cleared below.
    if (m_closed || m_loading || !m_hasMore)
        return;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    runLoad();
}

QCoro::Task<> DesktopTopChartScreenState::runLoad()
{
    QPointer<DesktopTopChartScreenState> self(this);
    std::optional<PagedResult<TopChartEntry>> result;
    try {
        std::shared_ptr<ArchiveData> source = data();
        PagedResult<TopChartEntry> answer = co_await source->topChart(m_chartType, m_page);
        result = std::move(answer);
    } catch (...) {
        result.reset();
    }
    if (!self || m_closed)
        co_return;
    m_loading = false;
    // There are three outcomes: no result after an exception, an answer that says it is not ok,
    // and a page of entries. A refusal shows its own message, or a general text if that is missing
    // or empty.
    if (!result) {
        m_error = Texts::archiveLoadFailed;
    } else if (!result->ok) {
        m_error = result->message && !result->message->isEmpty() ? *result->message : Texts::chartRefused;
    } else {
        QVariantList added;
        for (const TopChartEntry &e : result->items) {
            m_entries << e;
            added << rowOf(e);
        }
        m_model->append(added);
        ++m_page;
        // An empty page ends the chart even if the answer claims there is more, which keeps a
        // caller from loading without end.
        m_hasMore = result->hasMore && !result->items.isEmpty();
    }
    Q_EMIT changed();
}

QVariant DesktopTopChartScreenState::cardAt(int row) const
{
    // A row outside the list gives an invalid QVariant, which QML sees as undefined.
    if (row < 0 || row >= m_entries.size())
        return {};
    return QVariant::fromValue(cardOf(m_entries.at(row)));
}

int DesktopTopChartScreenState::columnsFor(double width)
{
    // The bounds belong to the larger count: 1040 gives three columns, 1039 gives two and 679
    // gives one.
    if (width >= 1040)
        return 3;
    if (width >= 680)
        return 2;
    return 1;
}

QString DesktopTopChartScreenState::runtimeText(const QString &runtime)
{
    const std::optional<qint64> minutes = integerText(runtime);
    // A text that is not a whole number of minutes, or is negative, is shown as it came. "142"
    // becomes "2h 22m" and "45" becomes "0h 45m".
    if (!minutes || *minutes < 0)
        return runtime;
    return QStringLiteral("%1h %2m").arg(*minutes / 60).arg(*minutes % 60);
}

QString DesktopTopChartScreenState::votesText(const QString &votes)
{
    QString plain = votes;
    // The commas are removed only to read the number. "1,234,567" gives "1.2M" and "45,600" gives
    // "45.6K", while a count under 1000 or an unreadable text is returned as it came.
    plain.remove(u',');
    const std::optional<qint64> n = integerText(plain);
    if (!n)
        return votes;
    if (*n >= 1'000'000)
        return oneDecimal(double(*n) / 1'000'000) + u'M';
    if (*n >= 1'000)
        return oneDecimal(double(*n) / 1'000) + u'K';
    return votes;
}

MediaItem DesktopTopChartScreenState::cardOf(const TopChartEntry &entry)
{
    // The archive's conversion fills the common fields, and the lines below add what this page
    // knows beyond it. The votes stay as sent here, whereas rowOf shortens them for display.
    MediaItem m = DesktopArchiveScreenState::cardOf(entry);
    m.backdropUrl = entry.posterUrl;
    m.genres.clear();
    m.duration = runtimeText(entry.runtime);
    m.imdbVotes = entry.votes;
    m.dubbed = false;
    m.hasSubtitledVersion = false;
    return m;
}

QVariantMap DesktopTopChartScreenState::rowOf(const TopChartEntry &entry)
{
    // Chips from left to right: the extra text, the runtime, the release.
    QStringList facts;
    // Empty parts are left out, so there are zero to three chips and a chip's position does not
    // tell which part it is.
    if (!entry.extra.isEmpty())
        facts << entry.extra;
    if (!entry.runtime.isEmpty())
        facts << runtimeText(entry.runtime);
    if (!entry.release.isEmpty())
        facts << entry.release;
    return { { QStringLiteral("rank"), entry.rank }, { QStringLiteral("postId"), entry.postId },
        { QStringLiteral("title"), entry.title }, { QStringLiteral("posterUrl"), entry.posterUrl },
        { QStringLiteral("rating"), entry.rating },
        { QStringLiteral("votes"), entry.votes.isEmpty() ? QString() : votesText(entry.votes) },
        { QStringLiteral("facts"), facts } };
}
