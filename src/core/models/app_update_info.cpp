#include "core/models/app_update_info.h"
#include "core/utils/json.h"

#include <cmath>

namespace {
// A whole number: integers as they are, reals cut toward zero, anything else parsed from its text.
qint64 asInt(const Json *v)
{
    if (!v)
        return 0;
    if (v->is_number_integer() || v->is_number_unsigned())
        return v->get<qint64>();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        return std::isfinite(d) ? qint64(std::trunc(d)) : 0;
    }
    bool ok = false;
    const qint64 n = json::textForm(*v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

double asDouble(const Json *v)
{
    if (!v)
        return 0;
    if (v->is_number())
        return v->get<double>();
    bool ok = false;
    const double d = json::textForm(*v).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}
} // namespace

AppUpdateInfo AppUpdateInfo::fromJson(const Json &data)
{
    AppUpdateInfo info;
    info.downloadUrl = json::text(json::firstPresent(data, {"download_url", "update_url"}));
    const qint64 versionCode = asInt(json::firstPresent(data, {"version_code", "version"}));
    info.mandatory = json::exactlyTrue(data, "mandatory") || json::exactlyTrue(data, "force");
    info.fileSizeMb = asDouble(json::firstPresent(data, {"file_size_mb", "size"}));
    if (const Json *name = json::present(data, "version_name"))
        info.versionName = json::textForm(*name);
    else if (versionCode >= 1)
        info.versionName = QString::number(versionCode);
    return info;
}
