#include "core/models/app_update_info.h"
#include "core/utils/json.h"

#include <cmath>

namespace
{
// A whole number, 0 when it has none (a huge number included).
qint64 asInt(const Json *v)
{
    return v ? json::wholeNumber(*v).value_or(0) : 0;
}

// A real number, 0 when it has none; the prompt shows it as whole megabytes, so a size with no
// whole number (beyond qint64) is none too.
double asDouble(const Json *v)
{
    if (!v)
        return 0;
    bool ok = v->is_number();
    const double d = ok ? v->get<double>() : json::textForm(*v).trimmed().toDouble(&ok);
    return ok && json::roundedInt(d) ? d : 0;
}
} // namespace

AppUpdateInfo AppUpdateInfo::fromJson(const Json &data)
{
    AppUpdateInfo info;
    info.downloadUrl = json::text(json::firstPresent(data, { "download_url", "update_url" }));
    const qint64 versionCode = asInt(json::firstPresent(data, { "version_code", "version" }));
    info.mandatory = json::exactlyTrue(data, "mandatory") || json::exactlyTrue(data, "force");
    info.fileSizeMb = asDouble(json::firstPresent(data, { "file_size_mb", "size" }));
    if (const Json *name = json::present(data, "version_name"))
        info.versionName = json::textForm(*name);
    else if (versionCode >= 1)
        info.versionName = QString::number(versionCode);
    return info;
}

std::optional<AppUpdateInfo> AppUpdateInfo::fromAnswer(const Json &answer)
{
    if (!answer.is_object() || !json::exactlyTrue(answer, "update_available"))
        return std::nullopt;
    AppUpdateInfo info = fromJson(answer);
    if (info.downloadUrl.isEmpty())
        return std::nullopt;
    return info;
}
