/*
 * Keeps the chosen season by its number and derives the position, the season map and the totals
 * from the list on demand. Replacing the list therefore needs no index correction.
 */
#include "features/detail/tv_episodes_screen_state.h"

#include "core/config/app_texts.h"

void TvEpisodesScreenState::setSeasons(const QVariantList &seasons)
{
    m_seasons = seasons;
    // Only the first non-empty list picks a season; later lists keep the user's choice.
    if (!m_started && !m_seasons.isEmpty()) {
        m_started = true;
        m_selectedSeason = m_seasons.first().toMap().value(QStringLiteral("season")).toInt();
    }
    Q_EMIT changed();
}

int TvEpisodesScreenState::currentIndex() const
{
    for (qsizetype i = 0; i < m_seasons.size(); ++i) {
        if (m_seasons.at(i).toMap().value(QStringLiteral("season")).toInt() == m_selectedSeason)
            return int(i);
    }
    // If season 3 is selected but absent, the first season is shown while the selection stays 3.
    return m_seasons.isEmpty() ? -1 : 0;
}

QVariantMap TvEpisodesScreenState::current() const
{
    const int i = currentIndex();
    // The placeholder keeps both keys readable without seasons.
    return i < 0
        ? QVariantMap { { QStringLiteral("season"), 0 }, { QStringLiteral("episodes"), QVariantList() } }
        : m_seasons.at(i).toMap();
}

QString TvEpisodesScreenState::summary() const
{
    qsizetype total = 0;
    for (const QVariant &s : m_seasons)
        total += s.toMap().value(QStringLiteral("episodes")).toList().size();
    return QString::number(total) + Texts::episodesSummaryMiddle + QString::number(m_seasons.size())
        + Texts::episodesSummarySuffix;
}

void TvEpisodesScreenState::selectSeason(int number)
{
    m_selectedSeason = number;
    Q_EMIT changed();
}
