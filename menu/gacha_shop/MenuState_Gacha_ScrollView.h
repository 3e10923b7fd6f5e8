#pragma once

#include "data/GachaData.h"
#include "engine/Vector.h"
#include "menu/MenuStateTemplate_ScrollView.h"

namespace engine {
class Node;
}

// The list of the rare or event gacha offers on show, one gacha window per offer.
class MenuState_Gacha_ScrollView : public MenuStateTemplate_ScrollView {
public:
    using MenuStateTemplate_ScrollView::init;
    // False for a category other than rare and event.
    virtual bool init(MenuScene* scene, GachaData::Category category);

protected:
    MenuState_Gacha_ScrollView() = default;

private:
    void makeGachaWindowCell(engine::Node* container, int index, float topMargin);

    // The offers listed, retained while the list may build their windows.
    engine::Vector<GachaData*> mShown;
};
