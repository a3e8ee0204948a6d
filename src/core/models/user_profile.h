#pragma once

#include <QString>

// The account's editable profile. The signed-out value has all three texts empty.
struct UserProfile {
    QString displayName;
    QString email;
    QString mobile;

    bool operator==(const UserProfile &) const = default;
};
