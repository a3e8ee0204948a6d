// The account data area's tests in one executable: the mappers, then the repository operations.
#include <QCoreApplication>

int runMapperTests(int argc, char **argv);
int runRepositoryTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int mappers = runMapperTests(argc, argv);
    const int repository = runRepositoryTests(argc, argv);
    return mappers != 0 || repository != 0 ? 1 : 0;
}
