#pragma once

#include "menu/CharaGridTest.h"
#include "json/Json.h"

#include <ctime>
#include <string>
#include <vector>

class GachaButton;

namespace menu_scene_test {

// The menu with the gacha screens registered on the grid fixture's box, the details screen and
// the gem shop as stand-ins, the gacha texts, and the draw effects of "m_effects" one second
// long. Texts: "yes" はい, "no" いいえ, "ok" OK, "buy" 購入, "cancel" キャンセル; a single draw
// "<price><money>で1回", a multi-draw "<price><money>で<count>連", the balance line
// "／所持<n>", a price "<count>回<price><ジェム or pt>".
class GachaTest : public CharaGridTest {
protected:
    void SetUp() override;

    // The local date text of now + offset seconds, as the server writes it.
    static std::string dateText(time_t offset);
    // A "gacha_info" element: a rare gem offer, ID 5, running for a day either side of now,
    // 50 gems a draw, 10 for 450, without play time or limits, changed by changes.
    static json11::Json::object offer(const json11::Json::object& changes = {});
    // Offers handed over as an answer of the server at the clock's time.
    void loadOffers(const json11::Json::array& offers);
    // The answer to a draw into a box of boxBefore records (loadBox's) that gives drawn more,
    // with these new flags.
    static json11::Json drawAnswer(int boxBefore, int drawn, const json11::Json::array& newFlags);
    // The gacha top page after a reset, then number pushed over it (none for the top page).
    void openGacha(MenuState number = MenuState::None);
    // The draw buttons under root, in children order.
    std::vector<GachaButton*> drawButtons(engine::Node* root = nullptr) const;
    // Taps button and says yes to its confirmation.
    void drawWith(GachaButton* button);
    // The body of the last "draw_gacha" request.
    json11::Json lastDraw() const;
};

}  // namespace menu_scene_test
