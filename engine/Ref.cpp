/*
 * Autoreleasing queues the object in the shared pool and returns it.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
