/*
 * Renders texts as QR codes and checks the images in two ways: an external zbarimg process reads
 * them back, and chosen pixels are compared with a layout worked out by hand. The round trip needs
 * zbarimg on the PATH; without it decode returns an empty text and the comparison fails.
 */
#include "core/widgets/qr_code_item.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// What zbarimg reads from the image, or an empty text.
QString decode(const QImage &image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    if (!image.save(path))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), path });
    // False both when the program could not start and when it runs longer than 10 seconds.
    if (!zbar.waitForFinished(10000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class TestQrCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesBackToItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("approve link") << "https://quorvanta.example/qr/approve?t=demo-qr-token" << 190;
        QTest::newRow("short code") << "QV-4821" << 190;
        QTest::newRow("payment link") << "https://pay.example/order/DEMO-1?sig=abcdef0123456789" << 200;
    }
    void decodesBackToItsText()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        const QImage image = renderQrCode(text, size, 10);
        QCOMPARE(image.size(), QSize(size, size));
        QCOMPARE(decode(image), text);
    }

    void modulesAreWholePixelsInsideAWhiteMargin()
    {
        // 190 less 10 on both sides leaves 170, which holds 21 modules of 8 whole pixels; the 2
        // left over widen the margin to 11.
        const QImage image = renderQrCode(QStringLiteral("QV-4821"), 190, 10);
        // Version 1 is 21 modules: 8 px each, 168 px, centred with 11 px of white each side.
        for (int i = 0; i < 190; ++i) {
            QCOMPARE(image.pixelColor(i, 10), QColor(Qt::white));
            QCOMPARE(image.pixelColor(10, i), QColor(Qt::white));
        }
        QCOMPARE(image.pixelColor(11, 11), QColor(Qt::black)); // the finder's corner
        // The first module covers pixels 11 to 18, so 18 is its last and 19 starts the next.
        QCOMPARE(image.pixelColor(18, 18), QColor(Qt::black));
        QCOMPARE(image.pixelColor(19, 19), QColor(Qt::white)); // the finder's white ring
    }

    void nothingToDraw()
    {
        QVERIFY(renderQrCode(QString(), 190, 10).isNull());
        // A margin of 10 leaves 20 px, fewer than the 21 modules of even the smallest code.
        QVERIFY(renderQrCode(QString(2000, u'x'), 40, 10).isNull()); // does not fit
    }
};

int runQrCodeTests(int argc, char **argv)
{
    TestQrCode t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_qr_code.moc"
