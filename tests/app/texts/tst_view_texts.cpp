// Every text a view names exists in the one texts table: a misspelt or removed name would show
// an empty label at run time, which no compiler reports.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class TestViewTexts : public QObject
{
    Q_OBJECT

    static QString read(const QString &path)
    {
        // A file that cannot be opened reads as empty text: for the table that fails the size
        // check, for a view it just adds no uses.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    void viewsNameOnlyTextsOfTheTable()
    {
        const QString src = QStringLiteral(QV_SOURCE_DIR "/src");
        QSet<QString> table;
        // Multiline mode lets ^ match at every line start, so a line beginning "QV_TEXT(someName,
        // " yields someName, while an indented entry is not found.
        static const QRegularExpression entry(
            QStringLiteral("^QV_TEXT\\((\\w+), "), QRegularExpression::MultilineOption);
        for (auto it = entry.globalMatch(read(src + QStringLiteral("/core/config/app_texts.h")));
             it.hasNext();)
            table.insert(it.next().captured(1));
        // Catches a pattern that no longer fits the table before every view is reported as wrong.
        QVERIFY(table.size() > 100);

        // Matches any identifier ending in Texts, so OtherTexts.title is caught too and reported
        // below, even when the table has title.
        static const QRegularExpression use(QStringLiteral("\\b(\\w*Texts)\\.(\\w+)"));
        QStringList wrong;
        int uses = 0;
        QDirIterator files(src, { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            for (auto it = use.globalMatch(read(path)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                ++uses;
                if (m.captured(1) != u"UiTexts" || !table.contains(m.captured(2)))
                    wrong << QStringLiteral("%1: %2").arg(QDir(src).relativeFilePath(path), m.captured(0));
            }
        }
        // Without a single match the list of wrong names would be empty and the test would pass
        // having checked nothing.
        QVERIFY(uses > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    }
};

QTEST_GUILESS_MAIN(TestViewTexts)
#include "tst_view_texts.moc"
