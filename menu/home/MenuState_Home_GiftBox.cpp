/*
 * Builds the list of received gifts as scroll view cells whose deadline labels update themselves
 * while they exist. Setup branches early: an empty box gets a notice that leads back, any other a
 * delete button, the cells and a count panel. The number of slots is fixed when the list is built,
 * so after a bulk delete the whole screen is replaced and not patched. A cell's colour is shared
 * state: the deadline update paints it and the touch handling reads it to refuse expired gifts.
 * Window and request callbacks capture the scene and not this screen, which may be gone when they
 * run.
 */
#include "menu/home/MenuState_Home_GiftBox.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/GiftData.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/AutoreleaseObject.h"
#include "framework/GroupSprite.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeRules.h"
#include "menu/home/HomeScreenParts.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyScrollView.h"

#include <cstdio>

using home_parts::text;

namespace {

constexpr const char* kBulkDeleteKey = "menu/home/receiving_box/bulk_delete";
constexpr const char* kNoteCellName = "alertWindow";
constexpr float kCountPanelHeight = 52;
// Counts above this have two digits or more and get the wider panel.
constexpr int kWideCountPanelAbove = 9;

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::Vec2& anchor, const engine::Vec2& position) {
    engine::Label* label = home_parts::createLabel(text, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

}  // namespace

MenuState_Home_GiftBox* MenuState_Home_GiftBox::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_GiftBox();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_GiftBox::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(scene, text("menu/home/receiving_box")))
        return false;
    home_parts::setListHeaderAndFooter(scene);

    const UserData& user = UserData::getInstance();
    const int giftCount = user.getGiftCount();
    // An empty box is still a valid screen, so this returns true, but without a button, a list or
    // a count panel.
    if (giftCount < 1) {
        showEmptyNotice();
        return true;
    }
    MenuStandardButton* bulkDelete =
        home_parts::addCornerButton(scene, text(kBulkDeleteKey), [this] { confirmBulkDelete(); });
    // Only greys the button for the state at opening; confirmBulkDelete counts again when it is
    // pressed.
    if (user.getCanRemoveGiftCount() == 0)
        bulkDelete->setEnabled(false);

    // The note cell takes the slot after the last gift.
    setScrollView(giftCount + 1, home_parts::kCellHeight, home_parts::kCellGap,
                  [this, giftCount](engine::Node* container, int index, float topPadding) {
                      createGiftCell(container, index, topPadding, giftCount);
                  });
    addCountPanel(giftCount);
    return true;
}

void MenuState_Home_GiftBox::showEmptyNotice() {
    MenuScene* scene = mMenuScene;
    // The notice shows while this screen still enters, and a change asked for during another
    // is refused: the back waits for the entrance to end.
    scene->createAndAddMessageWindow("", text("menu/home/receiving_box/has_not_message"),
                            {text("ok")}, [scene](int) {
                                // The task checks on each update whether the scene is still
                                // changing, asks for the way back once that is over, and then
                                // removes itself so that it asks only once.
                                scene->addChild(vlt::Task::create([scene](vlt::Task* task, float) {
                                    if (scene->getChangingSceneFlag())
                                        return;
                                    scene->changeState(MenuStateHistory::Back, MenuState::None);
                                    task->removeFromParent();
                                }));
                            });
}

void MenuState_Home_GiftBox::addCountPanel(int giftCount) {
    engine::Node* contents = mMenuScene->getContentsSprite();
    engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_11.png", engine::Rect(16, 16, 8, 8));
    // The panel is only information, so the screen goes on without it.
    if (panel == nullptr) {
        engine::log("gift box: no count panel frame");
        return;
    }
    panel->setCascadeOpacityEnabled(true);
    panel->setCascadeColorEnabled(true);
    panel->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_RIGHT);
    // 9 gifts give a panel 270 wide, 10 gifts one of 296.
    const float width = giftCount > kWideCountPanelAbove ? 296 : 270;
    panel->setContentSize(engine::Size(width, kCountPanelHeight));
    const engine::Size contentsSize = contents->getContentSize();
    // The contents are laid out downwards from y 0, so their lower end is at minus their height.
    // With a height of 1000 the panel's bottom edge lies at 13 - 1000 = -987, 13 above that end.
    panel->setPosition(contentsSize.width - 50, kCountPanelHeight / 4 - contentsSize.height);
    char label[64];
    // The fixed text takes 26 bytes in UTF-8, so with the longest possible int it still fits the
    // buffer. The maximum is part of the text and not read from a limit elsewhere.
    std::snprintf(label, sizeof label, "表示数 %d / 最大数 150", giftCount);
    addLabel(panel, label, 22, engine::Vec2::ANCHOR_MIDDLE,
             engine::Vec2(width / 2, kCountPanelHeight / 2));
    contents->addChild(panel);
}

void MenuState_Home_GiftBox::createGiftCell(engine::Node* container, int index, float topPadding,
                                            int giftCount) {
    // Tested before the stored list is looked at, so the note keeps its slot whether the list has
    // shrunk or grown since it was built.
    if (index == giftCount) {
        createNoteCell(container, index, topPadding);
        return;
    }
    const UserData& user = UserData::getInstance();
    // The list can be shorter now than when the slots were laid out; such a slot stays blank.
    if (index < 0 || index >= user.getGiftCount())
        return;
    GiftData* gift = user.getGift(index);
    engine::ui::Scale9Sprite* frame =
        home_parts::createCellFrame("mui010402_01.png", container, index, topPadding);
    if (frame == nullptr)
        return;
    addLabel(frame, gift->getTitle(), 25, engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(22, 66));
    // The deadline's first update shows an expired gift as such.
    frame->setColor(home_rules::giftCellColour(gift->getIsRead(), false));
    if (!gift->getIsRead())
        home_parts::addNewMark(frame);
    if (gift->getIsProtect())
        home_parts::addPicture(frame, "mui010402_02.png", engine::Vec2::ANCHOR_MIDDLE_LEFT,
                               engine::Vec2(540, 54));

    engine::Label* deadline = addLabel(frame, "受け取りは" + gift->getTimeString(), 18,
                                       engine::Vec2::ANCHOR_MIDDLE_RIGHT, engine::Vec2(540, 20));
    // The action keeps the gift alive: a bulk delete removes it from the list while the cells
    // still animate out.
    AutoreleaseObject<GiftData*> kept;
    kept = gift;
    // Runs the update once per frame. The label owns the action and is itself a child of the
    // frame, so the plain pointers to both are valid for as long as the action runs.
    deadline->runAction(engine::RepeatForever::create(engine::CallFunc::create(
        [deadline, kept, frame] { updateDeadlineLabel(deadline, kept.get(), frame); })));

    home_parts::addPicture(frame, home_rules::rewardIconFrame(gift->getType()),
                           engine::Vec2::ANCHOR_MIDDLE_LEFT, engine::Vec2(20, 30));
}

void MenuState_Home_GiftBox::updateDeadlineLabel(engine::Label* label, const GiftData* gift,
                                                 engine::Node* frame) {
    // Written on every update, then replaced below if the gift has expired.
    label->setString("受け取りおよび表示は" + gift->getTimeString());
    if (!home_rules::isExpired(*gift))
        return;
    label->setString(gift->getTimeString());
    label->setColor(engine::Color3B(255, 0, 0));
    // onTouchEnded recognises an expired gift by comparing the cell's colour with
    // kExpiredCellColour, so giftCellColour must return that colour for an expired gift, read or
    // unread.
    frame->setColor(home_rules::giftCellColour(gift->getIsRead(), true));
    // Comes last because the action being stopped is what keeps the gift alive; nothing may use
    // the gift after it.
    label->stopAllActions();
}

// Stacks the lines and gaps in a column, wraps it in a window frame and hangs that from the top of
// its slot. Without the frame picture the slot stays empty.
void MenuState_Home_GiftBox::createNoteCell(engine::Node* container, int index, float topPadding) {
    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_LEFT);
    column->setCascadeOpacityEnabled(true);
    auto space = [column](float size) {
        column->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
    };
    auto line = [column](const std::string& text, float size) {
        engine::Label* label = home_parts::createLabel(text, size);
        column->addSprite(label, engine::Vec2::ZERO);
        return label;
    };
    space(20);
    line("※ご注意", 26)->setColor(engine::Color3B(255, 0, 0));
    space(20);
    line("受け取りBOX内のメッセージは、未読や受け取り状態", 18);
    space(10);
    line("に関わらず配信日時より6ヶ月で自動的に削除されます。", 18);
    space(10);
    line("配信アイテムは受け取り漏れのないようご注意願います。", 18);
    space(10);

    MenuStandardWindow* note = MenuStandardWindow::create(column, "mui000101_17.png");
    if (note == nullptr) {
        engine::log("gift box: no note frame");
        return;
    }
    // Taller than a gift cell by 80 to hold the heading and three lines; as the last slot it has
    // no cell below to run into.
    note->setContentSize(engine::Size(home_parts::kCellWidth, home_parts::kCellHeight + 80));
    note->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    note->setPosition(344, home_parts::slotTop(container, index, topPadding));
    note->setName(kNoteCellName);
    container->addChild(note);
}

void MenuState_Home_GiftBox::onTouchEnded(engine::Touch* touch) {
    engine::Node* cell = home_parts::builtCell(scrollView(), mTouchedIndex);
    if (cell == nullptr)
        return;
    // Tested before the end of the touch, so the refusal sounds even when the finger has slid off
    // the cell.
    if (cell->getColor() == home_rules::kExpiredCellColour) {
        SoundManager::getInstance().playEffect("mn_m03");
        return;
    }
    if (!home_parts::endsInside(cell, touch))
        return;
    // Must come before the state change, because the details screen reads this position while it
    // sets itself up.
    mMenuScene->setSelectedItemIndex(mTouchedIndex);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Home_GiftBox_Details);
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuState_Home_GiftBox::confirmBulkDelete() {
    const int removable = UserData::getInstance().getCanRemoveGiftCount();
    // Counted afresh, as the list may have changed since the button was made; the same number goes
    // into the question.
    if (removable == 0)
        return;
    // The head and body keys lie below the button's own key, as in
    // "menu/home/receiving_box/bulk_delete/head".
    const std::string prefix = std::string(kBulkDeleteKey) + "/";
    MenuScene* scene = mMenuScene;
    // The body comes from the text table.
    scene->createAndAddMessageWindow(text(prefix + "head"),
                            vlt::StringUtils::format(text(prefix + "body"), {removable}),
                            {text("yes"), text("no")}, [scene](int index) {
                                // Index 0 is the first button, yes; any other answer just leaves
                                // the list as it is.
                                if (index == 0)
                                    sendBulkDelete(scene);
                            });
}

void MenuState_Home_GiftBox::sendBulkDelete(MenuScene* scene) {
    // Exactly the gifts sent are removed after the answer, whatever it merged in.
    const json11::Json::array giftIDs = UserData::getInstance().getCanRemoveGiftId();
    GameManager::getInstance().apiHelper(
        scene, "remove_gift", home_rules::removeGiftRequest(giftIDs),
        [scene, giftIDs](vlt::Task* task, const json11::Json& response) {
            if (response["result_code"].int_value() != 0) {
                // The failed task is handed to the retry window and not finished here. Declining
                // goes back from the list.
                home_parts::offerRetry(scene, task, [scene] {
                    scene->changeState(MenuStateHistory::Back, MenuState::None);
                });
                return;
            }
            // The answer is merged first and the deleted gifts removed after it, so any of them
            // that the merge brought in go too. Saving comes last to store the final list.
            GameManager::getInstance().updateData(response);
            UserData& user = UserData::getInstance();
            user.removeGift(giftIDs);
            user.saveGiftList();
            // A fresh screen is needed because the slots and the count panel were made for the old
            // count; if no gift is left, it shows the empty notice.
            scene->changeState(MenuStateHistory::Replace, MenuState::Home_GiftBox);
            home_parts::finishRequest(scene, task);
        });
}
