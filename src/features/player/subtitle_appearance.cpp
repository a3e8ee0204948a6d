/*
 * Describes how subtitles look and carries that description between presets, stored JSON, account
 * settings and libmpv. restore() reads the stored text and either rebuilds a named preset through
 * forPreset() or reads the custom fields one by one; encode() writes the form that restore()
 * reads, and copyWith() turns an edit into a custom appearance. mpvProperties() then gives the
 * property list for the player. Its fontsStaged argument tells whether the bundled fonts are
 * available, which is the job of SubtitleFontFiles: prepare() writes them to a temporary folder
 * and close() deletes it.
 */
#include "features/player/subtitle_appearance.h"

#include "core/config/app_texts.h"
#include "core/platform/mpv_names.h"
#include "core/utils/json.h"
#include "core/widgets/windows_asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <cmath>

namespace
{

template <typename E> struct Member {
    E value;
    const char *name;
};

// The names are the stored form, so renaming one makes saved settings unreadable for that value.
// The first entry of each table is also what nameOf() falls back to and equals the struct's
// default.
constexpr std::array<Member<CaptionPreset>, 6> presetNames { { { CaptionPreset::readable, "readable" },
    { CaptionPreset::cinema, "cinema" }, { CaptionPreset::contrast, "contrast" },
    { CaptionPreset::minimal, "minimal" }, { CaptionPreset::account, "account" },
    { CaptionPreset::custom, "custom" } } };
constexpr std::array<Member<CaptionFont>, 4> fontNames { { { CaptionFont::iranSans, "iranSans" },
    { CaptionFont::iranYekan, "iranYekan" }, { CaptionFont::segoe, "segoe" },
    { CaptionFont::tahoma, "tahoma" } } };
constexpr std::array<Member<CaptionEdge>, 4> edgeNames { { { CaptionEdge::outline, "outline" },
    { CaptionEdge::shadow, "shadow" }, { CaptionEdge::both, "both" }, { CaptionEdge::none, "none" } } };

template <typename E, size_t N> const char *nameOf(const std::array<Member<E>, N> &table, E value)
{
    for (const auto &m : table)
        if (m.value == value)
            return m.name;
    return table[0].name;
}

// Gives nothing for a missing value, a non-string or an unknown name, so that callers choose the
// default with value_or(). The comparison is case-sensitive. The type test must stay ahead of
// get_ref(), which throws on a mismatch.
template <typename E, size_t N>
std::optional<E> memberNamed(const std::array<Member<E>, N> &table, const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const std::string &s = value->get_ref<const std::string &>();
    for (const auto &m : table)
        if (s == m.name)
            return m.value;
    return std::nullopt;
}

// Tests for finite first, since clamp passes NaN through. 100 becomes 72, 5 becomes 18, and NaN or
// infinity becomes 38.
double clampSize(double size)
{
    return std::isfinite(size) ? std::clamp(size, 18.0, 72.0) : 38.0;
}

// Accepts only whole numbers from 0 to 0xFFFFFFFF. Unsigned values are read separately because a
// very large one would turn negative as int64; negative numbers are refused rather than wrapped
// into some colour.
std::optional<ArgbColor> storedColor(const Json *value)
{
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto v = value->get<std::uint64_t>();
        return v <= 0xFFFFFFFFull ? std::optional<ArgbColor>(ArgbColor(v)) : std::nullopt;
    }
    const auto v = value->get<std::int64_t>();
    return v >= 0 && v <= 0xFFFFFFFFll ? std::optional<ArgbColor>(ArgbColor(v)) : std::nullopt;
}

// Expects each part in 0 to 255, or its bits would spill into the neighbouring channel. The casts
// come before the shifts because 255 << 24 does not fit an int.
ArgbColor argb(int a, int r, int g, int b)
{
    return (ArgbColor(a) << 24) | (ArgbColor(r) << 16) | (ArgbColor(g) << 8) | ArgbColor(b);
}

} // namespace

QString captionPresetLabel(CaptionPreset preset)
{
    switch (preset) {
    case CaptionPreset::readable:
        return Texts::captionPresetReadable;
    case CaptionPreset::cinema:
        return Texts::captionPresetCinema;
    case CaptionPreset::contrast:
        return Texts::captionPresetContrast;
    case CaptionPreset::minimal:
        return Texts::captionPresetMinimal;
    case CaptionPreset::account:
        return Texts::captionPresetAccount;
    case CaptionPreset::custom:
        return Texts::captionPresetCustom;
    }
    return {};
}

QString captionFontLabel(CaptionFont font)
{
    switch (font) {
    case CaptionFont::iranSans:
        return Texts::captionFontIranSans;
    case CaptionFont::iranYekan:
        return Texts::captionFontIranYekan;
    case CaptionFont::segoe:
        return QStringLiteral("Segoe UI");
    case CaptionFont::tahoma:
        return QStringLiteral("Tahoma");
    }
    return {};
}

// For the two bundled fonts this names the Medium face, which must match a font staged by
// SubtitleFontFiles; captionFontFamily() gives the plain family instead. The system fonts have one
// name for both uses.
QString captionFontMpvName(CaptionFont font)
{
    switch (font) {
    case CaptionFont::iranSans:
        return QStringLiteral("IRANSansX Medium");
    case CaptionFont::iranYekan:
        return QStringLiteral("IRANYekanX Medium");
    default:
        return captionFontFamily(font);
    }
}

QString captionFontFamily(CaptionFont font)
{
    switch (font) {
    case CaptionFont::iranSans:
        return QStringLiteral("IRANSansX");
    case CaptionFont::iranYekan:
        return QStringLiteral("IRANYekanX");
    case CaptionFont::segoe:
        return QStringLiteral("Segoe UI");
    case CaptionFont::tahoma:
        return QStringLiteral("Tahoma");
    }
    return {};
}

QString captionEdgeLabel(CaptionEdge edge)
{
    switch (edge) {
    case CaptionEdge::outline:
        return Texts::captionEdgeOutline;
    case CaptionEdge::shadow:
        return Texts::captionEdgeShadow;
    case CaptionEdge::both:
        return Texts::captionEdgeBoth;
    case CaptionEdge::none:
        return Texts::captionEdgeNone;
    }
    return {};
}

// Ignores case and outer blanks. "none" is a real answer, fully transparent, and not the fallback;
// the fallback is returned for text in none of the known forms, such as "rgb(1,2,3)".
ArgbColor parseSubtitleColor(const QString &text, ArgbColor fallback)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("none") || t == QLatin1String("transparent"))
        return 0x00000000;
    if (t.startsWith(QLatin1Char('#'))) {
        // Exactly 6 or 8 hex digits: toUInt alone would take "0x", signs and blanks.
        static const QRegularExpression digits(QStringLiteral("^(?:[0-9a-f]{6}|[0-9a-f]{8})$"));
        QString hex = t.mid(1);
        if (digits.match(hex).hasMatch()) {
            // Six digits carry no alpha, so they are made opaque: "#ffeebb" becomes ffffeebb.
            // Eight digits are read with alpha first.
            if (hex.size() == 6)
                hex.prepend(QLatin1String("ff"));
            return hex.toUInt(nullptr, 16);
        }
    }
    if (t.startsWith(QLatin1String("rgba(")) && t.endsWith(QLatin1Char(')'))) {
        // Cuts the five characters of "rgba(" and the closing bracket, six in all.
        const QStringList parts = t.mid(5, t.size() - 6).split(QLatin1Char(','));
        if (parts.size() == 4) {
            bool okR = false, okG = false, okB = false, okA = false;
            const int r = parts[0].trimmed().toInt(&okR);
            const int g = parts[1].trimmed().toInt(&okG);
            const int b = parts[2].trimmed().toInt(&okB);
            const double a = parts[3].trimmed().toDouble(&okA);
            if (okR && okG && okB && okA && std::isfinite(a)) {
                // Alpha comes as a fraction: 0.5 gives 127.5, rounded to 128, so "rgba(0, 0, 0,
                // 0.5)" becomes 0x80000000. Out-of-range channels are clamped, not refused.
                const int alpha = int(std::clamp(std::lround(std::clamp(a, 0.0, 1.0) * 255.0), 0L, 255L));
                return argb(alpha, std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
            }
        }
    }
    return fallback;
}

QString subtitleColorText(ArgbColor color)
{
    // Padding to eight digits keeps the alpha in place: 0 becomes "#00000000", which
    // parseSubtitleColor() reads back unchanged.
    return QStringLiteral("#%1").arg(color, 8, 16, QLatin1Char('0'));
}

SubtitleAppearance SubtitleAppearance::forPreset(CaptionPreset preset, const UserPlayset &playset)
{
    SubtitleAppearance a;
    switch (preset) {
    // Both return the struct's defaults, and the result carries the preset readable even when
    // custom was asked for.
    case CaptionPreset::readable:
    case CaptionPreset::custom:
        return a;
    case CaptionPreset::cinema:
        // The values follow the field order of the struct, so reordering its fields would change
        // these presets.
        return { preset, CaptionFont::iranYekan, 41, 0xFFFFEEBB, 0x00000000, CaptionEdge::both, false };
    case CaptionPreset::contrast:
        return { preset, CaptionFont::iranSans, 45, 0xFFFFE45C, 0xF5000000, CaptionEdge::outline, false };
    case CaptionPreset::minimal:
        return { preset, CaptionFont::iranYekan, 33, 0xFFFFFFFF, 0x00000000, CaptionEdge::shadow, false };
    case CaptionPreset::account: {
        bool ok = false;
        const double size = playset.sizeSubtitle.toDouble(&ok);
        a.preset = preset;
        // Without the test of ok, unreadable text would count as 0 and be clamped to 18 instead of
        // giving 38.
        a.size = ok && std::isfinite(size) ? std::clamp(size, 18.0, 72.0) : 38.0;
        a.foreground = parseSubtitleColor(playset.colorSubtitle);
        a.background = parseSubtitleColor(playset.bgSubtitle, 0x88000000);
        const QString &type = playset.typeSubtitle;
        // Raised and depressed have no edge of their own here and become a shadow; any other text,
        // an empty one included, becomes an outline.
        if (type == QLatin1String("none"))
            a.edge = CaptionEdge::none;
        else if (type == QLatin1String("shadow") || type == QLatin1String("raised")
            || type == QLatin1String("depressed"))
            a.edge = CaptionEdge::shadow;
        else
            a.edge = CaptionEdge::outline;
        return a;
    }
    }
    return a;
}

SubtitleAppearance SubtitleAppearance::restore(
    const std::optional<QString> &stored, const UserPlayset &playset)
{
    const SubtitleAppearance fallback;
    if (!stored)
        return fallback;
    const std::optional<Json> parsed = json::parse(stored->toUtf8());
    if (!parsed || !parsed->is_object())
        return fallback;
    const Json &obj = *parsed;
    const CaptionPreset preset
        = memberNamed(presetNames, json::find(obj, "preset")).value_or(CaptionPreset::readable);
    // For a named preset the other stored fields are ignored and the look is built afresh, so
    // account follows the current playset rather than the values at the time of saving.
    if (preset != CaptionPreset::custom)
        return forPreset(preset, playset);

    SubtitleAppearance a;
    a.preset = CaptionPreset::custom;
    a.font = memberNamed(fontNames, json::find(obj, "font")).value_or(CaptionFont::iranSans);
    if (const Json *size = json::find(obj, "size")) {
        // A size that is not a number discards the whole stored appearance, whereas other bad
        // fields fall back singly. A missing size keeps 38.
        if (!size->is_number())
            return fallback;
        a.size = clampSize(size->get<double>());
    }
    a.foreground = storedColor(json::find(obj, "foreground")).value_or(0xFFFFFFFF);
    a.background = storedColor(json::find(obj, "background")).value_or(0x88000000);
    a.edge = memberNamed(edgeNames, json::find(obj, "edge")).value_or(CaptionEdge::outline);
    const Json *keep = json::find(obj, "keepAssStyle");
    a.keepAssStyle = keep && json::isExactlyTrue(*keep);
    return a;
}

// Writes all fields whatever the preset is, though restore() uses them only for custom. Colours go
// out as unsigned numbers because storedColor() accepts no text: opaque white is 4294967295.
QString SubtitleAppearance::encode() const
{
    Json obj = Json::object();
    obj["preset"] = nameOf(presetNames, preset);
    obj["font"] = nameOf(fontNames, font);
    obj["size"] = double(size);
    obj["foreground"] = std::uint64_t(foreground);
    obj["background"] = std::uint64_t(background);
    obj["edge"] = nameOf(edgeNames, edge);
    obj["keepAssStyle"] = keepAssStyle;
    return QString::fromUtf8(json::dump(obj));
}

// The result is custom even when no change is set. The size is taken as given; the range of 18 to
// 72 is applied when the stored form is restored.
SubtitleAppearance SubtitleAppearance::copyWith(const Changes &changes) const
{
    SubtitleAppearance a = *this;
    a.preset = CaptionPreset::custom;
    a.font = changes.font.value_or(font);
    a.size = changes.size.value_or(size);
    a.foreground = changes.foreground.value_or(foreground);
    a.background = changes.background.value_or(background);
    a.edge = changes.edge.value_or(edge);
    a.keepAssStyle = changes.keepAssStyle.value_or(keepAssStyle);
    return a;
}

MpvPropertyList SubtitleAppearance::mpvProperties(bool fontsStaged) const
{
    QString fontName = captionFontMpvName(font);
    // Without staged files the two bundled fonts cannot be relied on, so a Windows system font
    // takes their place.
    if (!fontsStaged && (font == CaptionFont::iranSans || font == CaptionFont::iranYekan))
        fontName = QStringLiteral("Segoe UI");
    const bool border = edge == CaptionEdge::outline || edge == CaptionEdge::both;
    // The shadow is smaller when an outline is drawn as well: 1.6 instead of 2.2.
    const QString shadowOffset = edge == CaptionEdge::shadow ? QStringLiteral("2.2")
        : edge == CaptionEdge::both                          ? QStringLiteral("1.6")
                                                             : QStringLiteral("0");
    namespace N = MpvName;
    // Every property is listed on each call, including zero sizes and the empty force style,
    // because libmpv keeps the earlier value of a property that is not set again. Sizes are
    // written with a dot whatever the locale, so 41 becomes "41.0".
    return {
        { N::subAssOverride, keepAssStyle ? N::no : N::strip },
        { N::subAssForceStyle, keepAssStyle ? QString() : QStringLiteral("Encoding=-1") },
        { N::subFont, fontName },
        { N::subFontSize, QString::number(size, 'f', 1) },
        { N::subColor, subtitleColorText(foreground) },
        { N::subBackColor, subtitleColorText(background) },
        { N::subBorderColor, QStringLiteral("#F8000000") },
        { N::subBorderSize, border ? QStringLiteral("2.4") : QStringLiteral("0") },
        { N::subShadowColor, QStringLiteral("#EE000000") },
        { N::subShadowOffset, shadowOffset },
    };
}

// Each name serves both as the asset key below assets/fonts/ and as the name of the staged file.
// The Medium files are the ones captionFontMpvName() refers to.
const QStringList &SubtitleFontFiles::fontFileNames()
{
    static const QStringList names { QStringLiteral("IRANSansX-Regular.ttf"),
        QStringLiteral("IRANSansX-Medium.ttf"), QStringLiteral("IRANYekanX-Regular.ttf"),
        QStringLiteral("IRANYekanX-Medium.ttf") };
    return names;
}

SubtitleFontFiles::SubtitleFontFiles(AssetLoader loader)
    : m_loader(std::move(loader))
{
    // An empty std::function throws when called, so the default is put in here and stage() can
    // call the loader without a test.
    if (!m_loader) {
        m_loader = [](const QString &key) { return WindowsAssetBundle::instance().load(key); };
    }
}

// Does not touch the disk; the staged folder is deleted by close(), which has to be called for
// that.
SubtitleFontFiles::~SubtitleFontFiles() = default;

QString SubtitleFontFiles::fontsSubfolder(const QString &folder)
{
    return folder + QStringLiteral("/fonts");
}

QCoro::Task<std::optional<QString>> SubtitleFontFiles::prepare()
{
    if (!m_started) {
        // Set before staging, so a failed attempt is not repeated and later calls return nothing
        // again. The same holds after close(), which leaves this flag set.
        m_started = true;
        m_folder = stage();
    }
    // A copy: QCoro's co_return moves from an lvalue it is given.
    std::optional<QString> result = m_folder;
    co_return result;
}

// Works all or nothing: until the end, every early return destroys the QTemporaryDir and with it
// any fonts already written.
std::optional<QString> SubtitleFontFiles::stage()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quor-vanta-caption-fonts-XXXXXX"));
    if (!dir.isValid())
        return std::nullopt;
    try {
        const QString fonts = fontsSubfolder(dir.path());
        if (!QDir().mkpath(fonts))
            return std::nullopt;
        for (const QString &name : fontFileNames()) {
            const QByteArray bytes = m_loader(QStringLiteral("assets/fonts/") + name);
            QFile out(fonts + QLatin1Char('/') + name);
            // Comparing the count also catches a short write, for instance on a full disk, so no
            // cut-off font is offered to the player.
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return std::nullopt;
        }
    } catch (...) {
        return std::nullopt; // the QTemporaryDir removes the folder
    }
    // Only now, with all files written, does the folder outlive this function; from here on
    // close() is responsible for it.
    dir.setAutoRemove(false);
    return dir.path();
}

QCoro::Task<void> SubtitleFontFiles::close()
{
    if (!m_started)
        co_return;
    // Empty when staging failed or close() has already run, so a second call does nothing.
    if (m_folder)
        QDir(*m_folder).removeRecursively();
    // Forgets the path so that prepare() cannot hand out a deleted folder.
    m_folder.reset();
    co_return;
}
