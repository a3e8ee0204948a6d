#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Keeps an open menu open on a bare Alt press. The toolkit's menu closes itself on one, to hand
// the keys to a menu bar's mnemonics (this app has neither), so Alt+Left stepped back from the
// page under the menu instead of closing only the menu.
class MenuAltKeyGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *menu READ menu WRITE setMenu NOTIFY menuChanged)

public:
    explicit MenuAltKeyGuard(QObject *parent = nullptr);

    QObject *menu() const { return m_menu; }
    void setMenu(QObject *menu);

Q_SIGNALS:
    void menuChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_SLOT void follow();

    QPointer<QObject> m_menu;
    QPointer<QQuickWindow> m_window; // the window filtered while the menu is open
};
