/*
 * Makes a tutorial button by adding its own frame image and cap insets to the label, depth and
 * click callback that WindowButtonBase::init receives.
 */
#include "battle/TutorialWindowButton.h"

TutorialWindowButton* TutorialWindowButton::create(const std::string& label, float z,
                                                   const ClickCallback& click) {
    auto* button = new TutorialWindowButton();
    return engine::finishCreate(button, button->init(label, z, click));
}

bool TutorialWindowButton::init(const std::string& label, float z, const ClickCallback& click) {
    return WindowButtonBase::init(label, z, click, "mui000101_17.png",
                                  engine::Rect(21, 21, 14, 14));
}
