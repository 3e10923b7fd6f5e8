#pragma once

#include "menu/MenuStateBase.h"
#include "menu/gacha_shop/BirthdayWheel.h"

#include <string>

namespace engine {
class Node;
}
class MyScrollView;

// The age check in front of the gem shop: the player picks a birth year and month on two wheels
// in a picker window, and "ok" sends them with "set_birthday", after which the gem shop replaces
// this screen. No menu number leads here yet; create() makes it like any screen.
class MenuState_Shop_Birthday : public MenuStateBase {
public:
    // The picker window's tag in the contents node.
    static constexpr int kPickerTag = 0;

    static MenuState_Shop_Birthday* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // Closes an open picker; otherwise leaves as the gem shop does.
    void goBack() override;

    int getSelectedYear() const { return mSelectedYear; }
    int getSelectedMonth() const { return mSelectedMonth; }
    bool isPickerOpen() const { return mPickerOpen; }
    const BirthdayWheel& getWheel() const { return mWheel; }

protected:
    MenuState_Shop_Birthday() : mWheel(0) {}

private:
    void openBirthdayPicker();
    void closeBirthdayPicker();
    // The picker's "ok": the chosen values go into the main window's boxes.
    void confirmPicker();
    void requestSetBirthday();
    engine::Node* createWheel(bool years);
    // Keeps the year labels to the rows around the centre.
    void updateYearLabels(MyScrollView* view);
    void onWheelScrolled(MyScrollView* view, bool years);
    // Puts the wheel's chosen row at the centre once it has come to rest.
    void snapWheel(MyScrollView* view, bool years);
    // A box of the input row, showing text.
    static engine::Node* createValueBox(float width, const std::string& name);
    void showValues();

    BirthdayWheel mWheel;
    int mSelectedYear = 0;
    int mSelectedMonth = BirthdayWheel::kNotChosenMonth;
    int mFirstLabelledYear = -1;
    int mLastLabelledYear = -1;
    bool mPickerOpen = false;
    // Set while a wheel moves under the finger or its fling, so that it snaps when it stops.
    bool mYearMoving = false;
    bool mMonthMoving = false;
};
