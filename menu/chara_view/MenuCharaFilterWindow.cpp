/*
 * Shows the element and tribe filters of a character list as rows of buttons and writes each press
 * straight into the shared sort record. The window keeps no copy of the filters: a button's colour
 * is taken from the record when it is built and again after each press. Reset changes the record
 * and rebuilds every child, while closing by either route leaves the record as it stands.
 */
#include "menu/chara_view/MenuCharaFilterWindow.h"

#include "app/SoundManager.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSortWindow.h"
#include "ui/MyButton.h"

#include <functional>

namespace {

const engine::Color3B kOffColour(127, 127, 127);

engine::Color3B colourOf(bool on) {
    return on ? engine::Color3B::WHITE : kOffColour;
}

// A filter button that switches its filter and shows the new state.
MyButton* createFilterButton(const std::string& picture, const std::string& name, bool on,
                             const std::function<bool()>& toggle) {
    MyButton* button = MyButton::createWithSpriteFrameName(picture, 88);
    button->setName(name);
    button->setColor(colourOf(on));
    // The toggle must return the state after the change, since its result picks the colour. It is
    // copied into the listener, so the caller's temporary may go.
    button->addClickEventListener([button, toggle](engine::Ref*) {
        button->setColor(colourOf(toggle()));
        SoundManager::getInstance().playEffect("mn_m00");
    });
    return button;
}

}  // namespace

MenuCharaFilterWindow* MenuCharaFilterWindow::create(MenuCharaSortWindow* sortWindow,
                                                     MenuCharaSortData* data) {
    auto* window = new MenuCharaFilterWindow();
    return engine::finishCreate(window, window->init(sortWindow, data));
}

bool MenuCharaFilterWindow::init(MenuCharaSortWindow* sortWindow, MenuCharaSortData* data) {
    if (!initFrame())
        return false;
    // Going back reveals the sort window again and undoes nothing, because the presses are already
    // stored.
    setCloseCallback([this, sortWindow] {
        removeFromParent();
        sortWindow->setVisible(true);
    });
    updateDisplay(sortWindow, data);
    return true;
}

void MenuCharaFilterWindow::updateDisplay(MenuCharaSortWindow* sortWindow,
                                          MenuCharaSortData* data) {
    // Starting from empty lets this serve both the first build and a reset without doubling the
    // buttons.
    removeAllChildren();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    addTitle(texts->get("menu/sprite/sort_text_setting_filter"));

    // The element row is headed by the label "tribe" and the tribe rows by "type", as the sort
    // keys' labels are.
    addLabel(texts->get("menu/sprite/button_text_tribe"), 25, engine::Vec2(0.5f, 0.5f),
             engine::Vec2(280, 457));
    // Filters are numbered from 1, and the same number goes into the picture name, the button name
    // and the enum value.
    for (int e = 1; e <= MenuCharaSortData::kElementCount; ++e) {
        const auto element = static_cast<Element>(e);
        MyButton* button = createFilterButton(
            vlt::StringUtils::format("ui010201_%02d.png", {e}), "element_" + std::to_string(e),
            data->getElementFilter(element), [data, element] {
                // Flips the stored value, then reads it back, so the button shows what the record
                // really holds.
                data->setElementFilter(element, !data->getElementFilter(element));
                return data->getElementFilter(element);
            });
        button->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Subtracting 1 puts the first button at x 90; the third lands on 280, right under the
        // label.
        button->setPosition(90 + 95.0f * (e - 1), 382);
        addChild(button);
    }

    addLabel(texts->get("menu/sprite/button_text_type"), 25, engine::Vec2(0.5f, 0.5f),
             engine::Vec2(280, 284));
    // Column by column: tribes 1 to 5 on the upper row, 6 to 9 under the first four.
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 2; ++row) {
            // Column 1 of the lower row gives 1 + 1 + 5 = 7, placed at (185, 144).
            const int t = 1 + column + 5 * row;
            // The grid has ten cells; column 4 of the lower row gives 10, which is past the last
            // tribe and stays empty.
            if (t > MenuCharaSortData::kTribeCount)
                continue;
            const auto tribe = static_cast<Tribe>(t);
            MyButton* button = createFilterButton(
                vlt::StringUtils::format("gf011301_%02d.png", {t}), "tribe_" + std::to_string(t),
                data->getTribeFilter(tribe), [data, tribe] {
                    data->setTribeFilter(tribe, !data->getTribeFilter(tribe));
                    return data->getTribeFilter(tribe);
                });
            button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            button->setPosition(90 + 95.0f * column, 229 - 85.0f * row);
            addChild(button);
        }
    }

    // Ok has nothing to save and only closes. The record and the sort window must outlive this
    // window, as the callbacks hold plain pointers to them.
    addOkAndResetButtons([this, sortWindow] { closeWithSortWindow(sortWindow); },
                         [this, sortWindow, data] {
                             // The record is reset first, because the rebuild reads the button
                             // colours from it.
                             data->resetFilterSettings();
                             updateDisplay(sortWindow, data);
                         });
}
