/*
 * Fetches the title here, so the header needn't include app_texts.h.
 */
#include "core/theme/app_theme.h"

#include "core/config/app_texts.h"

QString AppTheme::appTitle()
{
    return Texts::appTitle;
}
