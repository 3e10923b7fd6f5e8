/*
 * Checks the chara status windows from their arithmetic up to their pictures. The exp figures are
 * tested first as plain numbers, and later tests reuse them as the expected label text and bar
 * scale. The windows are then built from records and compared child by child, so the order in
 * which children are added is part of what is pinned down. The power-up variant is also run
 * through time, because its bar fills with a delay.
 */
#include "CharaViewTest.h"
#include "engine/Layer.h"
#include "menu/chara_view/MenuCharaPowerUpStatusWindow.h"
#include "menu/chara_view/MenuCharaStatusWindow.h"
#include "menu/chara_view/MenuCharaStatusWindowWithCharaName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using Pieces = std::vector<std::string>;
using Figures = MenuCharaStatusWindowBase::ExpFigures;

class MenuCharaStatusWindowTest : public CharaViewTest {
protected:
    // The fill of the exp bar: the window's child showing the bar frame, then its child.
    static const engine::Node* fill(const engine::Node* window) {
        // Requiring exactly one child means an extra node on the bar gives null here instead of a
        // guess at which child is the fill.
        const engine::Node* bar = childShowing(window, "mui000201_08.png");
        return bar != nullptr && bar->getChildrenCount() == 1 ? bar->getChildren().at(0) : nullptr;
    }
};

TEST_F(MenuCharaStatusWindowTest, ExpFigures) {
    // Chara 101: strength rank 10, level cap 50.
    CharaData* curve = chara(101);
    // Thresholds are total exp, read from the record's own curve, so the cases keep working when
    // the table numbers change.
    const int32_t lv2 = curve->getRequireExp(2);
    const int32_t lv5 = curve->getRequireExp(5);
    const int32_t lv6 = curve->getRequireExp(6);
    // The LevelOne case divides by this threshold, so a zero must stop the test before the table
    // is built.
    ASSERT_GT(lv2, 0);
    const struct {
        const char* name;
        int charaID, lv, exp;
        Figures figures;
    } cases[] = {
        {"LevelOne", 101, 1, lv2 / 2, {0, lv2, lv2 / 2, lv2 - lv2 / 2, (lv2 / 2) / float(lv2)}},
        {"AtTheThreshold", 101, 5, lv5, {lv5, lv6, lv5, lv6 - lv5, 0}},
        {"Between", 101, 5, lv5 + 3, {lv5, lv6, lv5 + 3, lv6 - lv5 - 3, 3 / float(lv6 - lv5)}},
        {"AtTheCap", 101, 50, 999999, {0, 0, 0, 0, 1, true}},
        {"AboveTheCap", 101, 60, 5, {0, 0, 0, 0, 1, true}},
        {"FlatCurve", 104, 3, 0, {0, 0, 0, 0, 0}},
    };
    // Were level 5 to need 100 and level 6 to need 150, the Between case would have 103 exp, 47 to
    // go and a ratio of 3/50 = 0.06. At or above the cap the exp is ignored: the ratio is 1 with
    // the other numbers zero. A flat curve also has zero low and high, but must give ratio 0 and
    // no cap flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Figures figures =
            MenuCharaStatusWindowBase::expFigures(*chara(c.charaID, c.lv, c.exp));
        EXPECT_EQ(figures.low, c.figures.low);
        EXPECT_EQ(figures.high, c.figures.high);
        EXPECT_EQ(figures.exp, c.figures.exp);
        EXPECT_EQ(figures.toNextLevel, c.figures.toNextLevel);
        EXPECT_FLOAT_EQ(figures.ratio, c.figures.ratio);
        EXPECT_EQ(figures.atCap, c.figures.atCap);
    }
}

TEST_F(MenuCharaStatusWindowTest, LabelsChainByTheirWidths) {
    // Three exp past the threshold keeps the ratio above zero, so the bar scale below is a real
    // value.
    CharaData* record = chara(101, 5, chara(101)->getRequireExp(5) + 3);
    const Figures figures = MenuCharaStatusWindowBase::expFigures(*record);
    MenuCharaStatusWindow* window = MenuCharaStatusWindow::create(record);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), engine::Size(453, 79));
    const std::string hp = "'" + std::to_string(record->getHP()) + "'";
    const std::string st = "'" + std::to_string(record->getST()) + "'";
    // The indexes used further down (3 for the next label, 4 for the bar) depend on this order.
    EXPECT_EQ(describeChildren(window),
              (Pieces{"'Lv.'", "'5'", "'/50'", "'next " + std::to_string(figures.toNextLevel) + "'",
                      "mui000201_08.png", "'HP:'", hp, "'ST:'", st, "'cursor 3'", "'コスト:12'"}));
    // In the lower row the HP, ST and cursor labels start 120 apart (8, 128, 248), and the HP and
    // ST values sit 30 after their captions.
    const std::vector<Vec2> positions = {{8, 44},   {41, 44},  {52, 44}, {447, 73},
                                         {213, 36}, {8, 10},   {38, 10}, {128, 10},
                                         {158, 10}, {248, 10}, {348, 10}};
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(window->getChildren().at(i)->getPosition(), positions[i]) << i;
    // The position is the label's top right corner, 6 in from both edges (453 - 447 and 79 - 73),
    // so a longer number grows to the left.
    EXPECT_EQ(window->getChildren().at(3)->getAnchorPoint(), Vec2(1, 1));

    // The getters hand out the value labels, not the captions beside them.
    EXPECT_EQ(describe(window->getLvLabel()), "'5'");
    EXPECT_EQ(describe(window->getHPLabel()), hp);
    EXPECT_EQ(describe(window->getSTLabel()), st);

    const engine::Node* bar = window->getChildren().at(4);
    EXPECT_EQ(bar->getContentSize(), engine::Size(234, 16));
    const engine::Node* barFill = fill(window);
    ASSERT_NE(barFill, nullptr);
    EXPECT_EQ(describe(barFill), "mui000101_19.png");
    // The fill leaves an even border inside the frame: 5 + 224 + 5 = 234 across and 4 + 8 + 4 = 16
    // up.
    EXPECT_EQ(barFill->getPosition(), Vec2(5, 4));
    EXPECT_EQ(barFill->getContentSize(), engine::Size(224, 8));
    EXPECT_EQ(barFill->getColor(), engine::Color3B(241, 117, 91));
    // Progress is the horizontal scale alone; the content size stays 224 whatever the exp.
    EXPECT_FLOAT_EQ(barFill->getScaleX(), figures.ratio);
    EXPECT_FLOAT_EQ(barFill->getScaleY(), 1);
}

TEST_F(MenuCharaStatusWindowTest, AtTheCapNextIsZeroAndTheBarFull) {
    MenuCharaStatusWindow* window = MenuCharaStatusWindow::create(chara(101, 50, 999999));
    EXPECT_EQ(describe(window->getChildren().at(3)), "'next 0'");
    EXPECT_FLOAT_EQ(fill(window)->getScaleX(), 1);
}

TEST_F(MenuCharaStatusWindowTest, PowerUpBarGrowsAfterTheWindowIsShown) {
    CharaData* record = chara(101, 5, chara(101)->getRequireExp(5) + 3);
    const float ratio = MenuCharaStatusWindowBase::expFigures(*record).ratio;
    MenuCharaPowerUpStatusWindow* window = MenuCharaPowerUpStatusWindow::create(record);
    ASSERT_NE(window, nullptr);
    // One fewer than the plain window's eleven, as the cost label is left out.
    EXPECT_EQ(describeChildren(window).size(), 10u);
    EXPECT_EQ(childShowing(window, "'コスト:12'"), nullptr);
    auto* barFill = dynamic_cast<const engine::ui::Scale9Sprite*>(fill(window));
    ASSERT_NE(barFill, nullptr);
    EXPECT_EQ(barFill->getCapInsets(), engine::Rect(2, 2, 4, 4));

    // Frames before the window is shown do not count.
    window->retain();
    // The window has no parent yet, so the retain above keeps it alive through these frames.
    runSeconds(10);
    EXPECT_FLOAT_EQ(barFill->getScaleX(), 0);
    layer->addChild(window);
    // Released only after the layer has taken the window; the other order could free it.
    window->release();
    // Counted from the moment of adding, the bar is still empty at 5.4 seconds, part way at 5.7
    // and finished at 5.9. A change to the delay or the growth time has to keep these three points
    // true.
    runSeconds(5.4f);
    EXPECT_FLOAT_EQ(barFill->getScaleX(), 0);
    runSeconds(0.3f);
    EXPECT_GT(barFill->getScaleX(), 0);
    EXPECT_LT(barFill->getScaleX(), ratio);
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(barFill->getScaleX(), ratio);
    EXPECT_FLOAT_EQ(barFill->getScaleY(), 1);
}

TEST_F(MenuCharaStatusWindowTest, PowerUpBarAtTheCapIsFullAtOnceAndAtTheThresholdStaysEmpty) {
    MenuCharaPowerUpStatusWindow* capped = MenuCharaPowerUpStatusWindow::create(chara(101, 50));
    const engine::Node* cappedFill = fill(capped);
    // This window is never added to the layer, so the full scale must already be set by create,
    // with no action left to change it.
    EXPECT_FLOAT_EQ(cappedFill->getScaleX(), 1);
    EXPECT_EQ(cappedFill->getNumberOfRunningActions(), 0u);

    MenuCharaPowerUpStatusWindow* empty =
        MenuCharaPowerUpStatusWindow::create(chara(101, 5, chara(101)->getRequireExp(5)));
    layer->addChild(empty);
    // Longer than the 5.9 seconds in which the other bar finishes, so zero is the end result and
    // not just the wait.
    runSeconds(7);
    EXPECT_FLOAT_EQ(fill(empty)->getScaleX(), 0);
}

TEST_F(MenuCharaStatusWindowTest, NamedWindowShowsNumberAndName) {
    MenuCharaStatusWindowWithCharaName* window =
        MenuCharaStatusWindowWithCharaName::create(chara(101, 5));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(describeChildren(window), (Pieces{"'NO.'", "'101'", "'キャラ名：'", "'Alpha'"}));
    const std::vector<Vec2> positions = {{8, 44}, {41, 44}, {8, 10}, {118, 10}};
    for (size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(window->getChildren().at(i)->getPosition(), positions[i]) << i;
    // The named window reuses the same getters for other content: the level getter gives the
    // number and the HP getter the name. The ST getter gives null, which callers must allow for.
    EXPECT_EQ(describe(window->getLvLabel()), "'101'");
    EXPECT_EQ(describe(window->getHPLabel()), "'Alpha'");
    EXPECT_EQ(window->getSTLabel(), nullptr);
}

TEST_F(MenuCharaStatusWindowTest, MissingPicturesOrRecord) {
    removeFrame("mui000201_08.png");
    MenuCharaStatusWindow* withoutBar = MenuCharaStatusWindow::create(chara(101, 5));
    ASSERT_NE(withoutBar, nullptr);
    // Losing the bar frame costs one child of eleven, not the window. The power-up window must
    // likewise cope with having no bar to grow.
    EXPECT_EQ(describeChildren(withoutBar).size(), 10u);
    EXPECT_NE(MenuCharaPowerUpStatusWindow::create(chara(101, 5)), nullptr);

    // Tested while the other frame is still present, so the null comes from the record alone.
    EXPECT_EQ(MenuCharaStatusWindow::create(nullptr), nullptr);
    removeFrame("mui020501_01.png");
    EXPECT_EQ(MenuCharaStatusWindow::create(chara(101, 5)), nullptr);
    EXPECT_EQ(MenuCharaPowerUpStatusWindow::create(chara(101, 5)), nullptr);
    EXPECT_EQ(MenuCharaStatusWindowWithCharaName::create(chara(101, 5)), nullptr);
}

}  // namespace
