#pragma once

// The views module lives in the executable's resources; view tests read its copy in the build
// tree (the folder CMake writes the module to) instead.

#include <QQmlAbstractUrlInterceptor>
#include <QString>
#include <QUrl>

class BuildTreeViews final : public QQmlAbstractUrlInterceptor
{
public:
    // qmlDir: the build tree's "qml" folder, which holds QuorVanta/.
    explicit BuildTreeViews(QString qmlDir) : m_dir(std::move(qmlDir)) { }

    QUrl intercept(const QUrl &url, DataType) override
    {
        static const QString prefix = QStringLiteral("qrc:/qt/qml/QuorVanta/");
        const QString text = url.toString();
        if (!text.startsWith(prefix) || text.startsWith(prefix + QStringLiteral("Core/")))
            return url;
        return QUrl::fromLocalFile(m_dir + QStringLiteral("/QuorVanta/") + text.mid(prefix.size()));
    }

private:
    QString m_dir;
};
