#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain() {
    assert(mReferenceCount > 0 && "retain of a deleted object");
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0 && "release of a deleted object");
    if (--mReferenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
