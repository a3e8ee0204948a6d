#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The texts of one question of the playback gate (sign in, or see the subscriptions). The
// dialog closes with true when accepted.
class PlaybackQuestion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("asked by the playback gate")
    Q_PROPERTY(bool signIn READ signIn CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString acceptLabel READ acceptLabel CONSTANT)
    Q_PROPERTY(QString laterLabel READ laterLabel CONSTANT)
    Q_PROPERTY(QString iconAsset READ iconAsset CONSTANT)

public:
    explicit PlaybackQuestion(bool signIn, QObject *parent = nullptr)
        : QObject(parent)
        , m_signIn(signIn)
    {
    }

    bool signIn() const { return m_signIn; }
    QString title() const;
    QString text() const;
    QString acceptLabel() const;
    QString laterLabel() const;
    QString iconAsset() const;

private:
    bool m_signIn;
};
