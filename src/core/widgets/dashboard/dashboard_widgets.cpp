/*
 * Computes and paints a round progress dial, and picks the text of a status pill. The dial's
 * geometry follows from its width alone: arc, dots and knob share one centre and radius, so they
 * stay aligned when it is resized. The item holds only the progress and schedules a repaint when
 * that changes.
 */
#include "core/widgets/dashboard/dashboard_widgets.h"

#include "core/config/app_texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace
{
const QColor kTrack(0xFF1A2533);
const QColor kAccent(0xFFF5AD11);
constexpr double kStroke = 8;

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}
} // namespace

namespace GaugeGeometry
{

double progressOf(qint64 percent)
{
    // Out-of-range input is held at the ends: 150 gives 1.0 and -5 gives 0.0.
    return double(std::clamp<qint64>(percent, 0, 100)) / 100.0;
}

double radius(double width)
{
    return (width - 40) / 2;
}

QRectF dialSquare(double width)
{
    return QRectF(20, 10, width - 40, width - 40);
}

QPointF centre(double width)
{
    // The middle of dialSquare(): a width of 240 gives radius 100 and centre (120, 110).
    return QPointF(width / 2, 10 + radius(width));
}

double knobAngle(double progress)
{
    // Half progress gives 150 + 120 = 270, the top of the dial; full progress gives 390, which
    // wraps to 30.
    return std::fmod(startDeg + progress * sweepDeg, 360.0);
}

QPointF onCircle(double width, double angleDeg, double circleRadius)
{
    const double a = angleDeg * M_PI / 180.0;
    return centre(width) + QPointF(std::cos(a) * circleRadius, std::sin(a) * circleRadius);
}

void paint(QPainter &p, double width, double progress)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square = dialSquare(width);
    // QPainter's angles run counter-clockwise in 1/16 degree: a clockwise angle a is -a.
    auto arc = [&](double sweep, const QColor &colour) {
        QPen pen(colour, kStroke, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The arc starts at -150 * 16 = -2400, and the full track spans -240 * 16 = -3840.
        p.drawArc(square, int(-startDeg * 16), int(-sweep * 16));
    };
    arc(sweepDeg, kTrack);

    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.12));
    // 25 dots 10 degrees apart span 24 * 10 = 240 degrees, the whole sweep, so dotCount, the step
    // and sweepDeg must change together.
    for (int i = 0; i < dotCount; ++i)
        p.drawEllipse(onCircle(width, startDeg + i * 10, radius(width) - 16), 1.5, 1.5);

    if (progress > 0)
        arc(progress * sweepDeg, kAccent);

    const QPointF knob = onCircle(width, knobAngle(progress), radius(width));
    // The glow: a 9 px disc blurred with sigma 3, as a radial fall-off.
    QRadialGradient glow(knob, 9 + 2 * 3);
    glow.setColorAt(0, withAlpha(kAccent, 0.3));
    // 9/15 of the gradient's radius of 15 is the edge of the 9 px disc.
    glow.setColorAt(9.0 / 15.0, withAlpha(kAccent, 0.15));
    glow.setColorAt(1, withAlpha(kAccent, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(knob, 15, 15);
    p.setBrush(kAccent);
    p.drawEllipse(knob, 6.5, 6.5);
    p.setBrush(Qt::white);
    p.drawEllipse(knob, 3, 3);
}

} // namespace GaugeGeometry

GaugePainterItem::GaugePainterItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// qFuzzyCompare is relative and does not work against zero, hence the 1 added to both sides.
void GaugePainterItem::setProgress(double progress)
{
    // Repaint only for another progress.
    if (qFuzzyCompare(progress + 1, m_progress + 1))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void GaugePainterItem::paint(QPainter *painter)
{
    // The item's height plays no part, so it must be tall enough for a dial of this width.
    GaugeGeometry::paint(*painter, width(), m_progress);
}

QString SubscriptionStatusBadgeStyle::textFor(bool active, const QString &label)
{
    // A label that is set wins over the active flag's own text.
    if (!label.isEmpty())
        return label;
    return active ? Texts::subscriptionActiveBadge : Texts::subscriptionInactiveBadge;
}
