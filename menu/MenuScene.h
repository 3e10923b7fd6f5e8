#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneBase.h"
#include "data/CharaOwnerType.h"
#include "engine/EventKeyboard.h"
#include "framework/AutoreleaseObject.h"
#include "menu/MenuState.h"

namespace engine {
class Event;
class Scene;
class Touch;
}  // namespace engine
class MenuStateBase;

// The footer tab a top screen announces (setMainMenu); the footer's tab index uses the same
// numbers.
enum class MainMenu : int32_t { Home = 0, Chara = 1, Shop = 2, Gacha = 3, Friend = 4 };

// The one scene of every screen outside the battle and the start-up scenes. It makes the screen
// of a MenuState number, changes screens one at a time through a history and an animated change
// with load hooks, owns the header, the footer, the doors and the contents node in which screens
// build, and keeps the selections that one screen hands to the next. It does not use the scene
// base's sub-screens.
class MenuScene : public SceneBase {
public:
    // How the scene is entered; any other value counts as FromQuestAbandon.
    enum class Flag : int32_t {
        // After the login: the home screen.
        FromLogin = 0,
        // After a quest result: a pending epilogue or the result screens.
        FromQuestResult = 1,
        // After giving up a quest: the home screen.
        FromQuestAbandon = 2,
        // Pushed over the battle to buy gems: the gem shop, left through PopScene.
        BattleShop = 3,
    };
    // Header position: its height over the contents node is that of getHeaderHeight.
    enum class HeaderState : int32_t { Hidden = 0, Sub = 1, Full = 2, Compact = 3 };
    // Footer position: its height under the contents node is that of getFooterHeight.
    enum class FooterState : int32_t { Hidden = 0, Sub = 1, Full = 2 };

    // A pending alert: while any is recorded the back key is ignored.
    struct AlertDialogData {
        std::string text;
        std::function<void()> callback;
    };

    // Tags of the scene's nodes and of the contents node's shared children.
    static constexpr int kContentsTag = 0;
    static constexpr int kCoverTag = 59;
    static constexpr int kLeftDoorTag = 60;
    static constexpr int kRightDoorTag = 61;
    static constexpr int kScrollViewTag = 1;
    static constexpr int kTitleBarTag = 3;
    static constexpr int kSortWindowHolderTag = 5;
    // The name of the touch blocker a screen change shows.
    static constexpr const char* kChangeBlockerName = "MenuScene::changeBlocker";
    // How far the nodes of a screen slide in a change: the leaving screen's move this far to the
    // right (its title bar to the left), and the entering screen's start as far off their place.
    static constexpr float kChangeShift = 400;

    // A new engine scene holding the menu scene, which is added only when its creation succeeds.
    static engine::Scene* createScene(Flag flag);
    static MenuScene* create(Flag flag);
    // The first result screen of the quest just played: the area clear when gems were won,
    // else the rank up when the rank rose, else the quest result.
    static MenuState resultScreenAfterQuest();
    ~MenuScene() override;

    // Fails when the data file's signature does not hold. Starts loading the menu's textures;
    // once they are in, the scene builds itself and asks for its first screen.
    virtual bool init(Flag flag);
    // 0 before the first screen.
    virtual MenuState getState() const { return mState; }
    virtual AutoreleaseObject<MenuStateBase*> getMenuState() const;
    // Oldest first.
    virtual std::vector<MenuState> getStateHistory() const { return mStateHistory; }

    virtual bool getFirstLoadFlag() const { return mFirstLoadFlag; }
    virtual void setFirstLoadFlag(bool flag) { mFirstLoadFlag = flag; }
    virtual int32_t getSelectedAreaID() const { return mSelectedAreaID; }
    virtual void setSelectedAreaID(int32_t id) { mSelectedAreaID = id; }
    virtual int32_t getSelectedCharaPos() const { return mSelectedCharaPos; }
    virtual void setSelectedCharaPos(int32_t position) { mSelectedCharaPos = position; }
    virtual int32_t getSelectedCharaIndex() const { return mSelectedCharaIndex; }
    virtual void setSelectedCharaIndex(int32_t index) { mSelectedCharaIndex = index; }
    virtual CharaOwnerType getSelectedCharaOwnerType() const { return mSelectedCharaOwnerType; }
    virtual void setSelectedCharaOwnerType(CharaOwnerType owner) { mSelectedCharaOwnerType = owner; }
    virtual int32_t getSelectedItemIndex() const { return mSelectedItemIndex; }
    virtual void setSelectedItemIndex(int32_t index) { mSelectedItemIndex = index; }
    virtual int32_t getSelectedExchangeID() const { return mSelectedExchangeID; }
    virtual void setSelectedExchangeID(int32_t id) { mSelectedExchangeID = id; }
    virtual int32_t getSelectedCharaID() const { return mSelectedCharaID; }
    virtual void setSelectedCharaID(int32_t id) { mSelectedCharaID = id; }
    virtual int32_t getSelectedCharaLv() const { return mSelectedCharaLv; }
    virtual void setSelectedCharaLv(int32_t level) { mSelectedCharaLv = level; }
    virtual int32_t getSelectedDetailsCharaIndex() const { return mSelectedDetailsCharaIndex; }
    virtual void setSelectedDetailsCharaIndex(int32_t index) { mSelectedDetailsCharaIndex = index; }
    virtual bool getSeenBattleResult() const { return mSeenBattleResult; }
    virtual void setSeenBattleResult(bool seen) { mSeenBattleResult = seen; }
    // True while a gem purchase started from the gem shop waits for its result.
    virtual bool getPurchasingFlag() const { return mPurchasingFlag; }
    virtual void setPurchasingFlag(bool purchasing) { mPurchasingFlag = purchasing; }
    // True when the scene runs as the battle shop over the battle.
    virtual bool getBattleShopFlag() const { return mBattleShopFlag; }
    virtual void setBattleShopFlag(bool battleShop) { mBattleShopFlag = battleShop; }
    virtual int32_t getSuccess() const { return mSuccess; }
    virtual void setSuccess(int32_t success) { mSuccess = success; }
    virtual int32_t getUpedExp() const { return mUpedExp; }
    virtual void setUpedExp(int32_t exp) { mUpedExp = exp; }
    virtual int32_t getUpedLv() const { return mUpedLv; }
    virtual void setUpedLv(int32_t level) { mUpedLv = level; }
    virtual bool getIsPowerUped() const { return mIsPowerUped; }
    virtual void setIsPowerUped(bool poweredUp) { mIsPowerUped = poweredUp; }
    virtual int32_t getBaseUniqueID() const { return mBaseUniqueID; }
    virtual void setBaseUniqueID(int32_t id) { mBaseUniqueID = id; }
    virtual std::vector<int32_t> getPrevCharaData() const { return mPrevCharaData; }
    virtual void setPrevCharaData(const std::vector<int32_t>& data) { mPrevCharaData = data; }
    virtual std::vector<int32_t> getGuestNum() const { return mGuestNum; }
    virtual void setGuestNum(const std::vector<int32_t>& indices) { mGuestNum = indices; }
    virtual int32_t getEvoCharaID() const { return mEvoCharaID; }
    virtual void setEvoCharaID(int32_t id) { mEvoCharaID = id; }
    virtual int32_t getEvoUniqueID() const { return mEvoUniqueID; }
    virtual void setEvoUniqueID(int32_t id) { mEvoUniqueID = id; }
    virtual bool getIsSold() const { return mIsSold; }
    virtual void setIsSold(bool sold) { mIsSold = sold; }
    virtual bool getIsReadBookData() const { return mIsReadBookData; }
    virtual void setIsReadBookData(bool read) { mIsReadBookData = read; }
    virtual int32_t getSelectedExchangeCategory() const { return mSelectedExchangeCategory; }
    virtual void setSelectedExchangeCategory(int32_t category) {
        mSelectedExchangeCategory = category;
    }

    // Touches reach the current screen; without one a touch is not claimed. A cancelled touch
    // reaches it as an ended one.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // The released back key reaches the current screen's goBack, unless a change runs, an alert
    // is pending or the scene base's touch blocker is up.
    void onBackKey(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    // Both true while a screen change runs; taps test it to stay out of a change.
    bool getChangingSceneFlag() const override { return mChangingSceneFlag; }
    bool IsPlayingStateChangeAnimation() const { return mChangingSceneFlag; }
    // The node every screen builds in; null until the menu's textures are in.
    engine::Node* getContentsSprite() const;
    std::vector<int32_t>& getCharaMultipleSelectData() { return mCharaMultipleSelectData; }
    std::vector<int32_t>& getGachaMultipleSelectData() { return mGachaMultipleSelectData; }

    // Changes the screen: applies the history operation, blocks touches and runs the change's
    // steps from the next frame on (nothing runs inside the call). Refused, with no effect,
    // while a change runs or when it leads to a number without a screen.
    void changeState(MenuStateHistory history, MenuState number);
    // Makes the screen of number current (step 3 of a change). PopScene pops the scene; a
    // number without a screen, or a screen that cannot be made, leaves no screen held anew.
    void setState(MenuState number);
    // The menu's texture queue: loaded by loadTextures and by the next screen change. The
    // sprite-frame lists stay queued and are added again with every later load.
    void addRequiredTexture(const std::string& file);
    void addRequiredPlist(const std::string& file);
    // Loads the queued textures, then adds the queued lists and calls continuation; at once when
    // no texture is queued.
    void loadTextures(const std::function<void()>& continuation);

    // Shared dialogs (MenuSceneDialogs.cpp).
    // Closes an open sort or filter window of the character lists; false when none is open.
    bool closeSortWindow();
    // The full-box dialog over the scene: box extension, power-up or sale, or a tap beside it.
    void createBoxMaxAlertWindow();
    // The menu's own retry windows, added to the scene outside the window queue; they hide the
    // scene base's queued ones for every caller that holds the menu scene. Ok (yes) sends the
    // queue front again; no closes the window and runs onNo.
    void createAndAddRetryWindow();
    void createAndAddRetryYesNoWindow(const std::function<void()>& onNo);
    // The help picture "mhlp%04d.png" of number, shown once: only while the local setting key
    // is not yet true, which it becomes (and is stored) at once. The window waits for a running
    // screen change; the scene takes no touch until its button, then continuation runs.
    void createAndAddMenuTutorialWindow(const std::string& key, int picture);
    void createAndAddMenuTutorialWindow(const std::string& key, int picture,
                                        const std::string& label,
                                        const std::function<void()>& continuation);
    // The title bar (tag 3) at the top of the contents node, with a back button that calls the
    // current screen's goBack.
    engine::Node* createAndAddTitleWindow(const std::string& title);
    void setBackButtonVisible(bool visible);
    // Dims and blocks the scene, then queues a modal message at the screen's centre. Any button
    // closes it; after the close the blocker goes and afterClose (may be empty) gets the button's
    // index. A window that cannot be made is logged and leaves nothing behind.
    void createAndAddMessageWindow(const std::string& title, const std::string& message,
                                   const std::vector<std::string>& labels,
                                   const std::function<void(int index)>& afterClose);
    // A dimming, touch-swallowing cover of the screen on the scene; the caller removes it.
    engine::Node* createAndAddTouchDisabler();
    // The header's gem button: pushes the gem shop, except from the gem shop and the results.
    void onHeaderGemTapped();

    // The doors behind the contents node (MenuSceneDoors.cpp). openDoorAnimation opens them over
    // a white flash with the effect "mef0101" and calls continuation (which may be empty) when
    // the effect ends; fadeOutDoorAnimation fades doors and cover away, then calls continuation;
    // fadeInDoorAnimation brings the doors back over a darkening cover and calls continuation
    // 0.6 s after it starts.
    void openDoorAnimation(const std::function<void()>& continuation);
    void fadeOutDoorAnimation(const std::function<void()>& continuation);
    void fadeInDoorAnimation(const std::function<void()>& continuation);

    // Header and footer (MenuSceneHeader.cpp, MenuSceneFooter.cpp).
    static constexpr const char* kHeaderName = "menu_header";
    static constexpr const char* kFooterName = "menu_footer";
    static constexpr const char* kFooterCharaName = "footer_chara";
    void createAndAddHeader();
    void setHeaderState(HeaderState state, bool animate);
    HeaderState getHeaderState() const { return mHeaderState; }
    // 176 when full, 94 when compact, else 0.
    int getHeaderHeight() const;
    // Refreshes the header's values and the footer's badges; the scene calls it every second.
    void updateScene(float delta);
    void createAndAddFooter();
    void setFooterState(FooterState state, bool animate);
    FooterState getFooterState() const { return mFooterState; }
    // 320 when full, 136 with the tab bar only, else 0.
    int getFooterHeight() const;
    // A tab's top screen announces its tab: highlights it, shows its day or night art (by the
    // hour in Japan) and caption, and moves the footer character to its scene.
    void setMainMenu(MainMenu menu);
    MainMenu getMainMenu() const { return mMainMenu; }
    // A tab restarts the history at its top screen, unless it shows already or a change runs.
    void onFooterTabTapped(engine::Node* button, MenuState topScreen, int index);
    // Pushes the system menu.
    void onMenuButtonTapped();

protected:
    MenuScene() = default;

private:
    using engine::Layer::init;

    // The rest of the set-up, once the menu's textures are in.
    void onMenuTexturesLoaded(Flag flag);
    void createAndAddDoors();
    void startTextureLoads(const std::function<void()>& onEachCompletion);
    // Adds the queued lists, releases the indicator and empties the texture queue.
    void finishTextureLoad();
    // Lays the contents node out between header and footer.
    void layOutContents();
    engine::Node* createFooterTab(MenuState topScreen, int index, engine::Node* badge);
    // Closes the full-box dialog, then runs followUp.
    void closeBoxMaxAlertWindow(engine::Node* curtain, engine::Node* frame,
                                const std::function<void()>& followUp);

    bool mChangingSceneFlag = false;
    MainMenu mMainMenu = MainMenu::Home;
    bool mBeforeLoadFailed = false;
    int32_t mLoadedTextureCount = 0;
    std::vector<std::string> mRequiredTextures;
    std::vector<std::string> mRequiredPlists;
    MenuState mState = MenuState::None;
    AutoreleaseObject<MenuStateBase*> mMenuState;
    std::vector<MenuState> mStateHistory;
    bool mFirstLoadFlag = false;
    std::vector<AlertDialogData> mAlertDialogData;
    HeaderState mHeaderState = HeaderState::Hidden;
    FooterState mFooterState = FooterState::Hidden;
    std::vector<int32_t> mCharaMultipleSelectData;
    std::vector<int32_t> mGachaMultipleSelectData;
    int32_t mSelectedAreaID = 0;
    int32_t mSelectedCharaPos = 0;
    int32_t mSelectedCharaIndex = 0;
    CharaOwnerType mSelectedCharaOwnerType = CharaOwnerType::Player;
    int32_t mSelectedItemIndex = 0;
    int32_t mSelectedExchangeID = 0;
    int32_t mSelectedCharaID = 0;
    int32_t mSelectedCharaLv = 0;
    int32_t mSelectedDetailsCharaIndex = 0;
    bool mSeenBattleResult = false;
    bool mPurchasingFlag = false;
    bool mBattleShopFlag = false;
    int32_t mSuccess = 0;
    int32_t mUpedExp = 0;
    int32_t mUpedLv = 0;
    bool mIsPowerUped = false;
    int32_t mBaseUniqueID = 0;
    std::vector<int32_t> mPrevCharaData;
    std::vector<int32_t> mGuestNum;
    int32_t mEvoCharaID = 0;
    int32_t mEvoUniqueID = 0;
    bool mIsSold = false;
    bool mIsReadBookData = false;
    int32_t mSelectedExchangeCategory = 0;
    // Texture completions arrive at later frames; they hold this weakly and do nothing once the
    // scene is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
