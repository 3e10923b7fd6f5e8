/*
 * Shows the player's character book as a scrolling grid and opens an entry on a tap or a long
 * press. When the scene already holds the book, init builds the grid at once; otherwise it sends a
 * request, and the answer either fills the data and builds the grid or leads one screen back. Both
 * outcomes wait for a running screen change to end. The request and the wait can outlive the
 * screen, so code that needs the screen checks a weak token first. Touches go through metCell,
 * which tells by colour whether an entry may open.
 */
#include "menu/team/MenuState_Chara_PictureBook.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/team/MenuCharaCellActions.h"
#include "ui/MyScrollView.h"

#include <functional>

namespace {

constexpr int kPictureBookMode = 66;

// Runs then now, or once the screen change under way has ended. An answer may come while this
// screen still enters: a change asked for during another is refused, and a grid added meanwhile
// would slide with the entrance, off its place.
void whenChangeEnds(MenuScene* scene, const std::function<void()>& then) {
    if (!scene->getChangingSceneFlag()) {
        then();
        return;
    }
    // The task hangs on the scene and looks at the flag on each update, so it keeps waiting even
    // when the screen that asked is gone. A callback that uses the screen must therefore check
    // that it still exists.
    scene->addChild(vlt::Task::create([scene, then](vlt::Task* task, float) {
        if (scene->getChangingSceneFlag())
            return;
        then();
        task->removeFromParent();
    }));
}

}  // namespace

MenuState_Chara_PictureBook* MenuState_Chara_PictureBook::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_PictureBook();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_PictureBook::init(MenuScene* scene) {
    if (!MenuStateBase_CharaScrollView::init(scene))
        return false;
    initListScreen("キャラ図鑑");
    if (scene->getIsReadBookData()) {
        buildGrid();
        return true;
    }
    // The request outlives the screen on the menu scene, so the handler must not outlive it.
    const std::weak_ptr<bool> alive = mScreenAlive;
    GameManager::getInstance().apiHelper(
        scene, "get_library_list", json11::Json(),
        [this, scene, alive](vlt::Task* task, const json11::Json& answer) {
            // With the screen gone, the indicator must still go and the queue must still move on.
            // The answer is dropped and the read flag stays unset, so the next visit asks again.
            if (alive.expired()) {
                scene->removeIndicator();
                GameManager::getInstance().nextRequest();
                task->removeFromParent();
                return;
            }
            onLibraryListResult(task, answer);
        });
    return true;
}

void MenuState_Chara_PictureBook::onLibraryListResult(vlt::Task* task, const json11::Json& answer) {
    GameManager& manager = GameManager::getInstance();
    if (answer["result_code"].int_value() != 0) {
        mMenuScene->removeIndicator();
        manager.nextRequest();
        // The wait may outlast this screen, so the lambda takes the scene itself and not this.
        MenuScene* scene = mMenuScene;
        whenChangeEnds(scene,
                       [scene] { scene->changeState(MenuStateHistory::Back, MenuState::None); });
        task->removeFromParent();
        return;
    }
    manager.updateData(answer);
    mMenuScene->removeIndicator();
    manager.nextRequest();
    mMenuScene->setIsReadBookData(true);
    const std::weak_ptr<bool> alive = mScreenAlive;
    whenChangeEnds(mMenuScene, [this, alive] {
        if (!alive.expired())
            buildGrid();
    });
    task->removeFromParent();
}

void MenuState_Chara_PictureBook::buildGrid() {
    setCharaScrollViewForPictureBook(kPictureBookMode, {});
}

engine::Node* MenuState_Chara_PictureBook::metCell(int index) const {
    MyScrollView* view = index >= 0 ? scrollView() : nullptr;
    engine::Node* cell = view != nullptr ? view->getContainer()->getChildByTag(index) : nullptr;
    // An index whose cell is not built has no node and counts as not met, as does a negative
    // index.
    return cell != nullptr && cell->getColor() == engine::Color3B::WHITE ? cell : nullptr;
}

bool MenuState_Chara_PictureBook::onTouchBegan(engine::Touch* touch) {
    if (!MenuStateBase_CharaScrollView::onTouchBegan(touch))
        return false;
    if (metCell(mTouchedIndex) != nullptr) {
        const int pressed = mTouchedIndex;
        mLongPress.begin(mMenuScene, [this, pressed] {
            // A press turned into a scroll has no cell: wait for the release.
            if (mTouchedIndex < 0)
                return false;
            // The cell is looked up again when the press fires, since it may have gone after the
            // touch began.
            if (metCell(pressed) != nullptr)
                openEntry(pressed);
            return true;
        });
    }
    return true;
}

void MenuState_Chara_PictureBook::onTouchEnded(engine::Touch* touch) {
    mLongPress.release();
    if (touchedCellUnder(touch) == nullptr)
        return;
    if (metCell(mTouchedIndex) == nullptr) {
        SoundManager::getInstance().playEffect("mn_m03");
        return;
    }
    openEntry(mTouchedIndex);
}

void MenuState_Chara_PictureBook::openEntry(int index) {
    MenuCharaCellActions::open(mMenuScene, mCharaScrollViewData.at(static_cast<size_t>(index)),
                               MenuState::Chara_PictureBook_CharaDetails);
}
