/*
 * Asks for a birth year and month before the gem shop and sends them to the server. init lays out
 * the main window, whose input row opens the picker; there each scroll of a wheel writes
 * mSelectedYear or mSelectedMonth at once, and a task in the picker snaps a wheel that has come to
 * rest. Confirming the picker copies the values into the boxes, and the main window's ok sends
 * them once both are chosen. A successful answer updates the data and replaces this screen with
 * Shop_Gem. Nodes are looked up by name, so names must match.
 */
#include "menu/gacha_shop/MenuState_Shop_Birthday.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/MenuState_Shop_Gem.h"
#include "ui/MenuAlertWindow.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyScrollView.h"
#include "ui/TransparentButton.h"

#include <string>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kKeys = "menu/shop/birthday/check_age/";
constexpr float kWheelHeight = 240;
// Also used by updateYearLabels to centre the year labels, so it has to stay the width of the year
// wheel's container.
constexpr float kYearWidth = 110;
constexpr float kMonthWidth = 70;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

std::string checkAgeText(const std::string& key) {
    return text(std::string(kKeys) + key);
}

engine::Label* createLabel(const std::string& string, float size) {
    return engine::Label::createWithTTF(string, kFont, size);
}

vlt::GroupSprite* createGroup(vlt::GroupSprite::Alignment alignment) {
    vlt::GroupSprite* group = vlt::GroupSprite::create(alignment);
    group->setCascadeOpacityEnabled(true);
    return group;
}

void addSpace(vlt::GroupSprite* group, float size) {
    group->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
}

// The y of a panel centred between the title bar and the bottom of the contents.
float panelY(engine::Node* contents) {
    // Children of the contents hang below its top edge at negative y: with the bar's lower edge at
    // -100 and a height of 900 the centre is (-100 - 900) / 2 = -500. Without a title bar the
    // whole height counts.
    engine::Node* titleBar = contents->getChildByTag(MenuScene::kTitleBarTag);
    const float barBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;
    return (barBottom - contents->getContentSize().height) / 2;
}

// The first node named name under root, depth first; null when none.
engine::Node* findNamed(engine::Node* root, const std::string& name) {
    // Goes down through the levels, since the boxes and wheels sit inside nested groups; root's
    // own name is not tested.
    for (engine::Node* child : root->getChildren()) {
        if (child->getName() == name)
            return child;
        if (engine::Node* inner = findNamed(child, name))
            return inner;
    }
    return nullptr;
}

const char* wheelName(bool years) {
    return years ? "year_wheel" : "month_wheel";
}

}  // namespace

MenuState_Shop_Birthday* MenuState_Shop_Birthday::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop_Birthday();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Shop_Birthday::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    // tm_year counts from 1900. The wheel has to be rebuilt for the current year before
    // notChosenYear is asked, because the constructor made it with 0.
    mWheel = BirthdayWheel(engine::Clock::localTime(engine::Clock::now()).tm_year + 1900);
    mSelectedYear = mWheel.notChosenYear();
    mSelectedMonth = BirthdayWheel::kNotChosenMonth;
    mFirstLabelledYear = -1;
    mLastLabelledYear = -1;
    mPickerOpen = false;

    MenuState_Shop_Gem::prepareContents(scene, checkAgeText("title"));
    engine::Node* contents = scene->getContentsSprite();

    vlt::GroupSprite* column = createGroup(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(createLabel(checkAgeText("title"), 30), engine::Vec2::ZERO);
    addSpace(column, 30);
    column->addSprite(vlt::MultiLineLabel::create(checkAgeText("message"), kFont, 20, 30,
                                                  engine::TextHAlignment::CENTER),
                      engine::Vec2::ZERO);
    addSpace(column, 25);
    column->addSprite(createLabel(checkAgeText("limit_title"), 25), engine::Vec2::ZERO);
    addSpace(column, 25);
    vlt::GroupSprite* limits = createGroup(vlt::GroupSprite::ROW_CENTER);
    limits->addSprite(vlt::MultiLineLabel::create(checkAgeText("limit_message1"), kFont, 25, 35,
                                                  engine::TextHAlignment::LEFT),
                      engine::Vec2::ZERO);
    addSpace(limits, 40);
    limits->addSprite(vlt::MultiLineLabel::create(checkAgeText("limit_message2"), kFont, 25, 35,
                                                  engine::TextHAlignment::LEFT),
                      engine::Vec2::ZERO);
    column->addSprite(limits, engine::Vec2::ZERO);
    addSpace(column, 25);

    vlt::GroupSprite* input = createGroup(vlt::GroupSprite::ROW_CENTER);
    input->addSprite(createLabel(checkAgeText("ad"), 25), engine::Vec2::ZERO);
    addSpace(input, 10);
    input->addSprite(createValueBox(110, "year_box"), engine::Vec2::ZERO);
    addSpace(input, 10);
    input->addSprite(createLabel(checkAgeText("year"), 25), engine::Vec2::ZERO);
    addSpace(input, 10);
    input->addSprite(createValueBox(70, "month_box"), engine::Vec2::ZERO);
    addSpace(input, 10);
    input->addSprite(createLabel(checkAgeText("month"), 25), engine::Vec2::ZERO);
    // The whole row opens the picker.
    engine::Node* inputHolder = engine::Node::create();
    // The holder and the opener both take the row's size, and the opener is added last so that it
    // lies over the labels and boxes.
    inputHolder->setContentSize(input->getContentSize());
    inputHolder->setCascadeOpacityEnabled(true);
    input->setPosition(input->getContentSize().width / 2, input->getContentSize().height / 2);
    inputHolder->addChild(input);
    vlt::TransparentButton* opener = vlt::TransparentButton::create(input->getContentSize());
    opener->setName("picker_opener");
    opener->setClickCallback([this](engine::Ref*) { openBirthdayPicker(); });
    inputHolder->addChild(opener);
    column->addSprite(inputHolder, engine::Vec2::ZERO);
    addSpace(column, 30);
    column->addSprite(MenuStandardButton::create(text("ok"), [this] { requestSetBirthday(); }),
                      engine::Vec2::ZERO);

    // Without a frame the screen still opens, with a log entry, and showValues later finds no
    // window and returns.
    if (MenuStandardWindow* window = MenuStandardWindow::create(column)) {
        window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        window->setPosition(360, panelY(contents));
        window->setName("birthday_window");
        contents->addChild(window);
    } else {
        engine::log("birthday: no window frame");
    }
    return true;
}

// Starts out empty; showValues finds the box by name and fills its "value" child. If the frame
// image is missing, a plain node of the same size keeps the row's layout.
engine::Node* MenuState_Shop_Birthday::createValueBox(float width, const std::string& name) {
    engine::ui::Scale9Sprite* box = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_12.png", engine::Rect(9, 9, 22, 22));
    engine::Node* node = box != nullptr ? static_cast<engine::Node*>(box) : engine::Node::create();
    node->setContentSize(engine::Size(width, 40));
    node->setName(name);
    engine::Label* label = createLabel("", 25);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(width / 2, 20);
    label->setName("value");
    node->addChild(label);
    return node;
}

void MenuState_Shop_Birthday::showValues() {
    engine::Node* window = mMenuScene->getContentsSprite()->getChildByName("birthday_window");
    if (window == nullptr)
        return;
    // A wheel left on its not-chosen row gives an empty box instead of that row's number.
    const bool yearChosen = mSelectedYear != mWheel.notChosenYear();
    const bool monthChosen = mSelectedMonth != BirthdayWheel::kNotChosenMonth;
    const std::pair<const char*, std::string> values[] = {
        {"year_box", yearChosen ? std::to_string(mSelectedYear) : ""},
        {"month_box", monthChosen ? std::to_string(mSelectedMonth) : ""},
    };
    for (const auto& [name, value] : values) {
        if (engine::Node* box = findNamed(window, name))
            if (auto* label = dynamic_cast<engine::Label*>(box->getChildByName("value")))
                label->setString(value);
    }
}

// Stacks the wheel from back to front: frame, band, scrolling rows, shades at both ends and a
// cover over the centre row. Images that fail to load are left out, and the scroll view works
// without them.
engine::Node* MenuState_Shop_Birthday::createWheel(bool years) {
    const float width = years ? kYearWidth : kMonthWidth;
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui030301_01.png", engine::Rect(5, 5, 14, 14));
    engine::Node* holder =
        frame != nullptr ? static_cast<engine::Node*>(frame) : engine::Node::create();
    // Leaves a margin of 2 on each side of the view, which is why it sits at (2, 2): the year
    // wheel's 110 by 240 gives 114 by 244.
    const engine::Size frameSize(width + 4, kWheelHeight + 4);
    holder->setContentSize(frameSize);
    const engine::Vec2 centre(frameSize.width / 2, frameSize.height / 2);
    const engine::Size bandSize(years ? 120 : 80, 40);

    if (auto* band = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000101_12.png", engine::Rect(9, 9, 22, 22))) {
        band->setContentSize(bandSize);
        band->setPosition(centre);
        holder->addChild(band);
    }
    engine::Node* container = engine::Node::create();
    container->setContentSize(
        engine::Size(width, static_cast<float>(years ? BirthdayWheel::kYearContentHeight
                                                     : BirthdayWheel::kMonthContentHeight)));
    MyScrollView* view =
        MyScrollView::create(engine::Size(width, kWheelHeight), container, MyScrollView::VERTICAL);
    view->setPosition(2, 2);
    view->setName(wheelName(years));
    holder->addChild(view);
    if (!years) {
        // The month labels are made here once and kept, unlike those of the years. The loop ends
        // before kNotChosenMonth, so that row stays blank.
        for (int month = 1; month < BirthdayWheel::kNotChosenMonth; ++month) {
            engine::Label* label = createLabel(std::to_string(month), 25);
            label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            label->setPosition(width / 2, static_cast<float>(BirthdayWheel::monthRowY(month)));
            label->setTag(month);
            container->addChild(label);
        }
    }
    // One image serves both ends, flipped for the lower one and stretched to the view's width; a
    // width of 0 skips the division.
    for (bool top : {true, false}) {
        engine::Sprite* shade = engine::Sprite::createWithSpriteFrameName("mui030301_02.png");
        if (shade == nullptr)
            continue;
        const float shadeWidth = shade->getContentSize().width;
        shade->setScaleX(shadeWidth > 0 ? width / shadeWidth : 1);
        shade->setFlippedY(!top);
        shade->setAnchorPoint(top ? engine::Vec2::ANCHOR_MIDDLE_TOP
                                  : engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        shade->setPosition(centre.x, top ? 2 + kWheelHeight : 2);
        holder->addChild(shade);
    }
    if (auto* cover = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui030301_03.png", engine::Rect(9, 9, 22, 22))) {
        cover->setContentSize(bandSize);
        cover->setPosition(centre);
        holder->addChild(cover);
    }

    // The wheel opens on the current selection. The offset is set before the scroll callback is
    // attached, so placing the wheel does not reach onWheelScrolled, and the year labels therefore
    // need their own first update.
    const int start =
        years ? mWheel.yearOffset(mSelectedYear) : BirthdayWheel::monthOffset(mSelectedMonth);
    view->setContentOffset(engine::Vec2(0, static_cast<float>(start)));
    if (years)
        updateYearLabels(view);
    view->setDidScrollCallback(
        [this, years](MyScrollView* scrolled) { onWheelScrolled(scrolled, years); });
    return holder;
}

// Compares the range wanted at this offset with the one labelled last time. Going from 1990-1996
// to 1992-1998 removes 1990 and 1991, keeps the five between and adds 1997 and 1998. Each label's
// tag is its year, which serves both to remove it and to notice that it exists.
void MenuState_Shop_Birthday::updateYearLabels(MyScrollView* view) {
    const int offset = static_cast<int>(view->getContentOffset().y);
    const BirthdayWheel::YearRange wanted = mWheel.labelledYears(offset);
    engine::Node* container = view->getContainer();
    if (mFirstLabelledYear != -1) {
        for (int year = mFirstLabelledYear; year <= mLastLabelledYear; ++year) {
            if (year < wanted.first || year > wanted.last)
                container->removeChildByTag(year);
        }
    }
    for (int year = wanted.first; year <= wanted.last; ++year) {
        // The not-chosen row stays empty.
        if (year == mWheel.notChosenYear() || container->getChildByTag(year) != nullptr)
            continue;
        engine::Label* label = createLabel(std::to_string(year), 25);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setPosition(kYearWidth / 2, static_cast<float>(mWheel.yearRowY(year)));
        label->setTag(year);
        container->addChild(label);
    }
    mFirstLabelledYear = wanted.first <= wanted.last ? wanted.first : -1;
    mLastLabelledYear = wanted.first <= wanted.last ? wanted.last : -1;
}

// The selection is stored on each scroll callback, so it is current even before the wheel stops.
void MenuState_Shop_Birthday::onWheelScrolled(MyScrollView* view, bool years) {
    const int offset = static_cast<int>(view->getContentOffset().y);
    if (years) {
        mSelectedYear = mWheel.yearAt(offset);
        updateYearLabels(view);
    } else {
        mSelectedMonth = BirthdayWheel::monthAt(offset);
    }
    // Just a drag sets the flag. The scrolling done by snapWheel is no drag, so it does not ask
    // for another snap.
    if (view->isDragging())
        (years ? mYearMoving : mMonthMoving) = true;
}

void MenuState_Shop_Birthday::snapWheel(MyScrollView* view, bool years) {
    const int offset = static_cast<int>(view->getContentOffset().y);
    // Takes the offset to its row and that row back to its exact offset, which removes the part of
    // a row by which the wheel stopped off centre.
    const int target = years ? mWheel.yearOffset(mWheel.yearAt(offset))
                             : BirthdayWheel::monthOffset(BirthdayWheel::monthAt(offset));
    const float y = view->getContentOffset().y;
    const bool pastAnEnd = y > view->maxContainerOffset().y || y < view->minContainerOffset().y;
    view->setContentOffset(engine::Vec2(0, static_cast<float>(target)), !pastAnEnd);
}

void MenuState_Shop_Birthday::openBirthdayPicker() {
    if (mPickerOpen)
        return;
    mPickerOpen = true;
    mYearMoving = false;
    mMonthMoving = false;
    // Labels of an earlier picker went away with its container, so the range starts empty for the
    // new one.
    mFirstLabelledYear = -1;
    mLastLabelledYear = -1;

    vlt::GroupSprite* row = createGroup(vlt::GroupSprite::ROW_CENTER);
    row->addSprite(createLabel(checkAgeText("ad"), 25), engine::Vec2::ZERO);
    addSpace(row, 10);
    row->addSprite(createWheel(true), engine::Vec2::ZERO);
    addSpace(row, 10);
    row->addSprite(createLabel(checkAgeText("year"), 25), engine::Vec2::ZERO);
    addSpace(row, 10);
    row->addSprite(createWheel(false), engine::Vec2::ZERO);
    addSpace(row, 10);
    row->addSprite(createLabel(checkAgeText("month"), 25), engine::Vec2::ZERO);
    vlt::GroupSprite* column = createGroup(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(row, engine::Vec2::ZERO);
    addSpace(column, 30);
    column->addSprite(MenuStandardButton::create(text("ok"), [this] { confirmPicker(); }),
                      engine::Vec2::ZERO);

    engine::Node* contents = mMenuScene->getContentsSprite();
    MenuAlertWindow* picker = MenuAlertWindow::create(column);
    if (picker == nullptr) {
        engine::log("birthday: no picker frame");
        // Taken back so that the opener works again and requestSetBirthday and goBack do not act
        // as if a picker were open.
        mPickerOpen = false;
        return;
    }
    picker->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picker->setPosition(360, panelY(contents));
    picker->setTag(kPickerTag);
    picker->setName("birthday_picker");
    // A wheel that was moved snaps to its chosen row once its fling has died down.
    picker->addChild(vlt::Task::create([this, picker](vlt::Task*, float) {
        const std::pair<bool, bool*> wheels[] = {{true, &mYearMoving}, {false, &mMonthMoving}};
        for (const auto& [years, moving] : wheels) {
            auto* view = dynamic_cast<MyScrollView*>(findNamed(picker, wheelName(years)));
            if (view == nullptr || !*moving || view->isDragging() ||
                view->getScrollDistance() != engine::Vec2::ZERO)
                continue;
            *moving = false;
            // With the flag already cleared, the following frames leave the wheel alone until it
            // is dragged again.
            snapWheel(view, years);
        }
    }));
    contents->addChild(picker, 10);
}

void MenuState_Shop_Birthday::closeBirthdayPicker() {
    // Removing the window also removes its wheels and the snapping task; the selected values live
    // in this screen and stay.
    if (engine::Node* contents = mMenuScene->getContentsSprite())
        contents->removeChildByTag(kPickerTag);
    mPickerOpen = false;
}

void MenuState_Shop_Birthday::confirmPicker() {
    // The wheels have already stored the selection, so just the boxes need refreshing, before the
    // window goes.
    showValues();
    closeBirthdayPicker();
}

bool MenuState_Shop_Birthday::onTouchBegan(engine::Touch*) {
    return true;
}

void MenuState_Shop_Birthday::onTouchEnded(engine::Touch*) {}

void MenuState_Shop_Birthday::requestSetBirthday() {
    if (mPickerOpen || mSelectedYear == mWheel.notChosenYear() ||
        mSelectedMonth == BirthdayWheel::kNotChosenMonth)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    // The callbacks capture the scene and not this, so they do not depend on the screen still
    // existing when the answer arrives.
    MenuScene* scene = mMenuScene;
    GameManager::getInstance().apiHelper(
        scene, "set_birthday",
        json11::Json::object{{"year", mSelectedYear}, {"month", mSelectedMonth}},
        [scene](vlt::Task* task, const json11::Json& answer) {
            GameManager& manager = GameManager::getInstance();
            // json11 reads a missing result_code as 0, which takes the success path. On any other
            // code the task is left attached when this callback returns.
            if (answer["result_code"].int_value() != 0) {
                // Yes sends the request again and this task takes its answer.
                scene->createAndAddRetryYesNoWindow([scene, task] {
                    scene->removeIndicator();
                    GameManager::getInstance().nextRequest();
                    task->removeFromParent();
                });
                return;
            }
            manager.updateData(answer);
            scene->removeIndicator();
            manager.nextRequest();
            // Replace instead of Push, so the age check does not stay in the history behind the
            // gem shop.
            scene->changeState(MenuStateHistory::Replace, MenuState::Shop_Gem);
            // Last, because removing the task can destroy it together with this callback and its
            // captures.
            task->removeFromParent();
        });
}

void MenuState_Shop_Birthday::goBack() {
    if (mPickerOpen) {
        closeBirthdayPicker();
        return;
    }
    if (mMenuScene->getBattleShopFlag()) {
        MenuState_Shop_Gem::leaveBattleShop(mMenuScene);
        return;
    }
    MenuStateBase::goBack();
}
