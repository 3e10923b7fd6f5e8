/*
 * Wraps a std::vector of pointers and pairs each slot with one retain(). Members that drop an
 * element first take its pointer out of the storage and call release() last, so a destructor run
 * by release() finds the vector already up to date. Moves, swap and reverse only shift pointers
 * and leave the counts alone. Reading an element hands out the plain pointer without a reference
 * of its own, so a caller who keeps it past its removal must retain it.
 */
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

// An ordered container of reference-counted objects: every element holds one reference, taken on
// insertion and given back on removal; a copy takes its own references.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    explicit Vector(size_t capacity) { mData.reserve(capacity); }
    Vector(const Vector& other) : mData(other.mData) { retainAll(); }
    Vector(Vector&& other) noexcept : mData(std::move(other.mData)) { other.mData.clear(); }
    ~Vector() { clear(); }

    // The copy retains the new elements before the old ones, swapped into it, are released at the
    // end of the block. An object held by both vectors therefore never drops to zero in between.
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            mData.swap(other.mData);
        }
        return *this;
    }

    iterator begin() { return mData.begin(); }
    iterator end() { return mData.end(); }
    const_iterator begin() const { return mData.begin(); }
    const_iterator end() const { return mData.end(); }

    size_t size() const { return mData.size(); }
    bool empty() const { return mData.empty(); }
    size_t capacity() const { return mData.capacity(); }
    void reserve(size_t capacity) { mData.reserve(capacity); }

    T at(size_t index) const {
        assert(index < mData.size());
        return mData[index];
    }
    T front() const { return mData.front(); }
    T back() const { return mData.back(); }
    // The index of the first element equal to object, or -1.
    std::ptrdiff_t getIndex(T object) const {
        auto found = std::find(mData.begin(), mData.end(), object);
        return found == mData.end() ? -1 : found - mData.begin();
    }
    bool contains(T object) const { return getIndex(object) >= 0; }
    const std::vector<T>& data() const { return mData; }

    void pushBack(T object) {
        assert(object != nullptr);
        mData.push_back(object);
        object->retain();
    }
    void pushBack(const Vector& other) {
        for (T object : other.mData) pushBack(object);
    }
    // An index equal to size() is allowed and appends.
    void insert(size_t index, T object) {
        assert(object != nullptr && index <= mData.size());
        mData.insert(mData.begin() + index, object);
        object->retain();
    }
    // The retain comes first for the case that object already sits at index: released first, it
    // could be destroyed with its last reference.
    void replace(size_t index, T object) {
        assert(object != nullptr && index < mData.size());
        object->retain();
        T old = mData[index];
        mData[index] = object;
        old->release();
    }
    void popBack() {
        assert(!mData.empty());
        T last = mData.back();
        mData.pop_back();
        last->release();
    }
    // Removes the first element equal to object, or all of them.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = mData.begin(); it != mData.end();) {
            if (*it == object) {
                it = erase(it);
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    // Returns the position after the removed one, from which eraseObject goes on when it removes
    // all matches.
    iterator erase(iterator position) {
        T object = *position;
        auto next = mData.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) {
        assert(index < mData.size());
        erase(mData.begin() + index);
    }
    // The loop runs over a local vector, so a destructor that reaches back into this one sees it
    // empty and cannot disturb the iteration.
    void clear() {
        std::vector<T> old;
        old.swap(mData);
        for (T object : old) object->release();
    }
    void swap(Vector& other) { mData.swap(other.mData); }
    void reverse() { std::reverse(mData.begin(), mData.end()); }

private:
    void retainAll() {
        for (T object : mData) object->retain();
    }

    std::vector<T> mData;
};

}  // namespace engine
