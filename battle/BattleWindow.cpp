/*
 * Gives WindowBase the look and behaviour of a battle window: a fixed frame, its cap insets, the
 * button factory and the option bits. Each create allocates a window, runs the matching init and
 * passes both to finishCreate; one form takes a title and text, the other a ready-made content
 * node.
 */
#include "battle/BattleWindow.h"

#include "battle/BattleWindowButton.h"

namespace {

constexpr const char* kFrame = "ui011401_01.png";
// The 1 by 1 area at (7, 7) is the part that stretches, so the frame's corners keep their size in
// any window.
const engine::Rect kCapInsets(7, 7, 1, 1);
constexpr int32_t kOption = WindowBase::kOptionStartHidden | WindowBase::kOptionInterruptible;

}  // namespace

BattleWindow* BattleWindow::create(const std::string& title, const std::string& text,
                                   const std::vector<std::string>& labels, float z,
                                   const Callback& callback) {
    auto* window = new BattleWindow();
    return engine::finishCreate(window, window->init(title, text, labels, z, callback));
}

BattleWindow* BattleWindow::create(engine::Node* content, const std::vector<std::string>& labels,
                                   float z, const Callback& callback) {
    auto* window = new BattleWindow();
    return engine::finishCreate(window, window->init(content, labels, z, callback));
}

bool BattleWindow::init(const std::string& title, const std::string& text,
                        const std::vector<std::string>& labels, float z, const Callback& callback) {
    // The factory is handed over as a function, which lets the base build battle-style buttons
    // without knowing their class.
    return WindowBase::init(title, text, labels, z, callback, kFrame, kCapInsets,
                            BattleWindowButton::create, kOption);
}

bool BattleWindow::init(engine::Node* content, const std::vector<std::string>& labels, float z,
                        const Callback& callback) {
    return WindowBase::init(content, labels, z, callback, kFrame, kCapInsets,
                            BattleWindowButton::create, kOption);
}
