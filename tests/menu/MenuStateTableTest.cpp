/*
 * Checks the table that maps state numbers to the factories of their screens. The table is one
 * shared instance: the first test reads the registrations it finds there, and the second puts its
 * own factory under Home and then replaces it.
 */
#include <gtest/gtest.h>

#include "engine/AutoreleasePool.h"
#include "menu/MenuStateBase.h"
#include "menu/MenuStateTable.h"

namespace {

class CountingScreen : public MenuStateBase {
public:
    // With succeeds false the && skips init, and finishCreate sees the same false that a failed
    // init would give it.
    static CountingScreen* create(MenuScene* scene, bool succeeds) {
        auto* screen = new CountingScreen();
        return engine::finishCreate(screen, succeeds && screen->init(scene));
    }
    MenuScene* scene() const { return mMenuScene; }
};

TEST(MenuStateTableTest, OnlyRegisteredNumbersAndPopSceneAreKnown) {
    MenuStateTable& table = MenuStateTable::getInstance();
    EXPECT_TRUE(table.isKnown(MenuState::Home));
    EXPECT_TRUE(table.isKnown(MenuState::Shop_Gem));
    for (int number = 2; number <= 7; ++number)
        EXPECT_TRUE(table.hasScreen(static_cast<MenuState>(number))) << number;
    // PopScene is a valid target for a change but has no screen of its own, so the two queries
    // differ here.
    EXPECT_TRUE(table.isKnown(MenuState::PopScene));
    EXPECT_FALSE(table.hasScreen(MenuState::PopScene));
    for (int number : {0, 8, 30, 55, 85, -1})
        EXPECT_FALSE(table.isKnown(static_cast<MenuState>(number))) << number;
    EXPECT_EQ(table.create(static_cast<MenuState>(85), nullptr), nullptr);
}

TEST(MenuStateTableTest, RegisteredFactoryMakesTheScreenForTheScene) {
    MenuStateTable& table = MenuStateTable::getInstance();
    // A made-up address that is compared but must never be read through, which holds for the
    // base's init as well.
    auto* scene = reinterpret_cast<MenuScene*>(0x10);
    table.add(MenuState::Home, [](MenuScene* s) { return CountingScreen::create(s, true); });
    ASSERT_TRUE(table.isKnown(MenuState::Home));
    auto* screen = dynamic_cast<CountingScreen*>(table.create(MenuState::Home, scene));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->scene(), scene);

    // A later registration takes the number over; a screen whose init fails gives null.
    table.add(MenuState::Home, [](MenuScene* s) { return CountingScreen::create(s, false); });
    EXPECT_EQ(table.create(MenuState::Home, scene), nullptr);
    // No menu runs here to empty the autorelease pool, so the test does it, after its last use of
    // the screen.
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
