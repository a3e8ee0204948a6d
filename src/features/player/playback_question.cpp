/*
 * Picks the texts and the icon of the question dialog by one flag fixed at construction: true
 * gives the sign-in set, false the subscription set.
 */
#include "features/player/playback_question.h"

#include "core/config/app_texts.h"

QString PlaybackQuestion::title() const
{
    return m_signIn ? Texts::gateSignInTitle : Texts::gateSubscriptionTitle;
}

QString PlaybackQuestion::text() const
{
    return m_signIn ? Texts::gateSignInText : Texts::gateSubscriptionText;
}

QString PlaybackQuestion::acceptLabel() const
{
    return m_signIn ? Texts::gateSignInAccept : Texts::gateSubscriptionAccept;
}

QString PlaybackQuestion::laterLabel() const
{
    // Both questions share this label, so the flag plays no part.
    return Texts::gateLater;
}

QString PlaybackQuestion::iconAsset() const
{
    return m_signIn ? QStringLiteral("assets/icons/ic_sidebar_user.svg")
                    : QStringLiteral("assets/icons/ic_header_premium.svg");
}
