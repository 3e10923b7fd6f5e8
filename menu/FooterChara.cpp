#include "menu/FooterChara.h"

FooterChara* FooterChara::create(int scene) {
    auto* chara = new FooterChara();
    return engine::finishCreate(chara, chara->init(scene));
}

bool FooterChara::init(int scene) {
    if (!engine::Node::init())
        return false;
    mScene = scene;
    return true;
}
