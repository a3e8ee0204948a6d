/*
 * Passes the title to MediaTitle, whose result is the caption.
 */
#include "core/widgets/poster_caption_rules.h"

#include "core/utils/media_title.h"

QString PosterCaptionRules::caption(const QString &title)
{
    return MediaTitle::englishCaption(title);
}
