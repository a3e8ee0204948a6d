/*
 * Computes what the player's side panels show: their place and size, the speed, quality and
 * subtitle choices, and the numbers behind the subtitle height. These are free functions that keep
 * no state between calls, so each result follows from the arguments and a caller has to ask again
 * after playback changes. Rows carry a value or key beside the label, which lets a choice be acted
 * on without parsing the text.
 */
#include "features/player/player_menu_panel.h"

#include "core/config/app_texts.h"
#include "features/player/playback_support.h"

#include <algorithm>
#include <cmath>

QString playerPanelName(PlayerPanel panel)
{
    // Indexed by the enum's integer value, so a new panel needs its name here at the same position
    // as in PlayerPanel.
    static const char *names[] = { "none", "subtitle", "subtitleAppearance", "subtitlePosition", "speed",
        "quality", "audio", "volume" };
    return QStringLiteral("_Panel.") + QString::fromLatin1(names[int(panel)]);
}

PanelPlacement placePanel(PlayerPanel panel, double overlayWidth)
{
    PanelPlacement p;
    const bool appearance = panel == PlayerPanel::subtitleAppearance;
    p.width = appearance ? 444 : 416;
    p.maxHeight = appearance ? 650 : 560;
    // The limit is exclusive: at exactly 600 the appearance panel still goes top left and the
    // others bottom right.
    const bool narrow = overlayWidth < 600;
    if (panel == PlayerPanel::subtitlePosition)
        p.corner = PanelPlacement::topCenter;
    else if (appearance)
        p.corner = narrow ? PanelPlacement::topCenter : PanelPlacement::topLeft;
    else
        p.corner = narrow ? PanelPlacement::bottomCenter : PanelPlacement::bottomRight;
    return p;
}

QList<SpeedRow> speedRows(double rate)
{
    QList<SpeedRow> rows;
    for (double v : { 0.5, 0.75, 1.0, 1.25, 1.5, 2.0 }) {
        const QString label
            = (v == 1.0 || v == 2.0) ? QString::number(int(v)) + QLatin1Char('x') : speedBadge(v);
        // The match is exact, so a rate outside the list, such as 1.1, leaves every row
        // unselected.
        rows.append({ v, label, v == rate });
    }
    return rows;
}

QString speedBadge(double rate)
{
    return QString::number(rate, 'f', 2) + QLatin1Char('x');
}

QList<StreamSource> qualitySources(const PlayerStream &stream, const std::optional<StreamSource> &current)
{
    if (stream.sources.isEmpty())
        return { stream.defaultSource() };
    if (!current)
        return stream.sources;
    // Keeps to the language of the current source, so picking a quality can't switch between
    // dubbed and undubbed.
    QList<StreamSource> out;
    for (const StreamSource &s : stream.sources)
        if (!s.url.isEmpty() && s.dubbed == current->dubbed)
            out.append(s);
    return out;
}

std::optional<StreamSource> alternateLanguage(
    const PlayerStream &stream, const std::optional<StreamSource> &current)
{
    if (!current)
        return std::nullopt;
    QList<StreamSource> candidates;
    for (const StreamSource &s : stream.sources)
        if (!s.url.isEmpty() && s.url != current->url && s.dubbed != current->dubbed)
            candidates.append(s);
    for (const StreamSource &s : candidates)
        if (s.label == current->label)
            return s;
    for (const StreamSource &s : candidates)
        if (s.isDefault)
            return s;
    if (!candidates.isEmpty())
        return candidates.first();
    return std::nullopt;
}

double defaultSubtitleLift(int spacingSubtitle)
{
    // A spacing of 72 gives 10 percent; 36 would give 5 and is raised to 8.
    return std::clamp(spacingSubtitle / 7.2, 8.0, 50.0);
}

QString subPosForLift(double lift)
{
    // sub-pos counts down from the top, hence the subtraction: a lift of 10 becomes "90".
    return QString::number(std::llround(100.0 - lift));
}

SubtitleMenu subtitleMenu(const SubtitleMenuInput &in)
{
    SubtitleMenu menu;
    // While a change runs nothing but a chosen "off" is marked.
    menu.offSelected = in.off || (!in.busy && !in.externalUrl && !in.embeddedId);
    auto isLocal = [&](const QString &url) {
        return std::any_of(
            in.local.begin(), in.local.end(), [&](const SubtitleTrack &t) { return t.url == url; });
    };
    auto external = [&](SubtitleMenuRow::Kind kind, const SubtitleTrack &t) {
        menu.rows.append({ kind, t.label, !in.off && in.externalUrl == t.url, t.url });
    };
    int server = 0;
    for (const SubtitleTrack &t : in.offered) {
        // The offered list also holds imported files; skipping them here avoids listing them
        // twice.
        if (!isLocal(t.url)) {
            external(SubtitleMenuRow::server, t);
            ++server;
        }
    }
    // Imported files don't count, so this can be true while rows is not empty.
    menu.noSubtitles = server == 0 && in.embedded.isEmpty();
    for (const QVariant &v : in.embedded) {
        const QString id = playerTrackId(v);
        menu.rows.append({ SubtitleMenuRow::embedded,
            playerTrackLabel(v.toMap(), Texts::playerSubtitleFallback), !in.off && in.embeddedId == id, id });
    }
    for (const SubtitleTrack &t : in.local)
        external(SubtitleMenuRow::local, t);
    return menu;
}
