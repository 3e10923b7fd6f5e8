/*
 * Configures WindowBase for tutorial use and adds no behaviour of its own. Both init forms pass
 * the same frame, caps, button factory and option, so a change to those constants affects both.
 */
#include "ui/MenuTutorialWindow.h"

#include "ui/CommonWindowButton.h"

namespace {

constexpr const char* kFrame = "mui000101_02.png";
const engine::Rect kCapInsets(16, 16, 8, 8);
constexpr int32_t kOption = 0;

}  // namespace

// Uses the content form of init; the title-and-text form is not reached from here.
MenuTutorialWindow* MenuTutorialWindow::create(engine::Node* content,
                                               const std::vector<std::string>& labels, float z,
                                               const Callback& callback) {
    auto* window = new MenuTutorialWindow();
    return engine::finishCreate(window, window->init(content, labels, z, callback));
}

bool MenuTutorialWindow::init(const std::string& title, const std::string& text,
                              const std::vector<std::string>& labels, float z,
                              const Callback& callback) {
    // WindowBase takes the button factory as an argument, so another button style needs only a
    // different create function here.
    return WindowBase::init(title, text, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}

bool MenuTutorialWindow::init(engine::Node* content, const std::vector<std::string>& labels,
                              float z, const Callback& callback) {
    return WindowBase::init(content, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}
