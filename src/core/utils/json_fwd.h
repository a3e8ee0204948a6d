#pragma once

// The JSON value's name without the library itself: headers that only pass a value along
// include this; the units that read or build one include core/utils/json.h.

#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
