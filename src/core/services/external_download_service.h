#pragma once

// Hands download links to programs outside the application: the external download manager
// (Windows only), the default browser, the clipboard. Owns the one rule that cleans every
// download link of the application (normalizeUrl).

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class ExternalDownloadService
{
public:
    static inline const QString idmExecutable = QStringLiteral("IDMan.exe");

    struct Timing {
        int idmSpacingMs = 250;
        int browserSpacingMs = 180;
    };

    // Replaceable: where the program is installed, and how it is started (an argument list).
    std::function<std::optional<QString>()> locateIdm;
    std::function<bool(const QString &executable, const QStringList &arguments)> launchProcess;
    Timing timing;

    ExternalDownloadService();
    static ExternalDownloadService &instance();

    // Trimmed; "//" gets "https:"; only http and https; none otherwise. Not re-encoded.
    static std::optional<QString> normalizeUrl(const QString &entry);
    // The usable links of the entries, each once, in the order of first appearance.
    static QStringList linkList(const QStringList &entries);
    // Candidate paths of the program, in the order they are tried. env reads a variable.
    static QStringList _idmCandidates(const std::function<QString(const char *)> &env);

    // True when the program was started with the links; never throws.
    QCoro::Task<bool> openInIdm(QStringList links);
    // True when every link was opened (the link check refuses some); never throws.
    QCoro::Task<bool> openInBrowser(QStringList links);
    QCoro::Task<> copyLinks(QStringList links);
};
