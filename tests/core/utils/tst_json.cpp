/*
 * Checks how JSON values are read and how ECMAScript patterns turn into Qt regular expressions. In
 * the JSON tables a row holds raw text, which goes through json::parse before a reader sees it, so
 * parsing and reading are tested together. The strict readers raise json::TypeError on a value of
 * the wrong kind, while the lenient ones fall back to a default. The test functions share no
 * state, so each can run alone.
 */
#include "core/utils/ecma_regex.h"
#include "core/utils/json.h"

#include <QTest>

#include <limits>

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data.
class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textForm_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << QByteArray(R"("abc")") << QStringLiteral("abc");
        QTest::newRow("true") << QByteArray("true") << QStringLiteral("true");
        QTest::newRow("false") << QByteArray("false") << QStringLiteral("false");
        QTest::newRow("integer") << QByteArray("42") << QStringLiteral("42");
        QTest::newRow("negative") << QByteArray("-7") << QStringLiteral("-7");
        // A whole real must not collapse to "7", or it could no longer be told from an integer.
        QTest::newRow("whole real keeps point") << QByteArray("7.0") << QStringLiteral("7.0");
        QTest::newRow("real") << QByteArray("7.5") << QStringLiteral("7.5");
        QTest::newRow("null gives default") << QByteArray("null") << QStringLiteral("DEF");
        // This is 2^64 - 1, past the signed range: read as a signed number it would come out as
        // -1.
        QTest::newRow("big unsigned")
            << QByteArray("18446744073709551615") << QStringLiteral("18446744073709551615");
    }
    // "DEF" is expected by the null row alone, so a fallback taken for another value shows up as a
    // mismatch.
    void textForm()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const auto v = json::parse(value);
        QVERIFY(v.has_value());
        QCOMPARE(json::textForm(*v, QStringLiteral("DEF")), expected);
    }

    // Only the JSON literal true under the key counts. Text, the number 1, a missing key and a
    // body that is no object give false instead of an error.
    void exactlyTrue_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QByteArray(R"({"success":true})") << true;
        QTest::newRow("text true") << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("one") << QByteArray(R"({"success":1})") << false;
        QTest::newRow("missing") << QByteArray(R"({})") << false;
        QTest::newRow("not an object") << QByteArray(R"([true])") << false;
    }
    void exactlyTrue()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, expected);
        // The parse result is used unchecked, so a row's body has to be valid JSON.
        QCOMPARE(json::exactlyTrue(*json::parse(body), "success"), expected);
    }

    void strictReads()
    {
        const Json v = *json::parse(R"({"n":5,"r":45.5,"s":"5","b":true,"z":null,"l":[1]})");
        QCOMPARE(json::strictInt(v, "n"), 5);
        // A null value and a missing key are treated alike: both give the caller's default.
        QCOMPARE(json::strictInt(v, "z", 9), 9);
        QCOMPARE(json::strictInt(v, "missing", 3), 3);
        // 45.5 is refused, not cut to 45, and the text "5" is not converted.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictInt(v, "r"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictInt(v, "s"));
        // Widening is allowed: an integer passes as a real, though a real does not pass as an
        // integer.
        QCOMPARE(json::strictNumber(v, "n"), 5.0);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictString(v, "n"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictBool(v, "s"));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictList(v, "b"));
        QCOMPARE(json::strictList(v, "l").size(), size_t(1));
        QVERIFY(json::strictObject(v, "z") == Json::object());
    }

    void lenientAndFirstPresent()
    {
        const Json v = *json::parse(R"({"a":null,"b":" 12 ","c":"x","d":3.9,"e":{"k":1}})");
        // Spaces around the digits are dropped before the text is converted.
        QCOMPARE(json::lenientInt(v, "b"), 12);
        QCOMPARE(json::lenientInt(v, "c", -1), -1);
        // A real is cut towards zero, not rounded to 4.
        QCOMPARE(json::lenientInt(v, "d"), 3);
        QCOMPARE(json::lenientNumber(v, "b"), 12.0);
        QVERIFY(json::listOrEmpty(v, "e").empty());
        // "a" is there but null and "missing" is absent, so both are passed over and "c" is the
        // first that counts.
        const Json *first = json::firstPresent(v, { "a", "missing", "c" });
        QVERIFY(first);
        QCOMPARE(json::textForm(*first), QStringLiteral("x"));
    }

    void numbersPastRange_data()
    {
        QTest::addColumn<QByteArray>("value");
        // Since -1 marks "no result", a row cannot expect a real -1.
        QTest::addColumn<qint64>("whole"); // -1: none
        QTest::newRow("integer") << QByteArray("42") << qint64(42);
        QTest::newRow("largest integer")
            << QByteArray("9223372036854775807") << std::numeric_limits<qint64>::max();
        // One more than the largest qint64: the range has to be checked, or the value would wrap
        // to a negative one.
        QTest::newRow("unsigned past qint64") << QByteArray("9223372036854775808") << qint64(-1);
        QTest::newRow("real cut") << QByteArray("41.9") << qint64(41);
        // As a double this is exactly 2^63. The largest qint64 rounds up to the same double, so a
        // plain "not greater than the maximum" test would let it in.
        QTest::newRow("real past qint64") << QByteArray("9223372036854775808.0") << qint64(-1);
        QTest::newRow("huge real") << QByteArray("1e300") << qint64(-1);
        QTest::newRow("huge negative real") << QByteArray("-1e300") << qint64(-1);
        // -2^63 is exact as a double and still in range, unlike its positive twin.
        QTest::newRow("smallest real")
            << QByteArray("-9223372036854775808.0") << std::numeric_limits<qint64>::min();
        QTest::newRow("text") << QByteArray(R"(" 27 ")") << qint64(27);
        QTest::newRow("text past qint64") << QByteArray(R"("99999999999999999999")") << qint64(-1);
        // Text must be a whole number: "41.9" gives nothing, while the number 41.9 is cut to 41.
        QTest::newRow("text real") << QByteArray(R"("41.9")") << qint64(-1);
    }
    // One row drives several readers: wholeNumber takes every value, strictInt only integers, and
    // the cutting readers any number. Text rows end after the first check.
    void numbersPastRange()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, whole);
        const Json v = *json::parse(value);
        QCOMPARE(json::wholeNumber(v).value_or(-1), whole);
        const Json obj = { { "n", v } };
        // No integer row expects a negative value, so below zero means "none" here. The real rows
        // need the exact test against -1, because the smallest qint64 is a valid result there.
        if (v.is_number_integer() || v.is_number_unsigned()) {
            if (whole < 0)
                QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictInt(obj, "n"));
            else
                QCOMPARE(json::strictInt(obj, "n"), whole);
        }
        if (v.is_number()) {
            if (whole == -1)
                QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictTruncatedInt(obj, "n"));
            else
                QCOMPARE(json::strictTruncatedInt(obj, "n"), whole);
            // The lenient reader does not throw; out of range it returns the default, which is the
            // table's own marker.
            QCOMPARE(json::lenientInt(obj, "n", -1), whole);
        }
    }

    void roundedAndCut()
    {
        // Halves go away from zero on both sides.
        QCOMPARE(json::roundedInt(2.5), 3);
        QCOMPARE(json::roundedInt(-2.5), -3);
        QCOMPARE(json::truncatedInt(-2.9), -2);
        QVERIFY(!json::roundedInt(9223372036854775807.0)); // the double is 2^63
        // NaN and infinity have no integer value, and casting them would be undefined behaviour,
        // so they give nothing.
        QVERIFY(!json::truncatedInt(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!json::truncatedInt(std::numeric_limits<double>::infinity()));
        // 2^31 is one past the largest int, while -2^31 on the next line is the smallest and fits.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, json::strictInt32(Json { { "n", 2147483648LL } }, "n"));
        QCOMPARE(json::strictInt32(Json { { "n", -2147483648LL } }, "n"), std::numeric_limits<int>::min());
    }

    // The keys are not in alphabetical order, so a container that sorts them would change the
    // output. The 2.0 must come back with its point too.
    void keyOrderKept()
    {
        const QByteArray body = R"({"z":1,"a":2.0,"m":"t"})";
        QCOMPARE(json::dump(*json::parse(body)), body);
    }

    void badBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated") << QByteArray(R"({"success":tr)");
        QTest::newRow("html") << QByteArray("<html>oops</html>");
    }
    void badBodies()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!json::parse(body).has_value());
    }

    void ecmaRegex_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        QTest::newRow("\\s takes no-break space")
            << QStringLiteral("a\\sb") << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\s takes ideographic space")
            << QStringLiteral("^\\s+$") << QStringLiteral("\u3000") << true;
        QTest::newRow("\\s skips ZWNJ") << QStringLiteral("a\\sb") << QStringLiteral("a\u200Cb") << false;
        QTest::newRow("\\s in class") << QStringLiteral("^[\\s,]+$") << QStringLiteral(" ,\u2003") << true;
        QTest::newRow("\\S not space") << QStringLiteral("^\\S$") << QStringLiteral("\u00A0") << false;
        QTest::newRow("\\d ASCII only") << QStringLiteral("\\d") << QStringLiteral("\u06F1\u06F2") << false;
        QTest::newRow("\\d digits") << QStringLiteral("\\d") << QStringLiteral("x7") << true;
        QTest::newRow("\\w ASCII only")
            << QStringLiteral("^\\w+$") << QStringLiteral("\u0633\u0644\u0627\u0645") << false;
        // The boundary before "dub" exists only while the Persian letter does not count as a word
        // character.
        QTest::newRow("\\b ASCII") << QStringLiteral("\\bdub\\b") << QStringLiteral("\u0641dub") << true;
        // By default PCRE lets $ match before a final newline as well; ECMAScript does not.
        QTest::newRow("$ only at end") << QStringLiteral("a$") << QStringLiteral("a\n") << false;
        QTest::newRow("dot stops at newline") << QStringLiteral("a.b") << QStringLiteral("a\nb") << false;
        QTest::newRow("\\u escape") << QStringLiteral("\\u0628") << QStringLiteral("\u0628") << true;
        QTest::newRow("case-sensitive") << QStringLiteral("Dub") << QStringLiteral("dub") << false;
    }
    void ecmaRegex()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        // The slot has the same name as the function under test and hides it, hence the leading
        // colons.
        const QRegularExpression re = ::ecmaRegex(pattern);
        // An invalid pattern matches nothing, so without this check the rows expecting false would
        // pass with it.
        QVERIFY2(re.isValid(), qPrintable(re.errorString() + u' ' + ecmaToPcre(pattern)));
        QCOMPARE(re.match(subject).hasMatch(), matches);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
