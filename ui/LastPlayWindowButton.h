#pragma once

#include "ui/WindowButtonBase.h"

// A large gold-framed button (312 × 82) used as window content, at level z with its label just
// above.
class LastPlayWindowButton : public WindowButtonBase {
public:
    static LastPlayWindowButton* create(const std::string& label, float z,
                                        const ClickCallback& click);

    virtual bool init(const std::string& label, float z, const ClickCallback& click);

protected:
    LastPlayWindowButton() = default;

private:
    using WindowButtonBase::init;
};
