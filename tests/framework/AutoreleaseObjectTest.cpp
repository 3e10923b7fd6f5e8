/*
 * Tests a holder that keeps a reference-counted object alive for as long as it holds it. A probe
 * object sets a flag when destroyed, and handOver() leaves the holder as its only owner, so each
 * test can tell from the flag and the reference count when the holder retains and releases.
 */
#include "framework/AutoreleaseObject.h"

#include "engine/Ref.h"

#include <gtest/gtest.h>

namespace {

// Owned by the test until handed over; reports its destruction.
class Probe : public engine::Ref {
public:
    explicit Probe(bool* destroyed) : mDestroyed(destroyed) {}
    ~Probe() override { *mDestroyed = true; }
    int value = 5;

private:
    // The flag has to outlive the probe, so the tests declare it before the holder, which is
    // destroyed first.
    bool* mDestroyed;
};

// A probe whose only reference is the holder's.
Probe* handOver(AutoreleaseObject<Probe*>& holder, bool* destroyed) {
    Probe* probe = new Probe(destroyed);
    // A new probe starts with one reference and the assignment adds a second; the release below
    // brings it back to one, the holder's.
    EXPECT_EQ(holder = probe, probe);
    probe->release();
    return probe;
}

TEST(AutoreleaseObject, NewHolderIsEmpty) {
    AutoreleaseObject<Probe*> holder;
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(holder.get(), nullptr);
    // Called by name because holder->value would read through the null pointer.
    EXPECT_EQ(holder.operator->(), nullptr);
}

TEST(AutoreleaseObject, KeepsTheHeldObjectAliveUntilItIsDestroyed) {
    bool destroyed = false;
    {
        AutoreleaseObject<Probe*> holder;
        Probe* probe = handOver(holder, &destroyed);
        EXPECT_FALSE(destroyed);
        EXPECT_FALSE(holder.isNull());
        EXPECT_EQ(holder.get(), probe);
        EXPECT_EQ(holder->value, 5);
    }
    EXPECT_TRUE(destroyed);
}

TEST(AutoreleaseObject, AssigningTheHeldObjectAgainKeepsIt) {
    bool destroyed = false;
    AutoreleaseObject<Probe*> holder;
    Probe* probe = handOver(holder, &destroyed);
    // The count is 1 here, so releasing the old object before retaining the new one would destroy
    // the probe. A count still at 1 afterwards shows that no reference is leaked.
    holder = probe;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_EQ(holder.get(), probe);
}

TEST(AutoreleaseObject, AssigningAnotherObjectReleasesTheFirst) {
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    AutoreleaseObject<Probe*> holder;
    handOver(holder, &firstDestroyed);
    Probe* second = handOver(holder, &secondDestroyed);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(secondDestroyed);
    EXPECT_EQ(holder.get(), second);
}

TEST(AutoreleaseObject, AssigningNullEmptiesTheHolder) {
    bool destroyed = false;
    AutoreleaseObject<Probe*> holder;
    handOver(holder, &destroyed);
    EXPECT_EQ(holder = nullptr, nullptr);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(holder.get(), nullptr);
}

TEST(AutoreleaseObject, CopyTakesItsOwnReference) {
    bool destroyed = false;
    AutoreleaseObject<Probe*> holder;
    Probe* probe = handOver(holder, &destroyed);
    {
        AutoreleaseObject<Probe*> copy(holder);
        EXPECT_EQ(copy.get(), probe);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        // Takes the count from 2 to 1, so the probe lives on through the copy until the block
        // ends.
        holder = nullptr;
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
