/*
 * Collects the offers of one category that GachaRules lists at the current time, then hands the
 * scroll list a callback that builds one GachaWindow per index. The callback reads mShown by that
 * index, so the vector must be filled before setScrollView and stay unchanged while windows can
 * still be built.
 */
#include "menu/gacha_shop/MenuState_Gacha_ScrollView.h"

#include "data/GachaInfo.h"
#include "engine/Clock.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/GachaRules.h"
#include "menu/gacha_shop/GachaWindow.h"

namespace {

constexpr float kGap = 16;

}  // namespace

bool MenuState_Gacha_ScrollView::init(MenuScene* scene, GachaData::Category category) {
    std::string titleKey;
    // Choosing the title first lets an unsupported category fail before the base init runs.
    if (category == GachaData::Category::Rare)
        titleKey = "menu/gacha/rare_gacha";
    else if (category == GachaData::Category::Event)
        titleKey = "menu/gacha/event_gacha";
    else
        return false;
    if (!MenuStateTemplate_ScrollView::init(scene,
                                            vlt::LocalizeString::getInstance()->get(titleKey)))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    const GachaInfo& info = GachaInfo::getInstance();
    // One time for the whole loop, so the offers are judged at the same moment.
    const int32_t now = static_cast<int32_t>(engine::Clock::now());
    mShown.clear();
    for (int i = 0; i < info.getCount(category); ++i) {
        GachaData* offer = info.getData(category, i);
        if (GachaRules::isListed(*offer, now))
            mShown.pushBack(offer);
    }
    setScrollView(static_cast<int>(mShown.size()), GachaWindow::kHeight, kGap,
                  [this](engine::Node* container, int index, float topMargin) {
                      makeGachaWindowCell(container, index, topMargin);
                  });
    return true;
}

void MenuState_Gacha_ScrollView::makeGachaWindowCell(engine::Node* container, int index,
                                                     float topMargin) {
    GachaWindow* window = GachaWindow::create(mShown.at(static_cast<size_t>(index)), mMenuScene);
    if (window == nullptr)
        return;
    // Windows run downward from the top: with index 2 the window lies two steps of kHeight + 16
    // below the first.
    window->setPosition(344, container->getContentSize().height - topMargin -
                                 static_cast<float>(index) * (GachaWindow::kHeight + kGap));
    window->setTag(index);
    container->addChild(window);
}
