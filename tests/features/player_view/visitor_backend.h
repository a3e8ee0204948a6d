#pragma once

#include "features/player/player_backend.h"

// The site's side of the player for a visitor: default settings, no resume, reports dropped.
class VisitorBackend : public PlayerBackend
{
public:
    QCoro::Task<UserPlayset> playset() override { co_return UserPlayset(); }
    QCoro::Task<qint64> resumePosition(QString, int, int) override { co_return 0; }
    QCoro::Task<void> saveProgress(QString, int, int, QString, QString, double, double) override
    {
        co_return;
    }
    PreferencesStore *preferences() override { return prefs; }
    PreferencesStore *prefs = nullptr;
};
