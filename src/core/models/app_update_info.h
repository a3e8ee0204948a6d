#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

// An update offer read from the site's update answer.
struct AppUpdateInfo {
    QString versionName;
    QString downloadUrl;
    double fileSizeMb = 0;
    bool mandatory = false;

    // Every key is read leniently; this never throws.
    static AppUpdateInfo fromJson(const Json &data);

    bool operator==(const AppUpdateInfo &) const = default;
};
