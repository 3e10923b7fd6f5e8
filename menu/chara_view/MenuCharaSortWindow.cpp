/*
 * Lays out a grid of key buttons and passes a pressed key to the caller's callback together with
 * the window itself. The Main kind also gets two buttons at the bottom, which open the custom sort
 * and filter windows over this one through openOver. The record is held as a plain pointer by
 * those buttons, so it must live for as long as they can be pressed.
 */
#include "menu/chara_view/MenuCharaSortWindow.h"

#include "app/SoundManager.h"
#include "framework/AutoreleaseObject.h"
#include "framework/LocalizeString.h"
#include "menu/chara_view/MenuCharaCustomSortWindow.h"
#include "menu/chara_view/MenuCharaFilterWindow.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "ui/MenuStandardButton.h"

namespace {

// Three columns by four rows make the twelve places of kMaxKeys; keys beyond the twelfth get no
// button.
constexpr int kColumns = 3;
constexpr int kRows = 4;

}  // namespace

MenuCharaSortWindow* MenuCharaSortWindow::create(const std::vector<MenuCharaSortData::Type>& types,
                                                 MenuCharaSortData* data, Type kind,
                                                 const SelectCallback& onSelect) {
    auto* window = new MenuCharaSortWindow();
    return engine::finishCreate(window, window->init(types, data, kind, onSelect));
}

bool MenuCharaSortWindow::init(const std::vector<MenuCharaSortData::Type>& types,
                               MenuCharaSortData* data, Type kind, const SelectCallback& onSelect) {
    if (!initFrame())
        return false;
    mCloseCallback = nullptr;
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    addTitle(texts->get("menu/sprite/sort_text_select"));

    const int keyCount = static_cast<int>(types.size());
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            // The loop runs down the columns while the keys run along the rows: of five keys,
            // column 0 takes 0 and 3, column 1 takes 1 and 4, column 2 takes 2. Lower rows have
            // larger indices still, so the first one past the end finishes the column.
            const int index = kColumns * row + column;
            if (index >= keyCount)
                break;
            const MenuCharaSortData::Type key = types[index];
            MenuCharaSortButton* button = MenuCharaSortButton::create(key);
            button->setAnchorPoint(engine::Vec2(0, 0));
            button->setCascadeOpacityEnabled(true);
            // The key at index 4 is in column 1, row 1, so its bottom left corner lies at (211,
            // 321).
            button->setPosition(45 + 166.0f * column, 411 - 90.0f * row);
            if (onSelect) {
                // The callback and the key are captured by value, because the press comes after
                // init and its parameters are gone.
                button->addClickEventListener([this, onSelect, key](engine::Ref*) {
                    // onSelect may close this window: it stays alive for the call and the sound.
                    AutoreleaseObject<MenuCharaSortWindow*> keep;
                    keep = this;
                    onSelect(this, key);
                    SoundManager::getInstance().playEffect("mn_m00");
                });
            }
            addChild(button);
        }
    }
    if (kind == Type::KeyPicker)
        return true;

    MenuStandardButton* custom = MenuStandardButton::create(
        texts->get("menu/sprite/sort_text_setting_custom"),
        [this, types, data] { openOver(MenuCharaCustomSortWindow::create(this, types, data)); });
    custom->setAnchorPoint(engine::Vec2(0, 0));
    custom->setPosition(40, 30);
    addChild(custom);

    MenuStandardButton* filter = MenuStandardButton::create(
        texts->get("menu/sprite/sort_text_setting_filter"),
        [this, data] { openOver(MenuCharaFilterWindow::create(this, data)); });
    filter->setAnchorPoint(engine::Vec2(1, 0));
    filter->setPosition(kSize - 40, 30);
    addChild(filter);
    return true;
}
