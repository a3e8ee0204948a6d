/*
 * Turns the build's macros into typed settings; the API base is derived from the origin, so one
 * macro moves both.
 */
#include "core/config/app_config.h"

#include "app_config_build.h"

QString AppConfig::baseUrl()
{
    return QStringLiteral(QUORVANTA_SITE_ORIGIN);
}
QString AppConfig::apiBase()
{
    return baseUrl() + QStringLiteral("/wp-json");
}
QString AppConfig::version()
{
    return QStringLiteral(QUORVANTA_VERSION);
}
QString AppConfig::buildNumber()
{
    return QStringLiteral(QUORVANTA_BUILD_NUMBER);
}
QString AppConfig::installerSigner()
{
    return QString::fromUtf8(QUORVANTA_INSTALLER_SIGNER);
}
qint64 AppConfig::maxAnswerBytes()
{
    // Widening first avoids int overflow: 2048 MiB gives 2147483648.
    return qint64(QUORVANTA_MAX_ANSWER_MIB) * 1024 * 1024;
}
