// The one unit that builds the texts table.
#define QV_TEXTS_DEFINE
#include "core/config/app_texts.h"
