#pragma once

#include "ui/WindowButtonBase.h"

// The standard button of a window's row: 168 × 64 in the frame "mui000101_02.png".
class CommonWindowButton : public WindowButtonBase {
public:
    static CommonWindowButton* create(const std::string& label, float z,
                                      const ClickCallback& click);

    virtual bool init(const std::string& label, float z, const ClickCallback& click);

protected:
    CommonWindowButton() = default;

private:
    using WindowButtonBase::init;
};
