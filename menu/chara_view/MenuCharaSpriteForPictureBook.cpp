/*
 * Draws one catalogue entry in a look chosen by the book flag. init lays the background, lets the
 * flag pick the pieces above it, then adds the number plate whatever the flag was. The pieces come
 * from the shared builder; the grey tint is applied here.
 */
#include "menu/chara_view/MenuCharaSpriteForPictureBook.h"

#include "data/CharaData.h"
#include "data/UserData.h"
#include "engine/ClippingNode.h"
#include "engine/Sprite.h"
#include "menu/chara_view/MenuCharaSpriteBuilder.h"

namespace {

using engine::Vec2;

const engine::Color3B kUnknownColour(250, 250, 250);
const engine::Color3B kSeenGrey(166, 166, 166);
const Vec2 kPortraitPosition(77, 72);

}  // namespace

MenuCharaSpriteForPictureBook* MenuCharaSpriteForPictureBook::create(CharaData* data,
                                                                     int bookFlag) {
    auto* icon = new MenuCharaSpriteForPictureBook();
    return engine::finishCreate(icon, icon->init(data, bookFlag));
}

bool MenuCharaSpriteForPictureBook::init(CharaData* data, int bookFlag) {
    if (!engine::Node::init() || data == nullptr)
        return false;
    mTouchable = true;
    MenuCharaSpriteBuilder::prepare(this);
    engine::Sprite* background = MenuCharaSpriteBuilder::addBackground(this);

    switch (bookFlag) {
        case 0:
            MenuCharaSpriteBuilder::addFrame(this, "mui020103_05.png", Vec2::ANCHOR_MIDDLE,
                                             kPortraitPosition);
            setColor(kUnknownColour);
            break;
        case 1: {
            if (background != nullptr)
                background->setColor(kSeenGrey);
            if (engine::ClippingNode* clip =
                    MenuCharaSpriteBuilder::addPortrait(this, data->getImageID())) {
                // The tint is set on stencil, portrait and clipping node one by one. addPortrait
                // gives null when neither picture exists, so a clip in hand holds a portrait to
                // find by its tag.
                if (engine::Node* stencil = clip->getStencil())
                    stencil->setColor(kSeenGrey);
                clip->getChildByTag(MenuCharaSpriteBuilder::kPortraitTag)->setColor(kSeenGrey);
                clip->setColor(kSeenGrey);
            }
            // Added after the tinting and not tinted itself.
            MenuCharaSpriteBuilder::addElementFrame(this, data->getElement());
            break;
        }
        case 2:
            MenuCharaSpriteBuilder::addPortrait(this, data->getImageID());
            MenuCharaSpriteBuilder::addElementFrame(this, data->getElement());
            MenuCharaSpriteBuilder::addElementMark(this, data->getElement());
            MenuCharaSpriteBuilder::addStars(this, data->getRarity());
            break;
        default:
            break;
    }
    // Last, because later pieces draw above earlier ones at the same local order.
    addCatalogueNumber(data->getCharaID());
    return true;
}

void MenuCharaSpriteForPictureBook::addCatalogueNumber(int charaID) {
    // One count settles both the plate's place and the number of digits, so the two agree: with
    // 999 entries ID 7 gives 0, 0, 7 on a plate at x 28.5, with 1000 it gives 0, 0, 0, 7 at x 20.
    const size_t entries = UserData::getInstance().getPictureBookData().size();
    engine::Sprite* plate =
        MenuCharaSpriteBuilder::addFrame(this, "ui011601_04.png", Vec2::ANCHOR_BOTTOM_LEFT,
                                         Vec2(MenuCharaSpriteBuilder::cataloguePlateX(entries), 0));
    // The digits hang on the plate, starting at its right edge, so without it there is no number.
    if (plate == nullptr)
        return;
    // Each digit is a number of its own, so that leading zeros show.
    MenuCharaSpriteBuilder::addNumberRow(
        plate, MenuCharaSpriteBuilder::splitCatalogueNumber(charaID, entries),
        MenuCharaSpriteBuilder::kLevelDigitFormat, Vec2(plate->getContentSize().width, 0));
}

void MenuCharaSpriteForPictureBook::setGlobalZOrder(float z) {
    if (z == getGlobalZOrder())
        return;
    engine::Node::setGlobalZOrder(z);
    MenuCharaSpriteBuilder::spreadGlobalZOrder(this, z);
}
