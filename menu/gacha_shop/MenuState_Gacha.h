#pragma once

#include "menu/MenuStateBase.h"

#include <cstdint>

namespace engine {
class Node;
}

// The gacha tab's top page (MenuState 60): one large button per kind of gacha on offer (friend
// points, rare, event), the friend-point balance with the single draws it pays for, the
// guaranteed-draw balloons of the featured offers, and once the explanation of the rare gacha.
// Back returns home.
class MenuState_Gacha : public MenuStateBase {
public:
    static MenuState_Gacha* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    void goBack() override;

    // The guaranteed-draw balloon of a text of "gacha_kakutei.tsv", fading in and out forever;
    // not yet added anywhere.
    static engine::Node* createKakuteiBalloon(int groupTextID);

protected:
    MenuState_Gacha() = default;

private:
    void addFriendButton(engine::Node* holder);
    void addFeaturedButton(engine::Node* holder, int category, bool narrow);
};
