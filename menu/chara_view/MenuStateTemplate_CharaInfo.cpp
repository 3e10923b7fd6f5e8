/*
 * Lays out a single character's info screen inside the scene's contents node. init empties that
 * node, asks for a title bar, then hangs a body node in it that carries the button row and the
 * details window. The body is positioned last, since its place depends on both the title bar's
 * lower edge and the window's height.
 */
#include "menu/chara_view/MenuStateTemplate_CharaInfo.h"

#include "data/UserData.h"
#include "engine/Node.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsLayout.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"

namespace {

// The outer bottom corners of a pair of buttons, 206 either side of the centre.
constexpr float kPairLeftX = 154;
constexpr float kPairRightX = 566;

}  // namespace

bool MenuStateTemplate_CharaInfo::init(MenuScene* scene, const std::vector<std::string>& labels,
                                       const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();

    engine::Node* title = contents->getChildByTag(MenuScene::kTitleBarTag);
    if (title == nullptr)
        title = scene->createAndAddTitleWindow("");

    engine::Node* body = engine::Node::create();
    // With cascading on, a fade of the body reaches the row and the window under it.
    body->setCascadeOpacityEnabled(true);
    body->setTag(kBodyTag);
    contents->addChild(body);

    // The row has its own node, kept in mButtonsNode so that a derived screen can reach the
    // buttons without searching the tree.
    mButtonsNode = engine::Node::create();
    mButtonsNode->setCascadeOpacityEnabled(true);
    mButtonsNode->setPosition(0, 0);
    body->addChild(mButtonsNode);
    MenuCharaDetailsLayout::addActionButtons(mButtonsNode, labels, onButton, kPairLeftX,
                                             kPairRightX);

    // Stays 0 when no window could be made; the body then holds just the button row.
    float windowHeight = 0;
    CharaData* chara = UserData::getInstance().getChara(scene->getSelectedCharaIndex(),
                                                        scene->getSelectedCharaOwnerType());
    if (MenuCharaDetailsWindow* window = MenuCharaDetailsWindow::create(chara, 0)) {
        window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        // The window stands on its bottom middle at x 360, the midpoint of 154 and 566.
        window->setPosition(360, MenuCharaDetailsLayout::kInfoWindowY);
        window->setName(kCharaWindowName);
        body->addChild(window);
        windowHeight = window->getContentSize().height;
    }

    // Without a title bar the block is centred on the whole contents area.
    const float titleBottom = title != nullptr ? title->getBoundingBox().getMinY() : 0;
    body->setPosition(0, MenuCharaDetailsLayout::infoBodyY(contents->getContentSize().height,
                                                           titleBottom, windowHeight));
    return true;
}
