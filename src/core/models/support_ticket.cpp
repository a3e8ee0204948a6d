#include "core/models/support_ticket.h"

QDateTime supportTimeToDateTime(qint64 sentTime)
{
    if (sentTime <= 0)
        return {};
    const qint64 ms = sentTime > 100'000'000'000LL ? sentTime : sentTime * 1000;
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}
