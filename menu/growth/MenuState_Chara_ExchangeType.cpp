/*
 * Turns the category file into a column of banners and passes the tapped category on to the offer
 * list. The file fills a map from category ID to picture path and a list of IDs whose order is the
 * order of the rows. A row index is therefore enough to find both the banner to draw and the
 * category to select.
 */
#include "menu/growth/MenuState_Chara_ExchangeType.h"

#include "app/SoundManager.h"
#include "data/ExchangeMasterTables.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "menu/MenuScene.h"

namespace {

constexpr float kBannerX = 70;

}  // namespace

MenuState_Chara_ExchangeType* MenuState_Chara_ExchangeType::create(MenuScene* scene) {
    auto* screen = new MenuState_Chara_ExchangeType();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Chara_ExchangeType::init(MenuScene* scene) {
    if (!MenuStateTemplate_ScrollView::init(scene, "キャラ交換選択"))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Hidden, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    const int count = loadExchangeCategory();
    float rowHeight = kDefaultRowHeight;
    // The first banner sets the row height; without its picture the default stays.
    if (!mCategoryIDList.empty()) {
        // Loaded only to be measured; the row's own banner is made later by the cell callback.
        if (engine::Sprite* first = engine::Sprite::create(mFilePathMap[mCategoryIDList.front()])) {
            const engine::Size size = first->getContentSize();
            engine::logDebug("スプライトのサイズ:w:%.f h:%.f", size.width, size.height);
            rowHeight = size.height;
        }
    }
    // The cell callback gets copies of the paths and IDs, so it does not depend on this screen's
    // members.
    const std::map<int32_t, std::string> paths = mFilePathMap;
    const std::vector<int32_t> ids = mCategoryIDList;
    setScrollView(count, rowHeight, kGap,
                  [paths, ids, rowHeight](engine::Node* container, int index, float topPadding) {
                      const auto found = paths.find(ids.at(static_cast<size_t>(index)));
                      engine::Sprite* banner =
                          found != paths.end() ? engine::Sprite::create(found->second) : nullptr;
                      // A row without a picture is logged and left blank. The others do not move
                      // up, as their places depend only on the index.
                      if (banner == nullptr) {
                          engine::log("MenuState_Chara_ExchangeType: no banner for row %d", index);
                          return;
                      }
                      banner->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
                      banner->setCascadeOpacityEnabled(true);
                      // Rows go down from the container's top by rowHeight + 20, so 188 a step
                      // with the default height of 168.
                      banner->setPosition(kBannerX,
                                          container->getContentSize().height - topPadding -
                                              static_cast<float>(index) * (rowHeight + kGap));
                      banner->setTag(index);
                      container->addChild(banner);
                  });
    return true;
}

int MenuState_Chara_ExchangeType::loadExchangeCategory() {
    return ExchangeMasterTables::loadCategories(mFilePathMap, mCategoryIDList);
}

void MenuState_Chara_ExchangeType::onTouchEnded(engine::Touch* touch) {
    // A touch that ends on no banner neither plays the sound nor changes the selection.
    if (touchedCellUnder(touch) == nullptr)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    const int32_t category = mCategoryIDList.at(static_cast<size_t>(mTouchedIndex));
    // Must come before changeState, since the offer list reads the selected category as it starts.
    mMenuScene->setSelectedExchangeCategory(category);
    engine::logDebug("選択されたタグ:%d", mTouchedIndex);
    mMenuScene->changeState(MenuStateHistory::Push, MenuState::Chara_Exchange);
}
