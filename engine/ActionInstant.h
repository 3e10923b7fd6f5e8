#pragma once

#include "engine/Action.h"
#include "engine/Types.h"

#include <functional>

namespace engine {

// The base of actions that do their work at once, on their first step.
class ActionInstant : public FiniteTimeAction {
protected:
    ActionInstant() = default;
};

// Calls a function. The function may add or remove nodes, its target included.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float time) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> mFunction;
};

// Calls a function with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    void update(float time) override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> mFunction;
};

// Removes the target from its parent, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float time) override;

protected:
    RemoveSelf() = default;

private:
    bool mCleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;

protected:
    Hide() = default;
};

// Sets the target's position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float time) override;

protected:
    Place() = default;

private:
    Vec2 mPosition;
};

}  // namespace engine
