#pragma once

#include "core/config/app_texts.h"
#include "features/shell/tv_shell_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The shell's fixed labels and key rules for its views and dialogs.
class ShellKit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString exitQuestion MEMBER m_exitQuestion CONSTANT)
    Q_PROPERTY(QString yes MEMBER m_yes CONSTANT)
    Q_PROPERTY(QString no MEMBER m_no CONSTANT)
    Q_PROPERTY(QString categories MEMBER m_categories CONSTANT)
    Q_PROPERTY(QString purchase MEMBER m_purchase CONSTANT)
    Q_PROPERTY(QString versionPrefix MEMBER m_versionPrefix CONSTANT)
    Q_PROPERTY(QString install MEMBER m_install CONSTANT)
    Q_PROPERTY(QString later MEMBER m_later CONSTANT)

public:
    using QObject::QObject;
    Q_INVOKABLE bool isBackKey(int key, int modifiers) const
    {
        return TvShellState::isBackKey(key, modifiers);
    }

private:
    QString m_exitQuestion = Texts::exitQuestion;
    QString m_yes = Texts::dialogYes;
    QString m_no = Texts::dialogNo;
    QString m_categories = Texts::headerCategories;
    QString m_purchase = Texts::headerPurchase;
    QString m_versionPrefix = Texts::railVersionPrefix;
    QString m_install = Texts::updateInstall;
    QString m_later = Texts::updateLater;
};
