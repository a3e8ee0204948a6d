/*
 * Turns a title's optional facts into the label/value rows of its information table.
 * buildMoreInfoRows() passes each fact through _appendRow(), which drops absent or blank ones, so
 * the order of the calls is the order of the rows and the table has no empty lines. Year and
 * season first go through their own fallbacks.
 */
#include "core/models/detail_extra_meta.h"

#include "core/config/app_texts.h"
#include "core/models/media_item.h"
#include "core/utils/ecma_regex.h"

std::optional<QString> DetailExtraMeta::releaseYear() const
{
    if (!release)
        return std::nullopt;
    const QString t = release->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression year = ecmaRegex(u"(19|20)\\d\\d");
    const QRegularExpressionMatch m = year.match(t);
    // The first match wins: "2019-09-12" gives "2019", while a text with no 19xx or 20xx in it,
    // such as "1398", is returned whole.
    return m.hasMatch() ? m.captured(0) : t;
}

std::optional<QString> DetailExtraMeta::seasonDisplay() const
{
    // A non-blank name wins over the number; a season of 0 or less counts as none.
    if (seasonName && !seasonName->trimmed().isEmpty())
        return seasonName->trimmed();
    if (season && *season >= 1)
        return QString::number(*season);
    return std::nullopt;
}

const DetailExtraMeta &DetailExtraMeta::empty()
{
    static const DetailExtraMeta kEmpty;
    return kEmpty;
}

void DetailInfoRow::_appendRow(QList<DetailInfoRow> &rows, const QString &label,
    const std::optional<QString> &value, bool clickable, const std::optional<QString> &archiveKey)
{
    if (!value)
        return;
    const QString v = value->trimmed();
    if (v.isEmpty())
        return;
    rows.append(
        DetailInfoRow { .label = label, .value = v, .clickable = clickable, .archiveKey = archiveKey });
}

QList<DetailInfoRow> DetailInfoRow::buildMoreInfoRows(const MediaItem &item, const DetailExtraMeta &m)
{
    QList<DetailInfoRow> rows;
    _appendRow(rows, Texts::infoRowPart,
        m.part && *m.part > 0 ? std::optional<QString>(QString::number(*m.part)) : std::nullopt);
    _appendRow(rows, Texts::infoRowSeason, m.seasonDisplay());
    _appendRow(rows, Texts::infoRowAirDays, m.airDays);
    _appendRow(rows, Texts::infoRowStatus, m.status);
    _appendRow(rows, Texts::infoRowNetwork, m.network);
    _appendRow(rows, Texts::infoRowParentalGuide, m.parentalGuide);
    std::optional<QString> year = m.releaseYear();
    // The card's year steps in only when release is absent or blank; any other release text, even
    // one without a year, already gave a value.
    if (!year && item.year)
        year = QString::number(*item.year);
    _appendRow(rows, Texts::infoRowReleaseYear, year, true, QStringLiteral("release"));
    _appendRow(rows, Texts::infoRowLanguage, m.language, true, QStringLiteral("language"));
    _appendRow(rows, Texts::infoRowCriticsRate, m.criticsRate);
    _appendRow(rows, Texts::infoRowRottenTomatoes, m.rottenTomatoes);
    _appendRow(rows, Texts::infoRowDubbing, m.dubbingAgents);
    _appendRow(rows, Texts::infoRowProducer, m.producer);
    _appendRow(rows, Texts::infoRowComposer, m.composer);
    _appendRow(rows, Texts::infoRowEditor, m.editor);
    _appendRow(rows, Texts::infoRowAwards, m.awards);
    return rows;
}
