/*
 * Lets the player edit the custom sort: a priority flag and rows of a key with its order. Each tap
 * writes straight into the shared MenuCharaSortData and moves a mark, so closing the window does
 * not undo anything. The OK button only settles which sort type is active, and reset rebuilds the
 * whole display from the data. A row's key is chosen in a second MenuCharaSortWindow laid over
 * this one, whose callback updates the row in place.
 */
#include "menu/chara_view/MenuCharaCustomSortWindow.h"

#include "app/SoundManager.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "menu/chara_view/MenuCharaSortWindow.h"
#include "ui/MyButton.h"

namespace {

using Order = MenuCharaSortData::Order;
using SortType = MenuCharaSortData::Type;

constexpr const char* kChoicePicture = "mui000101_14.png";
constexpr const char* kMarkPicture = "mui000101_15.png";
constexpr float kTouchSize = 88;
constexpr float kFlagRowY = 432;
constexpr float kColumnX[2] = {363, 455};

// A choice button anchored at its bottom left.
MyButton* createChoice(const std::string& name, const engine::Vec2& position) {
    MyButton* button = MyButton::createWithSpriteFrameName(kChoicePicture, kTouchSize);
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    button->setName(name);
    return button;
}

// Holds only for nodes anchored at their bottom left, as the buttons here are, since the position
// is then that corner.
engine::Vec2 centreOf(const engine::Node* button) {
    const engine::Size& size = button->getContentSize();
    return button->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}

// The point lies 8 above the button's top edge; captions use a bottom-centre anchor, so their text
// grows upwards from it.
engine::Vec2 captionPointOf(const engine::Node* button) {
    return engine::Vec2(centreOf(button).x,
                        button->getPositionY() + button->getContentSize().height + 8);
}

// The mark is added beside the button, not inside it, so it takes its position in the window's
// coordinates.
engine::Sprite* createMark(const std::string& name, const engine::Node* on) {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kMarkPicture);
    mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mark->setPosition(centreOf(on));
    mark->setName(name);
    return mark;
}

// The column that shows the order of a key.
int columnOf(SortType type, Order order) {
    // The inverse of orderOfColumn: Ascending gives column 0 for other keys but column 1 for
    // Login.
    return MenuCharaCustomSortWindow::orderOfColumn(type, 0) == order ? 0 : 1;
}

}  // namespace

MenuCharaCustomSortWindow* MenuCharaCustomSortWindow::create(MenuCharaSortWindow* sortWindow,
                                                             const std::vector<SortType>& types,
                                                             MenuCharaSortData* data) {
    auto* window = new MenuCharaCustomSortWindow();
    return engine::finishCreate(window, window->init(sortWindow, types, data));
}

// Login has its two orders swapped, so code that goes from a column to an order or back must pass
// the key as well.
Order MenuCharaCustomSortWindow::orderOfColumn(SortType type, int column) {
    const bool first = column == 0;
    if (type == SortType::Login)
        return first ? Order::Descending : Order::Ascending;
    return first ? Order::Ascending : Order::Descending;
}

bool MenuCharaCustomSortWindow::init(MenuCharaSortWindow* sortWindow,
                                     const std::vector<SortType>& types, MenuCharaSortData* data) {
    if (!initFrame())
        return false;
    // The sort window was only hidden, so it must outlive this one to be shown again.
    setCloseCallback([this, sortWindow] {
        removeFromParent();
        sortWindow->setVisible(true);
    });
    updateDisplay(sortWindow, types, data);
    return true;
}

void MenuCharaCustomSortWindow::updateDisplay(MenuCharaSortWindow* sortWindow,
                                              const std::vector<SortType>& types,
                                              MenuCharaSortData* data) {
    // Starting from nothing lets the same call serve the first showing and a reset without
    // doubling any child.
    removeAllChildren();
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    addTitle(texts->get("menu/sprite/sort_text_setting_custom"));

    MyButton* flagOn = createChoice("priority_flag_on", engine::Vec2(kColumnX[0], kFlagRowY));
    addChild(flagOn);
    addLabel(texts->get("menu/sprite/sort_text_do"), 22, engine::Vec2(0.5f, 0),
             captionPointOf(flagOn));
    addLabel(texts->get(data->getFriendMode() ? "menu/sprite/sort_text_priority_favorite"
                                              : "menu/sprite/sort_text_priority_using"),
             25, engine::Vec2(0, 0.5f), engine::Vec2(40, centreOf(flagOn).y));
    MyButton* flagOff = createChoice("priority_flag_off", engine::Vec2(kColumnX[1], kFlagRowY));
    addChild(flagOff);
    addLabel(texts->get("menu/sprite/sort_text_donot"), 22, engine::Vec2(0.5f, 0),
             captionPointOf(flagOff));
    // One mark serves both buttons and is moved between them, so the two can't appear chosen
    // together.
    engine::Sprite* flagMark =
        createMark("priority_flag_mark", data->getPriorityFlag() ? flagOn : flagOff);
    addChild(flagMark);
    for (MyButton* button : {flagOn, flagOff}) {
        const bool on = button == flagOn;
        button->addClickEventListener([button, flagMark, data, on](engine::Ref*) {
            flagMark->setPosition(centreOf(button));
            data->setPriorityFlag(on);
            SoundManager::getInstance().playEffect("mn_m00");
        });
    }

    for (int row = 0; row < MenuCharaSortData::kPriorityCount; ++row)
        addPriorityRow(row, types, data);

    // These callbacks run after this call has returned, so types is copied into them, while data
    // and sortWindow are kept as pointers and must still exist at the tap.
    addOkAndResetButtons(
        [this, sortWindow, data] {
            // Custom sorting needs a key in the first row; without one the list falls back to
            // Obtained.
            const bool hasFirstKey = data->getCustomData(0).getType() != SortType::None;
            data->setType(hasFirstKey ? SortType::Custom : SortType::Obtained);
            closeWithSortWindow(sortWindow);
        },
        [this, sortWindow, types, data] {
            // The active type is read before the reset and written back after it, so a plain sort
            // such as Login survives. Custom becomes None instead, and OK then picks the type
            // anew.
            const SortType active =
                data->getType() == SortType::Custom ? SortType::None : data->getType();
            data->resetCustomSettings();
            data->setType(active);
            updateDisplay(sortWindow, types, data);
        });
}

void MenuCharaCustomSortWindow::addPriorityRow(int row, const std::vector<SortType>& types,
                                               MenuCharaSortData* data) {
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    const std::string suffix = std::to_string(row);
    // This reference serves only the building of the row; the callbacks fetch the entry again by
    // row at each tap.
    MenuCharaSortData::Priority& priority = data->getCustomData(row);

    MenuCharaSortButton* keyButton = MenuCharaSortButton::create(priority.getType());
    keyButton->setCascadeOpacityEnabled(true);
    keyButton->setAnchorPoint(engine::Vec2(0, 0));
    // Rows go down in steps of 96: the first key button stands at 309, the second at 213. The
    // choice buttons use the same step from 325, so the two must change together.
    keyButton->setPosition(130, 309 - 96.0f * row);
    keyButton->setName("priority_key_" + suffix);
    addChild(keyButton);
    // The text table's pattern takes the priority's number; a pattern that does not fit it is
    // shown as it stands.
    addLabel(vlt::StringUtils::format(texts->get("menu/sprite/sort_text_priority"), {row + 1}), 25,
             engine::Vec2(0, 0.5f), engine::Vec2(40, centreOf(keyButton).y));

    std::vector<engine::Node*> orderButtons;
    const char* headers[2] = {"menu/sprite/sort_text_ascending",
                              "menu/sprite/sort_text_descending"};
    for (int column = 0; column < 2; ++column) {
        MyButton* button = createChoice("order_" + suffix + "_" + std::to_string(column),
                                        engine::Vec2(kColumnX[column], 325 - 96.0f * row));
        addChild(button);
        // Only the top row carries the column captions, which stand for the rows below too.
        if (row == 0)
            addLabel(texts->get(headers[column]), 22, engine::Vec2(0.5f, 0),
                     captionPointOf(button));
        orderButtons.push_back(button);
    }
    // The mark needs its button's position, so both choice buttons have to be made first.
    engine::Sprite* mark = createMark(
        "priority_mark_" + suffix, orderButtons[columnOf(priority.getType(), priority.getOrder())]);
    addChild(mark);

    for (int column = 0; column < 2; ++column) {
        engine::Node* button = orderButtons[column];
        static_cast<MyButton*>(button)->addClickEventListener(
            [button, mark, data, row, column](engine::Ref*) {
                mark->setPosition(centreOf(button));
                MenuCharaSortData::Priority& edited = data->getCustomData(row);
                // The key is read at the tap, since the picker may have changed it after the row
                // was built: column 0 stores Ascending for other keys but Descending once the key
                // is Login.
                edited.setOrder(orderOfColumn(edited.getType(), column));
                SoundManager::getInstance().playEffect("mn_m00");
            });
    }
    // The row's own nodes are handed on so that the picker's callback can refresh them without
    // rebuilding the window.
    keyButton->addClickEventListener(
        [this, row, keyButton, mark, orderButtons, types, data](engine::Ref*) {
            openKeyPicker(row, keyButton, mark, orderButtons, types, data);
            SoundManager::getInstance().playEffect("mn_m00");
        });
}

void MenuCharaCustomSortWindow::openKeyPicker(int row, engine::Node* keyButton, engine::Node* mark,
                                              const std::vector<engine::Node*>& orderButtons,
                                              const std::vector<SortType>& types,
                                              MenuCharaSortData* data) {
    // Works on a copy, so the None added for the lower rows does not reach the list the other rows
    // use.
    std::vector<SortType> keys = types;
    // Priority 1 always has a key.
    if (row > 0)
        keys.push_back(SortType::None);
    MenuCharaSortWindow* picker = MenuCharaSortWindow::create(
        keys, data, MenuCharaSortWindow::Type::KeyPicker,
        [row, keyButton, mark, orderButtons, data](MenuCharaSortWindow* window, SortType key) {
            // Runs when a key is chosen: the entry is changed first, then the button's face and
            // the mark are brought in line with it.
            MenuCharaSortData::Priority& edited = data->getCustomData(row);
            edited.setType(key);
            static_cast<MenuCharaSortButton*>(keyButton)->setType(key);
            // The columns swap their meaning for Login: the mark follows the stored order.
            mark->setPosition(centreOf(orderButtons[columnOf(key, edited.getOrder())]));
            // The close callback is set only after the picker is created, so it is asked for here,
            // at the moment of choice.
            if (const auto close = window->getCloseCallback())
                close();
        });
    // Nothing has been hidden yet, so this window simply stays in use.
    if (picker == nullptr)
        return;
    // Closing with or without a choice takes this path, which removes the picker and brings this
    // window back.
    picker->setCloseCallback([this, picker] {
        picker->removeFromParent();
        setVisible(true);
    });
    openOver(picker);
}
