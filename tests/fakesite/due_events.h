#pragma once

// Barriers for checks that something did not happen, so that they wait for events rather than
// for a stretch of time.

#include "core/api/api_client.h"
#include "core/api/http_transfer.h"

#include <QAbstractEventDispatcher>
#include <QTest>

// Runs what is due now (queued calls, socket reads, and what they queue in turn) until nothing is.
inline void runWhatIsDue()
{
    QAbstractEventDispatcher *events = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 1000 && events->processEvents(QEventLoop::AllEvents); ++round) { }
}

// For a check that nothing was read: what is due runs first, so a request the code went on to ask
// for has reached the client by then; every request the client still holds is then waited out,
// so the site has recorded each one. False when one is still open after timeoutMs.
inline bool requestsSettled(const ApiClient &client, int timeoutMs = 10000)
{
    runWhatIsDue();
    return QTest::qWaitFor([&client] { return client.http()->inFlight() == 0; }, timeoutMs);
}
