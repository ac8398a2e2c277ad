// The pool of large blocks that long lists pack their rows and nodes into:
// blocks are whole, writable and aligned as asked, freed ones come back for
// the next list up to the number kept, blocks move between threads and are
// made ahead of a filler; and the heap made ready for what a list will take.
#include "core/Pages.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <atomic>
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

    // Made ahead on the helper thread, blocks are as whole as any, and a
    // pool whose helper is still at work goes without waiting for takers.
    void blocksAreMadeAheadOfTheFiller()
    {
        const std::size_t bytes = 64 * 1024;
        qv::PagePool pool(bytes, 0, 4);
        pool.give(pool.take());
        pool.keepAhead(3);
        std::vector<void*> filled;
        std::thread filler([&] {
            for (int i = 0; i < 40; ++i) {
                auto* block = static_cast<unsigned char*>(pool.take());
                if (!block || block[0] != 0 || block[bytes - 1] != 0)
                    return;
                std::memset(block, 0xcd, bytes);
                filled.push_back(block);
            }
        });
        filler.join();
        QCOMPARE(filled.size(), std::size_t(40));
        pool.keepAhead(0);
        for (void* block : filled)
            pool.give(block);
        qv::PagePool busy(bytes, 0, 8);
        busy.keepAhead(8);
    }

    // The heap's room is made as far as asked, never beyond its size, and
    // given back at once however much is still wanted.
    void theHeapIsMadeAsFarAsAsked()
    {
        std::atomic<std::size_t> wanted{0};
        const std::size_t most = 8 * 1024 * 1024;
        {
            qv::HeapReserve reserve(most, [&] { return wanted.load(); });
            wanted = 1024 * 1024;
            QTRY_VERIFY(reserve.madeBytes() >= wanted);
            QVERIFY(reserve.madeBytes() < 2 * 1024 * 1024);
            wanted = 100 * most;
            QTRY_COMPARE(reserve.madeBytes(), most);
        }
        QElapsedTimer t;
        {
            qv::HeapReserve reserve(std::size_t(1) << 30, [] { return std::size_t(-1); });
            QTest::qWait(20);
            t.start();
        }
        QVERIFY(t.elapsed() < 500);
        // A wish that fails makes nothing.
        qv::HeapReserve failing(most, []() -> std::size_t { throw std::bad_alloc(); });
        QTest::qWait(5);
        QCOMPARE(failing.madeBytes(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
