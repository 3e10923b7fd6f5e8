#pragma once

#include "menu/CharaGridTest.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace menu_scene_test {

// The exchange screens on the character-grid fixture, registered for real, with stand-ins for
// the details screens 49 and 50 they lead to.
//
// Characters (rank 10, maximum level 30): 301 (a reward), 401, 402 and 403 (materials).
class ExchangeTest : public CharaGridTest {
protected:
    // One offer of the three offer files.
    struct OfferRows {
        int id;
        int category;
        int type;
        int item;
        int level;
        int count;
        std::vector<int> materials;
    };
    // One live offer of the player's state; end is seconds from now.
    struct LiveOffer {
        int id;
        int end;
        int max = 0;
        int now = 0;
        int start = 1;
        int reset = 0;
        std::string title = "offer";
    };
    // One own character.
    struct Own {
        int uniqueID;
        int charaID;
        bool locked = false;
    };

    void SetUp() override;

    void writeOffers(const std::vector<OfferRows>& offers);
    void giveOffers(const std::vector<LiveOffer>& offers);
    // The box, replacing the fixture's, and team 0 with these unique IDs.
    void giveBox(const std::vector<Own>& box, const std::vector<int>& team = {});
    // The offer list of category, then the details of offer id over it.
    void openList(int category);
    void openDetails(int category, int exchangeID);
    static engine::Vec2 centreOf(const engine::Node* node);
    // Holds a touch at point for frames frames, then lifts it there.
    void hold(const engine::Vec2& point, int frames);
    std::vector<int> boxUniqueIDs() const;
};

}  // namespace menu_scene_test
