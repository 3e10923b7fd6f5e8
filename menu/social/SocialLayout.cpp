/*
 * Places the parts that the social screens share in the scene's contents node. beginSubScreen
 * comes first: it empties that node and adds the title bar, which belowTitle and addFriendTitle
 * then look up by its tag. addPanel derives the panel's place from the bar's lower edge, so a
 * panel added before the bar would be placed as if there were none. List cells go into a container
 * that the caller passes instead.
 */
#include "menu/social/SocialLayout.h"

#include "data/FriendData.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "menu/MenuScene.h"

namespace {

constexpr float kMenuCentreX = 360;
constexpr float kCellX = 344;
// The cell height of 104 plus a gap of 16. SystemMenuList gives the same two numbers to its scroll
// view, so they have to change together.
constexpr float kCellStep = 120;

}  // namespace

engine::Node* SocialLayout::beginSubScreen(MenuScene* scene, const std::string& title) {
    scene->setHeaderState(MenuScene::HeaderState::Sub, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    // The old contents have to go before the new title bar is added, or the bar would be removed
    // with them.
    scene->getContentsSprite()->removeAllChildren();
    return scene->createAndAddTitleWindow(title);
}

void SocialLayout::addPanel(MenuScene* scene, engine::Node* panel, int z) {
    if (panel == nullptr)
        return;
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(centreBelowTitle(scene));
    scene->getContentsSprite()->addChild(panel, z);
}

engine::Vec2 SocialLayout::belowTitle(MenuScene* scene, float fraction) {
    engine::Node* contents = scene->getContentsSprite();
    engine::Node* title = contents->getChildByTag(MenuScene::kTitleBarTag);
    const float bottom = title != nullptr ? title->getBoundingBox().getMinY() : 0;
    const float height = contents->getContentSize().height;
    // The y is negative because the contents hang down from 0. With a height of 1000 and the bar's
    // edge at -80, fraction 0.5 gives -(1000 + 80) × 0.5 = -540, halfway between -80 and -1000;
    // without a bar it gives -500.
    return engine::Vec2(kMenuCentreX, -(height - bottom) * fraction);
}

engine::Vec2 SocialLayout::centreBelowTitle(MenuScene* scene) {
    return belowTitle(scene, 0.5f);
}

void SocialLayout::addListCell(engine::Node* container, int index, float topOffset,
                               const std::string& label) {
    auto* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_04.png", engine::Rect(17, 17, 22, 22));
    // Without the frame there is nothing to hold the label, so the cell is left out and the rest
    // of the list can still be built.
    if (frame == nullptr) {
        engine::log("SocialLayout: the cell frame is missing");
        return;
    }
    frame->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize(engine::Size(560, 104));
    // The anchor is the top edge, so y is where the cell begins: in a container 600 high with a
    // topOffset of 20, cell 2 starts at 600 - 20 - 240 = 340.
    frame->setPosition(kCellX,
                       container->getContentSize().height - topOffset - kCellStep * index);
    frame->setTag(index);
    engine::Label* text = engine::Label::createWithTTF(label, "scmarugo.ttf", 30);
    text->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3));
    text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The centre of the 560 × 104 frame; it has to follow a change of that size.
    text->setPosition(280, 52);
    frame->addChild(text);
    container->addChild(frame);
}

void SocialLayout::addFriendTitle(MenuScene* scene, FriendData* record) {
    engine::Node* title = scene->getContentsSprite()->getChildByTag(MenuScene::kTitleBarTag);
    if (title == nullptr || record == nullptr)
        return;
    const engine::Size size = title->getContentSize();
    engine::Label* name = engine::Label::createWithTTF(record->getUserName(), "scmarugo.ttf", 18);
    name->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    // The name's lower edge sits 2 above the bar's middle and the ID's upper edge 2 below it,
    // which keeps 4 between them whatever their font sizes.
    name->setPosition(170, size.height / 2 + 2);
    title->addChild(name);
    const std::string idText = vlt::StringUtils::format(
        vlt::LocalizeString::getInstance()->get("menu/friend/friend_info/user_id"),
        {record->getUserIDString()});
    engine::Label* id = engine::Label::createWithTTF(idText, "scmarugo.ttf", 20);
    id->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    id->setPosition(170, size.height / 2 - 2);
    title->addChild(id);
    engine::Sprite* heart = engine::Sprite::createWithSpriteFrameName("mui050102_01.png");
    // The name and the ID are already in place by now, so a missing image costs only the heart.
    if (heart == nullptr) {
        engine::log("SocialLayout: the favourite heart is missing");
        return;
    }
    heart->setName(kHeartName);
    heart->setPosition(size.width + 25, size.height / 2);
    // The heart is added even while hidden, so a later change of the mark can find it by
    // kHeartName and only has to switch its visibility.
    heart->setVisible(record->getLockFlag());
    title->addChild(heart);
}
