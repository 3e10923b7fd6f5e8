/*
 * Builds a panel of gem counts: the paid and free amounts are read once from UserData, formatted
 * into labels and stacked in a column, which a standard window frames. init lets beginSubScreen
 * empty the contents node before it adds the panel; in the reverse order the panel would be wiped.
 * No label is kept for later, so the figures shown do not follow a change of the gems while the
 * screen is open.
 */
#include "menu/social/MenuState_Menu_GemConfirmation.h"

#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/GroupSprite.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/social/SocialLayout.h"
#include "ui/MenuStandardWindow.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";

engine::Label* line(const std::string& text, float size = 25) {
    return engine::Label::createWithTTF(text, kFont, size);
}

void addSpace(vlt::GroupSprite* column, float size) {
    column->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
}

}  // namespace

MenuState_Menu_GemConfirmation* MenuState_Menu_GemConfirmation::create(MenuScene* scene) {
    auto* screen = new MenuState_Menu_GemConfirmation();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Menu_GemConfirmation::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    SocialLayout::beginSubScreen(scene, "ジェムの確認");

    const UserData& user = UserData::getInstance();
    const int paid = user.getPaymentGem();
    const int free = user.getFreeGem();
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    engine::Label* heading = line("ジェムの確認", 35);
    heading->setColor(engine::Color3B::YELLOW);
    column->addSprite(heading, engine::Vec2::ZERO);
    addSpace(column, 24);
    column->addSprite(line(vlt::StringUtils::format("有償入手分           %d個", {paid})),
                      engine::Vec2::ZERO);
    addSpace(column, 20);
    column->addSprite(line(vlt::StringUtils::format("無償入手分           %d個", {free})),
                      engine::Vec2::ZERO);
    column->addSprite(line("_______________________________________"), engine::Vec2::ZERO);
    addSpace(column, 20);
    // The total is worked out from the same two values as the rows above, so the three figures
    // agree: 30 paid and 120 free give 150.
    column->addSprite(line(vlt::StringUtils::format("合計のジェム数        %d", {paid + free})),
                      engine::Vec2::ZERO);
    addSpace(column, 40);
    // The notes form a left-aligned group of their own, as the outer column centres its entries. A
    // gap of 10 joins the two lines of one note, a gap of 20 parts the notes.
    vlt::GroupSprite* notes = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_LEFT);
    notes->setCascadeOpacityEnabled(true);
    notes->addSprite(line("※ジェムの使用時には「無償入手分」が"), engine::Vec2::ZERO);
    addSpace(notes, 10);
    notes->addSprite(line("優先的に消費されます。"), engine::Vec2::ZERO);
    addSpace(notes, 20);
    notes->addSprite(line("※ジェム購入時に入手したおまけ分は"), engine::Vec2::ZERO);
    addSpace(notes, 10);
    notes->addSprite(line("「無償入手分」としています。"), engine::Vec2::ZERO);
    addSpace(notes, 20);
    column->addSprite(notes, engine::Vec2::ZERO);
    // addPanel ignores null, so without a window the screen has no panel but init still succeeds.
    SocialLayout::addPanel(scene, MenuStandardWindow::create(column));
    return true;
}
