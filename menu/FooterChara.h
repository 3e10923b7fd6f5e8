#pragma once

#include "engine/Node.h"
#include "menu/MenuScene.h"

// FIXME: stand-in for the footer character until it lands: an empty node that keeps the footer
// scene and the footer state it was last given.
class FooterChara : public engine::Node {
public:
    static FooterChara* create(int scene);

    virtual bool init(int scene);
    // 1 Home, 2 Chara, 3 Shop, 4 Gacha, 5 Friend.
    void changeScene(int scene) { mScene = scene; }
    void changeFooterState(MenuScene::FooterState state) { mFooterState = state; }
    int getScene() const { return mScene; }
    MenuScene::FooterState getFooterState() const { return mFooterState; }

protected:
    FooterChara() = default;

private:
    using engine::Node::init;

    int mScene = 0;
    MenuScene::FooterState mFooterState = MenuScene::FooterState::Full;
};
