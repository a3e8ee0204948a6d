/*
 * Plain question and answer pair, compared by value.
 */
#pragma once

#include <QString>

struct FaqEntry {
    QString question;
    QString answer;

    bool operator==(const FaqEntry &) const = default;
};
