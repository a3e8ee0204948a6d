// The heap hands freed pages back to the system, and does so once pages stop closing.
#include "core/platform/process_heap.h"
#include "manual_clock.h"

#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

class TestProcessHeap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Space freed below a block still in use stays with the heap until it is released.
    void freedPagesGoBackToTheSystem()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator takes the place of glibc's arenas");
#elif !defined(__GLIBC__)
        QSKIP("only glibc keeps freed pages inside its arenas");
#else
        std::vector<char *> blocks;
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i) {
            blocks.push_back(static_cast<char *>(std::malloc(64 * 1024)));
            std::memset(blocks.back(), i, 64 * 1024);
            sum += unsigned(blocks.back()[i]);
        }
        char *pin = static_cast<char *>(std::malloc(64)); // above them: the heap's top cannot shrink
        std::memset(pin, 1, 64);
        for (char *block : blocks)
            std::free(block);
        QVERIFY(sum > 0);
        QVERIFY(ProcessHeap::releaseFreePages());
        std::free(pin);
#endif
    }

    // One release a quiet moment after the last of a run of frees.
    void releaseComesOnceFreesStop()
    {
        ManualClock clock;
        FreedMemoryRelease release;
        int released = 0;
        release.setRelease([&released] { ++released; });
        release.noteFreed();
        clock.advance(FreedMemoryRelease::kQuietMs - 1);
        release.noteFreed();
        clock.advance(FreedMemoryRelease::kQuietMs - 1);
        QCOMPARE(released, 0);
        clock.advance(1);
        QCOMPARE(released, 1);
        clock.advance(10 * FreedMemoryRelease::kQuietMs);
        QCOMPARE(released, 1);
    }
};

QTEST_GUILESS_MAIN(TestProcessHeap)
#include "tst_process_heap.moc"
