/*
 * Builds a menu of one vertical column of large buttons and keeps a campaign countdown running on
 * the second one. init places the buttons in a container, tags each with its index and hands the
 * container to a scroll view; the base class records the tag of the pressed button, and
 * onTouchEnded runs the callback kept by that button. The campaign lines are made once in init and
 * then refreshed by a function scheduled on the scroll view. That function works on its own copy
 * of the campaign, so erasing ended campaigns from the user data does not disturb it.
 */
#include "menu/MenuStateBase_TopMenu.h"

#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "framework/LocalizeString.h"
#include "menu/MenuScene.h"
#include "ui/MenuTopButton.h"
#include "ui/MyScrollView.h"

#include <map>

namespace {

constexpr float kTopMargin = 24;
constexpr float kBottomMargin = 8;
constexpr float kButtonHeight = 104;
constexpr float kButtonWidth = 560;
constexpr float kGap = 16;
// Distance between the tops of two neighbouring buttons, kButtonHeight + kGap = 104 + 16. It has
// to change with them, since init sums the height and gap for the container but places the buttons
// by this step.
constexpr float kStep = 120;
// The buttons' horizontal centre: at a width of 560 they span x 64 to 624, clear of the scroll bar
// at 648.
constexpr float kButtonX = 344;
constexpr float kMenuWidth = 720;
constexpr int kCampaignButton = 1;
// The two line tags are looked up among the button's own children, so they do not clash with the
// index tags the buttons carry in the container.
constexpr int kCampaignTypeTag = 10;
constexpr int kCampaignCountdownTag = 20;
constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kCountdownKey = "MenuStateBase_TopMenu::countdown";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// The text key of a campaign kind's line; none for other kinds.
const char* campaignTypeKey(int eventType) {
    switch (eventType) {
        case 1:
            return "menu/powerup/powerupdouble";
        case 2:
            return "menu/powerup/skilldouble";
        case 3:
            return "menu/powerup/capitalhalf";
        default:
            return nullptr;
    }
}

// Zero or negative once the campaign has ended. The start is cast before the addition so that the
// sum is not made in a narrower type. A start of 1000, a length of 600 and a clock at 1540 leave
// 60.
long long remainingSeconds(const UserData::CampaignData& campaign) {
    return static_cast<long long>(campaign.timestamp_first) + campaign.time -
           static_cast<long long>(engine::Clock::now());
}

engine::Label* campaignLine(const std::string& line, const engine::Vec2& anchor,
                            const engine::Vec2& position, int tag) {
    engine::Label* label = engine::Label::createWithTTF(line, kFont, 24);
    label->setAnchorPoint(anchor);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->setColor(engine::Color3B::YELLOW);
    label->setPosition(position);
    label->setTag(tag);
    return label;
}

// Adds the lines of the first running campaign, in kind order, to the button; gives that
// campaign (none: zero time, which counts as ended).
UserData::CampaignData addCampaignLines(engine::Node* button) {
    // The button must have its content size by now, as both lines are placed from it: at 560 x 104
    // the kind goes to (10, 94) and the countdown to (550, 10).
    const engine::Size size = button->getContentSize();
    for (const auto& [eventType, campaign] : UserData::getInstance().getCampaignData()) {
        const long long remaining = remainingSeconds(campaign);
        if (remaining <= 0)
            continue;
        // A kind without a text still gets its countdown; only the kind line is left out.
        if (const char* key = campaignTypeKey(eventType)) {
            button->addChild(campaignLine(text(key), engine::Vec2::ANCHOR_TOP_LEFT,
                                          engine::Vec2(10, size.height - 10), kCampaignTypeTag));
        }
        button->addChild(campaignLine(
            MenuStateBase_TopMenu::getTimeString(static_cast<int>(remaining)),
            engine::Vec2::ANCHOR_BOTTOM_RIGHT, engine::Vec2(size.width - 10, 10),
            kCampaignCountdownTag));
        return campaign;
    }
    return {};
}

// Forgets the campaigns ended by now and stores the map when any was.
void eraseEndedCampaigns() {
    UserData& user = UserData::getInstance();
    bool erased = false;
    for (const auto& [eventType, campaign] : user.getCampaignData()) {
        // The same limit as in addCampaignLines, which skips a campaign at 0 or less.
        if (remainingSeconds(campaign) < 1) {
            user.eraseCampaignData(eventType);
            erased = true;
        }
    }
    if (erased)
        user.saveCampaignData();
}

}  // namespace

bool MenuStateBase_TopMenu::init(MenuScene* scene, MainMenu tab,
                                 const std::vector<std::string>& labels,
                                 const std::function<void(int)>& onSelect) {
    if (!MenuStateBase_ScrollView::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Full, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    scene->setMainMenu(tab);

    // For three buttons the height is 312 + 24 + 32 + 8 = 376. Their tops then lie at 352, 232 and
    // 112, and the last one ends at 8, the bottom margin.
    const int count = static_cast<int>(labels.size());
    const float containerHeight =
        count * kButtonHeight + kTopMargin + (count - 1) * kGap + kBottomMargin;
    const float viewHeight = contents->getContentSize().height + 2;
    // The count is tested first because the second label is read right after it. The entry is
    // recognised by its displayed text, so the caller's label must equal the text of this key.
    const bool powerUpEntry = count >= 2 && labels[kCampaignButton] == text("menu/powerup/title");
    const bool campaigns = !UserData::getInstance().getCampaignData().empty();

    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    engine::Node* campaignButton = nullptr;
    UserData::CampaignData shownCampaign;
    for (int index = 0; index < count; ++index) {
        MenuTopButton* button =
            MenuTopButton::create(labels[index], [onSelect, index] { onSelect(index); });
        if (button == nullptr) {
            engine::log("MenuStateBase_TopMenu: the button \"%s\" could not be made",
                        labels[index].c_str());
            // The slot stays empty, as places and tags come from the index and the other buttons
            // keep theirs. If it was the second button, campaignButton stays null, which the
            // scheduled function checks.
            continue;
        }
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        button->setCascadeOpacityEnabled(true);
        button->setContentSize(engine::Size(kButtonWidth, kButtonHeight));
        button->setPosition(kButtonX, containerHeight - kTopMargin - index * kStep);
        button->setTag(index);
        container->addChild(button);

        engine::Label* label = engine::Label::createWithTTF(labels[index], kFont, 30);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setPosition(kButtonWidth / 2, kButtonHeight / 2);
        button->addChild(label);

        if (index == kCampaignButton && powerUpEntry && campaigns) {
            campaignButton = button;
            shownCampaign = addCampaignLines(button);
        }
    }

    container->setContentSize(engine::Size(kMenuWidth, containerHeight));
    MyScrollView* view = MyScrollView::create(engine::Size(kMenuWidth, viewHeight), container,
                                              MyScrollView::VERTICAL);
    // The container has its final size by here, and the callback that clears the touched cell is
    // set only afterwards.
    setScrollBar(view, 648, 8, 8);
    view->setCascadeOpacityEnabled(true);
    view->setPosition(0, 2 - viewHeight);
    view->setTag(MenuScene::kScrollViewTag);
    view->setDidScrollCallback([this](MyScrollView*) { mTouchedIndex = -1; });
    contents->addChild(view);

    if (campaigns && powerUpEntry) {
        // Every frame, for as long as the menu's nodes live.
        view->schedule(
            [campaignButton, shownCampaign](float) {
                if (campaignButton == nullptr)
                    return;
                const long long remaining = remainingSeconds(shownCampaign);
                engine::Node* countdown = campaignButton->getChildByTag(kCampaignCountdownTag);
                // The cast holds because the child with this tag is a label made by campaignLine.
                // At exactly 0 the text is set once more and both lines are hidden in the same
                // call; no other campaign takes their place until the menu is built again.
                if (remaining >= 0 && countdown != nullptr)
                    static_cast<engine::Label*>(countdown)->setString(
                        getTimeString(static_cast<int>(remaining)));
                if (remaining <= 0) {
                    for (int tag : {kCampaignTypeTag, kCampaignCountdownTag}) {
                        if (engine::Node* line = campaignButton->getChildByTag(tag))
                            line->setVisible(false);
                    }
                }
            },
            kCountdownKey);
        eraseEndedCampaigns();
    }
    return true;
}

void MenuStateBase_TopMenu::onTouchEnded(engine::Touch* touch) {
    // Null also when a scroll cleared the touched index or the cell is of another class; then
    // neither the callback nor the sound runs.
    auto* button = dynamic_cast<MenuTopButton*>(touchedCellUnder(touch));
    if (button == nullptr)
        return;
    // The local copy keeps the function alive while it runs, even if it removes the button.
    // Nothing after the call uses the button or this screen.
    if (const MenuTopButton::Callback callback = button->getClickCallback())
        callback();
    SoundManager::getInstance().playEffect("mn_m00");
}

void MenuStateBase_TopMenu::goBack() {}

std::string MenuStateBase_TopMenu::getTimeString(int seconds) {
    const std::string left = text("quest/left_time");
    // Zero does not count as finished here: it falls through to the last line and gives 0 seconds.
    if (seconds < 0)
        return text("quest/finish");
    // The limits are tested from the largest down, and division drops the rest: 90061 seconds give
    // 1 day and 1 hour, the remaining 61 seconds being left out. In the same way 3725 give 1 hour
    // and 2 minutes.
    if (seconds >= 86400) {
        return left + std::to_string(seconds / 86400) + text("quest/day_and") +
               std::to_string(seconds % 86400 / 3600) + text("quest/hour");
    }
    if (seconds >= 3600) {
        return left + std::to_string(seconds / 3600) + text("quest/hour") +
               std::to_string(seconds % 3600 / 60) + text("quest/minute");
    }
    if (seconds >= 60) {
        return left + std::to_string(seconds / 60) + text("quest/minute") +
               std::to_string(seconds % 60) + text("quest/second");
    }
    return left + std::to_string(seconds) + text("quest/second");
}
