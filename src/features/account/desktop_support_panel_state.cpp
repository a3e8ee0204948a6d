/*
 * Loads support tickets, shows one conversation at a time, and sends replies and new tickets,
 * turning tickets into variant maps for the view. Each operation is a coroutine that can outlive
 * this object, so after an await it checks a QPointer to itself before touching a member.
 * Selecting, replying and loading an empty list all raise m_selectToken, and a conversation read
 * whose token is no longer current drops its result. Replies sent from here are also kept per
 * ticket id and merged into what the server returns, so they stay visible until the server's copy
 * contains them.
 */
#include "features/account/desktop_support_panel_state.h"

#include "core/config/app_texts.h"
#include "core/platform/clock.h"
#include "core/repositories/state_error.h"
#include "core/utils/bidi_isolate.h"
#include "core/widgets/notice_host.h"
#include "features/account/support_panel_data.h"

namespace
{

QVariantMap replyValue(const SupportTicketReply &r)
{
    return { { QStringLiteral("message"), r.message }, { QStringLiteral("fromUser"), r.isFromUser() },
        { QStringLiteral("dateText"), DesktopSupportPanelState::dateText(r.date) } };
}

// List rows pass false for withReplies and carry no "replies" key; only the selected ticket's map
// has one.
QVariantMap ticketValue(const SupportTicket &t, bool withReplies)
{
    QVariantMap v { { QStringLiteral("id"), t.id },
        { QStringLiteral("displayId"), DesktopSupportPanelState::displayId(t.id) },
        { QStringLiteral("subject"), t.subject }, { QStringLiteral("message"), t.message },
        { QStringLiteral("open"), DesktopSupportPanelState::isOpen(t) },
        { QStringLiteral("statusLabel"), DesktopSupportPanelState::statusLabel(t) },
        { QStringLiteral("categoryLabel"), DesktopSupportPanelState::categoryLabel(t.category) },
        { QStringLiteral("dateText"), DesktopSupportPanelState::dateText(t.createdAt) },
        { QStringLiteral("cardIdLine"), DesktopSupportPanelState::cardIdLine(t) },
        { QStringLiteral("numberLine"), DesktopSupportPanelState::numberLine(t) } };
    if (withReplies) {
        QVariantList replies;
        for (const SupportTicketReply &r : t.replies)
            replies << replyValue(r);
        v.insert(QStringLiteral("replies"), replies);
    }
    return v;
}

} // namespace

DesktopSupportPanelState::DesktopSupportPanelState(QObject *parent)
    : QObject(parent)
{
}

// The source is looked up on first use and then kept. Callers hold their own shared_ptr across an
// await, so the source outlives this object if a request is still running.
std::shared_ptr<SupportPanelData> DesktopSupportPanelState::data()
{
    if (!m_data)
        m_data = SupportPanelData::forView(this);
    return m_data;
}

void DesktopSupportPanelState::notify(const QString &text)
{
    NoticeHost::instance()->show(text);
}

// ---- derived values ----

bool DesktopSupportPanelState::isOpen(const SupportTicket &ticket)
{
    const QString status = ticket.status.toLower();
    // Any status but the two closed spellings counts as open, an empty one included. This decides
    // both the label and whether sendReplyTask sends.
    return status != u"closed" && status != Texts::ticketStatusClosed;
}

QString DesktopSupportPanelState::statusLabel(const SupportTicket &ticket)
{
    return isOpen(ticket) ? Texts::ticketStatusOpen : Texts::ticketStatusClosed;
}

// Matching ignores case and an empty category reads as "other". An unknown category is returned as
// it came, with its original letter case.
QString DesktopSupportPanelState::categoryLabel(const QString &category)
{
    const QString key = category.toLower();
    if (key == u"technical")
        return Texts::ticketCategoryTechnical;
    if (key == u"billing" || key == u"financial")
        return Texts::ticketCategoryBilling;
    if (key == u"other" || key.isEmpty())
        return Texts::ticketCategoryOther;
    return category;
}

QString DesktopSupportPanelState::displayId(const QString &id)
{
    // Up to 12 characters are shown whole; a 13-character id becomes its first 8 and an ellipsis.
    // The result is for display only, as lookups compare the full id.
    return id.size() <= 12 ? id : id.left(8) + QStringLiteral("…");
}

QString DesktopSupportPanelState::dateText(qint64 time)
{
    return supportTimeText(time);
}

QString DesktopSupportPanelState::cardIdLine(const SupportTicket &ticket)
{
    // Made only of isolates and neutrals, the line would otherwise read left to right, the
    // category at the left of the id.
    return Bidi::rtlLine(Bidi::isolate(categoryLabel(ticket.category)) + Texts::ticketIdSeparator
        + Bidi::isolate(displayId(ticket.id)));
}

QString DesktopSupportPanelState::numberLine(const SupportTicket &ticket)
{
    // The id and the date are isolated so that neither changes the reading order of the text
    // around it.
    return Texts::ticketNumberPrefix + Bidi::isolate(displayId(ticket.id)) + QStringLiteral(" | ")
        + Bidi::isolate(dateText(ticket.createdAt));
}

QVariantList DesktopSupportPanelState::categories() const
{
    return { QVariantMap { { QStringLiteral("key"), QStringLiteral("technical") },
                 { QStringLiteral("label"), Texts::ticketCategoryTechnical } },
        QVariantMap { { QStringLiteral("key"), QStringLiteral("billing") },
            { QStringLiteral("label"), Texts::ticketCategoryBilling } },
        QVariantMap { { QStringLiteral("key"), QStringLiteral("other") },
            { QStringLiteral("label"), Texts::ticketCategoryOther } } };
}

QVariantList DesktopSupportPanelState::ticketsValue() const
{
    QVariantList out;
    for (const SupportTicket &t : m_tickets) {
        QVariantMap v = ticketValue(t, false);
        v.insert(QStringLiteral("selected"), m_selected && m_selected->id == t.id);
        out << v;
    }
    return out;
}

QVariantMap DesktopSupportPanelState::selectedValue() const
{
    return m_selected ? ticketValue(*m_selected, true) : QVariantMap();
}

void DesktopSupportPanelState::setReplyText(const QString &text)
{
    if (text == m_replyText)
        return;
    // The signal goes out only on a real change, so a view writing the same text back does not set
    // off another round.
    m_replyText = text;
    Q_EMIT replyTextChanged();
}

// Returns the ticket with the replies sent from here that its own list lacks, matched by message
// text. With server replies "a", "b" and local replies "b", "c", only "c" is appended. The stored
// local replies are left untouched.
SupportTicket DesktopSupportPanelState::withLocalReplies(const SupportTicket &ticket) const
{
    const auto local = m_localReplies.constFind(ticket.id);
    if (local == m_localReplies.constEnd())
        return ticket;
    SupportTicket merged = ticket;
    for (const SupportTicketReply &mine : *local) {
        const bool echoed = std::any_of(ticket.replies.begin(), ticket.replies.end(),
            [&](const SupportTicketReply &r) { return r.message == mine.message; });
        if (!echoed)
            merged.replies << mine;
    }
    return merged;
}

// Emits nothing, so the caller must emit changed() afterwards. An id that is not in the list
// changes nothing.
void DesktopSupportPanelState::replaceInList(const SupportTicket &ticket)
{
    for (SupportTicket &t : m_tickets)
        if (t.id == ticket.id)
            t = ticket;
}

// ---- loading and selecting ----

void DesktopSupportPanelState::loadTickets(bool selectFirst)
{
    loadTicketsTask(selectFirst);
}

QCoro::Task<> DesktopSupportPanelState::loadTicketsTask(bool selectFirst)
{
    QPointer<DesktopSupportPanelState> self(this);
    m_loading = true;
    m_loadFailed = false;
    Q_EMIT changed();
    QList<SupportTicket> tickets;
    try {
        std::shared_ptr<SupportPanelData> source = data();
        tickets = co_await source->supportTickets();
    } catch (...) {
        if (!self)
            co_return;
        // The earlier tickets and selection stay as they were; only the flags report the failure.
        m_loading = false;
        m_loadFailed = true;
        Q_EMIT changed();
        co_return;
    }
    if (!self)
        co_return;
    std::optional<SupportTicket> chosen;
    // The selection is read after the await, so a ticket picked while the list was loading is the
    // one kept. If it is gone from the new list, or selectFirst is set, the first ticket is taken.
    if (!selectFirst && m_selected)
        for (const SupportTicket &t : tickets)
            if (t.id == m_selected->id) {
                chosen = t;
                break;
            }
    if (!chosen && !tickets.isEmpty())
        chosen = tickets.first();
    m_tickets = std::move(tickets);
    m_loading = false;
    if (!chosen) {
        // With no tickets left, a conversation read still running must not bring its ticket back.
        // That read then returns without clearing the loading flag, so it is cleared here.
        ++m_selectToken;
        m_selected.reset();
        m_loadingConversation = false;
    }
    Q_EMIT changed();
    // Not awaited: this task ends once the list is in, while the conversation goes on loading.
    if (chosen)
        selectTicketTask(*chosen);
}

void DesktopSupportPanelState::selectTicket(const QString &id)
{
    for (const SupportTicket &t : std::as_const(m_tickets))
        if (t.id == id) {
            selectTicketTask(t);
            return;
        }
}

// Shows the ticket as the list has it, then replaces it with the full conversation. The ticket is
// taken by value because the list it came from may be replaced during the await.
QCoro::Task<> DesktopSupportPanelState::selectTicketTask(SupportTicket ticket)
{
    QPointer<DesktopSupportPanelState> self(this);
    const int token = ++m_selectToken;
    setReplyText({});
    m_selected = withLocalReplies(ticket);
    m_loadingConversation = true;
    Q_EMIT changed();
    try {
        std::shared_ptr<SupportPanelData> source = data();
        const std::optional<SupportTicket> full = co_await source->supportTicket(ticket.id);
        // If ticket A starts with token 1 and B with token 2, A's late answer finds 1 != 2 and is
        // dropped, leaving B and its loading flag alone.
        if (!self || token != m_selectToken)
            co_return;
        m_selected = withLocalReplies(full ? *full : ticket);
        m_loadingConversation = false;
        Q_EMIT changed();
    } catch (...) {
        if (!self || token != m_selectToken)
            co_return;
        m_loadingConversation = false;
        Q_EMIT changed();
        notify(Texts::ticketDetailFailed);
    }
}

// ---- replying ----

void DesktopSupportPanelState::sendReply()
{
    sendReplyTask();
}

QCoro::Task<> DesktopSupportPanelState::sendReplyTask()
{
    const QString text = m_replyText.trimmed();
    // m_sending stays set until the read after the reply has ended, so a second call meanwhile
    // does nothing.
    if (!m_selected || text.isEmpty() || m_sending || !isOpen(*m_selected))
        co_return;
    QPointer<DesktopSupportPanelState> self(this);
    // A copy, since m_selected may hold another ticket or none once the answer arrives.
    const SupportTicket ticket = *m_selected;
    m_sending = true;
    Q_EMIT changed();
    try {
        std::shared_ptr<SupportPanelData> source = data();
        const std::optional<SupportTicket> answer = co_await source->replySupportTicket(ticket.id, text);
        if (!self)
            co_return;
        if (!answer) {
            notify(Texts::ticketReplyFailed);
        } else {
            SupportTicketReply mine;
            mine.message = text;
            mine.from = QStringLiteral("user");
            // The clock gives milliseconds and the reply date is in whole seconds: 5500 becomes 5.
            mine.date = Platform::clock().wallClockMs() / 1000;
            m_localReplies[ticket.id] << mine;
            // An answer carrying another id is not used; the reply is then added to the copy taken
            // before sending.
            const SupportTicket merged = withLocalReplies(answer->id == ticket.id ? *answer : ticket);
            replaceInList(merged);
            // The user may have moved to another ticket meanwhile: leave that one and its text be.
            const bool stillSelected = m_selected && m_selected->id == ticket.id;
            if (stillSelected) {
                // A conversation read begun before the reply could overwrite the merged ticket
                // with older content, so it is made stale, and its loading flag is cleared on its
                // behalf.
                ++m_selectToken;
                m_loadingConversation = false;
                m_selected = merged;
                setReplyText({});
            }
            Q_EMIT changed();
            if (stillSelected) {
                // Taken after the increment above, so the read below counts only if no other
                // selection has happened since.
                const int token = m_selectToken;
                std::optional<SupportTicket> fresh;
                try {
                    fresh = co_await source->supportTicket(ticket.id);
                } catch (...) {
                    // the reply is in; the echo comes with the next read
                }
                if (!self)
                    co_return;
                if (fresh && token == m_selectToken && m_selected && m_selected->id == ticket.id) {
                    m_selected = withLocalReplies(*fresh);
                    Q_EMIT changed();
                }
            }
        }
    } catch (const StateError &refusal) {
        if (!self)
            co_return;
        notify(refusal.message()); // the typed reply stays
    } catch (...) {
        if (!self)
            co_return;
        notify(Texts::ticketReplyFailed);
    }
    // Success, refusal and failure all end here; the returns above it are taken only when this
    // object is gone.
    m_sending = false;
    Q_EMIT changed();
}

// ---- new ticket ----

bool DesktopSupportPanelState::submitTicket(
    const QString &subject, const QString &message, const QString &category)
{
    if (subject.trimmed().isEmpty() || message.trimmed().isEmpty()) {
        notify(Texts::ticketFieldsMissing);
        return false;
    }
    createTicketTask(subject.trimmed(), message.trimmed(), category);
    return true;
}

QCoro::Task<> DesktopSupportPanelState::createTicketTask(QString subject, QString message, QString category)
{
    QPointer<DesktopSupportPanelState> self(this);
    std::optional<QString> refusal;
    try {
        std::shared_ptr<SupportPanelData> source = data();
        // An empty optional means the ticket was accepted; a value is the text to show the user.
        // An exception is turned into such a text, so both failures take one path.
        refusal = co_await source->createSupportTicket(message, subject, category);
    } catch (...) {
        refusal = Texts::ticketSendFailed;
    }
    if (!self)
        co_return;
    if (refusal) {
        notify(*refusal);
        co_return;
    }
    notify(Texts::ticketCreated);
    // Awaited, so this task ends only after the list has been read again, with its first ticket
    // selected whatever was open before.
    co_await loadTicketsTask(true);
}
