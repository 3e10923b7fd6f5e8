/*
 * Sets up the stock-skill window by passing its frame image, cap insets, button factory and
 * options to WindowBase::init, which does the rest.
 */
#include "battle/SkillWindow.h"

#include "battle/BattleWindowButton.h"

SkillWindow* SkillWindow::create(engine::Node* content, const std::vector<std::string>& labels,
                                 const std::vector<std::string>& sounds, float z,
                                 const Callback& callback) {
    auto* window = new SkillWindow();
    // init has to run before finishCreate can be called, because its result is one of the
    // arguments.
    return engine::finishCreate(window, window->init(content, labels, sounds, z, callback));
}

bool SkillWindow::init(engine::Node* content, const std::vector<std::string>& labels,
                       const std::vector<std::string>& sounds, float z, const Callback& callback) {
    return WindowBase::init(content, labels, sounds, z, callback, "ui011401_01.png",
                            engine::Rect(7, 7, 1, 1), BattleWindowButton::create,
                            WindowBase::kOptionStartHidden | WindowBase::kOptionInterruptible);
}
