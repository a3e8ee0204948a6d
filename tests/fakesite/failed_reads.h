#pragma once

// The ways a read fails as the fake site plays them, for the screens' state tests: each screen
// must show these as a failure with a retry, never as an empty list.
//
//     void failure_data() { FailedReads::addRows(); }
//     void failure() { QFETCH(QString, failure); site.route("GET", path, FailedReads::answer(failure)); ... }

#include "fake_site.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace FailedReads
{

// Longer than the short client time-outs the tests set (see SiteRepository's timing).
constexpr int kHangMs = 4000;

inline const QStringList &names()
{
    static const QStringList all { QStringLiteral("500"), QStringLiteral("cut body"),
        QStringLiteral("not JSON"), QStringLiteral("wrong shape"), QStringLiteral("hang"),
        QStringLiteral("success false in a 200"), QStringLiteral("foreign redirect") };
    return all;
}

// One row per failure, in a column named "failure".
inline void addRows()
{
    QTest::addColumn<QString>("failure");
    for (const QString &name : names())
        QTest::newRow(qPrintable(name)) << name;
}

// The site's message in the refusal, which the screen shows.
inline const QString refusalMessage = QStringLiteral("refused by the site");

inline FakeSite::Response answer(const QString &failure)
{
    using R = FakeSite::Response;
    if (failure == u"500")
        return R::json({ { "code", "internal_error" } }, 500);
    if (failure == u"cut body")
        return R::raw(R"({"success":true,"data":[{"post_id":1,"tit)", "application/json", 200);
    if (failure == u"not JSON")
        return R::raw("<html><body>maintenance</body></html>", "text/html", 200);
    if (failure == u"wrong shape")
        return R::json({ { "success", true }, { "data", "nothing here" } });
    if (failure == u"hang")
        return R::json({ { "success", true }, { "data", FakeSite::Json::array() } }).delayed(kHangMs);
    if (failure == u"success false in a 200")
        return R::json({ { "success", false }, { "message", refusalMessage.toStdString() },
            { "data", FakeSite::Json::array() } });
    if (failure == u"foreign redirect")
        return R::redirect("http://elsewhere.example/wp-json/x");
    QTest::qFail("unknown failure", __FILE__, __LINE__);
    return R::empty(500);
}

} // namespace FailedReads
