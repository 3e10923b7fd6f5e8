#pragma once

#include <memory>

namespace vlt {

// Base of every manager and master table: `class GameManager : public vlt::Singleton<GameManager>`.
// getInstance() makes the one instance on first use (safely, even when first called from several
// threads at once) and keeps it until the process exits; instances are deleted at exit in the
// reverse order of their creation.
template <typename T>
class Singleton {
public:
    static T& getInstance() {
        static std::unique_ptr<T> owner(createInstance());
        return getReference(owner);
    }

    // Value-initialises T: when T has no constructor of its own, every member starts at zero.
    static T* createInstance() { return new T(); }

    static T& getReference(const std::unique_ptr<T>& owner) { return *owner; }

protected:
    Singleton() {}
    ~Singleton() = default;
};

}  // namespace vlt
