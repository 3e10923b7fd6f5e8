/*
 * Checks that the sort, custom sort and filter windows are refused when their shared frame picture
 * is gone. One sort window is made first, as proof that the frame was there and as the window
 * handed to the other two after the picture has left the cache.
 */
#include "engine/SpriteFrameCache.h"
#include "menu/chara_view/MenuCharaCustomSortWindow.h"
#include "menu/chara_view/MenuCharaFilterWindow.h"
#include "menu/chara_view/MenuCharaSortData.h"
#include "menu/chara_view/MenuCharaSortWindow.h"
#include "support/UiTest.h"

#include <gtest/gtest.h>

namespace {

class MenuCharaSortWindowFrameTest : public testing_support::UiTest {};

TEST_F(MenuCharaSortWindowFrameTest, WindowsAreNotMadeWithoutTheirFramePicture) {
    MenuCharaSortData data;
    MenuCharaSortWindow* sort =
        MenuCharaSortWindow::create({}, &data, MenuCharaSortWindow::Type::Main, nullptr);
    ASSERT_NE(sort, nullptr) << "the frame is in the fixture's sheet";

    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("mui000101_17.png");
    EXPECT_EQ(MenuCharaSortWindow::create({}, &data, MenuCharaSortWindow::Type::KeyPicker, nullptr),
              nullptr);
    EXPECT_EQ(MenuCharaCustomSortWindow::create(sort, {}, &data), nullptr);
    EXPECT_EQ(MenuCharaFilterWindow::create(sort, &data), nullptr);
}

}  // namespace
