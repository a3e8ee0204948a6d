/*
 * Picks one colour by the first test that matches: dubbed, no subtitle, hard subtitle, own encode,
 * then the accent. The version, subtitle and encoder strings are normalized first, so case and
 * outer spaces don't matter.
 */
#include "core/theme/download_tone.h"

#include "core/config/app_texts.h"
#include "core/models/download_link.h"

namespace
{

// Arguments already trimmed and lower-cased.
bool isNoSubtitle(const QString &version, const QString &subtitleType, const QString &label)
{
    return version == QLatin1String("nosubtitle") || subtitleType == QLatin1String("nosubtitle")
        || subtitleType == QLatin1String("no_subtitle") || label.contains(Texts::noSubtitleMarker)
        || label.contains(Texts::noSubtitleMarkerArabicYeh);
}

QString normalized(const QString &s)
{
    return s.trimmed().toLower();
}

} // namespace

QRgb resolveDownloadTone(const QString &color, bool isDubbed, const QString &encoder,
    const QString &subtitleType, const QString &version, const QString &subtitleLabel)
{
    const QString v = normalized(version);
    const QString st = normalized(subtitleType);
    const QString label = normalized(subtitleLabel);
    QString enc = normalized(encoder);
    // Inner spaces go too, so an encoder name written in two words still matches below.
    enc.removeIf([](QChar c) { return c.isSpace(); });

    // Here color goes in as given, unlike the other strings.
    if (resolveIsDubbed(color, isDubbed, st, v, label))
        return DownloadTone::dubbed;
    if (isNoSubtitle(v, st, label))
        return DownloadTone::noSubtitle;
    // Tested before the encoder: version " Hard " on an own encode that isn't dubbed gives
    // hardSubtitle, not ownEncode.
    if (v == QLatin1String("hard") || st == QLatin1String("hard")
        || label.contains(Texts::hardSubtitleMarker))
        return DownloadTone::hardSubtitle;
    if (enc.contains(QLatin1String("norvelo")) || enc.contains(QLatin1String("quorvanta")))
        return DownloadTone::ownEncode;
    return DownloadTone::accent;
}
