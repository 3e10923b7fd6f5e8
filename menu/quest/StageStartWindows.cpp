/*
 * Carries out the answer of a start check. Go selects the stage and moves on to the helper choice;
 * each refusal goes through open, which picks the kind of window by curtain, and then shares one
 * sound at the end. Only the stamina shop window has a follow-up, run by its callback after the
 * player's choice.
 */
#include "menu/quest/StageStartWindows.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "framework/LocalizeString.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"

#include <functional>
#include <vector>

namespace StageStartWindows {

namespace {

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Both kinds of window take the same arguments, so the callers need not know which one opens. A
// null afterClose means that closing has no consequence.
void open(MenuScene* scene, Curtain curtain, const std::string& title, const std::string& message,
          const std::vector<std::string>& labels, const std::function<void(int)>& afterClose) {
    if (curtain == Curtain::DimmedBlocker) {
        scene->createAndAddMessageWindow(title, message, labels, afterClose);
        return;
    }
    MenuNotice::showTitled(scene, title, message, labels, afterClose);
}

}  // namespace

void answer(MenuScene* scene, StageStartRules::Start start, int32_t stageID, Curtain curtain,
            const std::string& notPlayableText) {
    using Start = StageStartRules::Start;
    switch (start) {
        case Start::Go:
            // Set before the state changes, so the stage is already selected when the helper
            // choice opens.
            GameManager::getInstance().setSelectedStageID(stageID);
            scene->changeState(MenuStateHistory::Push, MenuState::Home_HelperSelect);
            SoundManager::getInstance().playEffect("mn_m00");
            return;
        case Start::CountLimit:
            open(scene, curtain, "クエスト回数制限", "このクエストにはもう参加できません",
                 {text("ok")}, nullptr);
            break;
        case Start::NotPlayable:
            open(scene, curtain, "まだ遊べないよ！", notPlayableText, {text("ok")}, nullptr);
            break;
        case Start::MaxStamina:
            open(scene, curtain, "スタミナ上限値が足りません", "現在このクエストには参加できません",
                 {text("ok")}, nullptr);
            break;
        case Start::StaminaShop:
            // The callback's index follows the order of the labels: 0 is yes and leads to the
            // shop, anything else stays on the list. The callback holds the plain scene pointer,
            // so the scene must outlive the window.
            open(scene, curtain, "スタミナが足りません", "ショップに行ってスタミナを回復しますか？",
                 {text("yes"), text("no")}, [scene](int index) {
                     if (index == 0)
                         scene->changeState(MenuStateHistory::Push, MenuState::Shop_Stamina);
                 });
            break;
    }
    // Reached by the refusals only, as Go returns after its own sound.
    SoundManager::getInstance().playEffect("mn_m03");
}

}  // namespace StageStartWindows
