#include "core/utils/bidi_isolate.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

// Where the bidi algorithm draws each character of a joined line: the x of the cursor before it.
namespace
{
qreal xOf(QTextLayout &layout, const QString &text, const QString &part)
{
    return layout.lineAt(0).cursorToX(int(text.indexOf(part)));
}
} // namespace

class TestBidiIsolate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marks()
    {
        QCOMPARE(Bidi::isolate(QStringLiteral("a")), QStringLiteral("\u2068a\u2069"));
        QCOMPARE(Bidi::isolateLtr(QStringLiteral("1 MB")), QStringLiteral("\u20661 MB\u2069"));
        QCOMPARE(Bidi::isolateRtl(QStringLiteral("\u0628")), QStringLiteral("\u2067\u0628\u2069"));
        QVERIFY(Bidi::isolate(QString()).isEmpty());
    }

    // A Persian phrase led by its number inside a left-to-right line keeps the number before the
    // word for a right-to-left reader (to its right); a Latin title ending in a stop inside a
    // Persian sentence keeps the stop after its last word.
    void joinsKeepTheirSides_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("leftPart");
        QTest::addColumn<QString>("rightPart");
        const QString eta
            = QStringLiteral("28 \u062B\u0627\u0646\u06CC\u0647 \u0645\u0627\u0646\u062F\u0647");
        QTest::newRow("eta in a left-to-right line")
            << (QStringLiteral("2.5 MB/s  \u2022  ") + Bidi::isolateRtl(eta)) << Qt::LeftToRight
            << QStringLiteral("\u062B") << QStringLiteral("28");
        const QString sentence = QStringLiteral("\u00AB") + Bidi::isolate(QStringLiteral("Film 2."))
            + QStringLiteral("\u00BB \u062D\u0630\u0641 \u0634\u0648\u062F\u061F");
        QTest::newRow("latin title in a persian sentence")
            << sentence << Qt::RightToLeft << QStringLiteral("2") << QStringLiteral(".");
    }
    void joinsKeepTheirSides()
    {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, leftPart);
        QFETCH(QString, rightPart);
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QVERIFY2(xOf(layout, text, leftPart) < xOf(layout, text, rightPart), qPrintable(text));
    }
};

QTEST_MAIN(TestBidiIsolate)
#include "tst_bidi_isolate.moc"
