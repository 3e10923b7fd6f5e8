/*
 * Creates the tutorial window either from a title and a text or around a ready content node. Each
 * create calls the init with the matching arguments, and both inits hand WindowBase the same
 * frame, cap insets, button factory and options, so the two forms differ in content only.
 */
#include "battle/TutorialWindow.h"

#include "battle/TutorialWindowButton.h"

namespace {

constexpr const char* kFrame = "mui000101_02.png";
const engine::Rect kCapInsets(17, 17, 6, 6);
// Shared by both inits, so a change here reaches the text form and the content form alike.
constexpr int32_t kOption = WindowBase::kOptionStartHidden | WindowBase::kOptionInterruptible;

}  // namespace

TutorialWindow* TutorialWindow::create(const std::string& title, const std::string& text,
                                       const std::vector<std::string>& labels, float z,
                                       const Callback& callback) {
    auto* window = new TutorialWindow();
    return engine::finishCreate(window, window->init(title, text, labels, z, callback));
}

TutorialWindow* TutorialWindow::create(engine::Node* content,
                                       const std::vector<std::string>& labels, float z,
                                       const Callback& callback) {
    auto* window = new TutorialWindow();
    return engine::finishCreate(window, window->init(content, labels, z, callback));
}

bool TutorialWindow::init(const std::string& title, const std::string& text,
                          const std::vector<std::string>& labels, float z,
                          const Callback& callback) {
    // The button factory is passed as a function, which leaves it to WindowBase to make a button
    // for the labels it is given.
    return WindowBase::init(title, text, labels, z, callback, kFrame, kCapInsets,
                            TutorialWindowButton::create, kOption);
}

bool TutorialWindow::init(engine::Node* content, const std::vector<std::string>& labels, float z,
                          const Callback& callback) {
    // No list of button sounds is passed here, unlike in SkillWindow, so a different
    // WindowBase::init overload is chosen.
    return WindowBase::init(content, labels, z, callback, kFrame, kCapInsets,
                            TutorialWindowButton::create, kOption);
}
