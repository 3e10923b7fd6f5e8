/*
 * Gives WindowBase a frame picture, cap insets and the standard button factory to build a framed
 * window. create() covers the content form alone and passes the result of init() through
 * engine::finishCreate.
 */
#include "ui/GoldFrameWindow.h"

#include "ui/CommonWindowButton.h"

namespace {

constexpr const char* kFrame = "mui000101_16.png";
// The stretching middle runs from 21 to 35 both ways.
const engine::Rect kCapInsets(21, 21, 14, 14);
constexpr int32_t kOption = 9;

}  // namespace

GoldFrameWindow* GoldFrameWindow::create(engine::Node* content,
                                         const std::vector<std::string>& labels, float z,
                                         const Callback& callback) {
    auto* window = new GoldFrameWindow();
    return engine::finishCreate(window, window->init(content, labels, z, callback));
}

// No create() here leads to this title and text form; it shares frame, buttons and option with the
// content form.
bool GoldFrameWindow::init(const std::string& title, const std::string& text,
                           const std::vector<std::string>& labels, float z,
                           const Callback& callback) {
    return WindowBase::init(title, text, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}

bool GoldFrameWindow::init(engine::Node* content, const std::vector<std::string>& labels, float z,
                           const Callback& callback) {
    return WindowBase::init(content, labels, z, callback, kFrame, kCapInsets,
                            CommonWindowButton::create, kOption);
}
