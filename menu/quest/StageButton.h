#pragma once

#include "data/StageCategory.h"
#include "engine/ui/Scale9Sprite.h"

#include <cstdint>
#include <string>

class StageData;

// The bar of one stage in the stage lists: its name, its stamina cost (halved during a stamina
// campaign on its area), a skill-battle badge and a mark for new, cleared or not yet playable.
// While the player's stamina is below the cost the bar is grey and watches the stamina each
// frame; once it suffices the bar turns white by itself. The bar takes no touches: the lists
// hit-test it.
class StageButton : public engine::ui::Scale9Sprite {
public:
    // The mark of setIconState; any other value means none.
    enum class IconState : int32_t { None = 0, New = 1, Cleared = 2, NotPlayable = 3 };

    static constexpr const char* kStaminaName = "stamina";
    static constexpr const char* kIconName = "icon";

    // Null when the frame picture cannot be made.
    static StageButton* create(const StageData* stage);
    // The frame picture of a category.
    static std::string getFileName(StageCategory category);

    virtual bool init(const StageData* stage);
    // Replaces the mark; NotPlayable also greys the bar.
    void setIconState(IconState state);
    // Hides or shows the stamina picture and cost together.
    void hideStamina(bool hide);

protected:
    StageButton() = default;

private:
    using engine::ui::Scale9Sprite::init;
    // Greys the bar until the player's stamina reaches cost, then tints it white.
    void watchStamina(int32_t cost);
};
