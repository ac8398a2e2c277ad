// The pool of large blocks that long lists pack their rows and nodes into:
// blocks are whole, writable and aligned as asked, freed ones come back for
// the next list up to the number kept, and blocks move between threads.
#include "core/Pages.h"

#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void blocksAreWholeAndAligned_data()
    {
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<qulonglong>("alignment");
        QTest::newRow("unaligned") << qulonglong(256 * 1024 + 16) << qulonglong(0);
        QTest::newRow("aligned") << qulonglong(1 << 18) << qulonglong(1 << 18);
    }
    void blocksAreWholeAndAligned()
    {
        QFETCH(qulonglong, bytes);
        QFETCH(qulonglong, alignment);
        qv::PagePool pool(bytes, alignment, 0);
        std::vector<void*> blocks;
        for (int i = 0; i < 6; ++i) {
            void* block = pool.take();
            QVERIFY(block);
            if (alignment)
                QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % alignment, std::uintptr_t(0));
            // Made whole and zeroed: every byte can be read and written.
            const auto* bytesAt = static_cast<const unsigned char*>(block);
            QCOMPARE(int(bytesAt[0]), 0);
            QCOMPARE(int(bytesAt[bytes - 1]), 0);
            std::memset(block, 0xab, bytes);
            blocks.push_back(block);
        }
        for (void* block : blocks)
            pool.give(block);
    }

    void freedBlocksAreKeptUpToTheSpares()
    {
        qv::PagePool pool(64 * 1024, 0, 2);
        void* a = pool.take();
        void* b = pool.take();
        void* c = pool.take();
        pool.give(a);
        pool.give(b);
        pool.give(c); // one more than is kept: back to the system
        const std::set<void*> kept{a, b};
        void* again1 = pool.take();
        void* again2 = pool.take();
        QVERIFY(kept.count(again1) && kept.count(again2) && again1 != again2);
        pool.give(again1);
        pool.give(again2);
    }

    void blocksMoveBetweenThreads()
    {
        qv::PagePool pool(64 * 1024, 64 * 1024, 4);
        std::vector<void*> made(32);
        std::thread maker([&] {
            for (void*& block : made)
                block = pool.take();
        });
        maker.join();
        std::thread freer([&] {
            for (void* block : made)
                pool.give(block);
        });
        freer.join();
        void* block = pool.take();
        QVERIFY(std::find(made.begin(), made.end(), block) != made.end());
        pool.give(block);
    }
};

QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
