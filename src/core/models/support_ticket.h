#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// Ticket and reply times arrive as Unix time in seconds or in milliseconds; values above 1e11
// are milliseconds (1e11 s lies thousands of years ahead, 1e11 ms is 1973).
QDateTime supportTimeToDateTime(qint64 sentTime);
// The time as a Persian calendar date in Persian digits; empty for a missing time.
QString supportTimeText(qint64 sentTime);

struct SupportTicketReply {
    QString message;
    QString from = QStringLiteral("user"); // "user" is the signed-in user, anything else staff
    qint64 date = 0;

    bool isFromUser() const { return from == QLatin1String("user"); }
    QString dateText() const { return supportTimeText(date); }
    bool operator==(const SupportTicketReply &) const = default;
};

struct SupportTicket {
    QString id;
    QString subject;
    QString message;
    QString status = QStringLiteral("open");
    QString category;
    qint64 createdAt = 0;
    QList<SupportTicketReply> replies;

    QString createdAtText() const { return supportTimeText(createdAt); }

    bool operator==(const SupportTicket &) const = default;
};
