/*
 * Lays out one large button per row of a constant table and pushes the row's target state on a
 * click. init clears the contents node, adds the title bar and stacks the buttons downwards from
 * its lower edge. createQuestTypeButton makes a button complete with picture, text and listener,
 * but leaves its position and parent to init. The tutorial window is requested last, after the
 * buttons are in place.
 */
#include "menu/quest/MenuState_Home_QuestType.h"

#include "app/SoundManager.h"
#include "engine/Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "menu/MenuScene.h"
#include "ui/MyButton2.h"

namespace {

constexpr float kButtonX = 360;
constexpr float kTopGap = 24;
// The pitch is the button height of 168 plus a gap of 16; a change of the height in
// createQuestTypeButton needs a change here too.
constexpr float kPitch = 184;
constexpr float kPictureScale = 1.2f;
constexpr float kInset = 30;
constexpr int kHelpPicture = 11;

struct QuestType {
    const char* picture;
    const char* description;
    MenuState target;
};

// The order of the rows is the order on the screen, from top to bottom. A new row gets its button
// and listener without further code, but takes another 184 of height.
const QuestType kQuestTypes[] = {
    {"mui010201_03.png", "メインストーリーを遊ぶ場合はこちら", MenuState::Home_AreaSelect},
    {"mui010201_06.png", "ホロウィックの世界を巡る、様々なエピソードを<br>遊ぶ場合はこちら",
     MenuState::Quest_EpisodeSelect},
    {"mui010201_05.png", "曜日ステージ、ゲリラステージなど<br>期間限定ステージはこちら",
     MenuState::Home_EventSelect},
};

MyButton2* createQuestTypeButton(MenuScene* scene, const QuestType& type) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_17.png", engine::ui::Widget::TextureResType::PLIST);
    button->setScale9Enabled(true);
    // The inner 14 by 14 part is what stretches to the full 480 by 168; the 21 wide borders before
    // it keep their shape.
    button->setCapInsets(engine::Rect(21, 21, 14, 14));
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    button->setContentSize(engine::Size(480, 168));
    button->setCascadeOpacityEnabled(true);
    button->setZoomScale(0);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);

    // A missing picture is skipped, and the button still works with its description alone. The
    // centre is (240, 84), so the picture sits at height 114 and the text at 54.
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(type.picture)) {
        picture->setScale(kPictureScale);
        picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        picture->setPosition(centre + engine::Vec2(0, kInset));
        button->addChild(picture);
    }
    vlt::MultiLineLabel* description = vlt::MultiLineLabel::create(
        type.description, "scmarugo.ttf", 20, 30, engine::TextHAlignment::CENTER);
    description->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    description->setPosition(centre - engine::Vec2(0, kInset));
    button->addChild(description);

    // The listener keeps its own copy of the target, so it does not depend on the reference passed
    // in.
    const MenuState target = type.target;
    button->addClickEventListener([scene, target](engine::Ref*) {
        SoundManager::getInstance().playEffect("mn_m00");
        scene->changeState(MenuStateHistory::Push, target);
    });
    return button;
}

}  // namespace

MenuState_Home_QuestType* MenuState_Home_QuestType::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_QuestType();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_QuestType::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    engine::Node* titleBar =
        scene->createAndAddTitleWindow(vlt::LocalizeString::getInstance()->get("quest/quest_type"));
    const float top = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;

    // The buttons are anchored at their top centre, so y is a top edge. With the title's lower
    // edge at 900 they start at 876, 692 and 508.
    float y = top - kTopGap;
    for (const QuestType& type : kQuestTypes) {
        MyButton2* button = createQuestTypeButton(scene, type);
        button->setPosition(kButtonX, y);
        contents->addChild(button);
        y -= kPitch;
    }
    scene->createAndAddMenuTutorialWindow("tutorial_quest", kHelpPicture);
    return true;
}
