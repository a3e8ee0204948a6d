#pragma once

#include "core/models/user_playset.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// A colour as a 32-bit ARGB value.
using ArgbColor = quint32;

enum class CaptionPreset { readable, cinema, contrast, minimal, account, custom };
enum class CaptionFont { iranSans, iranYekan, segoe, tahoma };
enum class CaptionEdge { outline, shadow, both, none };

QString captionPresetLabel(CaptionPreset preset);
QString captionFontLabel(CaptionFont font);
QString captionFontMpvName(CaptionFont font);
QString captionFontFamily(CaptionFont font);
QString captionEdgeLabel(CaptionEdge edge);

// A colour text of the account's settings ("#rrggbb", "#aarrggbb", "rgba(r, g, b, a)", "none").
ArgbColor parseSubtitleColor(const QString &text, ArgbColor fallback = 0xFFFFFFFF);

// libmpv property names and values, in the order they are applied.
using MpvPropertyList = QList<QPair<QString, QString>>;

// How subtitles look; turned into libmpv's subtitle properties.
struct SubtitleAppearance {
    CaptionPreset preset = CaptionPreset::readable;
    CaptionFont font = CaptionFont::iranSans;
    double size = 38;
    ArgbColor foreground = 0xFFFFFFFF;
    ArgbColor background = 0x88000000;
    CaptionEdge edge = CaptionEdge::outline;
    bool keepAssStyle = false;

    static SubtitleAppearance forPreset(CaptionPreset preset, const UserPlayset &playset);
    // Never fails: bad stored values fall back to the default appearance or per field.
    static SubtitleAppearance restore(const std::optional<QString> &stored, const UserPlayset &playset);
    QString encode() const;

    struct Changes {
        std::optional<CaptionFont> font;
        std::optional<double> size;
        std::optional<ArgbColor> foreground;
        std::optional<ArgbColor> background;
        std::optional<CaptionEdge> edge;
        std::optional<bool> keepAssStyle;
    };
    SubtitleAppearance copyWith(const Changes &changes) const;

    MpvPropertyList mpvProperties(bool fontsStaged) const;

    bool operator==(const SubtitleAppearance &) const = default;
};

// "#aarrggbb" in lower case.
QString subtitleColorText(ArgbColor color);

// The caption fonts of one player screen, staged once into a temporary folder whose fonts/
// subfolder holds them (libass reads extra fonts from <config dir>/fonts).
class SubtitleFontFiles
{
public:
    using AssetLoader = std::function<QByteArray(const QString &key)>;
    static const QStringList &fontFileNames();

    // The loader throws when an asset is missing; by default the application's asset bundle.
    explicit SubtitleFontFiles(AssetLoader loader = {});
    ~SubtitleFontFiles();
    SubtitleFontFiles(const SubtitleFontFiles &) = delete;
    SubtitleFontFiles &operator=(const SubtitleFontFiles &) = delete;

    // The staged folder or none; staging runs at most once.
    QCoro::Task<std::optional<QString>> prepare();
    // Deletes the staged folder, if staging ever ran.
    QCoro::Task<void> close();
    static QString fontsSubfolder(const QString &folder);

private:
    std::optional<QString> stage();
    AssetLoader m_loader;
    bool m_started = false;
    std::optional<QString> m_folder;
};
