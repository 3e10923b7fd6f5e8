#pragma once

#include "engine/Types.h"
#include "menu/MenuStateBase.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class MyButton2;

// The page of one picture-book entry (the menu scene's selected character index holds its chara
// ID): the character details page of the character at its maximum level, with an enlarge
// button at the top right of the screen that zooms the picture to 1.2 over a dimmed frame and
// hides every window while zoomed. An entry only seen (state 1) shows its comment window with
// the texts hidden and offers neither the details window nor the zoom. The entry's state, 1
// seen or 2 obtained, is read from the picture-book data each time it is needed.
class MenuStateTemplate_PictureBookCharaDetails : public MenuStateBase {
public:
    // The enlarge button, a child of the menu scene itself.
    static constexpr const char* kEnlargeButtonName = "unvisibleButton";
    static constexpr const char* kEnlargeLabel = "拡大";
    static constexpr const char* kRestoreLabel = "戻る";

    // What the page shows when it opens, for an entry state.
    struct Opening {
        bool detailsVisible;
        bool commentVisible;
        // 1: the comment window hides its texts.
        int commentMode;
        bool buttonVisible;
    };
    // What the page shows and does now.
    struct View {
        bool detailsVisible;
        bool commentVisible;
        // False while enlarged.
        bool normalView;
        // The button's label reads kRestoreLabel.
        bool labelReadsRestore;
        // The picture runs no action.
        bool pictureIdle;
    };
    enum class ButtonAction { None, Enlarge, Restore };
    enum class TouchAction { None, ShowComment, ShowDetails, Restore };

    // A page without a picture offers no zoom: the button stays hidden.
    static Opening openingFor(int state, bool hasPicture);
    // A press enlarges while a window shows, restores while both are hidden, and does nothing
    // while the picture is still moving.
    static ButtonAction buttonActionFor(const View& view);
    // A touch inside the page's hit rectangle, on an obtained entry only: flips the windows at
    // normal size, restores when enlarged and idle.
    static TouchAction touchActionFor(int state, const View& view);

    using MenuStateBase::init;
    // labels make the action-button row at the bottom of the page (one or two are laid out).
    virtual bool init(MenuScene* scene, const std::vector<std::string>& labels,
                      const std::function<void(int)>& onButton);
    // Also removes the enlarge button, so that no way of leaving keeps it over the next screen.
    void destroy() override;
    // Removes the enlarge button before going back, unless a sort window was closed.
    void goBack() override;

protected:
    MenuStateTemplate_PictureBookCharaDetails() = default;

    engine::Node* mButtonsNode = nullptr;
    bool mIsNormalView = true;

private:
    int entryState() const;
    View currentView() const;
    MyButton2* createEnlargeButton(const Opening& opening);
    // The enlarge button's label; null once the button is gone.
    engine::Node* enlargeLabel() const;
    void setLabel(const std::string& text);
    void onButtonPressed();
    void onPageTouched(const engine::Vec2& locationInView);
    void enlarge();
    void restore();
    void removeEnlargeButton();

    MenuCharaDetailsPage::Parts mParts;
    // Cleared once the page is left: the button's and the page's callbacks then do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
