/*
 * Supplies the looks of a message window and leaves the rest to WindowBase. Each create()
 * allocates the window, runs the matching init() and returns what engine::finishCreate makes of
 * the result. The two forms differ in what stands above the buttons: a title with a text, or the
 * caller's node.
 */
#include "ui/AlertWindow.h"

#include "ui/CommonWindowButton.h"

namespace {

constexpr const char* kFrame = "mui000101_11.png";
// The middle patch that stretches runs from 16 to 24 both ways; the corners outside it keep their
// size.
const engine::Rect kCapInsets(16, 16, 8, 8);
constexpr int32_t kOption = 9;

}  // namespace

AlertWindow* AlertWindow::create(const std::string& title, const std::string& text,
                                 const std::vector<std::string>& labels, float z,
                                 const Callback& callback) {
    auto* window = new AlertWindow();
    return engine::finishCreate(window, window->init(title, text, labels, z, callback));
}

AlertWindow* AlertWindow::create(engine::Node* content, const std::vector<std::string>& labels,
                                 float z, const Callback& callback) {
    auto* window = new AlertWindow();
    return engine::finishCreate(window, window->init(content, labels, z, callback));
}

bool AlertWindow::init(const std::string& title, const std::string& text,
                       const std::vector<std::string>& labels, float z, const Callback& callback) {
    // The button factory goes in as a function, so the base needs no knowledge of the button's
    // class.
    return WindowBase::init(title, text, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}

bool AlertWindow::init(engine::Node* content, const std::vector<std::string>& labels, float z,
                       const Callback& callback) {
    return WindowBase::init(content, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}
