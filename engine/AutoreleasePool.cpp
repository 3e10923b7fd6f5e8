#include "engine/AutoreleasePool.h"

#include "engine/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    // Never destroyed: objects in the pool may reach other engine singletons when released.
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { mObjects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> batch;
    batch.swap(mObjects);
    for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace engine
