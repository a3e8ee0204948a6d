#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The subscription dial: a track open at the bottom, a scale of dots, the progress arc and its
// knob. Angles are clockwise from the positive x axis with y growing downwards.
namespace GaugeGeometry
{
inline constexpr double startDeg = 150;
inline constexpr double sweepDeg = 240;
inline constexpr int dotCount = 25;
// The percentage as the painter's progress, 0 to 1.
double progressOf(qint64 percent);
QRectF dialSquare(double width);
QPointF centre(double width);
double radius(double width);
double knobAngle(double progress);
// A point at that angle on a circle around the centre.
QPointF onCircle(double width, double angleDeg, double circleRadius);
void paint(QPainter &painter, double width, double progress);
} // namespace GaugeGeometry

// The painter of the dial on a canvas as wide as the gauge; it paints below the gauge's own box.
class GaugePainterItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
public:
    explicit GaugePainterItem(QQuickItem *parent = nullptr);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    void paint(QPainter *painter) override;
Q_SIGNALS:
    void progressChanged();

private:
    double m_progress = 0;
};

// Text and colours of the subscription's status pill.
class SubscriptionStatusBadgeStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active MEMBER m_active NOTIFY changed)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QColor fill READ fill NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
public:
    using QObject::QObject;
    static QString textFor(bool active, const QString &label);
    QString text() const { return textFor(m_active, m_label); }
    QColor fill() const { return m_active ? QColor(0xFF122820) : QColor(0xFF1C1215); }
    QColor border() const { return m_active ? QColor(0xFF1B5E20) : QColor(0xFF4C1C24); }
    QColor textColor() const { return m_active ? QColor(0xFF4CAF50) : QColor(0xFFE53935); }
Q_SIGNALS:
    void changed();

private:
    bool m_active = false;
    QString m_label;
};
