#pragma once

#include "menu/MenuStateBase.h"

#include <cstdint>

class GiftData;

// One gift of the gift box, at the list position MenuScene::getSelectedItemIndex: its title
// and message with the delete, receive and protect actions, one server request each. A receive
// or a delete goes back to the list after its message; a protect change rebuilds this screen on
// the same gift. Answers act on the gift by the ID that was sent, wherever the answer moved it.
class MenuState_Home_GiftBox_Details : public MenuStateBase {
public:
    static MenuState_Home_GiftBox_Details* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

protected:
    MenuState_Home_GiftBox_Details() = default;

private:
    // Null when the selected position lies past the list.
    GiftData* selectedGift() const;
    void confirmDelete();
    static void sendDelete(MenuScene* scene, int32_t giftID);
    void receive();
    void changeProtect();
};
