/*
 * Builds a StreamSource in one call; an omitted quality stays nullopt, which keeps it distinct
 * from a quality of 0.
 */
#pragma once

#include "core/models/player_stream.h"

#include <optional>

inline StreamSource source(QString id, QString url, QString label, bool dubbed = false,
    bool isDefault = false, std::optional<int> quality = std::nullopt)
{
    StreamSource s;
    s.id = id;
    s.url = url;
    s.label = label;
    s.dubbed = dubbed;
    s.isDefault = isDefault;
    s.qualityValue = quality;
    return s;
}
