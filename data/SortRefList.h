#pragma once

#include "engine/Vector.h"

#include <algorithm>
#include <vector>

// Sorts a retaining list in place by a strict weak order of its elements; elements that compare
// equal keep their order. Every element keeps exactly its one reference from the list.
template <class T, class Less>
void sortRefList(engine::Vector<T*>& list, Less less) {
    std::vector<T*> items = list.data();
    std::stable_sort(items.begin(), items.end(), less);
    engine::Vector<T*> sorted(items.size());
    for (T* item : items)
        sorted.pushBack(item);
    list.swap(sorted);
}
