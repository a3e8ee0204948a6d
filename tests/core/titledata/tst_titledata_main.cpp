#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

// One executable for the title data layer; each class keeps its own table-driven cases.
QObject *newTitleDataModelsTest();
QObject *newTitleDataMappersTest();
QObject *newTitleDataRepositoryTest();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newTitleDataModelsTest());
    tests.emplace_back(newTitleDataMappersTest());
    tests.emplace_back(newTitleDataRepositoryTest());
    int failures = 0;
    for (const auto &t : tests)
        failures += QTest::qExec(t.get(), argc, argv);
    return failures;
}
