/*
 * Table-driven checks of helpers that turn site text into what is shown or loaded: HTML entities,
 * Jalali dates, media titles and image addresses. Each table function names its columns, and the
 * test function after it fetches them by the same names and types and makes the call. The helpers
 * are called without any object or setup, so the rows do not depend on one another. Unusable input
 * gives an empty result or comes back unchanged, depending on the helper.
 */
#include "core/api/media_url_resolver.h"
#include "core/config/app_config.h"
#include "core/utils/html_entities.h"
#include "core/utils/jalali_date.h"
#include "core/utils/media_title.h"

#include <QTest>

#include <optional>

using OptText = std::optional<QString>;
// Allows optional texts as table columns, so that a missing value can be told from an empty one.
Q_DECLARE_METATYPE(OptText)

namespace
{
// Rows need a value of exactly the column's type; a bare std::nullopt has a type of its own and
// would not match an OptText column.
OptText none()
{
    return std::nullopt;
}
} // namespace

class TestTextUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An entity that cannot be decoded stays in the text character for character, so nothing the
    // user wrote is lost.
    void decodesEntities_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no ampersand") << u"plain text"_qs << u"plain text"_qs;
        QTest::newRow("named") << u"Tom &amp; Jerry"_qs << u"Tom & Jerry"_qs;
        // 1601 in decimal is 0x641, the Persian letter expected.
        QTest::newRow("decimal persian") << u"&#1601;"_qs << u"\u0641"_qs;
        QTest::newRow("hex lower x") << u"&#x41;"_qs << u"A"_qs;
        QTest::newRow("hex upper X") << u"&#X41;"_qs << u"A"_qs;
        // Lies above U+FFFF and so takes two UTF-16 units in a QString; a decoder that stored a
        // single unit would cut it off.
        QTest::newRow("astral") << u"&#x1F600;"_qs << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("names are case-sensitive") << u"&AMP;"_qs << u"&AMP;"_qs;
        QTest::newRow("unknown name") << u"&foo;"_qs << u"&foo;"_qs;
        // 1114112 is 0x110000, one past the last Unicode code point.
        QTest::newRow("past U+10FFFF") << u"&#1114112;"_qs << u"&#1114112;"_qs;
        // Parsing such a number overflows, and that must count as undecodable and not wrap round
        // to some other character.
        QTest::newRow("too long for 64 bits")
            << u"&#999999999999999999999999;"_qs << u"&#999999999999999999999999;"_qs;
        QTest::newRow("blank after ampersand") << u"& x;"_qs << u"& x;"_qs;
        QTest::newRow("no semicolon") << u"&amp and"_qs << u"&amp and"_qs;
        QTest::newRow("hex without digits") << u"&#x;"_qs << u"&#x;"_qs;
        // The text is gone through once. The decoded ampersand is output, and the lt; after it is
        // not joined to it again.
        QTest::newRow("not scanned again") << u"&amp;lt;"_qs << u"&lt;"_qs;
        QTest::newRow("mixed") << u"&laquo;a&nbsp;b&raquo; &hellip; &#39;"_qs
                               << u"\u00ABa\u00A0b\u00BB \u2026 '"_qs;
        // An unknown entity does not stop the scan: the next one is still decoded.
        QTest::newRow("after unknown, next decodes") << u"&zz;&gt;"_qs << u"&zz;>"_qs;
        QTest::newRow("lone ampersand at end") << u"a&"_qs << u"a&"_qs;
    }
    void decodesEntities()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(decodeHtmlEntities(input), expected);
    }

    // Pairs around the turn of the year and of a month, where an error of one day shows. Results
    // have Persian digits, with month and day padded to two.
    void jalaliDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nowruz 1403") << QDate(2024, 3, 20) << u"۱۴۰۳/۰۱/۰۱"_qs;
        // 1402 is a common year, so its twelfth month ends on day 29 and the next day starts 1403.
        QTest::newRow("eve of nowruz 1403") << QDate(2024, 3, 19) << u"۱۴۰۲/۱۲/۲۹"_qs;
        // 1403 is a leap year: month 12 has a day 30, so the new year falls on 21 March and not on
        // the 20th.
        QTest::newRow("last day of leap 1403") << QDate(2025, 3, 20) << u"۱۴۰۳/۱۲/۳۰"_qs;
        QTest::newRow("nowruz 1404") << QDate(2025, 3, 21) << u"۱۴۰۴/۰۱/۰۱"_qs;
        QTest::newRow("2000-01-01") << QDate(2000, 1, 1) << u"۱۳۷۸/۱۰/۱۱"_qs;
        // The first six months have 31 days each, 186 together, so month 7 starts 186 days after
        // 20 March, on 22 September.
        QTest::newRow("first day of month 7") << QDate(2024, 9, 22) << u"۱۴۰۳/۰۷/۰۱"_qs;
        QTest::newRow("last day of month 6") << QDate(2024, 9, 21) << u"۱۴۰۳/۰۶/۳۱"_qs;
    }
    void jalaliDates()
    {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(JalaliDate::formatNumeric(date), expected);
        // The local calendar day is used as it stands, late evening included.
        QCOMPARE(JalaliDate::formatNumeric(QDateTime(date, QTime(23, 59, 59))), expected);
    }

    void stripsDownloadPrefix_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("persian film") << u"  دانلود فیلم Dream Engine "_qs << u"Dream Engine"_qs;
        // The Persian words may be joined without a blank between them, whereas the English ones
        // need one.
        QTest::newRow("persian glued") << u"دانلودسریال Dark"_qs << u"Dark"_qs;
        QTest::newRow("english any case") << u"download  series Dark"_qs << u"Dark"_qs;
        // Begins with the letters of the prefix but not with the whole word, so the title stays as
        // it is.
        QTest::newRow("must be followed by a blank") << u"Downloaded Movies"_qs << u"Downloaded Movies"_qs;
        // The zero-width non-joiner is no separator here, so the prefix is not recognised and
        // nothing is removed.
        QTest::newRow("zwnj is not white space") << u"دانلود\u200cفیلم X"_qs << u"دانلود\u200cفیلم X"_qs;
        QTest::newRow("blank only") << u"   "_qs << QString();
    }
    void stripsDownloadPrefix()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(MediaTitle::stripDownloadPrefix(input), expected);
    }

    // Columns stand in the order of the arguments. A text is judged by its letters and not by the
    // field it comes from, since the site may put Persian into the English field.
    void prefersEnglish_data()
    {
        QTest::addColumn<OptText>("english");
        QTest::addColumn<OptText>("persian");
        QTest::addColumn<OptText>("title");
        QTest::addColumn<QString>("expected");
        const QString fa = u"آغاز"_qs;
        // With no English text in any field, the Persian one is returned instead of nothing.
        QTest::newRow("only persian everywhere") << none() << OptText(fa) << OptText(fa) << fa;
        QTest::newRow("english with prefix")
            << OptText(u"Download Movie Heat"_qs) << none() << none() << u"Heat"_qs;
        // The English field holds Persian, so it is passed over in favour of the Latin title.
        QTest::newRow("persian english, latin title")
            << OptText(fa) << none() << OptText(u"Heat"_qs) << u"Heat"_qs;
        // Digits belong to no language; here they count as the English title because they differ
        // from the Persian one.
        QTest::newRow("digits only differ from persian")
            << OptText(u"1917"_qs) << OptText(fa) << none() << u"1917"_qs;
        // Neither text is English. The general title differs from the Persian one and is preferred
        // to it.
        QTest::newRow("title differs from persian")
            << none() << OptText(u" آغاز "_qs) << OptText(u"پایان"_qs) << u"پایان"_qs;
        QTest::newRow("nothing") << none() << none() << none() << QString();
    }
    void prefersEnglish()
    {
        QFETCH(OptText, english);
        QFETCH(OptText, persian);
        QFETCH(OptText, title);
        QFETCH(QString, expected);
        QCOMPARE(MediaTitle::preferEnglish(english, persian, title), expected);
    }

    // An empty result means that the text is no English caption; digits and accented letters are
    // accepted.
    void englishCaption_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits") << u"1917"_qs << u"1917"_qs;
        QTest::newRow("digits and marks") << u"2001: 9/11!"_qs << u"2001: 9/11!"_qs;
        // One Persian word is enough to reject the whole text, Latin part included.
        QTest::newRow("latin with persian word") << u"Heat داغ"_qs << QString();
        QTest::newRow("accented latin") << u"Amélie"_qs << u"Amélie"_qs;
        QTest::newRow("only accented letters") << u"Ça"_qs << u"Ça"_qs;
        QTest::newRow("prefix stripped") << u"Download Series Dark"_qs << u"Dark"_qs;
        // Marks alone are no caption; at least a letter or a digit is needed.
        QTest::newRow("marks only") << u"!!"_qs << QString();
        // A digit alone would do, but the character beside it belongs to another script, so the
        // whole is refused.
        QTest::newRow("digit then letter-free cjk") << u"1 人"_qs << QString();
    }
    void englishCaption()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(MediaTitle::englishCaption(input), expected);
    }

    void resolvesMediaUrls_data()
    {
        // Expected values are built from the configured base address, so the rows hold for
        // whichever one is set. They add a path with its own leading slash.
        const QString o = AppConfig::baseUrl();
        QTest::addColumn<OptText>("link");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null") << none() << QString();
        QTest::newRow("blanks") << OptText(u"   "_qs) << QString();
        QTest::newRow("upload path with slash")
            << OptText(u" /wp-content/uploads/a.jpg "_qs) << o + u"/wp-content/uploads/a.jpg"_qs;
        // The missing slash is put in between, so both spellings of an upload path give the same
        // address.
        QTest::newRow("upload path without slash")
            << OptText(u"wp-content/uploads/a.jpg"_qs) << o + u"/wp-content/uploads/a.jpg"_qs;
        QTest::newRow("loopback 8002") << OptText(u"http://127.0.0.1:8002/wp-content/uploads/a.jpg"_qs)
                                       << o + u"/wp-content/uploads/a.jpg"_qs;
        // The host localhost is recognised in capitals and the query is kept. The numeric address
        // further down is left alone when its scheme is in capitals.
        QTest::newRow("localhost in capitals")
            << OptText(u"HTTPS://LOCALHOST:8001/x.png?a=1"_qs) << o + u"/x.png?a=1"_qs;
        // Port 8080 is not among those replaced, so even a loopback address passes unchanged.
        QTest::newRow("loopback other port")
            << OptText(u"http://127.0.0.1:8080/a.jpg"_qs) << u"http://127.0.0.1:8080/a.jpg"_qs;
        QTest::newRow("upper-case scheme on ip stays")
            << OptText(u"HTTP://127.0.0.1:8001/a.jpg"_qs) << u"HTTP://127.0.0.1:8001/a.jpg"_qs;
        QTest::newRow("private 192.168") << OptText(u"http://192.168.1.20:8001/a.jpg"_qs) << o + u"/a.jpg"_qs;
        // One replacement is made for port 8001: the address at the front becomes the base, and
        // the one inside the query stays.
        QTest::newRow("private 10 only first occurrence")
            << OptText(u"http://10.0.0.5:8001/p.jpg?next=http://10.1.2.3:8001/q.jpg"_qs)
            << o + u"/p.jpg?next=http://10.1.2.3:8001/q.jpg"_qs;
        // Each port gets its own replacement, so with 8001 in front and 8002 in the query both
        // become the base.
        QTest::newRow("8001 and 8002 both replaced")
            << OptText(u"http://10.0.0.5:8001/p?n=http://10.1.2.3:8002/q"_qs)
            << o + u"/p?n="_qs + o + u"/q"_qs;
        QTest::newRow("other host unchanged")
            << OptText(u"https://img.example.org/p/a.jpg"_qs) << u"https://img.example.org/p/a.jpg"_qs;
        // Only web links are images of the site; anything an image view would read otherwise is none.
        QTest::newRow("file") << OptText(u"file:///etc/passwd"_qs) << QString();
        QTest::newRow("file on a host") << OptText(u"file://fileserver/share/x.png"_qs) << QString();
        // The doubled backslashes are C++ escapes; the link itself starts with two.
        QTest::newRow("unc") << OptText(u"\\\\fileserver\\share\\x.png"_qs) << QString();
        QTest::newRow("qrc") << OptText(u"qrc:/assets/x.png"_qs) << QString();
        QTest::newRow("data") << OptText(u"data:image/png;base64,iVBORw0KGgo="_qs) << QString();
        // A relative path is accepted under wp-content/uploads; this one lies elsewhere and gives
        // nothing.
        QTest::newRow("relative") << OptText(u"uploads/x.png"_qs) << QString();
        QTest::newRow("scheme-relative") << OptText(u"//img.example.org/x.png"_qs) << QString();
        QTest::newRow("other scheme") << OptText(u"ftp://img.example.org/x.png"_qs) << QString();
        // The line break is percent-encoded, so a check of the raw characters alone would not
        // notice it.
        QTest::newRow("line break") << OptText(u"https://img.example.org/x.png%0A"_qs) << QString();
    }
    void resolvesMediaUrls()
    {
        QFETCH(OptText, link);
        QFETCH(QString, expected);
        QCOMPARE(MediaUrlResolver::resolve(link), expected);
    }

    // Cast images often come through a resizing script with the picture in src. A usable src is
    // returned directly; otherwise the script's own address is kept.
    void resolvesCastImages_data()
    {
        const QString o = AppConfig::baseUrl();
        QTest::addColumn<OptText>("link");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << OptText(QString()) << QString();
        // The src value is decoded to an upload path and then resolved like any other link, which
        // puts the base in front.
        QTest::newRow("proxy with upload path")
            << OptText(o + u"/proxy.php?w=200&src=%2Fwp-content%2Fuploads%2Fc.jpg"_qs)
            << o + u"/wp-content/uploads/c.jpg"_qs;
        QTest::newRow("proxy with absolute src")
            << OptText(u"https://cdn.example.org/t.php?src=https%3A%2F%2Fimg.example.org%2Fc.jpg"_qs)
            << u"https://img.example.org/c.jpg"_qs;
        // A bare file name does not resolve to an image address, so the proxy link is returned
        // with its query.
        QTest::newRow("proxy with bare file name keeps proxy")
            << OptText(u"https://cdn.example.org/t.php?src=c.jpg&w=2"_qs)
            << u"https://cdn.example.org/t.php?src=c.jpg&w=2"_qs;
        // The query is taken apart and written again: w keeps its first place but takes its last
        // value, 2, and the plus for a blank comes back as a plus.
        QTest::newRow("query rebuilt, last value of a repeated key")
            << OptText(u"https://cdn.example.org/t.php?w=1&h=a+b&w=2"_qs)
            << u"https://cdn.example.org/t.php?w=2&h=a+b"_qs;
        QTest::newRow("no query") << OptText(u"https://img.example.org/c.jpg"_qs)
                                  << u"https://img.example.org/c.jpg"_qs;
        QTest::newRow("file") << OptText(u"file:///c.jpg"_qs) << QString();
        // The file link in src is refused, but the web address around it is still valid and is
        // returned with src encoded as before.
        QTest::newRow("proxy with file src keeps proxy")
            << OptText(u"https://cdn.example.org/t.php?src=file%3A%2F%2F%2Fc.jpg"_qs)
            << u"https://cdn.example.org/t.php?src=file%3A%2F%2F%2Fc.jpg"_qs;
    }
    void resolvesCastImages()
    {
        QFETCH(OptText, link);
        QFETCH(QString, expected);
        QCOMPARE(MediaUrlResolver::resolveCastImage(link), expected);
    }
};

// The caller takes ownership of the object, which has no parent.
QObject *newTextUtilitiesTest()
{
    return new TestTextUtilities;
}

#include "tst_text_utilities.moc"
