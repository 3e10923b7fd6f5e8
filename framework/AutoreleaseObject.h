#pragma once

#include "engine/Vector.h"

// A one-slot holder that keeps a reference-counted engine object alive while it holds it
// (T is a pointer type, e.g. AutoreleaseObject<LocalSceneBase*>). Empty means null.
template <class T>
class AutoreleaseObject {
public:
    AutoreleaseObject() = default;
    AutoreleaseObject(const AutoreleaseObject& other) = default;
    AutoreleaseObject& operator=(const AutoreleaseObject& other) = default;
    ~AutoreleaseObject() = default;

    // Holds object (null empties the holder). The new object is retained before the old one is
    // released, so assigning the object already held keeps it alive.
    T operator=(T object) {
        if (object == nullptr) {
            mSlot.clear();
        } else if (mSlot.empty()) {
            mSlot.pushBack(object);
        } else {
            mSlot.replace(0, object);
        }
        return object;
    }

    T get() const { return mSlot.empty() ? nullptr : mSlot.front(); }
    T operator->() const { return get(); }
    bool isNull() const { return mSlot.empty(); }

private:
    // Zero or one element.
    engine::Vector<T> mSlot;
};
