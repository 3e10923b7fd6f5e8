/*
 * Tests a group node that lines its members up in a row or a column as they are added and grows to
 * fit them. The table-driven test compares the final positions and group size for each alignment.
 * The others cover spacers, members taken out, and how a global Z order given to the group travels
 * down to its descendants, including digits created later.
 */
#include "framework/GroupSprite.h"

#include "framework/NumberSprite.h"
#include "framework/SpaceSprite.h"
#include "support/EngineTest.h"
#include "support/TestFrames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using engine::Node;
using engine::Size;
using engine::Vec2;
using vlt::GroupSprite;

namespace {

struct Member {
    Size size;
    // Defaults to 1 so that most table entries can give a size alone.
    float scale = 1;
};

struct LayoutCase {
    const char* name;
    GroupSprite::Alignment alignment;
    std::vector<Member> members;
    Size groupSize;
    // Positions of the members after the last one was added, in adding order.
    std::vector<Vec2> positions;

    friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class GroupSpriteLayoutTest : public testing_support::EngineTest,
                              public testing::WithParamInterface<LayoutCase> {};

class GroupSpriteTest : public testing_support::EngineTest {};

Node* nodeOf(const Size& size) {
    Node* node = Node::create();
    node->setContentSize(size);
    return node;
}

}  // namespace

TEST_P(GroupSpriteLayoutTest, LinesUpItsMembers) {
    const LayoutCase& c = GetParam();
    GroupSprite* group = GroupSprite::create(c.alignment);
    ASSERT_NE(group, nullptr);
    std::vector<Node*> members;
    for (const Member& member : c.members) {
        Node* node = nodeOf(member.size);
        node->setScale(member.scale);
        group->addSprite(node, Vec2::ZERO);
        members.push_back(node);
    }
    EXPECT_EQ(group->getContentSize(), c.groupSize);
    // Relies on the order of the enum, with the row alignments up to ROW_BOTTOM and the column
    // ones after it.
    const bool row = c.alignment <= GroupSprite::ROW_BOTTOM;
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i]->getPosition(), c.positions[i]) << "member " << i;
        // The positions only make sense with these anchors: a row places the bottom left corner of
        // each member, a column the top left.
        EXPECT_EQ(members[i]->getAnchorPoint(),
                  row ? Vec2::ANCHOR_BOTTOM_LEFT : Vec2::ANCHOR_TOP_LEFT);
        EXPECT_EQ(members[i]->getParent(), group);
    }
}

// In RowCentre the 40 high member sits at (80 - 40) / 2 = 20. Scaled members count at their scaled
// size: 100 × 40 at 0.5 and 10 × 15 at 2 give a width of 50 + 20 = 70 and a height of 30, and the
// first stands at 30 - 20 = 10 to touch the top. Columns run downwards from the full height: in
// ColumnRight the tops are 90, 90 - 30 = 60 and 60 - 50 = 10, and the 20 wide member starts at 200
// - 20 = 180.
INSTANTIATE_TEST_SUITE_P(
    Alignments, GroupSpriteLayoutTest,
    testing::Values(
        LayoutCase{"RowCentre", GroupSprite::ROW_CENTER, {{Size(100, 40)}, {Size(50, 80)}},
                   Size(150, 80), {Vec2(0, 20), Vec2(100, 0)}},
        LayoutCase{"RowTop", GroupSprite::ROW_TOP, {{Size(10, 20)}, {Size(10, 60)}},
                   Size(20, 60), {Vec2(0, 40), Vec2(10, 0)}},
        LayoutCase{"RowBottom", GroupSprite::ROW_BOTTOM, {{Size(10, 20)}, {Size(10, 60)}},
                   Size(20, 60), {Vec2(0, 0), Vec2(10, 0)}},
        // The height is compared in whole points: 30.7 makes the row 30 high.
        LayoutCase{"RowHeightIsCut", GroupSprite::ROW_CENTER, {{Size(10, 30.7f)}},
                   Size(10, 30), {Vec2(0, (30 - 30.7f) / 2)}},
        LayoutCase{"RowOfScaledMembers", GroupSprite::ROW_TOP,
                   {{Size(100, 40), 0.5f}, {Size(10, 15), 2}}, Size(70, 30),
                   {Vec2(0, 10), Vec2(50, 0)}},
        LayoutCase{"ColumnCentre", GroupSprite::COLUMN_CENTER, {{Size(200, 30)}, {Size(100, 50)}},
                   Size(200, 80), {Vec2(0, 80), Vec2(50, 50)}},
        LayoutCase{"ColumnLeft", GroupSprite::COLUMN_LEFT, {{Size(200, 30)}, {Size(100, 50)}},
                   Size(200, 80), {Vec2(0, 80), Vec2(0, 50)}},
        LayoutCase{"ColumnRight", GroupSprite::COLUMN_RIGHT,
                   {{Size(200, 30)}, {Size(100, 50)}, {Size(20, 10)}}, Size(200, 90),
                   {Vec2(0, 90), Vec2(100, 60), Vec2(180, 10)}},
        LayoutCase{"ColumnWidthIsCut", GroupSprite::COLUMN_CENTER, {{Size(99.9f, 10)}},
                   Size(99, 10), {Vec2((99 - 99.9f) / 2, 10)}}));

TEST_F(GroupSpriteTest, SpacersOpenGapsBetweenMembers) {
    GroupSprite* row = GroupSprite::create(GroupSprite::ROW_BOTTOM);
    Node* left = nodeOf(Size(40, 10));
    Node* right = nodeOf(Size(40, 10));
    vlt::SpaceSprite* gap = vlt::SpaceSprite::create(12);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->getContentSize(), Size(12, 12));
    EXPECT_EQ(gap->getAnchorPoint(), Vec2::ANCHOR_BOTTOM_LEFT);
    row->addSprite(left, Vec2::ZERO);
    row->addSprite(gap, Vec2::ZERO);
    row->addSprite(right, Vec2::ZERO);
    // The spacer counts as a member: 40 + 12 = 52, and the second 40 makes the row 92 wide. It is
    // as high as it is wide, so it also raises the row from 10 to 12.
    EXPECT_EQ(right->getPosition(), Vec2(52, 0));
    EXPECT_EQ(row->getContentSize(), Size(92, 12));
}

TEST_F(GroupSpriteTest, AMemberTakenOutStaysCounted) {
    GroupSprite* row = GroupSprite::create(GroupSprite::ROW_BOTTOM);
    Node* first = nodeOf(Size(30, 10));
    row->addSprite(first, Vec2::ZERO);
    // The group's size is not worked out again from the children present, so the next member still
    // starts at 30 and the row ends at 30 + 20 = 50. Taking a member out leaves its gap.
    first->removeFromParent();
    Node* second = nodeOf(Size(20, 10));
    row->addSprite(second, Vec2::ZERO);
    EXPECT_EQ(second->getPosition(), Vec2(30, 0));
    EXPECT_EQ(row->getContentSize(), Size(50, 10));
}

TEST_F(GroupSpriteTest, LevelsGoOnlyToDescendantsStillAtZero) {
    GroupSprite* column = GroupSprite::create(GroupSprite::COLUMN_LEFT);
    Node* early = nodeOf(Size(10, 10));
    Node* grandchild = nodeOf(Size(1, 1));
    early->addChild(grandchild);
    Node* ownLevel = nodeOf(Size(10, 10));
    ownLevel->setGlobalZOrder(5);
    Node* keptChild = nodeOf(Size(1, 1));
    keptChild->setGlobalZOrder(9);
    ownLevel->addChild(keptChild);
    column->addSprite(early, Vec2::ZERO);
    column->addSprite(ownLevel, Vec2::ZERO);

    // The group stays at 0 itself and hands the level to descendants, at any depth shown here,
    // that are still at 0. Nodes at 5 and 9 chose their own and keep it.
    column->setGlobalZOrder(3);
    EXPECT_EQ(column->getGlobalZOrder(), 0);
    EXPECT_EQ(early->getGlobalZOrder(), 3);
    EXPECT_EQ(grandchild->getGlobalZOrder(), 3);
    EXPECT_EQ(ownLevel->getGlobalZOrder(), 5);
    EXPECT_EQ(keptChild->getGlobalZOrder(), 9);

    // Members added later take the remembered level unless they have their own.
    Node* late = nodeOf(Size(10, 10));
    Node* lateOwn = nodeOf(Size(10, 10));
    lateOwn->setGlobalZOrder(7);
    column->addSprite(late, Vec2::ZERO);
    column->addSprite(lateOwn, Vec2::ZERO);
    EXPECT_EQ(late->getGlobalZOrder(), 3);
    EXPECT_EQ(lateOwn->getGlobalZOrder(), 7);

    // A second level reaches only what is still at 0.
    Node* fresh = nodeOf(Size(1, 1));
    late->addChild(fresh);
    // The level has to pass through late, which already stands at 3, to reach the child at 0 below
    // it.
    column->setGlobalZOrder(4);
    EXPECT_EQ(early->getGlobalZOrder(), 3);
    EXPECT_EQ(fresh->getGlobalZOrder(), 4);
}

TEST_F(GroupSpriteTest, ANestedNumberKeepsTheLevelForDigitsMadeLater) {
    // Frames exist for the digits 0 and 1 only, so the number may show just these: 1 at first,
    // then 10.
    testing_support::addTestSpriteFrame("n_00.png", Size(10, 10), Size(10, 10));
    testing_support::addTestSpriteFrame("n_01.png", Size(10, 10), Size(10, 10));
    GroupSprite* row = GroupSprite::create(GroupSprite::ROW_CENTER);
    vlt::NumberSprite* number = vlt::NumberSprite::create(1, "n_%02d.png", 0);
    row->addSprite(number, Vec2::ZERO);
    row->setGlobalZOrder(8);
    // Going from 1 to 10 needs a second digit after the level was handed out, so the number has to
    // remember the 8 and apply it to what it creates.
    number->setValue(10, 0);
    ASSERT_EQ(number->getChildrenCount(), 2u);
    for (Node* digit : number->getChildren())
        EXPECT_EQ(digit->getGlobalZOrder(), 8);
}
