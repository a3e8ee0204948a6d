// The readers' files also hold the task file's disk access and the caption fonts' asset lookup,
// which need the platform layer. The fuzz target only ever hands them bytes, so those two calls
// are never made here; these stand-ins keep the platform layer out of this build.
#include "core/platform/platform.h"
#include "core/widgets/windows_asset_bundle.h"

#include <cstdlib>

KnownFolders &Platform::knownFolders()
{
    std::abort();
}

WindowsAssetBundle &WindowsAssetBundle::instance()
{
    std::abort();
}

QByteArray WindowsAssetBundle::load(const QString &)
{
    std::abort();
}
