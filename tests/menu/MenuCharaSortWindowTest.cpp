/*
 * Drives the character sort, custom sort, key picker and filter windows by taps and the back key,
 * and compares what they show with the sort record they edit. The fixture puts a holder node on
 * the menu and opens the sort window in it; further windows stack up in the same holder, the
 * newest last. The windows write straight into the fixture's record, and the close callback saves
 * that record and removes the holder. Tests therefore look at the stack while the holder is in
 * place, and afterwards at the record, the stored settings and the counts of closes and sounds.
 */
#include "MenuSceneTest.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/LocalizeString.h"
#include "menu/chara_view/MenuCharaCustomSortWindow.h"
#include "menu/chara_view/MenuCharaFilterWindow.h"
#include "menu/chara_view/MenuCharaSortButton.h"
#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSortWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace menu_scene_test {
namespace {

using engine::Vec2;
using Order = MenuCharaSortData::Order;
using Priority = MenuCharaSortData::Priority;
using SortType = MenuCharaSortData::Type;
using WindowType = MenuCharaSortWindow::Type;

// Eleven keys in grid order, so one of the twelve places stays free for the なし entry that a picker
// can add. Login and Entry are not among them; a test that needs either puts it in its own copy.
const std::vector<SortType> kBoxKeys = {
    SortType::Level,    SortType::ElementOrder, SortType::TribeOrder, SortType::Cursor,
    SortType::Rarity,   SortType::HP,           SortType::ST,         SortType::Cost,
    SortType::Obtained, SortType::Favorite,     SortType::CharaOrder};

// The labels of the key buttons as a player reads them: row by row from the top, each row from
// the left.
std::vector<std::string> keyLabels(const engine::Node* window) {
    // The window adds its buttons column by column, so child order is not reading order and the
    // buttons have to be sorted. The custom window's row buttons are of the same class, which lets
    // this helper read that window too.
    std::vector<const engine::Node*> buttons;
    for (const engine::Node* child : window->getChildren()) {
        if (dynamic_cast<const MenuCharaSortButton*>(child) != nullptr)
            buttons.push_back(child);
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const engine::Node* a, const engine::Node* b) {
                         // A larger y is higher up, hence the descending comparison. The exact
                         // float comparison relies on the buttons of one row having the same y.
                         if (a->getPositionY() != b->getPositionY())
                             return a->getPositionY() > b->getPositionY();
                         return a->getPositionX() < b->getPositionX();
                     });
    std::vector<std::string> labels;
    // The text has to be the first child of a button: at(0) throws on a button without children,
    // and the static_cast does not check the type.
    for (const engine::Node* button : buttons)
        labels.push_back(
            static_cast<const engine::Label*>(button->getChildren().at(0))->getString());
    return labels;
}

// Keeps child order on purpose, so that comparing the result also checks the order in which the
// buttons were added.
std::vector<Vec2> keyPositions(const engine::Node* window) {
    std::vector<Vec2> positions;
    for (const engine::Node* child : window->getChildren()) {
        if (dynamic_cast<const MenuCharaSortButton*>(child) != nullptr)
            positions.push_back(child->getPosition());
    }
    return positions;
}

// The centre of a node anchored at its bottom left, in its parent's points.
Vec2 middleOf(const engine::Node* node) {
    return node->getPosition() +
           Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

// A list screen's sort windows on the menu: the holder under tag 5 of the contents node, the
// Main window in it with the close callback a list gives it (save, then remove the holder), and
// a key choice that sets the key and closes.
class MenuCharaSortWindowTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The table has to be written before load() reads it, and both come before a window is
        // opened, because the tests find buttons by these texts.
        writeMaster("localize_ja.txt",
                    "\"ok\" = \"OK\";\n"
                    "\"reset\" = \"リセット\";\n"
                    "\"menu/sprite/sort_text_select\" = \"並び替え\";\n"
                    "\"menu/sprite/sort_text_setting_custom\" = \"カスタム\";\n"
                    "\"menu/sprite/sort_text_setting_filter\" = \"絞り込み\";\n"
                    "\"menu/sprite/sort_text_priority\" = \"優先%d\";\n"
                    "\"menu/sprite/sort_text_do\" = \"する\";\n"
                    "\"menu/sprite/sort_text_donot\" = \"しない\";\n"
                    "\"menu/sprite/sort_text_priority_using\" = \"使用中を優先\";\n"
                    "\"menu/sprite/sort_text_priority_favorite\" = \"お気に入りを優先\";\n"
                    "\"menu/sprite/sort_text_ascending\" = \"昇順\";\n"
                    "\"menu/sprite/sort_text_descending\" = \"降順\";\n"
                    "\"menu/sprite/button_text_nonsetting\" = \"なし\";\n"
                    "\"menu/sprite/button_text_level\" = \"レベル\";\n"
                    "\"menu/sprite/button_text_tribe\" = \"属性\";\n"
                    "\"menu/sprite/button_text_type\" = \"種族\";\n"
                    "\"menu/sprite/button_text_cursor\" = \"カーソル\";\n"
                    "\"menu/sprite/button_text_rarity\" = \"レア度\";\n"
                    "\"menu/sprite/button_text_hp\" = \"HP\";\n"
                    "\"menu/sprite/button_text_st\" = \"ST\";\n"
                    "\"menu/sprite/button_text_cost\" = \"コスト\";\n"
                    "\"menu/sprite/button_text_get\" = \"入手順\";\n"
                    "\"menu/sprite/button_text_rank\" = \"ランク\";\n"
                    "\"menu/sprite/button_text_entry\" = \"登録順\";\n"
                    "\"menu/sprite/button_text_custom\" = \"カスタム順\";\n");
        vlt::LocalizeString::getInstance()->load();
        script(MenuState::Home);
        ASSERT_NE(enterMenu(MenuScene::Flag::FromLogin), nullptr);
        menu->setHeaderState(MenuScene::HeaderState::Hidden, false);
        menu->setFooterState(MenuScene::FooterState::Hidden, false);
    }

    // Builds a new holder on each call and overwrites the pointer to the last one. A test that
    // opens windows in a loop must have closed or removed the previous holder first, or two nodes
    // would carry the same tag.
    MenuCharaSortWindow* open(const std::vector<SortType>& keys = kBoxKeys,
                              WindowType kind = WindowType::Main) {
        holder = engine::Node::create();
        holder->setTag(MenuScene::kSortWindowHolderTag);
        contents()->addChild(holder);
        MenuCharaSortWindow* window = MenuCharaSortWindow::create(
            keys, &data, kind, [this](MenuCharaSortWindow* pressed, SortType key) {
                chosen.push_back(key);
                // Taken inside the callback, so the count shows whether the window had already
                // played its sound when the list heard of the key.
                soundsWhenChosen = mn00Count();
                // The key has to be set before closing, since the close callback saves the record
                // as it stands at that moment.
                data.setType(key);
                pressed->getCloseCallback()();
            });
        window->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Converts a world point into the holder's space, so the holder must already hang under
        // the contents node. With the middle anchor, the window's centre lands on (320, 480).
        window->setPosition(holder->convertToNodeSpace(Vec2(320, 480)));
        window->setCloseCallback([this] {
            ++closes;
            // The record belongs to the fixture, not to the window, so tests can still read it
            // after the holder is gone.
            data.saveData();
            holder->removeFromParent();
        });
        holder->addChild(window);
        return window;
    }
    // Searches by tag instead of using the holder pointer, which keeps its old value after the
    // close callback has removed the node. For the same reason stack() and top() may be called
    // only while the holder is shown.
    bool holderShown() const {
        return contents()->getChildByTag(MenuScene::kSortWindowHolderTag) != nullptr;
    }
    // The open windows, the top one last.
    std::vector<engine::Node*> stack() const {
        std::vector<engine::Node*> windows(holder->getChildren().begin(),
                                           holder->getChildren().end());
        return windows;
    }
    // Needs at least one window in the holder, since back() on an empty list is undefined.
    engine::Node* top() const { return holder->getChildren().back(); }
    // Goes through the sort window, so two windows are open afterwards and one tap sound has been
    // played. If the tap opens nothing, the top is still the sort window and the cast returns
    // null.
    MenuCharaCustomSortWindow* openCustom() {
        open();
        tapText("カスタム");
        return dynamic_cast<MenuCharaCustomSortWindow*>(top());
    }
    // Counts from the whole list of played sounds, so tests that have tapped before compare with
    // an earlier count instead of an absolute number.
    int mn00Count() const {
        const auto sounds = soundsPlayed();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "mn_m00.ogg"));
    }
    // A parse error is not reported: json11 then returns a null value, whose fields read as 0 or
    // false. An expectation of 0 or false would therefore not prove that anything was stored.
    json11::Json storedSettings() const {
        std::string error;
        return json11::Json::parse(stored("local_json"), error);
    }

    MenuCharaSortData data;
    engine::Node* holder = nullptr;
    std::vector<SortType> chosen;
    // The value -1 means that no key has been chosen, so a 0 proves both that the callback ran and
    // that it ran before the sound.
    int soundsWhenChosen = -1;
    // Counts runs of the list's close callback only; closing a window above the sort window leaves
    // it alone.
    int closes = 0;
};

// Key i stands in row i / 3 and column i % 3, while the buttons are added column by column. With
// four keys, key 3 starts the second row at (45, 321) and is added right after key 0, which gives
// grid places 0, 1, 4 and 8. An empty list still opens a window of full size, and a thirteenth key
// gets no button.
TEST_F(MenuCharaSortWindowTest, KeysFillTheGridRowByRowUpToTwelve) {
    std::vector<SortType> thirteen = kBoxKeys;
    thirteen.push_back(SortType::Entry);
    thirteen.push_back(SortType::Login);
    // The places of keys 0 to 11, column by column as the window adds them.
    const std::vector<Vec2> grid = {{45, 411},  {45, 321},  {45, 231},  {45, 141},
                                    {211, 411}, {211, 321}, {211, 231}, {211, 141},
                                    {377, 411}, {377, 321}, {377, 231}, {377, 141}};
    const struct {
        size_t count;
        std::vector<Vec2> positions;
    } cases[] = {
        {0, {}},
        {4, {grid[0], grid[1], grid[4], grid[8]}},
        // Row 3 holds keys 9 and 10; its third column stays empty.
        {11, {grid.begin(), grid.end() - 1}},
        {13, grid},
    };
    for (const auto& c : cases) {
        const std::vector<SortType> keys(thirteen.begin(), thirteen.begin() + c.count);
        // Both kinds share the grid and the size; only the Main kind also has the buttons that
        // lead to the custom and filter windows.
        for (const WindowType kind : {WindowType::Main, WindowType::KeyPicker}) {
            MenuCharaSortWindow* window = open(keys, kind);
            EXPECT_EQ(keyPositions(window), c.positions) << c.count;
            EXPECT_EQ(window->getContentSize(), engine::Size(560, 560));
            EXPECT_NE(findNodeByText("並び替え", window), nullptr);
            const bool main = kind == WindowType::Main;
            EXPECT_EQ(findNodeByText("カスタム", window) != nullptr, main) << c.count;
            EXPECT_EQ(findNodeByText("絞り込み", window) != nullptr, main) << c.count;
            // No key is pressed here, so the close callback does not run and the holder must be
            // taken away by hand before the next open().
            holder->removeFromParent();
        }
    }
    // Index 3·row + column: the twelfth key stands at the bottom right, the thirteenth nowhere.
    MenuCharaSortWindow* window = open(thirteen);
    EXPECT_EQ(keyLabels(window).back(), "登録順");
    EXPECT_EQ(findNodeByText("ログイン", window), nullptr);
}

// The choice closes the window and removes its holder, yet the sound still follows, exactly once.
// HP is stored as the number 6, which shows that the key was set before the save.
TEST_F(MenuCharaSortWindowTest, PressedKeyReachesTheListBeforeItsSound) {
    open();
    ASSERT_TRUE(tapText("HP"));
    EXPECT_EQ(chosen, std::vector<SortType>{SortType::HP});
    EXPECT_EQ(mn00Count(), 1);
    EXPECT_EQ(soundsWhenChosen, 0) << "the sound plays after the choice";
    EXPECT_FALSE(holderShown());
    EXPECT_EQ(storedSettings()["sort_type_chara"].int_value(), 6);
}

// Built by hand because open() always supplies both callbacks. A tap on a key must then neither
// play a sound nor change the record, which stays at its initial CharaOrder.
TEST_F(MenuCharaSortWindowTest, KeysWithoutASelectCallbackDoNothing) {
    holder = engine::Node::create();
    holder->setTag(MenuScene::kSortWindowHolderTag);
    contents()->addChild(holder);
    MenuCharaSortWindow* window =
        MenuCharaSortWindow::create(kBoxKeys, &data, WindowType::KeyPicker, nullptr);
    // A window of 560 by 560 with its bottom left corner here has its centre at 40 + 280 = 320 and
    // 200 + 280 = 480, the same point that open() uses.
    window->setPosition(holder->convertToNodeSpace(Vec2(40, 200)));
    holder->addChild(window);
    EXPECT_FALSE(window->getCloseCallback());
    tapText("HP");
    EXPECT_EQ(mn00Count(), 0);
    EXPECT_EQ(data.getType(), SortType::CharaOrder);
}

// A sub window takes over its opener's position and anchor and hides it. The first back removes
// only the sub window and shows the opener again, without the list's close callback; the second
// back runs that callback once. Neither press reaches the menu, which stays on Home.
TEST_F(MenuCharaSortWindowTest, SubWindowsCoverTheirOpenerAndBackClosesTheTopOne) {
    const struct {
        const char* button;
        bool custom;
    } cases[] = {{"カスタム", true}, {"絞り込み", false}};
    for (const auto& c : cases) {
        closes = 0;
        MenuCharaSortWindow* sort = open();
        ASSERT_TRUE(tapText(c.button));
        ASSERT_EQ(stack().size(), 2u) << c.button;
        engine::Node* sub = top();
        EXPECT_EQ(dynamic_cast<MenuCharaCustomSortWindow*>(sub) != nullptr, c.custom);
        EXPECT_EQ(dynamic_cast<MenuCharaFilterWindow*>(sub) != nullptr, !c.custom);
        EXPECT_EQ(sub->getPosition(), sort->getPosition());
        EXPECT_EQ(sub->getAnchorPoint(), sort->getAnchorPoint());
        EXPECT_FALSE(sort->isVisible());

        pressBack();
        EXPECT_EQ(stack(), std::vector<engine::Node*>{sort});
        EXPECT_TRUE(sort->isVisible());
        EXPECT_EQ(keyLabels(sort).size(), kBoxKeys.size());
        EXPECT_EQ(closes, 0);

        pressBack();
        EXPECT_FALSE(holderShown());
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(menu->getState(), MenuState::Home) << "the screen stays";
    }
}

// The record is shown as it stands, even where a key is repeated or is missing from the list's own
// keys, as Login is in both ways here. Friend mode changes the heading; the priority flag is
// switched along with it so that both places of its mark get checked.
TEST_F(MenuCharaSortWindowTest, CustomWindowShowsTheRecord) {
    const struct {
        bool friendMode;
        const char* heading;
    } cases[] = {{false, "使用中を優先"}, {true, "お気に入りを優先"}};
    for (const auto& c : cases) {
        data.setFriendMode(c.friendMode);
        data.setPriorityFlag(c.friendMode);
        data.getCustomData(0) = Priority(SortType::Login, Order::Ascending);
        data.getCustomData(1) = Priority(SortType::Level, Order::Descending);
        data.getCustomData(2) = Priority(SortType::Login, Order::Descending);
        MenuCharaCustomSortWindow* window = openCustom();
        ASSERT_NE(window, nullptr);
        EXPECT_NE(findNodeByText(c.heading, window), nullptr);
        EXPECT_EQ(keyLabels(window), (std::vector<std::string>{"ログイン", "レベル", "ログイン"}));
        for (const char* text : {"優先1", "優先2", "優先3", "昇順", "降順", "する", "しない"})
            EXPECT_NE(findNodeByText(text, window), nullptr) << text;
        EXPECT_EQ(window->getChildByName("priority_flag_mark")->getPosition(),
                  middleOf(window->getChildByName(c.friendMode ? "priority_flag_on"
                                                               : "priority_flag_off")));
        // Login ascending stands in column 1, Login descending in column 0.
        const char* marked[] = {"order_0_1", "order_1_1", "order_2_0"};
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(window->getChildByName("priority_mark_" + std::to_string(row))->getPosition(),
                      middleOf(window->getChildByName(marked[row])))
                << row;
        }
        EXPECT_EQ(window->getChildByName("priority_key_2")->getPosition(), Vec2(130, 117));
        holder->removeFromParent();
    }
}

// The pattern has no place for a number, and in a printf call %s and %n would take the row number
// for a pointer. All three rows must show the text unformatted instead.
TEST_F(MenuCharaSortWindowTest, RowLabelPatternThatDoesNotFitTheNumberIsShownAsItStands) {
    writeMaster("localize_ja.txt", "\"menu/sprite/sort_text_priority\" = \"%s%n優先\";\n");
    vlt::LocalizeString::getInstance()->load();
    MenuCharaCustomSortWindow* window = openCustom();
    ASSERT_NE(window, nullptr);
    const std::vector<std::string> texts = textsUnder(window);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "%s%n優先"), 3);
}

// Each tap changes the record and moves its mark immediately, so there is nothing to undo when the
// player leaves with back. The second back closes the sort window, whose callback saves the edited
// priorities while the active key stays as it was.
TEST_F(MenuCharaSortWindowTest, CustomEditsGoIntoTheRecordAtOnceAndOutliveLeavingWithoutOk) {
    MenuCharaCustomSortWindow* window = openCustom();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(tapNamed("priority_flag_on", window));
    EXPECT_TRUE(data.getPriorityFlag());
    EXPECT_EQ(window->getChildByName("priority_flag_mark")->getPosition(),
              middleOf(window->getChildByName("priority_flag_on")));
    ASSERT_TRUE(tapNamed("order_0_1", window));
    EXPECT_EQ(data.getCustomData(0), Priority(SortType::CharaOrder, Order::Descending));
    EXPECT_EQ(window->getChildByName("priority_mark_0")->getPosition(),
              middleOf(window->getChildByName("order_0_1")));
    // One sound for the button that opened the custom window, one for the flag and one for the
    // order.
    EXPECT_EQ(mn00Count(), 3);

    pressBack();
    pressBack();
    EXPECT_FALSE(holderShown());
    EXPECT_EQ(data.getType(), SortType::CharaOrder) << "only ok makes the sort custom";
    const json11::Json stored = storedSettings();
    EXPECT_TRUE(stored["priority_flag_chara"].bool_value());
    // The stored names count rows from 1, so this is row 0. The value is true here with the row
    // set to Descending, whatever the name suggests.
    EXPECT_TRUE(stored["priority_1_is_ascending_chara"].bool_value());
    EXPECT_EQ(stored["sort_type_chara"].int_value(), 15);
}

// The first row must have a key, so its picker lacks なし. For the other rows it comes after the
// eleven list keys and takes the twelfth and last place of the grid.
TEST_F(MenuCharaSortWindowTest, KeyPickerOffersTheListsKeysWithNoneBelowTheFirstRow) {
    const struct {
        int row;
        bool offersNone;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        MenuCharaCustomSortWindow* window = openCustom();
        ASSERT_TRUE(tapNamed("priority_key_" + std::to_string(c.row), window));
        // The sort window, the custom window and the picker, from bottom to top.
        ASSERT_EQ(stack().size(), 3u);
        auto* picker = dynamic_cast<MenuCharaSortWindow*>(top());
        ASSERT_NE(picker, nullptr);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(picker->getPosition(), window->getPosition());
        std::vector<std::string> expected;
        for (const SortType key : kBoxKeys)
            expected.push_back(MenuCharaSortData::getLabel(key));
        if (c.offersNone)
            expected.push_back("なし");
        EXPECT_EQ(keyLabels(picker), expected) << c.row;
        EXPECT_EQ(findNodeByText("カスタム", picker), nullptr) << "a picker has keys only";
        // Back closes the picker alone.
        pressBack();
        EXPECT_EQ(stack().size(), 2u);
        EXPECT_TRUE(window->isVisible());
        holder->removeFromParent();
    }
}

TEST_F(MenuCharaSortWindowTest, PickedKeyKeepsTheRowsOrderAndItsMarkFollowsLogin) {
    std::vector<SortType> keys = kBoxKeys;
    // The picker offers the keys of the list that opened the sort window, so Login has to be in
    // that list. openCustom() always uses kBoxKeys, which is why the windows are opened step by
    // step here.
    keys.back() = SortType::Login;
    open(keys);
    tapText("カスタム");
    auto* window = dynamic_cast<MenuCharaCustomSortWindow*>(top());
    ASSERT_NE(window, nullptr);
    // Sets the row to Descending first, so that the picks below can show that they replace the key
    // and leave the order alone.
    tapNamed("order_1_1", window);
    ASSERT_EQ(data.getCustomData(1).getOrder(), Order::Descending);

    tapNamed("priority_key_1", window);
    const int soundsBefore = mn00Count();
    // The search is limited to the picker, because the rows of the window under it can carry the
    // same texts.
    ASSERT_TRUE(tapText("ログイン", top()));
    EXPECT_EQ(data.getCustomData(1), Priority(SortType::Login, Order::Descending));
    EXPECT_EQ(mn00Count(), soundsBefore + 1);
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(keyLabels(window)[1], "ログイン");
    // Descending is column 0 for Login.
    EXPECT_EQ(window->getChildByName("priority_mark_1")->getPosition(),
              middleOf(window->getChildByName("order_1_0")));

    // Going from Login to なし keeps Descending but moves the mark back from column 0 to column 1,
    // so the mark has to be placed again after each pick.
    tapNamed("priority_key_1", window);
    tapText("なし", top());
    EXPECT_EQ(data.getCustomData(1), Priority(SortType::None, Order::Descending));
    EXPECT_EQ(window->getChildByName("priority_mark_1")->getPosition(),
              middleOf(window->getChildByName("order_1_1")));
}

// The first row decides the result: with a key in it the active sort becomes Custom, and with None
// it falls back to Obtained. Starting from Level makes either change visible. Although two windows
// are open, the list's close callback runs only once, and it saves the new key.
TEST_F(MenuCharaSortWindowTest, OkMakesTheSortCustomAndClosesEveryWindow) {
    const struct {
        SortType first;
        SortType active;
    } cases[] = {{SortType::Rarity, SortType::Custom}, {SortType::None, SortType::Obtained}};
    for (const auto& c : cases) {
        closes = 0;
        data.setType(SortType::Level);
        data.getCustomData(0).setType(c.first);
        openCustom();
        const int soundsBefore = mn00Count();
        ASSERT_TRUE(tapText("OK", top()));
        EXPECT_EQ(data.getType(), c.active);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(holderShown());
        EXPECT_EQ(mn00Count(), soundsBefore + 1);
        EXPECT_EQ(storedSettings()["sort_type_chara"].int_value(), static_cast<int>(c.active));
    }
}

// Reset writes the defaults at once: CharaOrder in the first row, None in the others, ascending
// throughout and the flag off. An active Custom becomes None until ok, which can make it Custom
// again because the first row now has a key.
TEST_F(MenuCharaSortWindowTest, ResetRestoresThePrioritiesAndLeavesCustomAsNoneUntilOk) {
    data.setType(SortType::Custom);
    data.setPriorityFlag(true);
    data.getCustomData(0) = Priority(SortType::HP, Order::Descending);
    data.getCustomData(2) = Priority(SortType::Cost, Order::Descending);
    MenuCharaCustomSortWindow* window = openCustom();
    ASSERT_TRUE(tapText("リセット", window));
    EXPECT_EQ(data.getType(), SortType::None);
    EXPECT_FALSE(data.getPriorityFlag());
    EXPECT_EQ(data.getCustomData(0), Priority(SortType::CharaOrder, Order::Ascending));
    EXPECT_EQ(data.getCustomData(2), Priority(SortType::None, Order::Ascending));
    EXPECT_EQ(keyLabels(window), (std::vector<std::string>{"キャラ順", "なし", "なし"}));
    EXPECT_EQ(window->getChildByName("priority_flag_mark")->getPosition(),
              middleOf(window->getChildByName("priority_flag_off")));
    EXPECT_EQ(window->getChildByName("priority_mark_2")->getPosition(),
              middleOf(window->getChildByName("order_2_0")));

    // Another active key is kept.
    ASSERT_TRUE(tapText("OK", window));
    EXPECT_EQ(data.getType(), SortType::Custom);
    // With HP active, reset touches the priorities only; the active key changes just when it was
    // Custom.
    data.setType(SortType::HP);
    window = openCustom();
    tapText("リセット", window);
    EXPECT_EQ(data.getType(), SortType::HP);
}

// The filters are switched off before the window opens, so this checks that it starts from the
// record. Tribes stand in two rows of five columns, tribe t in column (t - 1) % 5, and are added
// column by column: 1, 6, 2, 7 and so on. Tribe 9 is in the fourth column of the lower row, 95
// points left of tribe 5.
TEST_F(MenuCharaSortWindowTest, FilterWindowLaysOutElementsAndTribesColumnByColumn) {
    data.setElementFilter(static_cast<Element>(3), false);
    data.setTribeFilter(static_cast<Tribe>(7), false);
    open();
    tapText("絞り込み");
    engine::Node* window = top();
    std::vector<std::string> names;
    for (const engine::Node* child : window->getChildren()) {
        // rfind with start 0 matches only at the beginning of the name, so this is a prefix test
        // that skips the window's other children.
        if (child->getName().rfind("element_", 0) == 0 || child->getName().rfind("tribe_", 0) == 0)
            names.push_back(child->getName());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"element_1", "element_2", "element_3", "element_4",
                                        "element_5", "tribe_1", "tribe_6", "tribe_2", "tribe_7",
                                        "tribe_3", "tribe_8", "tribe_4", "tribe_9", "tribe_5"}));
    EXPECT_EQ(window->getChildByName("element_5")->getPosition(), Vec2(470, 382));
    EXPECT_EQ(window->getChildByName("element_5")->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(window->getChildByName("tribe_5")->getPosition(), Vec2(470, 229));
    EXPECT_EQ(window->getChildByName("tribe_9")->getPosition(), Vec2(375, 144));
    // Grey marks a filter that is switched off; white is the colour of one that is on.
    const engine::Color3B grey(127, 127, 127);
    EXPECT_EQ(window->getChildByName("element_3")->getColor(), grey);
    EXPECT_EQ(window->getChildByName("tribe_7")->getColor(), grey);
    EXPECT_EQ(window->getChildByName("tribe_6")->getColor(), engine::Color3B::WHITE);
    // The element row is headed "tribe" and the tribe rows "type", as the keys are labelled.
    EXPECT_EQ(findNodeByText("属性", window)->getPosition(), Vec2(280, 457));
    EXPECT_EQ(findNodeByText("種族", window)->getPosition(), Vec2(280, 284));
}

TEST_F(MenuCharaSortWindowTest, FilterTapsSwitchTheRecordResetTurnsAllOnAndOkCloses) {
    open();
    tapText("絞り込み");
    engine::Node* window = top();
    std::vector<std::string> names;
    for (int e = 1; e <= 5; ++e)
        names.push_back("element_" + std::to_string(e));
    for (int t = 1; t <= 9; ++t)
        names.push_back("tribe_" + std::to_string(t));
    for (const std::string& name : names)
        ASSERT_TRUE(tapNamed(name, window)) << name;
    const engine::Color3B grey(127, 127, 127);
    for (const std::string& name : names)
        EXPECT_EQ(window->getChildByName(name)->getColor(), grey) << name;
    EXPECT_FALSE(data.getElementFilter(static_cast<Element>(1)));
    EXPECT_FALSE(data.getTribeFilter(static_cast<Tribe>(9)));
    // Fourteen filter taps and the one that opened the window.
    EXPECT_EQ(mn00Count(), 15);

    // A second tap on the same filter switches it on again.
    tapNamed("element_2", window);
    EXPECT_TRUE(data.getElementFilter(static_cast<Element>(2)));
    EXPECT_EQ(window->getChildByName("element_2")->getColor(), engine::Color3B::WHITE);

    tapText("リセット", window);
    for (const std::string& name : names)
        EXPECT_EQ(window->getChildByName(name)->getColor(), engine::Color3B::WHITE) << name;
    // Switched off after the reset, so that exactly one filter differs from the default when ok
    // saves.
    tapNamed("tribe_4", window);

    ASSERT_TRUE(tapText("OK", window));
    EXPECT_FALSE(holderShown());
    EXPECT_EQ(closes, 1);
    // Fourteen bits, one for each of the 5 elements and 9 tribes. Tribe 4 clears bit 8, which fits
    // tribes counted from bit 5 after the elements: 5 + 3 = 8. The stored value is 0x3EFF.
    EXPECT_EQ(storedSettings()["filter_flag_chara"].int_value(), 0x3FFF & ~(1 << 8));
}

}  // namespace
}  // namespace menu_scene_test
