#pragma once

#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>

// A labelled 258 × 80 button of the pause menu under the one-button touch lock; it plays no
// sound of its own.
class BattleMenuButton : public engine::ui::Scale9Sprite {
public:
    static BattleMenuButton* create(const std::string& label,
                                    const std::function<void()>& callback);

    virtual bool init(const std::string& label, const std::function<void()>& callback);
    // The button at z, its label and touch area 0.1 above it.
    void setGlobalZOrder(float z) override;

protected:
    using engine::ui::Scale9Sprite::init;
    BattleMenuButton() = default;
};
