#pragma once

#include <QString>

// Build-time settings of the site and the application.
struct AppConfig {
    // Site origin: scheme, host (and port), no path, no trailing slash.
    static QString baseUrl();
    // Origin followed by "/wp-json".
    static QString apiBase();
    static QString version();
    static QString buildNumber();
    // Subject of the certificate that must sign an update's installer; empty: any trusted signer.
    static QString installerSigner();
    // The largest answer of the site that is read; a larger one fails.
    static qint64 maxAnswerBytes();
    // The site's bot on the messenger's short-link host: https://<host>/<handle>.
    // The names under which the system keeps the application's preferences.
    static QString organizationName() { return QStringLiteral("quor vanta"); }
    static QString organizationDomain() { return QStringLiteral("quorvanta.app"); }
    static QString telegramShortHost() { return QStringLiteral("t.me"); }
    static QString telegramBotHandle() { return QStringLiteral("quorvanta_bot"); }
};
