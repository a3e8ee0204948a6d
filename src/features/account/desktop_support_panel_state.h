#pragma once

#include "core/models/support_ticket.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class SupportPanelData;

// The signed-in user's support desk: the ticket list, the selected ticket's conversation with
// the replies sent from here merged in until the site echoes them, replying and new tickets.
class DesktopSupportPanelState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariantList tickets READ ticketsValue NOTIFY changed)
    Q_PROPERTY(QVariantMap selected READ selectedValue NOTIFY changed)
    Q_PROPERTY(bool hasSelected READ hasSelected NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(bool loadingConversation READ loadingConversation NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(QString replyText MEMBER m_replyText NOTIFY replyTextChanged)
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)

public:
    explicit DesktopSupportPanelState(QObject *parent = nullptr);
    // Tests hand in their data; otherwise the repository above the view serves it.
    void setData(std::shared_ptr<SupportPanelData> data) { m_data = std::move(data); }

    // Derived values of a ticket.
    static bool isOpen(const SupportTicket &ticket);
    static QString statusLabel(const SupportTicket &ticket);
    static QString categoryLabel(const QString &category);
    static QString displayId(const QString &id);
    static QString dateText(qint64 time);
    // The lines joined from these parts, each part isolated so that a Latin id, Persian digits
    // and a label of either script keep their places: the card's "category  |  #id" and the
    // conversation's "#id | date".
    static QString cardIdLine(const SupportTicket &ticket);
    static QString numberLine(const SupportTicket &ticket);

    const QList<SupportTicket> &tickets() const { return m_tickets; }
    const std::optional<SupportTicket> &selected() const { return m_selected; }
    QVariantList ticketsValue() const;
    QVariantMap selectedValue() const;
    bool hasSelected() const { return m_selected.has_value(); }
    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool loadingConversation() const { return m_loadingConversation; }
    bool sending() const { return m_sending; }
    QString replyText() const { return m_replyText; }
    void setReplyText(const QString &text);
    QVariantList categories() const;

    // The ticket with the local replies that the site has not echoed yet appended.
    SupportTicket withLocalReplies(const SupportTicket &ticket) const;

    QCoro::Task<> loadTicketsTask(bool selectFirst = false);
    QCoro::Task<> selectTicketTask(SupportTicket ticket);
    QCoro::Task<> sendReplyTask();
    QCoro::Task<> createTicketTask(QString subject, QString message, QString category);

    Q_INVOKABLE void loadTickets(bool selectFirst = false);
    Q_INVOKABLE void selectTicket(const QString &id);
    Q_INVOKABLE void sendReply();
    // The new-ticket dialog's send button: false (with the notice) keeps the dialog open.
    Q_INVOKABLE bool submitTicket(const QString &subject, const QString &message, const QString &category);

    void classBegin() override { }
    void componentComplete() override { loadTickets(); }

Q_SIGNALS:
    void changed();
    void replyTextChanged();

private:
    std::shared_ptr<SupportPanelData> data();
    void notify(const QString &text);
    void replaceInList(const SupportTicket &ticket);

    std::shared_ptr<SupportPanelData> m_data;
    QList<SupportTicket> m_tickets;
    std::optional<SupportTicket> m_selected;
    bool m_loading = true;
    bool m_loadFailed = false;
    bool m_loadingConversation = false;
    bool m_sending = false;
    QString m_replyText;
    QHash<QString, QList<SupportTicketReply>> m_localReplies;
    int m_selectToken = 0;
};
