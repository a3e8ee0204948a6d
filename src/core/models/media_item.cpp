/*
 * Fills gaps in a title card from another card's data and builds the text shown as its name,
 * falling back from title to titleFa.
 */
#include "core/models/media_item.h"

MediaItem MediaItem::withCardMetadata(
    bool otherDubbed, const std::optional<QString> &otherTitleFa, bool otherHasSubtitledVersion) const
{
    // A titleFa of only spaces counts as none, yet it stays when the other card has no value
    // either.
    const bool keepTitle = (titleFa && !titleFa->trimmed().isEmpty()) || !otherTitleFa;
    const std::optional<QString> newTitleFa = keepTitle ? titleFa : otherTitleFa;
    const bool newDubbed = dubbed || otherDubbed;
    const bool newSubtitled = hasSubtitledVersion || otherHasSubtitledVersion;
    if (newTitleFa == titleFa && newDubbed == dubbed && newSubtitled == hasSubtitledVersion)
        return *this;
    MediaItem copy = *this;
    copy.titleFa = newTitleFa;
    copy.dubbed = newDubbed;
    copy.hasSubtitledVersion = newSubtitled;
    return copy;
}

QString MediaItem::cardTitle() const
{
    const QString t = title.trimmed();
    if (!t.isEmpty())
        return t;
    return titleFa.value_or(QString()).trimmed();
}

QString MediaItem::cardTitleWithYear() const
{
    const QString t = cardTitle();
    if (!year || *year < 1880 || t.isEmpty())
        return t;
    const QString digits = QString::number(*year);
    // With year 2012 the title "2012" stays as it is, while "Dune" with year 2021 becomes "Dune
    // 2021".
    if (t.contains(digits))
        return t;
    return t + u' ' + digits;
}
