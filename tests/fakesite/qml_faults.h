#pragma once

#include <QRegularExpression>
#include <QTest>

// QML reports these faults of a view as warnings and goes on: a size that never settles, a
// binding that yields nothing, an argument that reaches no property of the page it was meant for,
// mirroring put where it does nothing. A view test calls this in init() so each one fails the case.
inline void failOnQmlFaults()
{
    for (const char *fault : { "Binding loop detected", "Unable to assign",
             "Cannot assign to non-existent property", "only works with Items and Windows" })
        QTest::failOnWarning(QRegularExpression(QRegularExpression::escape(QLatin1String(fault))));
}
