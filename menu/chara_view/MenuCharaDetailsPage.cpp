/*
 * Assembles the full-illustration page of a character and switches it between its details and
 * comment windows. Building clears the scene's contents, creates one body node, hangs every part
 * on it and returns the raw pointers, some of which may be null. The picture, frame and overlay
 * are positioned last, because their base line can depend on the height of the details window. The
 * toggle is added afterwards from the returned parts and keeps its state solely in the visibility
 * of the two windows.
 */
#include "menu/chara_view/MenuCharaDetailsPage.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/CharaData.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "framework/ImageCut.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaCommentWindow.h"
#include "menu/chara_view/MenuCharaDetailsLayout.h"
#include "menu/chara_view/MenuCharaDetailsWindow.h"

#include <cstdio>

namespace {

constexpr float kCommentGap = 60;
// The hit rectangle of the details pages starts this far above the details window's bottom.
constexpr float kToggleOffset = 100;

std::string numbered(const char* format, int imageID) {
    // The longest result, an 11-character negative int in the cut name, takes 20 characters and
    // fits; snprintf would truncate anything longer.
    char name[32];
    std::snprintf(name, sizeof name, format, imageID);
    return name;
}

// Skips a null child, so a part whose creation failed simply stays off the page.
void addTo(engine::Node* parent, engine::Node* child, const engine::Vec2& anchor, int z = 0) {
    if (child == nullptr)
        return;
    child->setAnchorPoint(anchor);
    parent->addChild(child, z);
}

}  // namespace

std::string MenuCharaDetailsPage::pictureFile(int imageID) {
    return numbered("ch%07d.png", imageID);
}

std::string MenuCharaDetailsPage::cutFile(int imageID) {
    return numbered("ch%07d.imgcut", imageID);
}

float MenuCharaDetailsPage::pictureBookBase(MenuScene* scene) {
    return scene->getFooterHeight() + MenuCharaDetailsLayout::kPictureBookPictureBase;
}

MenuCharaDetailsPage::Parts MenuCharaDetailsPage::build(MenuScene* scene, CharaData* shown,
                                                        CharaData* pictured,
                                                        const std::vector<std::string>& labels,
                                                        const std::function<void(int)>& onButton,
                                                        const Style& style) {
    engine::Node* contents = scene->getContentsSprite();
    // Both branches empty the contents before any new node is added. Pointers kept from an earlier
    // build must not be used after this.
    if (style.friendPage) {
        contents->removeAllChildren();
        scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
        scene->setFooterState(MenuScene::FooterState::Hidden, true);
    } else {
        scene->setHeaderState(MenuScene::HeaderState::Sub, true);
        scene->setFooterState(MenuScene::FooterState::Hidden, true);
        contents->removeAllChildren();
    }
    const engine::Size visible = GameManager::getInstance().getSize();
    const float footer = static_cast<float>(scene->getFooterHeight());
    const float lift = style.friendPage ? footer : 0;

    Parts parts;
    parts.body = engine::Node::create();
    parts.body->setCascadeOpacityEnabled(true);
    parts.body->setTag(kBodyTag);
    parts.body->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Body y 0 is the bottom of the visible area on ordinary pages. On the friend page the body
    // sits lower by the footer height: with a visible height of 1280 and a footer of 100 it is at
    // -1380, so a child at y 100 stands at -1280 instead of -1180.
    parts.body->setPosition(0, -visible.height - lift);
    contents->addChild(parts.body);

    if (!style.friendPage) {
        if (engine::Node* title = scene->createAndAddTitleWindow(""))
            title->setCascadeOpacityEnabled(true);
    }

    engine::Sprite* background = engine::Sprite::create();
    background->setTextureRect(engine::Rect(0, 0, visible.width, visible.height));
    background->setColor(engine::Color3B::BLACK);
    addTo(parts.body, background, engine::Vec2::ANCHOR_MIDDLE_BOTTOM);

    parts.frame = engine::Sprite::createWithSpriteFrameName("mui100101_02.png");
    if (parts.frame != nullptr) {
        parts.frame->setScale(1.0f, 1.3f);
        parts.frame->setOpacity(255);
        parts.frame->setTag(kFrameTag);
        addTo(parts.body, parts.frame, engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
    }

    parts.buttons = engine::Node::create();
    parts.buttons->setCascadeOpacityEnabled(true);
    parts.body->addChild(parts.buttons);
    MenuCharaDetailsLayout::addActionButtons(parts.buttons, labels, onButton, kPairLeftX,
                                             kPairRightX);

    // The details window must exist before the base line is computed, since its height goes into
    // it.
    parts.details = MenuCharaDetailsWindow::create(shown, style.pictureBook ? 2 : 0);
    // Fallback base line when the details window could not be created.
    float detailsBase = footer;
    if (parts.details != nullptr) {
        parts.details->setPosition(360, footer);
        addTo(parts.body, parts.details, engine::Vec2::ANCHOR_MIDDLE_BOTTOM,
              style.pictureBook ? 10 : 1);
        // With a footer of 100 and a window 429 high the base is 100 + 429 - 50 = 479, and the
        // frame then goes to 429.
        detailsBase = MenuCharaDetailsLayout::pictureBase(parts.details->getPositionY(),
                                                          parts.details->getContentSize().height);
    }

    // A missing or short cut file reads zero rectangles: the overlay then has no size.
    const vlt::ImageCut* cut = vlt::ImageCut::createFromCache(cutFile(pictured->getImageID()));
    const engine::Rect r0 = cut != nullptr ? cut->getData(0) : engine::Rect();
    const engine::Rect r1 = cut != nullptr ? cut->getData(1) : engine::Rect();
    parts.overlay = engine::Sprite::createWithSpriteFrameName("ui011101_01.png");
    if (parts.overlay != nullptr) {
        const engine::Vec2 scale = MenuCharaDetailsLayout::overlayScale(r1);
        parts.overlay->setScale(scale.x, scale.y);
        addTo(parts.body, parts.overlay, engine::Vec2::ANCHOR_BOTTOM_LEFT);
    }

    parts.picture = engine::Sprite::create(pictureFile(pictured->getImageID()));
    // In the picture book the z order is picture 2, comment 9, details 10; elsewhere only the
    // details window is raised, to 1, and the others stay at 0.
    addTo(parts.body, parts.picture, engine::Vec2::ANCHOR_MIDDLE_BOTTOM, style.pictureBook ? 2 : 0);

    parts.comment = MenuCharaCommentWindow::create(pictured, style.commentMode);
    if (parts.comment != nullptr) {
        // The anchor is the bottom edge, so the window starts its own height above footer + 60: a
        // height of 300 and a footer of 100 put its bottom at 460 and its top at 760.
        parts.comment->setPosition(360,
                                   parts.comment->getContentSize().height + footer + kCommentGap);
        addTo(parts.body, parts.comment, engine::Vec2::ANCHOR_MIDDLE_BOTTOM,
              style.pictureBook ? 9 : 0);
        // The page opens on the details window. The toggle relies on exactly one of the two being
        // visible at the start.
        parts.comment->setVisible(false);
    }

    // The picture book ignores the details window here: with a footer of 100 its base is 410
    // whatever that window's height.
    const float base = style.pictureBook ? pictureBookBase(scene) : detailsBase;
    if (parts.frame != nullptr)
        parts.frame->setPosition(360, MenuCharaDetailsLayout::frameY(base));
    // Without a picture the height counts as 0, which centres rectangle 0 on the base line itself.
    const float pictureHeight =
        parts.picture != nullptr ? parts.picture->getContentSize().height : 0;
    if (parts.picture != nullptr)
        parts.picture->setPosition(360, base);
    if (parts.overlay != nullptr)
        parts.overlay->setPosition(
            MenuCharaDetailsLayout::overlayPosition(base, r0, r1, pictureHeight));
    // The friend page's lower body is cancelled out here, so the black background covers the same
    // area on both kinds of page.
    background->setPosition(360, style.friendPage ? footer : 0);
    return parts;
}

bool MenuCharaDetailsPage::hits(MenuScene* scene, engine::Node* body, engine::Node* window,
                                float offset, const engine::Vec2& locationInView) {
    // The bounding box is in the space of the window's parent, so window has to be a direct child
    // of body for the box and the converted point to be comparable. Hiding the window does not
    // change its box.
    const engine::Rect area = MenuCharaDetailsLayout::hitRect(
        window->getBoundingBox(), static_cast<float>(scene->getHeaderHeight()), offset,
        GameManager::getInstance().getSize().height, static_cast<float>(scene->getFooterHeight()));
    return area.containsPoint(body->convertToNodeSpace(locationInView));
}

MenuCharaDetailsPage::Parts MenuCharaDetailsPage::buildWithToggle(
    MenuScene* scene, CharaData* chara, const std::vector<std::string>& labels,
    const std::function<void(int)>& onButton, const Style& style) {
    // One record serves as both the shown and the pictured character.
    const Parts parts = build(scene, chara, chara, labels, onButton, style);
    addToggle(scene, parts);
    return parts;
}

void MenuCharaDetailsPage::addToggle(MenuScene* scene, const Parts& parts) {
    // With either window missing there is nothing to swap to, so the page stays as built.
    if (parts.details == nullptr || parts.comment == nullptr)
        return;
    // The pointers are copied out because parts may be gone when a touch arrives. The listener
    // hangs on the details window, so scene, body and comment must stay valid as long as that
    // window does.
    MenuCharaDetailsWindow* details = parts.details;
    MenuCharaCommentWindow* comment = parts.comment;
    engine::Node* body = parts.body;
    listenForTouches(details, [scene, body, details, comment](const engine::Vec2& point) {
        if (!hits(scene, body, details, kToggleOffset, point))
            return;
        SoundManager::getInstance().playEffect("mn_m00");
        // The new state is derived from the details window alone and the comment window gets the
        // opposite, so the two cannot drift apart.
        const bool showDetails = !details->isVisible();
        details->setVisible(showDetails);
        comment->setVisible(!showDetails);
    });
}

void MenuCharaDetailsPage::listenForTouches(engine::Node* window,
                                            const std::function<void(const engine::Vec2&)>& began) {
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // Touches go on to the other listeners, so the action buttons on the same page still receive
    // theirs.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [began](engine::Touch* touch, engine::Event*) {
        began(touch->getLocationInView());
        // Claims the touch even when began ignored it; the callback's own test decides whether
        // anything happens.
        return true;
    };
    // Scene-graph priority ties the listener to the window, which also ends it when the window is
    // destroyed.
    window->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, window);
}
