/*
 * Hands out one shared, immutable empty page, built on first call.
 */
#include "core/models/comment_item.h"

const CommentsPage &CommentsPage::empty()
{
    static const CommentsPage kEmpty;
    return kEmpty;
}
