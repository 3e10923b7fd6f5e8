#include "framework/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Shared : vlt::Singleton<Shared> {
    int count = 0;
};

TEST(Singleton, EveryCallReturnsTheSameInstance) {
    Shared& first = Shared::getInstance();
    first.count = 7;
    EXPECT_EQ(&first, &Shared::getInstance());
    EXPECT_EQ(Shared::getInstance().count, 7);
}

// No constructor of its own: a fresh instance must read zero everywhere. Only the test below
// makes it, so that it is fresh also when every test runs in one process.
struct Tally : vlt::Singleton<Tally> {
    int count;
    long long total;
    char marks[200];
};

TEST(Singleton, MembersLeftUnsetStartAtZero) {
    // Leave dirty bytes behind in a freed block of the same size, which the allocator hands out
    // again; ASan fills new blocks with garbage of its own.
    void* dirty = std::malloc(sizeof(Tally));
    std::memset(dirty, 0xAB, sizeof(Tally));
    std::free(dirty);

    const Tally& tally = Tally::getInstance();
    EXPECT_EQ(tally.count, 0);
    EXPECT_EQ(tally.total, 0);
    for (char mark : tally.marks)
        ASSERT_EQ(mark, 0);
}

std::atomic<int> gCreations{0};

struct Counted : vlt::Singleton<Counted> {
    Counted() { ++gCreations; }
};

TEST(Singleton, ConcurrentFirstCallsCreateOneInstance) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = &Counted::getInstance();
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(gCreations.load(), 1);
    for (Counted* instance : seen)
        EXPECT_EQ(instance, &Counted::getInstance());
}

struct First : vlt::Singleton<First> {
    ~First() { std::fputs("~First ", stderr); }
};

// Made second, while its constructor asks for First; so First is complete first.
struct Second : vlt::Singleton<Second> {
    Second() { First::getInstance(); }
    ~Second() { std::fputs("~Second ", stderr); }
};

TEST(SingletonDeathTest, InstancesAreDeletedAtExitInReverseOrderOfCreation) {
    EXPECT_EXIT(
        {
            Second::getInstance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "~Second ~First");
}

}  // namespace
