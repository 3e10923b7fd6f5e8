#pragma once

#include "engine/Map.h"
#include "menu/LongPressWatcher.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <memory>

class CharaData;

namespace engine {
class Node;
}

// The last result screen of a won quest: the result panel, the coins and experience earned and
// the characters obtained, first covered and revealed card by card after the first tap. A tap
// on a revealed character or a long press on any opens its details; a tap once everything is
// shown leaves for home or the helper's follow-up. Back from the details, the screen is built
// finished. The back key does nothing.
class MenuState_Result_Info : public MenuStateBase {
public:
    // mState: the obtained characters are covered, being revealed, or all shown.
    static constexpr int32_t kCovered = 0;
    static constexpr int32_t kRevealing = 1;
    static constexpr int32_t kShown = 2;
    // Tags in the frame and in the obtained node.
    static constexpr int kEarningsTag = 1;
    static constexpr int kObtainedTag = 2;
    static constexpr int kCellLayerTag = 3;
    static constexpr int kIconLayerTag = 4;

    static MenuState_Result_Info* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void destroy() override;
    // Starts a long press on the first icon under the touch, covered ones included; always
    // taken.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void goBack() override;
    void beforeFunc() override;

    int32_t getState() const { return mState; }
    // The record entry's icon shows; entries of one chara ID share it.
    const CharaData* getRecord(int entry) const;

protected:
    MenuState_Result_Info() = default;

private:
    void addEarnings();
    void loadRecords();
    void addObtained();
    void showFinished();
    void startReveal();
    // The lowest entry whose icon contains the touch; -1 when none.
    int hitEntry(const engine::Touch* touch) const;
    void openDetails(int entry);
    void leave();

    int32_t mState = kCovered;
    engine::Node* mFrame = nullptr;
    engine::Node* mCellLayer = nullptr;
    engine::Node* mIconLayer = nullptr;
    int mCount = 0;
    // One record per distinct chara ID obtained.
    engine::Map<int32_t, CharaData*> mRecords;
    LongPressWatcher mLongPress;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
