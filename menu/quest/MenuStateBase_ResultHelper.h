#pragma once

#include "menu/LongPressWatcher.h"
#include "menu/MenuStateBase.h"

#include <memory>
#include <string>

class CharaData;

namespace engine {
class Node;
}

// The page about the helper of the quest just played, after its results: the helper's row in
// the guest look, the friend points the quest earned beside the player's total and the page's
// buttons. A long press on the row opens the helper's details. The back key does nothing.
class MenuStateBase_ResultHelper : public MenuStateBase {
public:
    // The name of the helper's row in the frame (tag 0 of the contents node).
    static constexpr const char* kHelperRowName = "helperRow";

    void destroy() override;
    void goBack() override;

protected:
    MenuStateBase_ResultHelper() = default;

    // Builds the page with the title and message of those keys; false when the frame cannot be
    // made.
    bool init(MenuScene* scene, const std::string& titleKey, const std::string& messageKey);
    // The buttons of the page, placed by their top centre.
    virtual engine::Node* createButtons() = 0;
    // The long press on the helper fired, after "mn_m00": opens its details.
    virtual void openDetails() = 0;

    // The friend cell's record of the battle team: the helper; null when there is none.
    static CharaData* helper();
    // Resets the history to home.
    void goHome();

private:
    using MenuStateBase::init;

    void listenToRow(engine::Node* row);

    LongPressWatcher mLongPress;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
