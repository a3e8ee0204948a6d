// Demo application update: no update unless the demo site starts with QUORVANTA_DEMO_UPDATE=1
// ("mandatory" for a forced one). Its installer link is plain http, as this site is, so the
// client refuses it and the prompt shows its failure text.
#include "demo_registry.h"

#include <QtGlobal>

QV_DEMO_ROUTES(shell)
{
    const QString mode = qEnvironmentVariable("QUORVANTA_DEMO_UPDATE");
    FakeSite::Json answer = { { "update_available", false } };
    if (mode == QLatin1String("1") || mode == QLatin1String("mandatory")) {
        answer = { { "update_available", true },
            { "download_url", (ctx.origin + QStringLiteral("/downloads/quorvanta_setup.exe")).toStdString() },
            { "version_name", "1.1.0" }, { "version_code", 2 }, { "file_size_mb", 85.6 },
            { "mandatory", mode == QLatin1String("mandatory") } };
    }
    ctx.site.json("GET", "/wp-json/site/v1/route/appUpdate", answer);
}
