/*
 * Lays out two rows of caption and switch in a framed column. The screen only places the switches:
 * each SoundSwitch reads its own setting when built and handles its own clicks, so no sound state
 * is kept or passed on here. init has to call beginSubScreen before addPanel, because the former
 * empties the contents node that the panel goes into.
 */
#include "menu/social/MenuState_Menu_Option.h"

#include "engine/Label.h"
#include "framework/GroupSprite.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "menu/social/SocialLayout.h"
#include "menu/social/SoundSwitch.h"
#include "ui/MenuStandardWindow.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";

vlt::GroupSprite* switchRow(const std::string& caption, SoundSwitch::Kind kind) {
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    row->setCascadeOpacityEnabled(true);
    engine::Label* label = engine::Label::createWithTTF(caption, kFont, 25);
    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    row->addSprite(label, engine::Vec2::ZERO);
    row->addSprite(vlt::SpaceSprite::create(80), engine::Vec2::ZERO);
    // A null switch is left out and the row still shows its caption. SoundSwitch::init fails when
    // the image of its knob is missing.
    if (SoundSwitch* button = SoundSwitch::create(kind))
        row->addSprite(button, engine::Vec2::ZERO);
    return row;
}

}  // namespace

MenuState_Menu_Option* MenuState_Menu_Option::create(MenuScene* scene) {
    auto* screen = new MenuState_Menu_Option();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Menu_Option::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    SocialLayout::beginSubScreen(scene, "オプション");

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(engine::Label::createWithTTF("システムオプション", kFont, 25),
                      engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(60), engine::Vec2::ZERO);
    column->addSprite(switchRow("音楽", SoundSwitch::Kind::Music), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(20), engine::Vec2::ZERO);
    column->addSprite(switchRow(" SE ", SoundSwitch::Kind::Effects), engine::Vec2::ZERO);
    // Checked here because the opacity call needs a window, while addPanel does its own null
    // check. Without a window init still succeeds and the screen opens without the switches.
    if (MenuStandardWindow* window = MenuStandardWindow::create(column, "mui000101_17.png")) {
        window->setCascadeOpacityEnabled(true);
        SocialLayout::addPanel(scene, window);
    }
    return true;
}
