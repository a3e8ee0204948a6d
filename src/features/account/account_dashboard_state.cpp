/*
 * Turns the account held by a screen state into the values, lists and routing answers that the
 * dashboard's QML binds to. A change on the screen copies its account into m_account and emits one
 * signal; the getters then compute from that copy, while the menu and tab lists are fixed tables.
 * A menu choice goes through two steps: tabForRoute is asked first, and pageForRoute is meant for
 * when it answers with an empty string. Social links are built here too, and checked again before
 * they reach the platform.
 */
#include "features/account/account_dashboard_state.h"

#include "core/api/media_url_resolver.h"
#include "core/config/app_config.h"
#include "core/config/app_texts.h"
#include "core/platform/platform.h"
#include "core/platform/url_opener.h"
#include "core/widgets/notice_host.h"
#include "features/account/tv_account_screen_state.h"

#include <QUrl>

namespace
{

QVariantMap entry(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    QVariantMap m;
    for (const auto &[k, v] : fields)
        m.insert(k, v);
    return m;
}

// Each last segment must equal a key in tabs(), because tabForRoute returns that segment as the
// tab to select.
const QString kTabRoutes[] = { QStringLiteral("/account/support"), QStringLiteral("/account/transactions"),
    QStringLiteral("/account/lists"), QStringLiteral("/account/requests"), QStringLiteral("/account/edit") };

} // namespace

AccountDashboardState::AccountDashboardState(QObject *parent)
    : QObject(parent)
{
}

void AccountDashboardState::setScreen(TvAccountScreenState *screen)
{
    if (screen == m_screen)
        return;
    // Without this, a replaced screen that is still alive would keep triggering refreshes.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (m_screen)
        connect(m_screen, &TvAccountScreenState::changed, this, &AccountDashboardState::refresh);
    // Runs for a null screen as well, so detaching clears the previous account's values.
    refresh();
}

void AccountDashboardState::refresh()
{
    // A missing screen or account gives a default AccountInfo, so nothing of a signed-out account
    // stays visible.
    m_account = m_screen && m_screen->account() ? *m_screen->account() : AccountInfo();
    Q_EMIT changed();
}

void AccountDashboardState::setAccount(const AccountInfo &account)
{
    // Lasts only until the next refresh, which overwrites it from the screen.
    m_account = account;
    Q_EMIT changed();
}

QString AccountDashboardState::shownNameOf(const AccountInfo &a)
{
    // The first non-empty field wins, so the email is preferred over the display name and the
    // username.
    for (const QString *name : { &a.email, &a.displayName, &a.username })
        if (!name->isEmpty())
            return *name;
    return Texts::dashboardDefaultName;
}

QString AccountDashboardState::initialOf(const AccountInfo &a)
{
    // From the name before its fallback: an account with no names shows the question mark.
    for (const QString *name : { &a.email, &a.displayName, &a.username })
        if (!name->isEmpty())
            return name->left(1).toUpper();
    return Texts::dashboardNoInitial;
}

bool AccountDashboardState::isWebLink(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

bool AccountDashboardState::isBotLink(const QString &link)
{
    const QUrl url(link.trimmed());
    // Skipping empty parts ignores the leading slash, so the handle is the first segment. Deeper
    // paths and queries still count as the bot: "/handle/extra" matches on "handle".
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    return url.host().compare(AppConfig::telegramShortHost(), Qt::CaseInsensitive) == 0 && !segments.isEmpty()
        && segments.first().compare(AppConfig::telegramBotHandle(), Qt::CaseInsensitive) == 0;
}

QVariantList AccountDashboardState::socialLinksOf(const AccountInfo &a)
{
    QVariantList out;
    out << entry({ { QStringLiteral("title"), Texts::dashboardBotTitle },
        { QStringLiteral("icon"), QStringLiteral("telegram") },
        { QStringLiteral("link"),
            QStringLiteral("https://") + AppConfig::telegramShortHost() + u'/'
                + AppConfig::telegramBotHandle() },
        { QStringLiteral("handle"), u'@' + AppConfig::telegramBotHandle() } });
    // Listed even when the account has no link; openSocial ignores an empty one.
    out << entry({ { QStringLiteral("title"), Texts::dashboardInstagramTitle },
        { QStringLiteral("icon"), QStringLiteral("instagram") }, { QStringLiteral("link"), a.instagram },
        { QStringLiteral("handle"), QString() } });
    // An account whose own link is the bot would repeat the first entry, so the list has three
    // entries only for a different, non-blank link.
    const QString telegram = a.telegram.trimmed();
    if (!telegram.isEmpty() && !isBotLink(telegram))
        out << entry({ { QStringLiteral("title"), Texts::dashboardTelegramTitle },
            { QStringLiteral("icon"), QStringLiteral("telegram") }, { QStringLiteral("link"), a.telegram },
            { QStringLiteral("handle"), QString() } });
    return out;
}

QUrl AccountDashboardState::avatar() const
{
    const QString link = MediaUrlResolver::resolve(m_account.avatarUrl);
    return link.isEmpty() ? QUrl() : QUrl(link);
}

QString AccountDashboardState::expiryLine() const
{
    return Texts::dashboardExpiryPrefix
        + (m_account.expiresLabel.isEmpty() ? Texts::dashboardUnlimited : m_account.expiresLabel);
}

QStringList AccountDashboardState::notifications() const
{
    QStringList out;
    // One line per notification, with the title standing in only when the body is empty.
    for (const AccountNotificationItem &n : m_account.notifications)
        out << (n.body.isEmpty() ? n.title : n.body);
    return out;
}

QString AccountDashboardState::iconForMenu(const QString &key)
{
    static const QHash<QString, QString> icons {
        { QStringLiteral("purchase"), QStringLiteral("ic_panel_buy_subscription") },
        { QStringLiteral("transactions"), QStringLiteral("ic_panel_purchase_history") },
        { QStringLiteral("support"), QStringLiteral("ic_panel_support") },
        { QStringLiteral("requests"), QStringLiteral("ic_panel_requests") },
        { QStringLiteral("lists"), QStringLiteral("ic_panel_lists") },
        { QStringLiteral("bookmarks"), QStringLiteral("ic_panel_lists") },
        { QStringLiteral("playset"), QStringLiteral("ic_panel_playset") },
        { QStringLiteral("edit"), QStringLiteral("ic_panel_edit_profile") },
    };
    // A key absent from the table gets the notification icon; "history" from menu() is one such
    // case.
    return QStringLiteral("assets/icons/") + icons.value(key, QStringLiteral("ic_panel_notification"))
        + QStringLiteral(".svg");
}

QVariantList AccountDashboardState::menu() const
{
    // Rows and labels are matched by index, so an item must be added at the same position in both,
    // and the three 9s raised together. The property is CONSTANT, so the result must not depend on
    // the account.
    static const char *rows[9][2]
        = { { "purchase", "/purchase" }, { "transactions", "/account/transactions" },
              { "support", "/account/support" }, { "history", "/account/history" },
              { "lists", "/account/lists" }, { "requests", "/account/requests" }, { "edit", "/account/edit" },
              { "playset", "/account/playset" }, { "bookmarks", "/account/bookmarks" } };
    const QString labels[9]
        = { Texts::dashboardMenuPurchase, Texts::dashboardMenuTransactions, Texts::dashboardMenuSupport,
              Texts::dashboardMenuHistory, Texts::dashboardMenuLists, Texts::dashboardMenuRequests,
              Texts::dashboardMenuEdit, Texts::dashboardMenuPlayset, Texts::dashboardMenuBookmarks };
    QVariantList out;
    for (int i = 0; i < 9; ++i) {
        const QString key = QLatin1String(rows[i][0]);
        out << entry({ { QStringLiteral("key"), key }, { QStringLiteral("label"), labels[i] },
            { QStringLiteral("route"), QLatin1String(rows[i][1]) },
            { QStringLiteral("icon"), iconForMenu(key) } });
    }
    return out;
}

QVariantList AccountDashboardState::tabs() const
{
    const std::pair<const char *, QString> rows[] = { { "overview", Texts::dashboardTabOverview },
        { "support", Texts::dashboardTabSupport }, { "transactions", Texts::dashboardTabTransactions },
        { "lists", Texts::dashboardTabLists }, { "requests", Texts::dashboardTabRequests },
        { "edit", Texts::dashboardTabEdit }, { "logout", Texts::accountLogout } };
    // Read in step with the rows above through i, so both arrays need the same order and length.
    // The overview and logout entries have an empty title.
    const QString titles[] = { QString(), Texts::ticketsHeading, Texts::dashboardTabTransactions,
        Texts::dashboardTabLists, Texts::dashboardTabRequests, Texts::dashboardTabEdit, QString() };
    QVariantList out;
    int i = 0;
    for (const auto &[key, label] : rows)
        out << entry({ { QStringLiteral("key"), QLatin1String(key) }, { QStringLiteral("label"), label },
            { QStringLiteral("title"), titles[i++] } });
    return out;
}

QString AccountDashboardState::tabForRoute(const QString &key, const QString &route) const
{
    Q_UNUSED(key);
    // Either source is enough: an account set without a screen counts through its loggedIn flag.
    // When neither holds, no route selects a tab.
    if (m_account.loggedIn || (m_screen && m_screen->account()))
        for (const QString &r : kTabRoutes)
            if (route == r)
                return route.section(u'/', -1);
    return {};
}

QString AccountDashboardState::pageForRoute(const QString &key, const QString &route)
{
    // Route or key alone is enough, and the earlier test wins if they disagree.
    if (route == u"/purchase" || key == u"purchase")
        return QStringLiteral("purchase");
    if (route.endsWith(u"/history") || key == u"history")
        return QStringLiteral("history");
    if (route.endsWith(u"/bookmarks") || key == u"bookmarks")
        return QStringLiteral("favorites");
    // Also the answer for anything unrecognised, including tab routes such as "/account/lists",
    // hence the need to ask tabForRoute first.
    return QStringLiteral("playset");
}

void AccountDashboardState::openSocial(const QString &link)
{
    // Links that are not web links are dropped silently; the notice is only for a failed opening.
    if (!isWebLink(link))
        return;
    bool opened = false;
    // An exception from the opener leaves opened false, so it ends in the same notice as a plain
    // refusal and does not escape into QML.
    try {
        opened = Platform::urlOpener().openUrl(QUrl(link.trimmed()));
    } catch (...) {
    }
    if (!opened)
        NoticeHost::instance()->show(Texts::dashboardLinkFailed);
}
