/*
 * Holds the window's page stack, tab, menu and session flag, and announces changes by signals.
 * m_entries begins with the tab's root and keeps at least that one entry. Pushes, pops and tab
 * changes read headerBack() first, alter m_entries, signal the view, then hand the earlier value
 * to notifyStack(). The view's depth returns through syncContentBack(), which does nothing when it
 * already matches. start() launches the update check and the session restore, two coroutines that
 * test a QPointer before touching the state again.
 */
#include "features/shell/tv_shell_state.h"

#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/platform/clock.h"

#include <QDateTime>

#include <algorithm>

namespace
{
QString rootKey(const QString &tabKey)
{
    return QStringLiteral("tab-") + tabKey;
}
} // namespace

// m_tabKey is declared before m_entries, so it already holds "home" here and the first entry gets
// the key "tab-home".
TvShellState::TvShellState(QObject *parent)
    : QObject(parent)
    , m_entries { { EntryKind::Root, rootKey(m_tabKey), rootKey(m_tabKey) } }
{
}

TvShellState::~TvShellState() = default;

std::shared_ptr<ShellData> TvShellState::data()
{
    if (!m_data)
        m_data = ShellData::forView(this);
    return m_data;
}

int TvShellState::contentPageCount() const
{
    return int(std::count_if(
        m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return e.kind == EntryKind::Stacked; }));
}

TvShellState::HeaderBack TvShellState::headerBack() const
{
    // Any page over the root wins, whatever the tab. With only the root left, "home" and "artists"
    // show no button and other tabs lead home.
    if (contentCanPop())
        return StepBack;
    if (m_tabKey == QLatin1String("home") || m_tabKey == QLatin1String("artists"))
        return NoBack;
    return BackToHome;
}

QString TvShellState::accountCardLabel() const
{
    return m_loggedIn ? Texts::railDashboard : Texts::railSignInCard;
}

QString TvShellState::accountCardSubtitle() const
{
    return m_loggedIn ? Texts::railDashboardSubtitle : Texts::railSignInCardSubtitle;
}

QString TvShellState::accountActionLabel() const
{
    return m_loggedIn ? Texts::railDashboard : Texts::railSignInOrJoin;
}

TvMenuItemSpec TvShellState::secondaryAction() const
{
    if (m_loggedIn)
        return { QStringLiteral("playset"), Texts::playsetTitle,
            QStringLiteral("assets/icons/ic_panel_playset.svg") };
    return { QStringLiteral("qr"), Texts::railEasyLogin,
        QStringLiteral("assets/icons/ic_account_easy_login.svg") };
}

QString TvShellState::version()
{
    return AppConfig::version();
}

bool TvShellState::isBackKey(int key, int modifiers)
{
    if (key == Qt::Key_Escape || key == Qt::Key_Back)
        return true;
    return key == Qt::Key_Left && (modifiers & Qt::AltModifier);
}

void TvShellState::start()
{
    if (m_started)
        return;
    m_started = true;
    data(); // found once, while the view tree is known
    checkUpdate();
    restoreSession();
}

QCoro::Task<> TvShellState::checkUpdate()
{
    QPointer<TvShellState> self(this);
    const std::shared_ptr<ShellData> source = data();
    try {
        QCoro::Task<std::optional<AppUpdateInfo>> check = source->updateOffer();
        const std::optional<AppUpdateInfo> offer = co_await std::move(check);
        if (!offer || !self)
            co_return;
        // The prompt is a child of this state and shares the data the offer came from.
        self->m_updatePrompt = new AppUpdatePrompt(*offer, source, self);
        Q_EMIT self->updatePromptChanged();
    } catch (...) {
        // No prompt this run; the check is not repeated.
    }
}

QCoro::Task<> TvShellState::restoreSession()
{
    QPointer<TvShellState> self(this);
    // The copy lives in this frame: the data must outlive the state.
    const std::shared_ptr<ShellData> source = data();
    try {
        QCoro::Task<bool> account = source->sessionStored(); // named: see AppUpdatePrompt::runInstall
        const bool loggedIn = co_await std::move(account);
        // A setLoggedIn() call made during the wait has already ended the restore, so the older
        // stored answer must not overwrite it.
        if (self && self->m_restoringSession)
            self->setLoggedIn(loggedIn);
    } catch (...) {
        // A failed restore leaves the flag as it is; the restore still ends below.
    }
    if (self && self->m_restoringSession) {
        self->m_restoringSession = false;
        Q_EMIT self->restoringSessionChanged();
    }
}

bool TvShellState::navigateFromMenu(const QString &key)
{
    if (m_navigating)
        return false;
    // Set before any other signal goes out, so a tab change requested from a handler is refused as
    // well.
    setNavigating(true);
    Platform::clock().callAfter(kTabChangeGuard.count(), this, [this] { setNavigating(false); });

    const HeaderBack before = headerBack();
    // closeMenu() would ask for the focus to go back to the old content; a tab change drops the
    // remembered element instead.
    setMenuOpen(false);
    m_menuReturnFocus.clear();
    if (key != m_tabKey) {
        m_tabKey = key;
        m_entries = { { EntryKind::Root, rootKey(key), rootKey(key) } };
        Q_EMIT tabKeyChanged();
        Q_EMIT rootReplaced();
        notifyStack(before);
    } else {
        // The same tab keeps its root page and the routes straight over it.
        const auto firstStacked = std::find_if(m_entries.cbegin(), m_entries.cend(),
            [](const Entry &e) { return e.kind == EntryKind::Stacked; });
        // With root, route, stacked, route the first stacked page is at index 2, so two entries
        // stay. With none stacked the index equals the size and nothing is cut.
        truncate(int(firstStacked - m_entries.cbegin()));
        notifyStack(before);
    }
    return true;
}

QString TvShellState::pushContentPage(const QString &page, const QVariantMap &args, const QString &key)
{
    // The count taken before the push keeps two pushes in a row apart even within one millisecond:
    // "overlay-0-..." and then "overlay-1-...".
    const QString entryKey = key.isEmpty()
        ? QStringLiteral("overlay-%1-%2").arg(contentPageCount()).arg(QDateTime::currentMSecsSinceEpoch())
        : key;
    const HeaderBack before = headerBack();
    // Added before the signal, so that when the view reports its new depth syncContentBack() finds
    // the sizes equal and appends no extra route.
    m_entries.append({ EntryKind::Stacked, entryKey, page });
    Q_EMIT pagePushed(page, args);
    notifyStack(before);
    return entryKey;
}

void TvShellState::pushRoute(const QString &page, const QVariantMap &args)
{
    const HeaderBack before = headerBack();
    m_entries.append({ EntryKind::Route, {}, page });
    Q_EMIT pagePushed(page, args);
    notifyStack(before);
}

void TvShellState::replaceTopPage(const QString &page, const QVariantMap &args)
{
    if (m_entries.size() < 2 || m_entries.last().kind == EntryKind::Root) {
        pushRoute(page, args);
        return;
    }
    // Kind and key stay, so the entry still compares equal to the one before. The depth is
    // unchanged too, so headerBack() cannot differ and only stackChanged() is needed.
    m_entries.last().page = page;
    Q_EMIT pageReplaced(page, args);
    Q_EMIT stackChanged();
}

void TvShellState::popContentPage()
{
    auto last = std::find_if(
        m_entries.crbegin(), m_entries.crend(), [](const Entry &e) { return e.kind == EntryKind::Stacked; });
    if (last == m_entries.crend())
        return;
    const HeaderBack before = headerBack();
    // Also drops the routes above the stacked page. For root, stacked, route the reverse distance
    // is 2, less 1 gives depth 1, and only the root stays.
    truncate(int(m_entries.crend() - last) - 1);
    notifyStack(before);
    Q_EMIT focusRestoreRequested(nullptr);
}

void TvShellState::setLoggedIn(bool loggedIn)
{
    if (m_loggedIn != loggedIn) {
        m_loggedIn = loggedIn;
        Q_EMIT loggedInChanged();
    }
    // Even an unchanged flag ends the restore. This signal comes second, so its listeners already
    // see the final sign-in value.
    if (m_restoringSession) {
        m_restoringSession = false;
        Q_EMIT restoringSessionChanged();
    }
}

void TvShellState::openMenuFromContent(QObject *rememberedFocus)
{
    if (m_menuOpen || m_navigating)
        return;
    m_menuReturnFocus = rememberedFocus;
    setMenuOpen(true);
}

void TvShellState::closeMenu(bool restoreFocus)
{
    if (!m_menuOpen)
        return;
    setMenuOpen(false);
    // Read before the clear below. It is null if the element was destroyed while the menu was
    // open.
    QObject *element = m_menuReturnFocus.data();
    m_menuReturnFocus.clear();
    if (restoreFocus)
        Q_EMIT focusRestoreRequested(element);
}

TvShellState::BackStep TvShellState::requestBack()
{
    // The menu goes first, then one page per request; only a bare root leads to the exit question
    // or home.
    if (m_menuOpen) {
        closeMenu(true);
        return ClosedMenu;
    }
    if (contentCanPop()) {
        const HeaderBack before = headerBack();
        truncate(int(m_entries.size()) - 1);
        notifyStack(before);
        // The page below gets back the element that had the focus before the pushed page.
        Q_EMIT focusRestoreRequested(nullptr);
        return PoppedNavigator;
    }
    if (hasOverlays()) {
        popContentPage();
        return PoppedContentPage;
    }
    if (m_tabKey == QLatin1String("home")) {
        Q_EMIT exitConfirmationRequested();
        return AskedToExit;
    }
    navigateFromMenu(QStringLiteral("home"));
    return WentHome;
}

void TvShellState::activateHeaderBack()
{
    switch (headerBack()) {
    // Removes one page like requestBack(), but asks for no focus change.
    case StepBack: {
        const HeaderBack before = headerBack();
        truncate(int(m_entries.size()) - 1);
        notifyStack(before);
        break;
    }
    case BackToHome:
        navigateFromMenu(QStringLiteral("home"));
        break;
    case NoBack:
        break;
    }
}

void TvShellState::syncContentBack(int depth)
{
    depth = std::max(depth, 1);
    if (depth == m_entries.size())
        return;
    const HeaderBack before = headerBack();
    // Routes pushed by other views (title pages, grids) lie over the page on top.
    while (m_entries.size() < depth)
        m_entries.append({ EntryKind::Route, {} });
    // No stackTruncated() here, as the view has already made the change. With two entries, a depth
    // of 4 adds two routes and a depth of 0 counts as 1, leaving the root.
    if (m_entries.size() > depth)
        m_entries.resize(depth);
    notifyStack(before);
}

void TvShellState::setMenuOpen(bool open)
{
    if (m_menuOpen == open)
        return;
    m_menuOpen = open;
    Q_EMIT menuOpenChanged();
}

void TvShellState::setNavigating(bool navigating)
{
    if (m_navigating == navigating)
        return;
    m_navigating = navigating;
    Q_EMIT navigatingChanged();
}

void TvShellState::truncate(int depth)
{
    depth = std::max(depth, 1);
    // Nothing to remove means no command to the view; callers still run notifyStack().
    if (depth >= m_entries.size())
        return;
    m_entries.resize(depth);
    Q_EMIT stackTruncated(depth);
}

void TvShellState::notifyStack(HeaderBack before)
{
    Q_EMIT stackChanged();
    // On "history" the first push turns BackToHome into StepBack and signals; a second push stays
    // at StepBack and does not.
    if (headerBack() != before)
        Q_EMIT headerBackChanged();
}
