#pragma once

#include "menu/MenuStateTemplate_ScrollView.h"

namespace engine {
class Label;
class Node;
}  // namespace engine
class GiftData;

// The gift box: the player's gifts with their remaining receiving time, read and protect marks,
// and a note at the end of the list. A tap opens a gift's details (its list position goes to
// MenuScene::setSelectedItemIndex); the corner button deletes every read, unprotected gift in
// one "remove_gift" request. An empty box only says so and goes back.
class MenuState_Home_GiftBox : public MenuStateTemplate_ScrollView {
public:
    static MenuState_Home_GiftBox* create(MenuScene* scene);

    bool init(MenuScene* scene) override;
    // Opens the gift under a touch that began and ended on its cell; an expired gift refuses.
    void onTouchEnded(engine::Touch* touch) override;

    // Builds the cell of index: gift index below the count the list was built for, the note
    // cell at that count.
    void createGiftCell(engine::Node* container, int index, float topPadding, int giftCount);
    // One frame of a cell's deadline: the label shows the time left, and once it has run out
    // the expiry text in red over a greyed cell, and the updates stop.
    static void updateDeadlineLabel(engine::Label* label, const GiftData* gift,
                                    engine::Node* frame);

protected:
    MenuState_Home_GiftBox() = default;

private:
    using MenuStateTemplate_ScrollView::init;

    void showEmptyNotice();
    void confirmBulkDelete();
    static void sendBulkDelete(MenuScene* scene);
    void createNoteCell(engine::Node* container, int index, float topPadding);
    void addCountPanel(int giftCount);
};
