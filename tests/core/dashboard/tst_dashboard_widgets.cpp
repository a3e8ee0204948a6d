/*
 * Paints the dashboard's gauge into an in-memory image and reads single pixels back, and drives
 * the subscription badge's style through its properties. The sampled points come from the same
 * GaugeGeometry functions that are compared with fixed numbers first, so a pixel test fails when
 * drawing and geometry disagree. All gauge checks use a width of 250; angles are in degrees and
 * grow clockwise, with 0 at the right.
 */
#include "core/config/app_texts.h"
#include "core/widgets/dashboard/dashboard_widgets.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace
{

// The image is 200 high while the dial's square reaches down to 10 + 210 = 220, so the lowest part
// of the circle is cut off. The points the tests read lie above that; the lowest, at 150 and 30
// degrees, are at y = 115 + 52.5.
QImage painted(double progress)
{
    QImage image(250, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    GaugeGeometry::paint(p, 250, progress);
    return image;
}

// How close a pixel is to the accent colour (0 is exact).
int accentDistance(const QImage &image, QPointF at)
{
    const QColor c = image.pixelColor(at.toPoint());
    // Sums the differences of the three channels and ignores alpha: a limit of 12 allows, for
    // example, 3 or 4 on each channel but no clearly different colour.
    return std::abs(c.red() - 0xF5) + std::abs(c.green() - 0xAD) + std::abs(c.blue() - 0x11);
}

} // namespace

class TestDashboardWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometryForTheGaugeWidth()
    {
        QCOMPARE(GaugeGeometry::radius(250), 105.0);
        QCOMPARE(GaugeGeometry::centre(250), QPointF(125, 115));
        // The square follows from the two values above: its corner is (125 - 105, 115 - 105) and
        // its side 2 * 105.
        QCOMPARE(GaugeGeometry::dialSquare(250), QRectF(20, 10, 210, 210));
        // The scale's ends and middle: the track's two ends and straight above the centre.
        const double r = GaugeGeometry::radius(250) - 16;
        // 150 + 120 = 270 degrees is straight up, because y grows downwards. With r = 105 - 16 =
        // 89 the point is (125, 26), up to the rounding of the cosine, hence the tolerance below.
        const QPointF top = GaugeGeometry::onCircle(250, 150 + 12 * 10, r);
        QVERIFY(std::abs(top.x() - 125) < 1e-9);
        QVERIFY(std::abs(top.y() - (115 - r)) < 1e-9);
    }

    void knobFollowsTheClampedPercentage_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("angle");
        QTest::newRow("0") << 0 << 150.0;
        // The scale sweeps 240 degrees from 150: half of it gives 150 + 120 = 270, and all of it
        // gives 390, which is reported as 30.
        QTest::newRow("50") << 50 << 270.0;
        QTest::newRow("100") << 100 << 30.0;
        QTest::newRow("130") << 130 << 30.0;
        QTest::newRow("-5") << -5 << 150.0;
    }
    void knobFollowsTheClampedPercentage()
    {
        QFETCH(int, percent);
        QFETCH(double, angle);
        const double progress = GaugeGeometry::progressOf(percent);
        QCOMPARE(GaugeGeometry::knobAngle(progress), angle);
        // The knob's white centre sits on the dial's circle at that angle.
        const QPointF knob = GaugeGeometry::onCircle(250, angle, GaugeGeometry::radius(250));
        QCOMPARE(painted(progress).pixelColor(knob.toPoint()), QColor(Qt::white));
    }

    // At 0 only the track is drawn; at 50 the arc covers the left half, up to the top.
    void progressArcOnlyAboveZero()
    {
        // The left point lies 30 degrees into the sweep and the right one 210, so a progress of
        // 0.5, which ends at 120, colours the left and leaves the right as track.
        const QPointF atLeft = GaugeGeometry::onCircle(250, 180, GaugeGeometry::radius(250));
        const QPointF atRight = GaugeGeometry::onCircle(250, 0, GaugeGeometry::radius(250));
        const QImage empty = painted(0);
        QCOMPARE(empty.pixelColor(atLeft.toPoint()), QColor(0xFF1A2533));
        const QImage half = painted(0.5);
        QVERIFY(accentDistance(half, atLeft) < 12);
        QCOMPARE(half.pixelColor(atRight.toPoint()), QColor(0xFF1A2533));
        QVERIFY(accentDistance(painted(1), atRight) < 12);
    }

    void badgeTextsAndColours_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("active") << true << QString() << Texts::subscriptionActiveBadge << QColor(0xFF4CAF50);
        QTest::newRow("inactive") << false << QString() << Texts::subscriptionInactiveBadge
                                  << QColor(0xFFE53935);
        // A label replaces the text only: the colours still follow the active flag, even where the
        // label's wording says otherwise.
        QTest::newRow("site label, inactive")
            << false << QStringLiteral("فعال") << QStringLiteral("فعال") << QColor(0xFFE53935);
    }
    void badgeTextsAndColours()
    {
        QFETCH(bool, active);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        SubscriptionStatusBadgeStyle badge;
        badge.setProperty("active", active);
        badge.setProperty("label", label);
        QCOMPARE(badge.text(), text);
        QCOMPARE(badge.textColor(), colour);
        QCOMPARE(badge.fill(), active ? QColor(0xFF122820) : QColor(0xFF1C1215));
        QCOMPARE(badge.border(), active ? QColor(0xFF1B5E20) : QColor(0xFF4C1C24));
    }
};

QTEST_GUILESS_MAIN(TestDashboardWidgets)
#include "tst_dashboard_widgets.moc"
