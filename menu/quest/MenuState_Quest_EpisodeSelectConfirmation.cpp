/*
 * Builds the page of the selected area's episode and handles its two exits, the start button and
 * the link badge. init stacks banner, panel and button around the middle of the contents; addPanel
 * fills the panel with the story and two rows from createTextRow, and addLinkBadge adds the badge
 * when the episode has a link. A tap on the badge goes through onLinkBadge to a yes/no window, and
 * from there to the link or to openNoticePage. Windows take a level from GZOrderManager before
 * they are made, and that level is given back if the making fails.
 */
#include "menu/quest/MenuState_Quest_EpisodeSelectConfirmation.h"

#include "app/SoundManager.h"
#include "data/AreaList.h"
#include "data/AreaStageData.h"
#include "data/EpisodeData.h"
#include "data/EpisodeList.h"
#include "data/URLScheme.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "menu/quest/QuestListCell.h"
#include "menu/quest/QuestRules.h"
#include "menu/quest/RedButtonWithGear.h"
#include "ui/AlertWindow.h"
#include "ui/BrowserWindow.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/WindowQueue.h"

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kStartButtonName = "episode_start_button";
const engine::Size kPanelSize(560, 250);
const engine::Size kRowSize(520, 42);
const engine::Size kHeadingPlateSize(140, 42);
const engine::Size kTextPlateSize(380, 42);
const engine::Rect kPlateInsets(10, 10, 20, 20);
const engine::Color3B kGrey(127, 127, 127);
const engine::Color3B kHeadingColour(74, 159, 172);
const engine::Color3B kTextPlateColour(250, 246, 222);
// A text at least this wide does not fit its plate and scrolls.
constexpr float kScrollingWidth = 370;
constexpr float kScrollWait = 2.0f;
constexpr float kScrollSpeed = 30;
constexpr float kScrollGap = 10;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Gives null when the frame's picture cannot be made, so callers have to check before they place
// the plate or add children to it.
engine::ui::Scale9Sprite* createPlate(const std::string& frame, const engine::Rect& insets,
                                      const engine::Size& size, const engine::Vec2& anchor) {
    engine::ui::Scale9Sprite* plate =
        engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (plate == nullptr)
        return nullptr;
    plate->setCascadeOpacityEnabled(true);
    plate->setAnchorPoint(anchor);
    plate->setContentSize(size);
    return plate;
}

void queueAt(WindowBase* window, MenuScene* scene) {
    WindowQueue::getInstance().add(window, scene, screenCentre());
}

// The tie-in's notice page, when its link is a web page; afterClose runs when it closes, or at
// once when there is none to open.
void openNoticePage(MenuScene* scene, const std::string& url,
                    const std::function<void()>& afterClose) {
    if (!URLScheme::isWebPage(url)) {
        engine::log("episode page: the notice page \"%s\" is not opened", url.c_str());
        afterClose();
        return;
    }
    // The window needs its level at creation, so the level is taken first and popped again below
    // if no window results.
    const float level = GZOrderManager::getInstance().pushBack();
    BrowserWindow* window = BrowserWindow::create(
        "お知らせ", url, {text("close")}, level, [afterClose](WindowBase*, int) {
            WindowQueue::getInstance().closeCurrentWindow(afterClose);
        });
    if (window == nullptr) {
        GZOrderManager::getInstance().popBack();
        afterClose();
        return;
    }
    queueAt(window, scene);
}

}  // namespace

MenuState_Quest_EpisodeSelectConfirmation* MenuState_Quest_EpisodeSelectConfirmation::create(
    MenuScene* scene) {
    auto* screen = new MenuState_Quest_EpisodeSelectConfirmation();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Quest_EpisodeSelectConfirmation::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();
    scene->createAndAddTitleWindow("エピソード選択確認");
    scene->setHeaderState(MenuScene::HeaderState::Full, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);

    const EpisodeData* episode =
        EpisodeList::getInstance().getDataFromAreaID(scene->getSelectedAreaID());
    if (episode == nullptr)
        engine::log("episode page: area %d has no episode", scene->getSelectedAreaID());
    const float height = contents->getContentSize().height;
    if (episode != nullptr) {
        // Vertical places count from the middle of the contents, upwards positive. The banner's
        // top is at +240; the panel's top is at +40 and, being 250 high, it ends at -210; the
        // start button begins at -220, 10 below it.
        if (engine::Sprite* banner = QuestListCell::createEpisodeBanner(episode->getEpsodeID())) {
            banner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
            banner->setCascadeOpacityEnabled(true);
            banner->setPosition(360, -height / 2 + 240);
            contents->addChild(banner);
        }
        // The badge is a child of the panel, so without the panel's picture there is no badge
        // either.
        if (engine::Node* panel = addPanel(contents, episode, height))
            addLinkBadge(panel, episode);
    }

    const int32_t areaID = episode != nullptr ? episode->getAreaID() : 0;
    const bool comingSoon = QuestRules::isComingSoon(areaID);
    MenuScene* owner = scene;
    // The callback keeps the scene and the area ID by value and does not use the page itself.
    RedButtonWithGear* start = RedButtonWithGear::create(
        comingSoon ? episode->getNotImplementedText() : "エピソードを開始", [owner, areaID] {
            // Looked up again: the start goes only to an open area that exists.
            if (AreaList::getInstance().getData(areaID) == nullptr ||
                QuestRules::isComingSoon(areaID)) {
                SoundManager::getInstance().playEffect("mn_m03");
                return;
            }
            SoundManager::getInstance().playEffect("mn_m00");
            owner->changeState(MenuStateHistory::Push, MenuState::Quest_Episode_StageSelect);
        });
    // The one part the page cannot do without: a missing banner, panel or badge is skipped, but a
    // missing button fails init.
    if (start == nullptr)
        return false;
    start->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
    start->setPosition(360, -height / 2 - 220);
    start->setName(kStartButtonName);
    contents->addChild(start);
    // The button then shows the episode's not-implemented text in place of the start text and
    // takes no taps.
    if (comingSoon)
        start->setEnabled(false);
    return true;
}

engine::Node* MenuState_Quest_EpisodeSelectConfirmation::addPanel(engine::Node* contents,
                                                                  const EpisodeData* episode,
                                                                  float height) {
    engine::ui::Scale9Sprite* panel = createPlate("mui000101_22.png", engine::Rect(20, 20, 16, 16),
                                                  kPanelSize, engine::Vec2::ANCHOR_MIDDLE_TOP);
    if (panel == nullptr) {
        engine::log("episode page: no panel picture");
        return nullptr;
    }
    panel->setPosition(360, -height / 2 + 40);
    contents->addChild(panel);
    if (engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("mui000101_32.png")) {
        heading->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        heading->setPosition(kPanelSize.width / 2, kPanelSize.height - 8);
        panel->addChild(heading);
    }

    engine::Node* story = engine::Node::create();
    story->setCascadeOpacityEnabled(true);
    story->setContentSize(engine::Size(520, 60));
    vlt::MultiLineLabel* storyText = vlt::MultiLineLabel::create(episode->getStoryText(), kFont, 20,
                                                                 25, engine::TextHAlignment::LEFT);
    storyText->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // Anchored by its top left corner at the node's lower left corner, the text grows downwards
    // out of the node, over the spacer of 65 that follows it. A longer story needs a larger
    // spacer.
    storyText->setPosition(0, 0);
    storyText->enableShadow();
    story->addChild(storyText);

    // The heights add up to 60 + 65 + 42 + 15 + 42 = 224 within the panel's 250. The row width of
    // 520 leaves 20 free on each side of the 560 wide panel.
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->setPosition(kPanelSize.width / 2, kPanelSize.height / 2 + 35);
    column->addSprite(story, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(65), engine::Vec2::ZERO);
    column->addSprite(createTextRow("挑戦条件", episode->getConditionText()), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(15), engine::Vec2::ZERO);
    column->addSprite(createTextRow("最終獲得報酬", episode->getRewardText()), engine::Vec2::ZERO);
    panel->addChild(column);
    return panel;
}

// The heading plate takes x 0 to 140 and the text plate 140 to 520, which fills the row. Each
// plate is optional: without the heading plate the text keeps its place, and without the text
// plate the row comes back with the heading alone.
engine::Node* MenuState_Quest_EpisodeSelectConfirmation::createTextRow(const std::string& heading,
                                                                       const std::string& body) {
    engine::Node* row = engine::Node::create();
    row->setCascadeOpacityEnabled(true);
    row->setContentSize(kRowSize);

    if (engine::ui::Scale9Sprite* plate =
            createPlate("mui000101_25.png", kPlateInsets, kHeadingPlateSize,
                        engine::Vec2::ANCHOR_MIDDLE_LEFT)) {
        plate->setColor(kHeadingColour);
        // With a middle-left anchor at y 0, both plates are centred on the row's lower edge, not
        // on its middle. They must share this y to stay in line.
        plate->setPosition(0, 0);
        row->addChild(plate);
        engine::Label* label = engine::Label::createWithTTF(heading, kFont, 20);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
        label->setAlignment(engine::TextHAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setPosition(kHeadingPlateSize.width / 2, kHeadingPlateSize.height / 2);
        plate->addChild(label);
    }

    engine::ui::Scale9Sprite* textPlate = createPlate(
        "mui000101_27.png", kPlateInsets, kTextPlateSize, engine::Vec2::ANCHOR_MIDDLE_LEFT);
    if (textPlate == nullptr)
        return row;
    textPlate->setColor(kTextPlateColour);
    textPlate->setPosition(kHeadingPlateSize.width, 0);
    row->addChild(textPlate);

    vlt::MultiLineLabel* label =
        vlt::MultiLineLabel::create(body, kFont, 17, 17, engine::TextHAlignment::LEFT);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    label->setColor(engine::Color3B::BLACK);
    // The label lives in the clip, whose origin is the middle of the plate. So 10 - 190 = -180
    // puts the start of the text 10 inside the plate's left edge.
    const engine::Vec2 start(10 - kTextPlateSize.width / 2, 0);
    label->setPosition(start);
    const float width = label->getContentSize().width;

    // A sprite without a picture, used just as a 379 × 42 rectangle that says where the label may
    // show.
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect(engine::Rect(0, 0, 379, 42));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setCascadeOpacityEnabled(true);
    clip->setInverted(false);
    clip->setAlphaThreshold(0.01f);
    clip->addChild(label);
    // The half unit makes up for the odd stencil width: centred at 190 - 0.5 = 189.5, the window
    // covers 0 to 379 of the plate.
    clip->setPosition(engine::Vec2(kTextPlateSize.width / 2, kTextPlateSize.height / 2) -
                      engine::Vec2(0.5f, 0));
    textPlate->addChild(clip);

    // The text starts 10 inside a plate of 380, which leaves 370. A width of 369 stays still, 370
    // already scrolls.
    if (width < kScrollingWidth)
        return row;
    // Each leg covers the text's width plus 10 in this time, so the real speed is a little over
    // twice kScrollSpeed. A width of 400 takes 200 / 30, about 6.7 seconds, for 410 units.
    const float seconds = (width / 2) / kScrollSpeed;
    const engine::Vec2 travel(width + kScrollGap, 0);
    // The text leaves to the left, is put down on the right and moves in again, always leftwards.
    // For a width of 400 it goes from -180 to -590, jumps to 230 and returns to -180. Its end is
    // then at -190 and its new start at 230, both outside the clip's ±189.5, so the jump is not
    // seen. The gap of 10 is what carries it past the edge.
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kScrollWait), engine::MoveTo::create(seconds, start - travel),
        engine::Place::create(start + travel), engine::MoveTo::create(seconds, start), nullptr)));
    if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("mui000101_28.png")) {
        arrow->setFlippedX(true);
        arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        arrow->setPosition(kTextPlateSize.width, kTextPlateSize.height / 2);
        arrow->setColor(kTextPlateColour);
        // A child of the plate and not of the clip, so it stays in place while the text moves.
        textPlate->addChild(arrow);
    }
    return row;
}

void MenuState_Quest_EpisodeSelectConfirmation::addLinkBadge(engine::Node* panel,
                                                             const EpisodeData* episode) {
    URLScheme link;
    // An episode without a link to load gets no badge.
    if (!link.load(episode->getEpsodeID()))
        return;
    auto& episodes = UserData::getInstance().mEpisodeMap;
    // Searched with find, so that looking at the page adds no entry to the user's data; an area
    // without an entry counts as 0 cleared stages.
    const auto entry = episodes.find(episode->getAreaID());
    const size_t cleared = entry != episodes.end() ? entry->second.clear_stage.size() : 0;
    // Worked out once, when the page is built, and handed to the tap: with 5 stages, 5 cleared
    // give a bright badge and the link's window, 4 a grey one and the notice.
    const bool achieved =
        static_cast<size_t>(AreaStageData::create(episode->getAreaID())->getStageCount()) ==
        cleared;

    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("mui000101_37.png");
    if (badge == nullptr) {
        engine::log("episode page: no link badge picture");
        return;
    }
    badge->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    badge->setPosition(485, kPanelSize.height - 70);
    if (!achieved)
        badge->setColor(kGrey);
    panel->addChild(badge);

    const engine::Size size = badge->getContentSize();
    // The touch area is larger than the picture by a tenth on each side: for a badge 100 wide it
    // is 120 wide and starts at -10.
    vlt::ColorButton* area = vlt::ColorButton::create(
        engine::Size(size.width * 1.2f, size.height * 1.2f), engine::Color3B::WHITE, 0);
    area->setPosition(-size.width * 0.1f, -size.height * 0.1f);
    // The link is a local here, so the callback takes a copy. It also keeps this, so the page must
    // exist for as long as the badge can be tapped.
    area->setClickCallback([this, link, achieved](engine::Ref*) { onLinkBadge(link, achieved); });
    badge->addChild(area);
}

// Asks yes or no with the texts that fit the progress. The window callbacks hold copies of the
// link or of the scene and notice address, not the page, and act after the window has closed.
void MenuState_Quest_EpisodeSelectConfirmation::onLinkBadge(const URLScheme& link, bool achieved) {
    SoundManager::getInstance().playEffect("mn_m00");
    MenuScene* scene = mMenuScene;
    const std::vector<std::string> labels{text("yes"), text("no")};
    // The blocker goes under the window: it takes its level first.
    if (!achieved)
        scene->createAndAddDisabler(true);
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = nullptr;
    if (achieved) {
        // The chosen index goes on to openLink for either answer, so it is openLink that tells yes
        // from no.
        window = AlertWindow::create(link.getAchievedTextHead(), link.getAchievedTextBody(), labels,
                                     level, [link](WindowBase*, int index) {
                                         WindowQueue::getInstance().closeCurrentWindow(
                                             [link, index] { link.openLink(index); });
                                     });
        if (window != nullptr)
            window->enableGlayOut(level);
    } else {
        const std::string notice = link.getInfoURL();
        window = AlertWindow::create(
            link.getNotAchievedTextHead(), link.getNotAchievedTextBody(), labels, level,
            [scene, notice](WindowBase*, int index) {
                WindowQueue::getInstance().closeCurrentWindow([scene, notice, index] {
                    // Index 0 is "yes", the first label. The blocker then stays until the notice
                    // page has closed; "no" takes it off straight away.
                    const auto release = [scene] { scene->removeDisabler(); };
                    if (index == 0)
                        openNoticePage(scene, notice, release);
                    else
                        release();
                });
            });
        // No window means no callback that could take the blocker off later, so it goes here.
        if (window == nullptr)
            scene->removeDisabler();
    }
    if (window == nullptr) {
        GZOrderManager::getInstance().popBack();
        return;
    }
    queueAt(window, scene);
}
