#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One question of the playback gate (sign in, or see the subscriptions), answered once.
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
    bool answered() const { return m_answered; }

    // The first answer counts; closing the dialog any other way answers false.
    Q_INVOKABLE void answer(bool accepted);

Q_SIGNALS:
    void answeredWith(bool accepted);

private:
    bool m_signIn;
    bool m_answered = false;
};
