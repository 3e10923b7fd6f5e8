#pragma once

#include <functional>
#include <string>

class MenuScene;

// What the gem-paid services of the shop (stamina refill, box extension) share: the confirmation
// panel, the refusal that leaves the screen, the offer of the gem shop on a gem shortage, and the
// request with its retry question and success alert.
class ShopGemService {
public:
    // Empties the contents node and adds the title bar with the text of titleKey.
    static void addTitle(MenuScene* scene, const std::string& titleKey);
    // A framed column centred below the title bar: the title, the message, the current values
    // and "yes" (onYes) and "no" (Back one screen).
    static void addConfirmation(MenuScene* scene, const std::string& titleKey,
                                const std::string& message, const std::string& current,
                                const std::function<void()>& onYes);
    // The alert of textKey over a dimmed blocker; its "ok" goes Back one screen.
    static void refuse(MenuScene* scene, const std::string& textKey);
    // The gem shortage: the text of messageKey formatted with the player's gems, "buy" (pushes
    // the gem shop) and "cancel" (stays).
    static void offerGemShop(MenuScene* scene, const std::string& messageKey, int gems);
    // Sends apiName with {} through the game manager's helper. A code other than 0 asks to
    // retry ("no" goes Back); 0 shows the success alert (successTitle and successText, its "ok"
    // going Back), plays "mn_m05" and spreads the answer.
    static void send(MenuScene* scene, const std::string& apiName, const std::string& successTitle,
                     const std::string& successText);
};
