#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

// The account's playback settings as the site keeps them. quality 0 stands for 1080, 1 for 720,
// anything else for 480. The all-default value is a visitor's settings.
struct UserPlayset {
    int quality = 0;
    QString sizeSubtitle = QStringLiteral("28.96");
    QString colorSubtitle = QStringLiteral("#ffffff");
    QString bgSubtitle = QStringLiteral("rgba(0, 0, 0, 0.5)");
    int spacingSubtitle = 0;
    QString typeSubtitle = QStringLiteral("default");

    // Never fails: every key is read through its text form.
    static UserPlayset fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const UserPlayset &) const = default;
};
