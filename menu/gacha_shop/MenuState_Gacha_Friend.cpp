/*
 * Shows the friend-point gacha as a scroll list of at most one cell. init sets up the list
 * template with its title, decides whether there is a cell and hands over a callback;
 * makeGachaCell then fills the panel with the balance, both prices and the two draw buttons. The
 * figures are read when the cell is made and are not updated here afterwards.
 */
#include "menu/gacha_shop/MenuState_Gacha_Friend.h"

#include "data/GachaData.h"
#include "data/GachaInfo.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/GachaButton.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kCellWidth = 560;
constexpr float kCellHeight = 274;
constexpr float kGap = 16;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

void addLabel(engine::Node* parent, const std::string& content, float x, float y) {
    if (engine::Label* label = engine::Label::createWithTTF(content, kFont, 25)) {
        label->setPosition(x, y);
        parent->addChild(label);
    }
}

}  // namespace

MenuState_Gacha_Friend* MenuState_Gacha_Friend::create(MenuScene* scene) {
    auto* screen = new MenuState_Gacha_Friend();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Gacha_Friend::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(scene, text("menu/gacha/friend_gacha")))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    // Only the first friend-point offer is shown; none, no cell.
    const int count = GachaInfo::getInstance().hasData(GachaData::Category::Friend) ? 1 : 0;
    // The callback holds a plain this, so the screen has to live as long as the list may still ask
    // for cells.
    setScrollView(count, kCellHeight, kGap, [this](engine::Node* container, int index, float top) {
        makeGachaCell(container, index, top);
    });
    return true;
}

// The index selects the offer, the vertical place and the panel's tag. If the offer or the panel
// picture is missing, the container is left unchanged.
void MenuState_Gacha_Friend::makeGachaCell(engine::Node* container, int index, float topMargin) {
    GachaData* gacha = GachaInfo::getInstance().getData(GachaData::Category::Friend, index);
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui040101_01.png",
                                                                      engine::Rect(4, 4, 8, 8));
    if (gacha == nullptr || panel == nullptr)
        return;
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    panel->setCascadeOpacityEnabled(true);
    panel->setContentSize(engine::Size(kCellWidth, kCellHeight));
    // Cells are stacked downwards from the top: in a container 1000 high with a margin of 20,
    // index 0 has its top at 980 and index 1 would have it at 690.
    panel->setPosition(344, container->getContentSize().height - topMargin -
                                static_cast<float>(index) * (kCellHeight + kGap));
    panel->setTag(index);
    container->addChild(panel);

    const float w = kCellWidth;
    if (engine::Label* title = engine::Label::createWithTTF(text("menu/gacha/friend_gacha"), kFont, 25)) {
        title->setColor(engine::Color3B(0, 255, 127));
        title->setPosition(w / 2, 240);
        panel->addChild(title);
    }
    addLabel(panel,
             text("menu/gacha/current_friend_point") +
                 vlt::StringUtils::format(" : %d", {UserData::getInstance().getFriendPoint()}),
             w / 2, 180);
    // The localized times text is itself the format string, so each translation must keep its
    // integer placeholder for the count.
    auto priceOf = [](int count, int32_t price) {
        return vlt::StringUtils::format(text("menu/gacha/times"), {count}) +
               std::to_string(price) + text("point");
    };
    addLabel(panel, priceOf(1, gacha->getOnePrice()), w / 2 - 130, 120);
    addLabel(panel, priceOf(gacha->getRenChara(), gacha->getRenPrice()), w / 2 + 130, 120);
    // The last argument is the number of draws, matching the price above the button. A button that
    // cannot be made is left out and its price stays.
    if (GachaButton* single = GachaButton::create(mMenuScene, gacha, 1)) {
        single->setPosition(w / 2 - 130, 56);
        panel->addChild(single);
    }
    if (GachaButton* multi = GachaButton::create(mMenuScene, gacha, gacha->getRenChara())) {
        multi->setPosition(w / 2 + 140, 56);
        panel->addChild(multi);
    }
}
