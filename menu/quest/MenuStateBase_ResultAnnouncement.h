#pragma once

#include "menu/MenuState.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Node;
}
namespace vlt {
class MultiLineLabel;
}

// A result screen that announces one thing after a quest (an area clear, a rank up): the
// result panel with a title picture that pops up, and two parts that slide in one after the
// other. Once both have landed a tap goes on; the back key does nothing.
class MenuStateBase_ResultAnnouncement : public MenuStateBase {
public:
    static constexpr int kTitleTag = 1;

    // Always taken.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void beforeFunc() override;

    // 0 while the entry runs, 1 once a tap goes on.
    int32_t getState() const { return mState; }

protected:
    MenuStateBase_ResultAnnouncement() = default;

    // Shows the full header without the footer, empties the contents node and adds the result
    // panel with the title picture of that frame name; false when the panel cannot be made.
    bool init(MenuScene* scene, const std::string& titleFrame);
    // The sound that opens the entry.
    virtual std::string entrySound() const = 0;
    // The parts that slide in first and second; each waits hidden 1100 right of its place.
    virtual engine::Node* firstPart() const = 0;
    virtual engine::Node* secondPart() const = 0;
    // Where a tap leads once the parts have landed.
    virtual MenuState nextState() const = 0;

    // A centred text of the announcements (size 20, lines 40 apart).
    static vlt::MultiLineLabel* createText(const std::string& text);

    engine::Node* mFrame = nullptr;

private:
    using MenuStateBase::init;

    int32_t mState = 0;
    // Expires with the screen, so that an entry step still running does nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
