/*
 * Turns raw link strings into starts of an installed download program, browser pages or clipboard
 * text. Each route first runs its entries through linkList(), so they share one cleaning and one
 * order; the program route then parses each link again in handedOver() before it becomes a process
 * argument. The constructor fills the two replaceable functions with the platform's own lookup and
 * start. Both opening coroutines space their hand-overs with pauses and answer with a bool.
 */
#include "core/services/external_download_service.h"

#include "core/platform/clock.h"
#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{
const QString kIdmFolder = QStringLiteral("\\Internet Download Manager\\");

// A link handed to another program: parsed strictly, with a host, and fully encoded, so nothing
// in it can read as a switch or a second argument.
std::optional<QString> handedOver(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    // Stricter than normalizeUrl(), which parses tolerantly: a link with a raw space in its path
    // passes there and is refused here.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

bool isProgramPath(const QString &path)
{
    // Splits on the backslash itself and tests the drive prefix by hand, so a Windows path is
    // judged alike on every platform. "C:\Tools\idman.exe" passes, since case is ignored; a bare
    // "IDMan.exe" fails for want of a folder.
    const QString name = path.section(QLatin1Char('\\'), -1);
    const bool absolute = (path.size() > 2 && path[1] == QLatin1Char(':') && path[2] == QLatin1Char('\\'))
        || QDir::isAbsolutePath(path);
    return absolute && name.compare(ExternalDownloadService::idmExecutable, Qt::CaseInsensitive) == 0;
}
} // namespace

ExternalDownloadService::ExternalDownloadService()
{
    locateIdm = [] {
        // The environment is read at each lookup, not once at construction.
        const QStringList candidates
            = _idmCandidates([](const char *name) { return qEnvironmentVariable(name); });
        return Platform::externalDownloadProgram().locate(candidates);
    };
    launchProcess = [](const QString &executable, const QStringList &arguments) {
        return Platform::externalDownloadProgram().launch(executable, arguments);
    };
}

ExternalDownloadService &ExternalDownloadService::instance()
{
    static ExternalDownloadService service;
    return service;
}

std::optional<QString> ExternalDownloadService::normalizeUrl(const QString &entry)
{
    QString text = entry.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(QLatin1String("//")))
        text.prepend(QStringLiteral("https:"));
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return text;
}

QStringList ExternalDownloadService::linkList(const QStringList &entries)
{
    QStringList links;
    for (const QString &entry : entries) {
        const std::optional<QString> link = normalizeUrl(entry);
        // Compares the normalized texts, so an entry starting with "//" and the same one written
        // with "https:" count once.
        if (link && !links.contains(*link))
            links << *link;
    }
    return links;
}

QStringList ExternalDownloadService::_idmCandidates(const std::function<QString(const char *)> &env)
{
    QStringList candidates;
    // In a 32-bit process "ProgramFiles" names the x86 folder and "ProgramW6432" the 64-bit one,
    // hence all three. The fixed paths below serve when no variable is set and may repeat an
    // earlier candidate.
    for (const char *name : { "ProgramFiles(x86)", "ProgramFiles", "ProgramW6432" }) {
        const QString value = env(name);
        if (!value.isEmpty())
            candidates << value + kIdmFolder + idmExecutable;
    }
    candidates << QStringLiteral("C:\\Program Files (x86)") + kIdmFolder + idmExecutable
               << QStringLiteral("C:\\Program Files") + kIdmFolder + idmExecutable;
    return candidates;
}

QCoro::Task<bool> ExternalDownloadService::openInIdm(QStringList entries)
{
    QStringList links;
    for (const QString &link : linkList(entries)) {
        if (const std::optional<QString> safe = handedOver(link))
            links << *safe;
    }
    if (links.isEmpty())
        co_return false;
    try {
        const std::optional<QString> program = locateIdm ? locateIdm() : std::nullopt;
        if (!program || !isProgramPath(*program) || !launchProcess)
            co_return false;
        // One link starts directly. Several are first added one by one, then a last call with /s
        // starts the queue: three links make four launches and three pauses, 750 ms at the default
        // spacing. A refused launch ends the run, with the earlier links already handed over.
        if (links.size() == 1)
            co_return launchProcess(*program, { QStringLiteral("/d"), links.first() });
        for (const QString &link : std::as_const(links)) {
            if (!launchProcess(
                    *program, { QStringLiteral("/n"), QStringLiteral("/a"), QStringLiteral("/d"), link }))
                co_return false;
            co_await Platform::sleepFor(std::chrono::milliseconds(timing.idmSpacingMs));
        }
        co_return launchProcess(*program, { QStringLiteral("/s") });
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> ExternalDownloadService::openInBrowser(QStringList entries)
{
    const QStringList links = linkList(entries);
    bool all = !links.isEmpty();
    // linkList() drops unusable entries silently, so the original entries are checked again; one
    // refusal makes the result false, yet the good links still open.
    for (const QString &entry : entries)
        if (!normalizeUrl(entry))
            all = false; // refused by the link check
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (i > 0)
            co_await Platform::sleepFor(std::chrono::milliseconds(timing.browserSpacingMs));
        // Caught per link, so a failure on one doesn't keep the rest from opening.
        try {
            if (!Platform::urlOpener().openUrl(QUrl(links[i])))
                all = false;
        } catch (...) {
            all = false;
        }
    }
    co_return all;
}

QCoro::Task<> ExternalDownloadService::copyLinks(QStringList entries)
{
    const QStringList links = linkList(entries);
    // With no usable link the clipboard keeps what it held.
    if (!links.isEmpty())
        Platform::clipboard().setText(links.join(QLatin1Char('\n')));
    co_return;
}
