/*
 * Makes a window button by giving WindowButtonBase a frame picture and its cap insets, whose
 * stretching middle runs from 17 to 23 both ways.
 */
#include "ui/CommonWindowButton.h"

CommonWindowButton* CommonWindowButton::create(const std::string& label, float z,
                                               const ClickCallback& click) {
    auto* button = new CommonWindowButton();
    return engine::finishCreate(button, button->init(label, z, click));
}

bool CommonWindowButton::init(const std::string& label, float z, const ClickCallback& click) {
    return WindowButtonBase::init(label, z, click, "mui000101_02.png", engine::Rect(17, 17, 6, 6));
}
