/*
 * Checks how JSON bodies become the account area's value types, how those types derive their
 * status, time and label text, and how a list id is escaped into a request path. A case parses
 * literal JSON, passes it to a mapper or to a type's own fromJson, then compares the resulting
 * fields or expects json::TypeError. A slot ending in _data fills a table, and Qt Test runs the
 * slot of the same name without that suffix once per row. The tests share no state, so their order
 * does not matter.
 */
#include "core/api/api_endpoints.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/config/app_texts.h"

#include <QTest>

namespace
{
// Dereferences the parse result unchecked, so the text given must be valid JSON.
Json j(const char *text)
{
    return *json::parse(QByteArray(text));
}
} // namespace

// Qt Test runs every private slot here as a test, except the _data ones, so a plain helper must
// not go under Q_SLOTS.
class TestAccountDataMappers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void profile()
    {
        // A null name and an absent mobile both end up as the field's empty default.
        const UserProfile p = ZelvanaMappers::profileFromJson(j(R"({"display_name":null,"email":"a@b.c"})"));
        QCOMPARE(p, (UserProfile { .displayName = {}, .email = "a@b.c", .mobile = {} }));
        // Profile text is strict: a number is refused, not turned into text as a list's id is.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::profileFromJson(j(R"({"mobile":912})")));
    }

    void userList_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("archived");
        // A numeric id becomes text, and a missing type falls back to movies.
        QTest::newRow("defaults") << QByteArray(R"({"id":5,"title":"A"})") << "5"
                                  << "movies" << false;
        QTest::newRow("archived one") << QByteArray(R"({"id":"x","archived":1,"type":"series"})") << "x"
                                      << "series" << true;
        QTest::newRow("archived true") << QByteArray(R"({"archived":true})") << ""
                                       << "movies" << true;
        // Only true and the integer 1 mean archived. Text "1", the integer 2 and the real 1.0 all
        // read as false without an error, so the parser has to keep 1 and 1.0 apart.
        QTest::newRow("archived text") << QByteArray(R"({"archived":"1"})") << ""
                                       << "movies" << false;
        QTest::newRow("archived two") << QByteArray(R"({"archived":2})") << ""
                                      << "movies" << false;
        QTest::newRow("archived 1.0") << QByteArray(R"({"archived":1.0})") << ""
                                      << "movies" << false;
    }
    void userList()
    {
        // QFETCH finds a column by its name at run time, and the type must match the one given to
        // addColumn, so change both together.
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(bool, archived);
        const UserListItem l = ZelvanaMappers::userListFromJson(*json::parse(body));
        QCOMPARE(l.id, id);
        QCOMPARE(l.type, type);
        QCOMPARE(l.archived, archived);
    }

    void ticketConversation_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("replies"); // message|from|date per reply, joined by ";"
        QTest::newRow("messages key, lenient fields")
            << QByteArray(R"({"messages":[{"content":"hi","sender":"admin","date":"1000"}]})")
            << "hi|admin|1000";
        // Null counts as absent, so the search for the reply list moves on to the next key. The
        // text may come from body and the sender from role.
        QTest::newRow("null replies falls through to thread")
            << QByteArray(R"({"replies":null,"thread":[{"body":"b","role":"staff"}]})") << "b|staff|0";
        // A key that is present but holds no list ends the search with no replies, even though
        // thread has one.
        QTest::newRow("first present not a list stops the search")
            << QByteArray(R"({"replies":"none","thread":[{"body":"b"}]})") << "";
        // Reals are cut toward zero, so 60.9 gives 60 and -5.5 gives -5, not -6. The numeric
        // message 7 becomes text, the unreadable date gives 0, and the list entry that is not an
        // object adds no reply.
        QTest::newRow("real time cut, bad text zero, no sender is user")
            << QByteArray(R"({"replies":[{"message":"a","created_at":60.9},)"
                          R"({"message":7,"date":"soon"},"skipped",{"from":"user","created_at":-5.5}]})")
            << "a|user|60;7|user|0;|user|-5";
        // Here created_at is null, so date supplies the time. With no text key the message stays
        // empty.
        QTest::newRow("created_at wins over date")
            << QByteArray(R"({"conversation":[{"created_at":null,"date":1700000000123}]})")
            << "|user|1700000000123";
        // The first value is 2^64 - 1, too big for a signed 64-bit integer, and -1e300 is far
        // below its minimum. Both must give 0, not a wrapped number.
        QTest::newRow("times past range are unreadable")
            << QByteArray(R"({"replies":[{"created_at":18446744073709551615},{"created_at":-1e300}]})")
            << "|user|0;|user|0";
    }
    void ticketConversation()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, replies);
        const SupportTicket t = ZelvanaMappers::supportTicketFromJson(*json::parse(body));
        QStringList got;
        // Flattens the replies to one string so that a single comparison covers count, order and
        // fields. No replies gives an empty string, while a reply with nothing in it still gives
        // "|user|0".
        for (const auto &r : t.replies)
            got << QStringLiteral("%1|%2|%3").arg(r.message, r.from).arg(r.date);
        QCOMPARE(got.join(u';'), replies);
    }

    void ticketFields()
    {
        const SupportTicket bare = ZelvanaMappers::supportTicketFromJson(j(R"({"id":17})"));
        QCOMPARE(bare.id, QStringLiteral("17"));
        QCOMPARE(bare.status, QStringLiteral("open"));
        QCOMPARE(bare.category, Texts::ticketCategoryOther);
        QCOMPARE(bare.createdAt, 0);

        // category_name is taken before department, and a number is accepted as its text.
        QCOMPARE(ZelvanaMappers::supportTicketFromJson(j(R"({"category_name":5,"department":"x"})")).category,
            QStringLiteral("5"));
        QCOMPARE(ZelvanaMappers::supportTicketFromJson(j(R"({"category_name":null,"department_name":"فنی"})"))
                     .category,
            QStringLiteral("فنی"));
        // Unlike a reply's time, a ticket's own time is strict.
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::supportTicketFromJson(j(R"({"created_at":"1000"})")));
        // A real is refused even when it is whole, so 5.0 throws.
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::supportTicketFromJson(j(R"({"created_at":5.0})")));
    }

    void supportTime_data()
    {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("msecs");
        QTest::newRow("seconds") << qint64(1700000000) << qint64(1700000000000);
        // The limit belongs to seconds: 1e11 is multiplied by 1000, while 1e11 + 1 is kept as
        // milliseconds. Present-day times stay clear of it, since 1e11 seconds lies thousands of
        // years ahead and 1e11 milliseconds falls in 1973.
        QTest::newRow("1e11 itself is seconds") << qint64(100000000000) << qint64(100000000000000);
        QTest::newRow("above 1e11 is milliseconds") << qint64(100000000001) << qint64(100000000001);
        QTest::newRow("milliseconds") << qint64(1700000000123) << qint64(1700000000123);
    }
    void supportTime()
    {
        QFETCH(qint64, sent);
        QFETCH(qint64, msecs);
        QCOMPARE(supportTimeToDateTime(sent).toMSecsSinceEpoch(), msecs);
    }

    void supportTimeText()
    {
        // Noon UTC on 20 March 2024, the first day of 1403 in any zone within 12 hours.
        const QString firstOf1403 = QStringLiteral("۱۴۰۳/۰۱/۰۱");
        // The same instant is given in seconds here and in milliseconds below, and both types must
        // print the same date.
        QCOMPARE(SupportTicket { .createdAt = 1710936000 }.createdAtText(), firstOf1403);
        QCOMPARE(SupportTicketReply { .date = 1710936000000 }.dateText(), firstOf1403);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function. Time 0, which a ticket without created_at gets, prints as nothing, not as a
        // 1970 date.
        QCOMPARE(::supportTimeText(0), QString());
    }

    void plan()
    {
        // The sale price replaces the price of 500. With no original_price, the original also
        // comes out as 450, and an empty badge counts as none.
        const SubscriptionPlan p
            = ZelvanaMappers::planFromJson(j(R"({"id":3,"price":500,"sale_price":"450","badge":""})"));
        QCOMPARE(p.id, QStringLiteral("3"));
        QCOMPARE(p.price, QStringLiteral("450"));
        QCOMPARE(p.finalPrice, QStringLiteral("450"));
        QCOMPARE(p.originalPrice, QStringLiteral("450"));
        QCOMPARE(p.currency, Texts::planCurrencyDefault);
        QVERIFY(!p.badge.has_value());
        QVERIFY(p.features.isEmpty());
        QCOMPARE(p.days, 0);

        // A null sale_price leaves the price at 500, and features that are not text are turned
        // into it.
        const SubscriptionPlan q = ZelvanaMappers::planFromJson(j(
            R"({"price":500,"sale_price":null,"original_price":500,"badge":"ویژه","features":["a",2,true],"days":30})"));
        QCOMPARE(q.price, QStringLiteral("500"));
        QCOMPARE(q.originalPrice, QStringLiteral("500"));
        QCOMPARE(q.badge, std::optional<QString>(QStringLiteral("ویژه")));
        QCOMPARE(q.features, (QStringList { "a", "2", "true" }));
        QCOMPARE(q.days, 30);

        // Unlike the prices, days takes no text, and a whole real such as 30.0 is refused too.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::planFromJson(j(R"({"days":"30"})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::planFromJson(j(R"({"days":30.0})")));
    }

    void gateway_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("snake") << QByteArray(R"({"id":1,"is_default":true})") << true;
        QTest::newRow("camel") << QByteArray(R"({"id":1,"isDefault":true})") << true;
        // Either spelling of the key works, but only a JSON true counts. The integer 1 is false
        // here, although it is true for a list's archived.
        QTest::newRow("text true") << QByteArray(R"({"id":1,"is_default":"true"})") << false;
        QTest::newRow("one") << QByteArray(R"({"id":1,"isDefault":1})") << false;
    }
    void gateway()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, isDefault);
        const PaymentGateway g = PaymentGateway::fromJson(*json::parse(body));
        QCOMPARE(g.id, QStringLiteral("1"));
        QCOMPARE(g.isDefault, isDefault);
    }

    void status_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("terminal");
        // A true is_success makes the result active whatever ui_status says.
        QTest::newRow("success wins over pending")
            << QByteArray(R"({"ui_status":"pending","is_success":true})") << true << false << false << true;
        QTest::newRow("active") << QByteArray(R"({"ui_status":"active"})") << true << false << false << true;
        QTest::newRow("failed") << QByteArray(R"({"ui_status":"failed"})") << false << true << false << true;
        QTest::newRow("canceled") << QByteArray(R"({"ui_status":"canceled"})") << false << false << true
                                  << true;
        QTest::newRow("cancelled") << QByteArray(R"({"ui_status":"cancelled"})") << false << false << true
                                   << true;
        // Status words match by exact case, so "Active" is none of the three outcomes and
        // therefore not terminal.
        QTest::newRow("case matters")
            << QByteArray(R"({"ui_status":"Active"})") << false << false << false << false;
        QTest::newRow("empty is pending") << QByteArray("{}") << false << false << false << false;
        // Text is not a true boolean, so is_success is ignored and the result is not terminal.
        QTest::newRow("success text")
            << QByteArray(R"({"is_success":"true"})") << false << false << false << false;
    }
    void status()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, active);
        QFETCH(bool, failed);
        QFETCH(bool, cancelled);
        QFETCH(bool, terminal);
        const auto s = SubscriptionStatusResult::fromJson(*json::parse(data));
        QCOMPARE(s.isActive(), active);
        QCOMPARE(s.isFailed(), failed);
        QCOMPARE(s.isCancelled(), cancelled);
        QCOMPARE(s.isTerminal(), terminal);
        // Only the empty body checks the default word. The test compares bytes, so that row must
        // stay exactly "{}".
        if (data == "{}")
            QCOMPARE(s.uiStatus, QStringLiteral("pending"));
    }

    void contentRequest_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        // The label is trimmed first, so one made of spaces counts as missing and the status picks
        // the text.
        QTest::newRow("rejected, blank label") << QByteArray(R"({"status":"rejected","status_label":"  "})")
                                               << "rejected" << Texts::requestStatusRejected;
        QTest::newRow("published") << QByteArray(R"({"status":"published"})") << "published"
                                   << Texts::requestStatusPublished;
        QTest::newRow("label trimmed") << QByteArray(R"({"status":"rejected","status_label":" بررسی شد "})")
                                       << "rejected" << QStringLiteral("بررسی شد");
        QTest::newRow("label text form") << QByteArray(R"({"status_label":3})") << "pending"
                                         << "3";
        QTest::newRow("no status") << QByteArray(R"({"title":"t"})") << "pending"
                                   << Texts::requestStatusPending;
        // An unknown status is kept as sent, but its label falls back to the pending text.
        QTest::newRow("case matters")
            << QByteArray(R"({"status":"Published"})") << "Published" << Texts::requestStatusPending;
    }
    void contentRequest()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        QFETCH(QString, label);
        const ContentRequestItem r = ZelvanaMappers::requestFromJson(*json::parse(body));
        QCOMPARE(r.status, status);
        QCOMPARE(r.statusLabel, label);
        // The status must be text, while a numeric label is accepted. This check does not depend
        // on the row and repeats for each one.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::requestFromJson(j(R"({"status":2})")));
    }

    void imdbYear_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("year");
        QTest::newRow("number") << QByteArray(R"({"year":2010})") << 2010;
        QTest::newRow("text") << QByteArray(R"({"year":"2010"})") << 2010;
        // The whole text must be a number: "2010-2014" gives 0, not its leading 2010.
        QTest::newRow("range") << QByteArray(R"({"year":"2010-2014"})") << 0;
        // A real gives 0 as well, without throwing.
        QTest::newRow("real") << QByteArray(R"({"year":2010.0})") << 0;
        QTest::newRow("missing") << QByteArray(R"({})") << 0;
    }
    void imdbYear()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, year);
        QCOMPARE(ImdbTitleSuggestion::fromJson(*json::parse(body)).year, year);
    }

    void transaction()
    {
        const PaymentTransaction t = ZelvanaMappers::transactionFromJson(j(R"({"id":42,"amount":150000})"));
        QCOMPARE(
            t, (PaymentTransaction { .orderLabel = "#42", .amount = 150000, .date = {}, .statusLabel = {} }));
        // The fallback label is "#" plus the id, so without an id only "#" remains. An order_label
        // that is present but empty is kept and not replaced by "#1".
        QCOMPARE(ZelvanaMappers::transactionFromJson(j("{}")).orderLabel, QStringLiteral("#"));
        QCOMPARE(
            ZelvanaMappers::transactionFromJson(j(R"({"id":1,"order_label":""})")).orderLabel, QString());
        // A transaction's id must be a number, unlike the list, ticket and plan ids, which accept
        // one and store it as text.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ZelvanaMappers::transactionFromJson(j(R"({"id":"42"})")));
        QVERIFY_THROWS_EXCEPTION(
            json::TypeError, ZelvanaMappers::transactionFromJson(j(R"({"amount":"5"})")));
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path"); // empty: refused
        QTest::newRow("plain") << "12"
                               << "/zelvana/v1/account/lists/12/items";
        // Slashes are escaped, so the id stays one path segment and its dots cannot climb to
        // another path.
        QTest::newRow("slash") << "1/../../x"
                               << "/zelvana/v1/account/lists/1%2F..%2F..%2Fx/items";
        QTest::newRow("query") << "5?post_id=9"
                               << "/zelvana/v1/account/lists/5%3Fpost_id%3D9/items";
        // The percent sign is escaped too, so an id holding "%2F" becomes "%252F" and decodes back
        // to the same id.
        QTest::newRow("fragment and percent") << "a#%2F"
                                              << "/zelvana/v1/account/lists/a%23%252F/items";
        QTest::newRow("dots inside") << "a..b"
                                     << "/zelvana/v1/account/lists/a..b/items";
        // Escaping leaves dots as they are, so an id of only ".." would resolve to
        // /zelvana/v1/account/items. Such ids are refused, while "a..b" is harmless as a segment.
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void endpoints()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        // A refused id has no value, which value_or turns into the empty path used in the table.
        QCOMPARE(ApiEndpoints::accountListItems(id).value_or(QString()), path);
    }
};

// Returns Qt Test's result, 0 when everything passed, which main combines with the repository run.
// It relies on the QCoreApplication that main creates first.
int runMapperTests(int argc, char **argv)
{
    TestAccountDataMappers tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_accountdata_mappers.moc"
