/*
 * Declares the choice of one colour from a download's fields, and the five opaque colours it can
 * return.
 */
#pragma once

#include <QRgb>
#include <QString>

// The colour of a download card.

QRgb resolveDownloadTone(const QString &color, bool isDubbed, const QString &encoder,
    const QString &subtitleType, const QString &version, const QString &subtitleLabel = {});

namespace DownloadTone
{
inline constexpr QRgb dubbed = 0xFF2D5395;
inline constexpr QRgb noSubtitle = 0xFF555555;
inline constexpr QRgb hardSubtitle = 0xFFE93232;
inline constexpr QRgb ownEncode = 0xFF377B78;
// The fallback when no test matches; same value as AppTheme::accent().
inline constexpr QRgb accent = 0xFFF5AD11;
} // namespace DownloadTone
