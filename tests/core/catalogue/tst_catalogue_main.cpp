/*
 * Runs the five catalogue test objects one after another and returns the sum of their failure
 * counts as the exit code.
 */
#include <QCoreApplication>
#include <QTest>

#include <memory>
#include <vector>

// One executable for the catalogue's data layer; each class keeps its own table-driven cases.
QObject *newTextUtilitiesTest();
QObject *newCardsTest();
QObject *newSearchFiltersTest();
QObject *newCataloguePagesTest();
QObject *newCatalogueRepositoryTest();

int main(int argc, char **argv)
{
    // Declared before the test objects, so it exists when they are built and outlives them.
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newTextUtilitiesTest());
    tests.emplace_back(newCardsTest());
    tests.emplace_back(newSearchFiltersTest());
    tests.emplace_back(newCataloguePagesTest());
    tests.emplace_back(newCatalogueRepositoryTest());
    int failures = 0;
    for (const auto &t : tests)
        failures += QTest::qExec(t.get(), argc, argv);
    return failures;
}
