#pragma once

#include "core/utils/json_fwd.h"

#include <QString>

// The account pages' content requests (with the title lookup that fills a new one), the user's
// own comments and the account's payments.

struct ContentRequestItem {
    QString title;
    QString note;
    QString status = QStringLiteral("pending");
    QString statusLabel;

    bool operator==(const ContentRequestItem &) const = default;
};

struct ImdbTitleSuggestion {
    QString imdb;
    QString title;
    int year = 0;
    QString type;
    QString image;

    static ImdbTitleSuggestion fromJson(const Json &json);
    bool operator==(const ImdbTitleSuggestion &) const = default;
};

struct MyCommentEntry {
    QString content;
    QString postTitle;
    QString date;

    bool operator==(const MyCommentEntry &) const = default;
};

struct PaymentTransaction {
    QString orderLabel;
    qint64 amount = 0;
    QString date;
    QString statusLabel;

    bool operator==(const PaymentTransaction &) const = default;
};
