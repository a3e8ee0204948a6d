#pragma once

// A temporary home for download tests: the platform fakes installed over a fresh folder, with
// the documents folder (where the task file goes) already made.

#include "fake_platform.h"

#include <QDir>
#include <QTemporaryDir>

struct DownloadFolders {
    QTemporaryDir dir;
    PlatformFakes fakes { dir.path() };

    DownloadFolders() { QDir().mkpath(fakes.folders.documentsPath); }
    QString root() const { return dir.path(); }
};
