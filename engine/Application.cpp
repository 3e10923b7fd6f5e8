/*
 * Tracks the current application through a pointer that the constructor sets and the destructor
 * clears, and keeps opened URLs in one list shared by all instances.
 */
#include "engine/Application.h"

#include <cassert>

namespace engine {

namespace {

Application* current = nullptr;

std::vector<std::string>& openedURLs() {
    static std::vector<std::string> urls;
    return urls;
}

}  // namespace

Application::Application() {
    assert(current == nullptr && "one application at a time");
    current = this;
}

Application::~Application() {
    // The fallback of getInstance() never becomes current, so destroying it must leave the pointer
    // alone.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    if (current != nullptr) return current;
    // Used only while no delegate exists; it never registers itself.
    static Application fallback{Unregistered{}};
    return &fallback;
}

bool Application::openURL(const std::string& url) {
    openedURLs().push_back(url);
    return true;
}

std::vector<std::string> Application::getOpenedURLs() { return openedURLs(); }

void Application::clearOpenedURLs() { openedURLs().clear(); }

Application::Platform Application::getTargetPlatform() const { return Platform::OS_ANDROID; }

}  // namespace engine
