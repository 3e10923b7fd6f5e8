#pragma once

#include <cassert>

namespace engine {

// The base of every reference-counted engine object. An object starts with one reference owned
// by its creator; release() of the last reference deletes it. autorelease() hands that reference
// to the autorelease pool, which gives it back when the current frame ends.
class Ref {
public:
    // Inline: the action manager and the containers count on every frame.
    void retain() {
        assert(mReferenceCount > 0 && "retain of a deleted object");
        ++mReferenceCount;
    }
    void release() {
        assert(mReferenceCount > 0 && "release of a deleted object");
        if (--mReferenceCount == 0)
            delete this;
    }
    Ref* autorelease();
    unsigned int getReferenceCount() const { return mReferenceCount; }

    virtual ~Ref();

protected:
    Ref();

private:
    unsigned int mReferenceCount = 1;
};

// The end of two-phase creation: the object autoreleased when its init succeeded, else null
// (the object is deleted).
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
