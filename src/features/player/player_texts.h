/*
 * Hands the player's fixed texts to QML as read-only properties of a singleton, so that views take
 * their wording from one object instead of holding literals. A read goes from the QML property to
 * the static getter named after READ, and from there to a constant in Texts, where the wording
 * itself is kept. The class has no data of its own, so the order of calls does not matter. The
 * properties are CONSTANT and have no change signal: a binding keeps the text it first read. A new
 * text needs three things that agree: the constant in Texts, the property and the getter.
 */
#pragma once

#include "core/config/app_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The player's texts for its views.
class PlayerTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString seekBack READ seekBack CONSTANT)
    Q_PROPERTY(QString playPause READ playPause CONSTANT)
    Q_PROPERTY(QString seekForward READ seekForward CONSTANT)
    Q_PROPERTY(QString speed READ speed CONSTANT)
    Q_PROPERTY(QString quality READ quality CONSTANT)
    Q_PROPERTY(QString language READ language CONSTANT)
    Q_PROPERTY(QString volume READ volume CONSTANT)
    Q_PROPERTY(QString subtitles READ subtitles CONSTANT)
    Q_PROPERTY(QString pictureSize READ pictureSize CONSTANT)
    Q_PROPERTY(QString leaveFullscreen READ leaveFullscreen CONSTANT)
    Q_PROPERTY(QString fullscreen READ fullscreen CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString openInBrowser READ openInBrowser CONSTANT)
    Q_PROPERTY(QString preparing READ preparing CONSTANT)
    Q_PROPERTY(QString preparingNewVersion READ preparingNewVersion CONSTANT)
    Q_PROPERTY(QString backToSubtitleMenu READ backToSubtitleMenu CONSTANT)
    Q_PROPERTY(QString closeMenu READ closeMenu CONSTANT)
    Q_PROPERTY(QString subtitleTools READ subtitleTools CONSTANT)
    Q_PROPERTY(QString addSrt READ addSrt CONSTANT)
    Q_PROPERTY(QString addSrtHint READ addSrtHint CONSTANT)
    Q_PROPERTY(QString appearance READ appearance CONSTANT)
    Q_PROPERTY(QString appearanceHint READ appearanceHint CONSTANT)
    Q_PROPERTY(QString adjustPosition READ adjustPosition CONSTANT)
    Q_PROPERTY(QString filmSubtitles READ filmSubtitles CONSTANT)
    Q_PROPERTY(QString subtitlesOff READ subtitlesOff CONSTANT)
    Q_PROPERTY(QString noSeparateSubtitles READ noSeparateSubtitles CONSTANT)
    Q_PROPERTY(QString subtitleFallback READ subtitleFallback CONSTANT)
    Q_PROPERTY(QString addedSrtFiles READ addedSrtFiles CONSTANT)
    Q_PROPERTY(QString qualityTitle READ qualityTitle CONSTANT)
    Q_PROPERTY(QString audioFallback READ audioFallback CONSTANT)
    Q_PROPERTY(QString dubbedVersion READ dubbedVersion CONSTANT)
    Q_PROPERTY(QString originalVersion READ originalVersion CONSTANT)
    Q_PROPERTY(QString volumeLabel READ volumeLabel CONSTANT)
    Q_PROPERTY(QString mute READ mute CONSTANT)
    Q_PROPERTY(QString unmute READ unmute CONSTANT)
    Q_PROPERTY(QString positionTitle READ positionTitle CONSTANT)
    Q_PROPERTY(QString positionLabel READ positionLabel CONSTANT)
    Q_PROPERTY(QString resetPosition READ resetPosition CONSTANT)
    Q_PROPERTY(QString closeAppearance READ closeAppearance CONSTANT)
    Q_PROPERTY(QString preview READ preview CONSTANT)
    Q_PROPERTY(QString fontAndSize READ fontAndSize CONSTANT)
    Q_PROPERTY(QString presetLabel READ presetLabel CONSTANT)
    Q_PROPERTY(QString fontLabel READ fontLabel CONSTANT)
    Q_PROPERTY(QString textSizeLabel READ textSizeLabel CONSTANT)
    Q_PROPERTY(QString colourAndBackground READ colourAndBackground CONSTANT)
    Q_PROPERTY(QString textColour READ textColour CONSTANT)
    Q_PROPERTY(QString backgroundColour READ backgroundColour CONSTANT)
    Q_PROPERTY(QString backgroundOpacityLabel READ backgroundOpacityLabel CONSTANT)
    Q_PROPERTY(QString edgeAndPosition READ edgeAndPosition CONSTANT)
    Q_PROPERTY(QString fileStyle READ fileStyle CONSTANT)
    Q_PROPERTY(QString keepAssStyle READ keepAssStyle CONSTANT)
    Q_PROPERTY(QString keepAssHelp READ keepAssHelp CONSTANT)
    Q_PROPERTY(QString burnedInHelp READ burnedInHelp CONSTANT)
    Q_PROPERTY(QString textSwatchPrefix READ textSwatchPrefix CONSTANT)
    Q_PROPERTY(QString backgroundSwatchPrefix READ backgroundSwatchPrefix CONSTANT)
    Q_PROPERTY(QString customTextColour READ customTextColour CONSTANT)
    Q_PROPERTY(QString customBackgroundColour READ customBackgroundColour CONSTANT)
    Q_PROPERTY(QString customColour READ customColour CONSTANT)
    Q_PROPERTY(QString red READ red CONSTANT)
    Q_PROPERTY(QString green READ green CONSTANT)
    Q_PROPERTY(QString blue READ blue CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString pickColour READ pickColour CONSTANT)
    Q_PROPERTY(QString previewSample READ previewSample CONSTANT)
    Q_PROPERTY(QString percent READ percent CONSTANT)
public:
    using QObject::QObject;
    // The getters are static because they need no instance state; the code moc generates for READ
    // can still call them through the singleton, and C++ code can call PlayerTexts::back() without
    // an object. When renaming one, change the name after READ in its property too, or the
    // generated code no longer compiles.
    static QString back() { return Texts::playerBack; }
    static QString seekBack() { return Texts::playerSeekBack; }
    // A single text serves both the playing and the paused state, unlike mute() and unmute(),
    // which are two texts between which the caller has to choose.
    static QString playPause() { return Texts::playerPlayPause; }
    static QString seekForward() { return Texts::playerSeekForward; }
    static QString speed() { return Texts::playerSpeed; }
    // Comes from a different constant than qualityTitle(), so a change of wording in one does not
    // reach the other. The same holds for volume() and volumeLabel().
    static QString quality() { return Texts::playerQuality; }
    static QString language() { return Texts::playerLanguage; }
    static QString volume() { return Texts::playerVolume; }
    static QString subtitles() { return Texts::playerSubtitles; }
    static QString pictureSize() { return Texts::playerPictureSize; }
    // This getter and fullscreen() are a pair for the two window states; neither knows the current
    // state, so the caller picks.
    static QString leaveFullscreen() { return Texts::playerLeaveFullscreen; }
    static QString fullscreen() { return Texts::playerFullscreen; }
    static QString retry() { return Texts::playerRetry; }
    static QString openInBrowser() { return Texts::playerOpenInBrowser; }
    // Kept apart from preparingNewVersion(), which has a constant of its own; the choice between
    // the two is the caller's.
    static QString preparing() { return Texts::playerPreparing; }
    static QString preparingNewVersion() { return Texts::playerPreparingNewVersion; }
    static QString backToSubtitleMenu() { return Texts::playerBackToSubtitleMenu; }
    static QString closeMenu() { return Texts::playerCloseMenu; }
    static QString subtitleTools() { return Texts::playerSubtitleTools; }
    static QString addSrt() { return Texts::playerAddSrt; }
    // Wording that mentions limits has to agree with readLocalSrtNow(), which accepts names ending
    // in .srt in any letter case and at most 4 MiB.
    static QString addSrtHint() { return Texts::playerAddSrtHint; }
    static QString appearance() { return Texts::playerAppearance; }
    static QString appearanceHint() { return Texts::playerAppearanceHint; }
    static QString adjustPosition() { return Texts::playerAdjustPosition; }
    static QString filmSubtitles() { return Texts::playerFilmSubtitles; }
    static QString subtitlesOff() { return Texts::playerSubtitlesOff; }
    static QString noSeparateSubtitles() { return Texts::playerNoSeparateSubtitles; }
    // A fixed text, not the name of a track: nothing in this class knows which subtitles a film
    // has. The same is true of audioFallback() for sound.
    static QString subtitleFallback() { return Texts::playerSubtitleFallback; }
    static QString addedSrtFiles() { return Texts::playerAddedSrtFiles; }
    static QString qualityTitle() { return Texts::playerQualityTitle; }
    static QString audioFallback() { return Texts::playerAudioFallback; }
    static QString dubbedVersion() { return Texts::playerDubbedVersion; }
    static QString originalVersion() { return Texts::playerOriginalVersion; }
    static QString volumeLabel() { return Texts::playerVolumeLabel; }
    // Does not look at the sound state; the caller selects between this text and unmute().
    static QString mute() { return Texts::playerMute; }
    static QString unmute() { return Texts::playerUnmute; }
    static QString positionTitle() { return Texts::playerPositionTitle; }
    static QString positionLabel() { return Texts::playerPositionLabel; }
    static QString resetPosition() { return Texts::playerResetPosition; }
    static QString closeAppearance() { return Texts::playerCloseAppearance; }
    static QString preview() { return Texts::playerPreview; }
    static QString fontAndSize() { return Texts::playerFontAndSize; }
    // A fixed text for the view, not the name of the chosen preset; the names of the single
    // presets come from captionPresetLabel().
    static QString presetLabel() { return Texts::playerPresetLabel; }
    // Likewise fixed; the name of each font comes from captionFontLabel().
    static QString fontLabel() { return Texts::playerFontLabel; }
    // The size that the text belongs to is kept between 18 and 72 when an appearance is restored,
    // so wording that names a range should use those numbers.
    static QString textSizeLabel() { return Texts::playerTextSizeLabel; }
    static QString colourAndBackground() { return Texts::playerColourAndBackground; }
    static QString textColour() { return Texts::playerTextColour; }
    static QString backgroundColour() { return Texts::playerBackgroundColour; }
    // Opacity is no separate field of SubtitleAppearance: it is the top byte of the background's
    // ARGB value, 0x88 in the default 0x88000000.
    static QString backgroundOpacityLabel() { return Texts::playerBackgroundOpacityLabel; }
    static QString edgeAndPosition() { return Texts::playerEdgeAndPosition; }
    static QString fileStyle() { return Texts::playerFileStyle; }
    // This is a text; the setting of the same name is the bool SubtitleAppearance::keepAssStyle.
    static QString keepAssStyle() { return Texts::playerKeepAssStyle; }
    static QString keepAssHelp() { return Texts::playerKeepAssHelp; }
    static QString burnedInHelp() { return Texts::playerBurnedInHelp; }
    // Returned exactly as the constant stands. Whatever follows the prefix, and any space between
    // them, has to come from the constant or the caller; the same goes for
    // backgroundSwatchPrefix().
    static QString textSwatchPrefix() { return Texts::playerTextSwatchPrefix; }
    static QString backgroundSwatchPrefix() { return Texts::playerBackgroundSwatchPrefix; }
    // Three constants stand behind customTextColour(), customBackgroundColour() and
    // customColour(); they are not built from one another, so each is translated or changed
    // separately.
    static QString customTextColour() { return Texts::playerCustomTextColour; }
    static QString customBackgroundColour() { return Texts::playerCustomBackgroundColour; }
    static QString customColour() { return Texts::playerCustomColour; }
    static QString red() { return Texts::playerRed; }
    static QString green() { return Texts::playerGreen; }
    static QString blue() { return Texts::playerBlue; }
    static QString cancel() { return Texts::playerCancel; }
    static QString pickColour() { return Texts::playerPickColour; }
    static QString previewSample() { return Texts::playerPreviewSample; }
    // The one getter whose constant lacks the player prefix, so a change to it may show outside
    // the player. It gives the sign alone; joining it to a number is left to the caller.
    static QString percent() { return Texts::percentSign; }
};
