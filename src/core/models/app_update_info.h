#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

#include <optional>

// An update offer read from the site's update answer.
struct AppUpdateInfo {
    QString versionName;
    QString downloadUrl;
    double fileSizeMb = 0;
    bool mandatory = false;

    // Every key is read leniently; this never throws.
    static AppUpdateInfo fromJson(const Json &data);
    // The update answer: an offer when it says one is available and names its download.
    static std::optional<AppUpdateInfo> fromAnswer(const Json &answer);

    bool operator==(const AppUpdateInfo &) const = default;
};
