/*
 * Turns ticket times in either unit into local time and Persian date text.
 */
#include "core/models/support_ticket.h"

#include "core/utils/jalali_date.h"

QDateTime supportTimeToDateTime(qint64 sentTime)
{
    if (sentTime <= 0)
        return {};
    // 1700000000 is multiplied to 1700000000000, while 1700000000000 passes unchanged.
    const qint64 ms = sentTime > 100'000'000'000LL ? sentTime : sentTime * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

QString supportTimeText(qint64 sentTime)
{
    const QDateTime when = supportTimeToDateTime(sentTime);
    return when.isValid() ? JalaliDate::formatNumeric(when) : QString();
}
