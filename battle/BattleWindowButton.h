#pragma once

#include "ui/WindowButtonBase.h"

// The button of the battle's windows, in the frame "ui011402_01.png".
class BattleWindowButton : public WindowButtonBase {
public:
    static BattleWindowButton* create(const std::string& label, float z,
                                      const ClickCallback& click);

    virtual bool init(const std::string& label, float z, const ClickCallback& click);

protected:
    BattleWindowButton() = default;

private:
    using WindowButtonBase::init;
};
