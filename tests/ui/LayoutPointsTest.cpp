/*
 * Checks how the four layout point types turn design coordinates into positions for screens of
 * several sizes. Each case sets the visible area first and only then constructs the points,
 * because they take the area in at construction.
 */
#include "ui/LayoutPoints.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

class LayoutPointsTest : public testing_support::EngineTest {
protected:
    static void showVisibleArea(float width, float height) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, height);
        // Frame and design resolution are equal, so nothing is scaled or letterboxed and the
        // visible area is exactly width by height.
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::SHOW_ALL);
    }
};

}  // namespace

TEST_F(LayoutPointsTest, PointsFollowTheVisibleAreaAtConstruction) {
    // Worked for 640 by 960: F and FM measure y from the top, 960 - 100 = 860. FM and M shift x by
    // half the width beyond 720, 360 - 40 = 320, and N shifts it the other way, 360 + 40 = 400.
    const struct {
        float width;
        float height;
        Vec2 f;
        Vec2 fm;
        Vec2 m;
        Vec2 n;
    } cases[] = {
        // Each point made from (360, 100).
        {720, 1280, Vec2(360, 1180), Vec2(360, 1180), Vec2(360, 100), Vec2(360, 100)},
        {640, 960, Vec2(360, 860), Vec2(320, 860), Vec2(320, 100), Vec2(400, 100)},
        {800, 1200, Vec2(360, 1100), Vec2(400, 1100), Vec2(400, 100), Vec2(320, 100)},
        {721, 1000, Vec2(360, 900), Vec2(360.5f, 900), Vec2(360.5f, 100), Vec2(359.5f, 100)}};
    for (const auto& c : cases) {
        showVisibleArea(c.width, c.height);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Vec2(PointF(360, 100)), c.f);
        EXPECT_EQ(Vec2(PointFM(360, 100)), c.fm);
        EXPECT_EQ(Vec2(PointM(360, 100)), c.m);
        EXPECT_EQ(Vec2(PointN(360, 100)), c.n);
    }
}

TEST_F(LayoutPointsTest, PointFOfTheOriginIsTheTopLeftCorner) {
    showVisibleArea(640, 1136);
    EXPECT_EQ(Vec2(PointF(0, 0)), Vec2(0, 1136));
}
