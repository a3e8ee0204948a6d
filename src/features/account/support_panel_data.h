#pragma once

#include "core/models/support_ticket.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the support desk needs of the site: the ticket list, one ticket's conversation, a reply
// and a new ticket.
class SupportPanelData
{
public:
    virtual ~SupportPanelData() = default;
    virtual QCoro::Task<QList<SupportTicket>> supportTickets() = 0;
    virtual QCoro::Task<std::optional<SupportTicket>> supportTicket(QString id) = 0;
    // The updated ticket, or nothing; a refusal with a text of the site's throws StateError.
    virtual QCoro::Task<std::optional<SupportTicket>> replySupportTicket(QString ticketId, QString message)
        = 0;
    // Nothing when sent, else the text to show.
    virtual QCoro::Task<std::optional<QString>> createSupportTicket(
        QString message, QString subject, QString category)
        = 0;

    static std::shared_ptr<SupportPanelData> over(ZelvanaRepository &repository);
    static std::shared_ptr<SupportPanelData> forView(const QObject *inViewTree);
};
