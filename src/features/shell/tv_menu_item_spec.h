#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A navigation target of the shell: tab key, label and icon asset. Tab changes read only the key.
struct TvMenuItemSpec {
    Q_GADGET
    QML_VALUE_TYPE(tvMenuItemSpec)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString iconAsset MEMBER iconAsset CONSTANT)

public:
    QString key;
    QString label;
    QString iconAsset;

    bool operator==(const TvMenuItemSpec &) const = default;

    // The side rail's six entries, top to bottom.
    static const QList<TvMenuItemSpec> &railEntries();
};
