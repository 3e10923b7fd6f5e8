#pragma once

#include "json/Json.h"
#include "menu/chara_view/MenuStateBase_CharaScrollView.h"
#include "menu/LongPressWatcher.h"

#include <memory>

namespace vlt {
class Task;
}

// The picture book (MenuState 52): every chara ID of the book with its state, and the counts of
// obtained and met characters. On each entry from the Chara top menu it first fetches the
// player's book ("get_library_list"). A tap or a long press on a met character opens its entry
// (53); a character not yet met refuses the tap.
class MenuState_Chara_PictureBook : public MenuStateBase_CharaScrollView {
public:
    static MenuState_Chara_PictureBook* create(MenuScene* scene);

    using MenuStateBase_CharaScrollView::init;
    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    // The answer to "get_library_list": the grid on code 0, one screen back on any other.
    void onLibraryListResult(vlt::Task* task, const json11::Json& answer);

protected:
    MenuState_Chara_PictureBook() = default;

private:
    void buildGrid();
    // The cell of entry index, when it is built and white (a met character).
    engine::Node* metCell(int index) const;
    void openEntry(int index);

    LongPressWatcher mLongPress;
    // Gone with the screen: an answer that comes after it is only taken off the queue.
    std::shared_ptr<bool> mScreenAlive = std::make_shared<bool>(true);
};
