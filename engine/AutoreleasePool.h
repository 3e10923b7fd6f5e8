#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() and gives them back in clear(), which the
// frame loop calls at the end of every frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added before the call; objects autoreleased by those releases wait
    // for the next clear().
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
};

}  // namespace engine
