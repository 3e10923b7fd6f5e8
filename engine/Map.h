/*
 * Wraps an unordered_map of raw pointers and pairs each stored pointer with one retain() and one
 * release(). Copies retain, moves hand the references over, and removal releases. Where an entry
 * is replaced or removed, the map is updated first and the reference dropped afterwards, since a
 * release may run a destructor.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

// A keyed container of reference-counted objects: each value holds one reference; inserting over
// a key releases the value it replaces; a copy takes its own references.
template <class K, class V>
class Map {
public:
    using iterator = typename std::unordered_map<K, V>::iterator;
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : mData(other.mData) {
        for (auto& entry : mData) entry.second->retain();
    }
    // The references move along with the entries, so nothing is retained. Clearing the source
    // makes sure its destructor has nothing left to release.
    Map(Map&& other) noexcept : mData(std::move(other.mData)) { other.mData.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            // The copy retains the new values before the swap; its destructor then releases the
            // old ones. An object held by both maps therefore never loses its last reference in
            // between.
            Map copy(other);
            mData.swap(copy.mData);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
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
    iterator find(const K& key) { return mData.find(key); }
    const_iterator find(const K& key) const { return mData.find(key); }

    size_t size() const { return mData.size(); }
    bool empty() const { return mData.empty(); }
    bool contains(const K& key) const { return mData.count(key) != 0; }

    // The value of key, or null.
    V at(const K& key) const {
        auto found = mData.find(key);
        return found == mData.end() ? nullptr : found->second;
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(mData.size());
        for (const auto& entry : mData) result.push_back(entry.first);
        return result;
    }

    void insert(const K& key, V object) {
        assert(object != nullptr);
        // Retained before the old value is released, so inserting the object already stored under
        // this key cannot destroy it.
        object->retain();
        auto found = mData.find(key);
        if (found != mData.end()) {
            V old = found->second;
            found->second = object;
            old->release();
        } else {
            mData.emplace(key, object);
        }
    }
    // Removes key; returns how many entries were removed (0 or 1).
    size_t erase(const K& key) {
        auto found = mData.find(key);
        if (found == mData.end()) return 0;
        V old = found->second;
        mData.erase(found);
        old->release();
        return 1;
    }
    iterator erase(const_iterator position) {
        V old = position->second;
        auto next = mData.erase(position);
        old->release();
        return next;
    }
    void clear() {
        std::unordered_map<K, V> old;
        // The entries are moved out before any release, so a destructor that reaches this map
        // finds it empty instead of in the middle of an iteration.
        old.swap(mData);
        for (auto& entry : old) entry.second->release();
    }

private:
    std::unordered_map<K, V> mData;
};

}  // namespace engine
