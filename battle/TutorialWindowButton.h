#pragma once

#include "ui/WindowButtonBase.h"

// The button of the tutorial window, in the frame "mui000101_17.png".
class TutorialWindowButton : public WindowButtonBase {
public:
    static TutorialWindowButton* create(const std::string& label, float z,
                                        const ClickCallback& click);

    virtual bool init(const std::string& label, float z, const ClickCallback& click);

protected:
    TutorialWindowButton() = default;

private:
    using WindowButtonBase::init;
};
