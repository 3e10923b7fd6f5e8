#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Types.h"

namespace engine {
class Node;
}  // namespace engine
class SceneBase;

// What the screen probe's parts read of any node alike: its names, where it lies on the screen,
// the scene base it belongs to. Main thread only.
namespace screen_probe {

// The object's class, demangled ("MenuAlertWindow", "engine::Sprite"); "" for null.
template <class T>
std::string classNameOf(const T* object) {
    if (object == nullptr)
        return "";
    const char* mangled = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

// The node's own name, else its class.
std::string nameOf(const engine::Node* node);
// The scene base of the running scene; null when none runs.
SceneBase* runningSceneBase();
// The box of what the node shows, in world space: its content box, or, for a node whose
// content size is empty (a colour button), the box around its children.
engine::Rect worldBoxOf(const engine::Node* node);
// The screen as the game lays it out, in world space.
engine::Rect screenRect();
// Whether ancestor is node or holds it.
bool isAncestorOf(const engine::Node* ancestor, const engine::Node* node);
// Whether the node and every node holding it are visible, and it is in the running scene.
bool isShown(const engine::Node* node);

}  // namespace screen_probe
