/*
 * Makes the draw button of a gacha and carries a tap through to the result. init packs what the
 * later steps need into a ClickState, and they work from that state instead of the button. A tap
 * leads to a yes/no window, requestDrawGacha sends the request, and onDrawGachaResult takes in the
 * response and opens the draw screen. A request that got its response has to end in finishRequest,
 * which clears the indicator, moves on to the next request and removes the task.
 */
#include "menu/gacha_shop/GachaButton.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaOwnerType.h"
#include "data/GachaData.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "framework/TimeUtils.h"
#include "menu/MenuNotice.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/GachaRules.h"
#include "menu/gacha_shop/MenuState_Gacha.h"

namespace {

constexpr int kOutsidePeriodCode = 58;
constexpr float kBalloonScale = 1.2f;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

std::string titleOf(GachaData::Category category) {
    switch (category) {
        case GachaData::Category::Friend:
            return text("menu/gacha/friend_gacha");
        case GachaData::Category::Rare:
            return text("menu/gacha/rare_gacha");
        case GachaData::Category::Event:
            return text("menu/gacha/event_gacha");
    }
    // A category outside the three cases has an empty title.
    return "";
}

int32_t now() {
    return static_cast<int32_t>(engine::Clock::now());
}

void finishRequest(MenuScene* scene, vlt::Task* task) {
    // The task goes last, and callers must not use it after this.
    scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}

void goBack(MenuScene* scene) {
    scene->changeState(MenuStateHistory::Back, MenuState::None);
}

}  // namespace

GachaButton* GachaButton::create(MenuScene* scene, GachaData* gacha, int count) {
    auto* button = new GachaButton();
    return engine::finishCreate(button, button->init(scene, gacha, count));
}

bool GachaButton::init(MenuScene* scene, GachaData* gacha, int count) {
    if (!MyButton2::init())
        return false;
    const UserData& user = UserData::getInstance();
    const bool friendPoints = gacha->getMoneyType() == GachaData::MoneyType::FriendPoint;
    const std::string moneyName = friendPoints ? text("menu/gacha/friend_point") : text("gem");

    // A snapshot taken when the button is made: balance, price and affordable stay as they are
    // here until the button is built anew, while the end date is checked at the tap.
    ClickState state;
    state.scene = scene;
    state.gacha = gacha;
    state.count = count;
    state.title = titleOf(gacha->getCategory());
    state.balance = friendPoints ? user.getFriendPoint() : user.getGem();
    state.price = GachaRules::priceOf(*gacha, count);
    state.affordable = GachaRules::isAffordable(count, state.balance, state.price);

    switch (GachaRules::drawKindOf(count)) {
        case GachaRules::DrawKind::Single:
            state.message = vlt::StringUtils::format(text("menu/gacha/do_one_gacha"),
                                                     {gacha->getOnePrice(), moneyName});
            loadTextureNormal("mui040202_01.png", TextureResType::PLIST);
            break;
        case GachaRules::DrawKind::Multi: {
            state.message = vlt::StringUtils::format(
                text("menu/gacha/do_ren_gacha"),
                {gacha->getRenPrice(), moneyName, gacha->getRenChara()});
            loadTextureNormal("mui040202_02.png", TextureResType::PLIST);
            // A draw of ten looks up mui040203_10.png, a draw of five mui040203_05.png; without
            // such a frame the button goes without its number.
            const std::string mark =
                vlt::StringUtils::format("mui040203_%02d.png", {gacha->getRenChara()});
            if (engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(mark)) {
                number->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
                number->setPosition(engine::Vec2::ZERO);
                number->setCascadeOpacityEnabled(true);
                number->setName("number");
                addChild(number);
            }
            // 0 stands for no bonus text, and the button then has no balloon.
            if (gacha->getRenBonusGroupText() != 0) {
                if (engine::Node* balloon =
                        MenuState_Gacha::createKakuteiBalloon(gacha->getRenBonusGroupText())) {
                    balloon->setScale(kBalloonScale);
                    balloon->setPosition(80, 30);
                    addChild(balloon);
                }
            }
            break;
        }
        // Such a count gets the single draw's graphic and no question, so its message is just the
        // balance line added below.
        case GachaRules::DrawKind::Other:
            loadTextureNormal("mui040202_01.png", TextureResType::PLIST);
            break;
    }
    if (gacha->getMoneyType() == GachaData::MoneyType::Gem) {
        state.message +=
            vlt::StringUtils::format(text("menu/gacha/current_gem"), {user.getGem()});
    } else {
        state.message += vlt::StringUtils::format(text("menu/gacha/current_point"),
                                                  {user.getFriendPoint()});
    }

    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setZoomScale(0);
    // The handler captures the state by value and not this, so the windows and the server's reply
    // do not depend on the button still being there.
    addClickEventListener([state](engine::Ref*) { onGachaButtonClicked(state); });
    return true;
}

void GachaButton::onGachaButtonClicked(const ClickState& state) {
    SoundManager::getInstance().playEffect("mn_m00");
    MenuScene* scene = state.scene;
    // Checked at the tap, since the period can run out while the button is on screen. It comes
    // before the balance, so that an ended gacha offers neither a draw nor a purchase.
    if (vlt::TimeUtils::isEnded(state.gacha->getEndDateTime())) {
        MenuNotice::showTitled(scene, "このガチャはすでに終了しています",
                               "ガチャの開催期間を過ぎています。", {text("ok")},
                               [scene](int) { goBack(scene); });
        return;
    }
    if (state.affordable) {
        MenuNotice::showTitled(scene, state.title, state.message, {text("yes"), text("no")},
                               [state](int index) {
                                   // Index 0 is the first label, yes; the answer no does nothing
                                   // here.
                                   if (index == 0)
                                       requestDrawGacha(state);
                               });
        return;
    }
    // Missing friend points get a plain notice, while missing gems get a window that leads to the
    // gem shop.
    if (state.gacha->getMoneyType() == GachaData::MoneyType::FriendPoint) {
        MenuNotice::showTitled(scene, text("menu/gacha/no_friend_point"),
                               vlt::StringUtils::format(text("menu/gacha/no_friend_point_message"),
                                                        {state.price, state.balance}),
                               {text("ok")}, nullptr);
        return;
    }
    MenuNotice::showTitled(
        scene, text("menu/gacha/no_gem"),
        vlt::StringUtils::format(text("menu/gacha/no_gem_message"), {state.price, state.balance}),
        {text("buy"), text("cancel")}, [scene](int index) {
            if (index == 0)
                scene->changeState(MenuStateHistory::Push, MenuState::Shop_Gem);
        });
}

void GachaButton::requestDrawGacha(const ClickState& state) {
    const UserData& user = UserData::getInstance();
    // Asks for one free place and not for count places: a box at 99 of 100 lets a draw of ten go
    // on, one at 100 of 100 stops it.
    if (user.getCharaCount(CharaOwnerType::Player) >= user.getCharaBoxSize()) {
        state.scene->createBoxMaxAlertWindow();
        return;
    }
    // The bonus count is worked out at the moment of sending, because it depends on the current
    // time.
    const json11::Json body = json11::Json::object{
        {"id", state.gacha->getID()},
        {"count", state.count},
        {"bonus_count", GachaRules::bonusCountToSend(*state.gacha.get(), now())},
    };
    GameManager::getInstance().apiHelper(
        state.scene, "draw_gacha", body,
        [state](vlt::Task* task, const json11::Json& response) {
            onDrawGachaResult(state, task, response);
        });
}

void GachaButton::onDrawGachaResult(const ClickState& state, vlt::Task* task,
                                    const json11::Json& response) {
    MenuScene* scene = state.scene;
    const int code = response["result_code"].int_value();
    if (code == kOutsidePeriodCode) {
        // The request can be finished at once, as the notice's callback needs the scene but not
        // the task.
        MenuNotice::show(scene, text("menu/gacha/can_not_draw_date"), {text("ok")},
                         [scene](int) { goBack(scene); });
        finishRequest(scene, task);
        return;
    }
    if (code != 0) {
        // The request stays open until the window's callback runs. That callback still uses task,
        // so finishing the request out here would leave it with a removed task.
        scene->createAndAddRetryYesNoWindow([scene, task] {
            goBack(scene);
            finishRequest(scene, task);
        });
        return;
    }

    SoundManager::getInstance().playEffect("mn_m05");
    UserData& user = UserData::getInstance();
    // Has to be read before updateData takes in the response, because drawnIndices needs the
    // counts from before and after the draw.
    const int32_t countBefore = user.getCharaCount(CharaOwnerType::Player);
    GachaData* gacha = state.gacha.get();
    const bool multi = state.count != 1;
    if (multi) {
        // The bonus announced for this draw is collected only while it still runs.
        if (GachaRules::collectsBonus(gacha->getHasNextBonus(),
                                      GachaRules::bonusRemaining(*gacha, now())))
            gacha->setRecevedBonusData();
        else
            gacha->setHasNextBonus(false);
    }
    GameManager::getInstance().updateData(response);
    // Can set the flag again that the branch above has cleared, so it must stay behind it.
    if (multi && gacha->getBonusCount() > 0)
        gacha->setHasNextBonus(true);

    // flags and drawn are references, so the assignments write into the user data and the scene.
    // Both are filled before changeState, so that they are in place when the draw screen opens.
    std::vector<bool>& flags = user.getGachaNewFlag();
    flags = GachaRules::newFlags(response["result"]["new_flag"], state.count);
    std::vector<int32_t>& drawn = scene->getGachaMultipleSelectData();
    drawn = GachaRules::drawnIndices(countBefore, state.count,
                                     user.getCharaCount(CharaOwnerType::Player));
    scene->changeState(MenuStateHistory::Push, MenuState::Gacha_Draw);
    finishRequest(scene, task);
}
