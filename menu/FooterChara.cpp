/*
 * Shows a character in the menu footer with a waiting balloon and a banner: tapping the character
 * starts a talk in speech balloons, tapping the banner follows a link. The object keeps the ID of
 * its data row and looks the row up again on later taps. A character tap leads to addSerifWindow;
 * a tap on the cover leads to closeSerifWindow, which queues the following line or ends the talk.
 * mTalkingFlag and mLastSerifID carry the state between these steps, and shared nodes are found by
 * child name. The tree is built transparent, and changeScene slides and fades it in.
 */
#include "menu/FooterChara.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Value.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "menu/FooterCharaList.h"
#include "ui/BrowserWindow.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuTutorialWindow.h"
#include "ui/MyButton2.h"
#include "ui/WindowQueue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kSixth = 1.0f / 6;
constexpr float kThird = 1.0f / 3;
constexpr float kThirtieth = 1.0f / 30;
constexpr float kDotSeconds = 2.0f / 3;
// Resting height of the group: buildTree places it here and changeScene slides it to the same
// point, so the two must agree.
constexpr float kGroupY = -72;
constexpr float kSlideFrom = -150;
// Absolute resting place of the banner. addSerifWindow sinks it by 10 units and closeSerifWindow
// moves it back to this point, so a long talk cannot make it drift.
const engine::Vec2 kBannerPosition(4, 76);
// The speech balloon grows from this point to kSerifOpen while it scales from 0 to 1, and closing
// plays the same path backwards.
const engine::Vec2 kSerifStart(200, 210);
const engine::Vec2 kSerifOpen(150, 180);
// Shared by the dimmer and the tap cover, so the darkened area and the area that advances the talk
// are the same.
const engine::Size kCoverSize(720, 392);
constexpr int kDimmedOpacity = 100;
// The empty node that waits before the following line opens.
constexpr int kPendingSerifTag = 0x4643;

// The values are those of the link type in the data row. The fixed underlying type makes the cast
// from any int well defined, so an unknown number simply reaches the default case of openLink.
enum class LinkType : int { Screen = 1, WebWindow = 2, HelpPicture = 3, Browser = 4 };

// Formats one number into a file name: "fbn%04d.png" with 12 gives "fbn0012.png". The buffer must
// hold the longest result; the formats used here stay below 32 characters even with an
// 11-character negative int.
std::string fileName(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

// The character's picture: "fc%07d.png", else "cm%05d.png"; null when neither exists.
engine::Sprite* charaPicture(int charaID) {
    if (engine::Sprite* picture = engine::Sprite::create(fileName("fc%07d.png", charaID)))
        return picture;
    return engine::Sprite::create(fileName("cm%05d.png", charaID));
}

bool hasPrefix(const std::string& text, const std::string& prefix) {
    if (text.size() <= prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for bytes above 127; hence the cast.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

bool isWebUrl(const std::string& url) {
    return hasPrefix(url, "http://") || hasPrefix(url, "https://");
}

// The dots of the waiting balloon: "", ".", "..", "...", each for 2/3 s, for ever.
engine::Action* dotsCycle(engine::Label* dots) {
    engine::Vector<engine::FiniteTimeAction*> steps;
    for (const char* text : {"", ".", "..", "..."}) {
        // The wait comes before the text change, so the label keeps its initial "..." for the
        // first 2/3 s. One full round takes 4 * 2/3 s, about 2.7 s.
        steps.pushBack(engine::DelayTime::create(kDotSeconds));
        // The captured text points to a string literal and stays valid for ever; dots is valid
        // because the caller runs this action on that same label.
        steps.pushBack(engine::CallFunc::create([dots, text] { dots->setString(text); }));
    }
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

// Shows a window made at level on the scene, over its curtain; a window that could not be made
// gives its level back.
void showWindow(WindowBase* window, float level, engine::Node* scene) {
    // The caller has already taken a level with pushBack, so each failed creation must be matched
    // by one popBack here.
    if (window == nullptr) {
        GZOrderManager::getInstance().popBack();
        return;
    }
    window->enableGlayOut(level);
    WindowQueue::getInstance().add(window, scene, screenCentre());
}

}  // namespace

FooterChara* FooterChara::create(int scene) {
    auto* chara = new FooterChara();
    return engine::finishCreate(chara, chara->init(scene));
}

// Fails when no row is found for the scene, before any child is made. Once it succeeds,
// charaGroup() has a node to return, which the other methods rely on without checking.
bool FooterChara::init(int scene) {
    if (!engine::Node::init())
        return false;
    FooterCharaConfig* config = FooterCharaList::getInstance().lotteryConfig(scene);
    if (config == nullptr)
        return false;
    mConfigID = config->getID();
    mTalkingFlag = 0;
    setName("footer_chara");
    setColor(engine::Color3B::WHITE);
    setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    setPosition(engine::Vec2::ZERO);
    buildTree(config->getCharaID(), config->getBannerID());
    return true;
}

void FooterChara::buildTree(int charaID, int bannerID) {
    engine::Node* group = engine::Node::create();
    group->setCascadeColorEnabled(true);
    group->setCascadeOpacityEnabled(true);
    // With cascading opacity this hides the picture, balloon and banner together, whatever their
    // own fades do. The fade in changeScene is what makes the group visible.
    group->setOpacity(0);
    group->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    group->setPosition(PointN(0, kGroupY));
    group->setContentSize(engine::Size(256, 256));
    group->setName("chara_image");
    addChild(group);

    if (engine::Sprite* picture = charaPicture(charaID)) {
        picture->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        // Hung from the top edge of the 256-high group, so a picture of another height, swapped in
        // later, keeps its top in place.
        picture->setPosition(0, 256);
        picture->setName("image");
        group->addChild(picture);
    } else {
        engine::log("FooterChara: no picture of chara %d", charaID);
    }

    if (engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName("mui000301_05.png")) {
        balloon->setCascadeOpacityEnabled(true);
        balloon->setOpacity(0);
        balloon->setPosition(240, 200);
        balloon->setName("balloon");
        balloon->runAction(engine::FadeIn::create(kSixth));
        engine::Label* dots = engine::Label::createWithTTF("...", kFont, 22);
        dots->setColor(engine::Color3B::BLACK);
        dots->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        dots->setPosition(20, 36);
        // The cycle runs on the label and not on the balloon, so stopping the balloon's actions
        // when a talk opens or ends does not stop the dots.
        dots->runAction(dotsCycle(dots));
        balloon->addChild(dots);
        group->addChild(balloon);
    }

    // An invisible button takes the taps, so the touch area stays 300 by 256 whatever the size of
    // the picture.
    vlt::ColorButton* tapArea =
        vlt::ColorButton::create(engine::Size(300, 256), engine::Color3B::WHITE, 0);
    tapArea->setPosition(engine::Vec2::ZERO);
    tapArea->setName("chara_tap_area");
    tapArea->setClickCallback([this](engine::Ref*) { onCharaTapped(); });
    group->addChild(tapArea);

    MyButton2* banner = MyButton2::create();
    banner->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    banner->setName("banner");
    banner->addClickEventListener([this](engine::Ref*) { onBannerTapped(); });
    group->addChild(banner);
    // The banner must already be in the group under its name, because showBanner looks it up
    // there.
    showBanner(bannerID);
    if (banner->isVisible()) {
        // showBanner leaves a shown banner at full opacity, so it is set back to 0 here for the
        // first fade-in.
        banner->setOpacity(0);
        banner->runAction(engine::FadeIn::create(kSixth));
    }
}

engine::Node* FooterChara::charaGroup() const {
    return getChildByName("chara_image");
}

// Without a banner of its own a row shows none.
void FooterChara::showBanner(int bannerID) {
    engine::Node* group = charaGroup();
    auto* banner = dynamic_cast<MyButton2*>(group->getChildByName("banner"));
    if (banner == nullptr)
        return;
    // Hidden first, so that ID 0 leaves no banner from the previous row on screen.
    banner->setVisible(false);
    if (bannerID == 0)
        return;
    banner->loadTextureNormal(fileName("fbn%04d.png", bannerID));
    // A talk may have faded or lowered the banner, or still be doing so. Stopping its actions
    // before resetting position and opacity keeps a running fade from overriding these values.
    banner->stopAllActions();
    banner->setPosition(kBannerPosition);
    banner->setOpacity(255);
    banner->setVisible(true);
}

void FooterChara::changeScene(int scene) {
    FooterCharaConfig* config = FooterCharaList::getInstance().lotteryConfig(scene);
    if (config == nullptr)
        return;
    mConfigID = config->getID();
    // 0 means that nothing has been said yet, so the next talk starts with the new row's first
    // line.
    mLastSerifID = 0;

    engine::Node* group = charaGroup();
    // Ends an entrance still in progress; otherwise two moves and two fades would work on the
    // group at once when scenes change quickly.
    group->stopAllActions();
    group->setOpacity(0);
    group->setPositionX(kSlideFrom);
    // Both run together: the fade ends after 7/30 s, about 0.23 s, while the slide takes 2/3 s and
    // slows towards its end.
    group->runAction(engine::Spawn::create(
        engine::FadeIn::create(7 * kThirtieth),
        engine::EaseExponentialOut::create(engine::MoveTo::create(2 * kThird, PointN(0, kGroupY))),
        nullptr));

    if (auto* image = dynamic_cast<engine::Sprite*>(group->getChildByName("image"))) {
        if (engine::Sprite* picture = charaPicture(config->getCharaID())) {
            // The existing sprite takes over the texture, its rectangle and its size, so its name,
            // anchor and place among the children stay. When the new picture cannot be loaded, the
            // old one remains.
            image->setTexture(picture->getTexture());
            image->setTextureRect(picture->getTextureRect());
            image->setContentSize(picture->getContentSize());
        }
    }
    showBanner(config->getBannerID());
}

void FooterChara::changeFooterState(MenuScene::FooterState state) {
    mFooterState = state;
    // Any change of state ends the talk, even a change to Full, and a following line is not
    // opened.
    if (mTalkingFlag != 0)
        closeSerifWindow(false);
}

void FooterChara::onCharaTapped() {
    // The flag stays set until the closing animation is over, so quick taps cannot open a second
    // talk on top of the first.
    if (mTalkingFlag == 0 && mFooterState == MenuScene::FooterState::Full)
        addSerifWindow();
}

// Opens one line of the talk. It runs both for a tap on the character and, through the pending
// node of closeSerifWindow, for each following line.
void FooterChara::addSerifWindow() {
    FooterCharaConfig* config = FooterCharaList::getInstance().getConfigFromID(mConfigID);
    SerifData* serif = nullptr;
    if (mLastSerifID == 0) {
        serif = config->getFirstSerif();
    } else {
        const int next = config->getSerifFromID(mLastSerifID)->getNextID();
        serif = next == 0 ? config->lotterySerif() : config->getSerifFromID(next);
    }
    if (serif == nullptr) {
        // A row without any line to say: the character stays idle.
        engine::log("FooterChara: row %d has no line to show", mConfigID);
        mTalkingFlag = 0;
        return;
    }
    mTalkingFlag = 1;
    SoundManager::getInstance().playEffect("mn_m00");
    // Must run before mLastSerifID is updated, since 0 is what identifies the row's opening line.
    // The flag is stored under a key of its own for the row, together with the current time.
    if (mLastSerifID == 0 && config->getOnceFlag()) {
        char flag[32];
        std::snprintf(flag, sizeof flag, "true,%lld", static_cast<long long>(engine::Clock::now()));
        UserData& user = UserData::getInstance();
        user.setString(FooterCharaList::onceFlagKey(config->getID()), flag);
        user.saveLocalData();
    }
    mLastSerifID = serif->getID();

    engine::Node* group = charaGroup();
    // A chain of lines keeps one dimmer: closing with a following line leaves it in place, so it
    // is neither stacked nor faded in again.
    if (group->getChildByName("disabler") == nullptr) {
        vlt::ColorButton* dimmer = vlt::ColorButton::create(kCoverSize, engine::Color3B::BLACK, 0);
        dimmer->setPosition(engine::Vec2::ZERO);
        // One below the group's own order: for a group at 0 this gives -1, which puts the dimmer
        // behind the picture and the other children at 0.
        dimmer->setLocalZOrder(group->getLocalZOrder() - 1);
        dimmer->setName("disabler");
        dimmer->runAction(engine::FadeTo::create(0.1f, kDimmedOpacity));
        group->addChild(dimmer);
    }
    if (engine::Node* balloon = group->getChildByName("balloon")) {
        balloon->stopAllActions();
        balloon->runAction(engine::FadeOut::create(kSixth));
    }
    if (engine::Node* banner = group->getChildByName("banner")) {
        banner->stopAllActions();
        // The sinking is relative, from (4, 76) to (4, 66) when the banner is at rest.
        banner->runAction(
            engine::Spawn::create(engine::FadeOut::create(kSixth),
                                  engine::MoveBy::create(kSixth, engine::Vec2(0, -10)), nullptr));
    }

    // This parent node is made even when the box sprite is missing, because onSerifAreaTapped
    // needs "serif_parent" to let the player close the line.
    engine::Node* balloon = engine::Node::create();
    balloon->setColor(engine::Color3B::WHITE);
    balloon->setCascadeOpacityEnabled(true);
    balloon->setOpacity(0);
    balloon->setScale(0);
    balloon->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    balloon->setPosition(kSerifStart);
    balloon->setContentSize(engine::Size(480, 140));
    balloon->setName("serif_parent");
    if (engine::ui::Scale9Sprite* box = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            "mui000301_06.png", engine::Rect(86, 32, 8, 8))) {
        box->setCascadeOpacityEnabled(true);
        box->setContentSize(engine::Size(480, 140));
        box->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        box->setPosition(engine::Vec2::ZERO);
        box->setName("text_box");
        vlt::MultiLineLabel* label = vlt::MultiLineLabel::create(serif->getText(), kFont, 20, 30,
                                                                 engine::TextHAlignment::LEFT);
        label->setColor(engine::Color3B::BLACK);
        label->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
        label->setPosition(30, 120);
        label->setName("label");
        box->addChild(label);
        if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("mui000301_08.png")) {
            arrow->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
            arrow->setPosition(440, 30);
            // The two moves of 5 units cancel out, so the arrow bobs without wandering. Each takes
            // 1/3 s.
            arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseInOut::create(engine::MoveBy::create(kThird, engine::Vec2(0, 5)), 2),
                engine::EaseInOut::create(engine::MoveBy::create(kThird, engine::Vec2(0, -5)), 2),
                nullptr)));
            box->addChild(arrow);
        }
        balloon->addChild(box);
    }
    // The running sequence also serves as a lock: onSerifAreaTapped ignores taps until it ends,
    // after 1/6 + 1/6 + 1/30 s, about 0.37 s. The last delay keeps the lock a moment longer than
    // the visible movement.
    balloon->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSixth),
        engine::Spawn::create(engine::FadeIn::create(kSixth), engine::ScaleTo::create(kSixth, 1),
                              engine::MoveTo::create(kSixth, kSerifOpen), nullptr),
        engine::DelayTime::create(kThirtieth), nullptr));
    group->addChild(balloon);

    // Added last, so it lies over the character's tap area and the banner; while a line is open, a
    // tap there advances the talk instead of reaching them.
    vlt::ColorButton* collision = vlt::ColorButton::create(kCoverSize, engine::Color3B::YELLOW, 0);
    collision->setPosition(engine::Vec2::ZERO);
    collision->setName("collision");
    collision->setClickCallback([this](engine::Ref*) { onSerifAreaTapped(); });
    group->addChild(collision);
}

void FooterChara::onSerifAreaTapped() {
    // The widget may be gone by the next frame: the check holds it until then.
    retain();
    // The deleter gives back the retain above when the last copy of the lambda is destroyed,
    // whether or not the function got to run.
    std::shared_ptr<FooterChara> self(this, [](FooterChara* chara) { chara->release(); });
    // Closing removes the "collision" button whose click callback is running now, so the work is
    // put off until that callback has returned.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([self] {
        engine::Node* balloon = self->charaGroup()->getChildByName("serif_parent");
        // Checked when the function runs and not at the tap, since the talk may have ended in
        // between, for example through changeFooterState.
        if (self->mTalkingFlag == 0 || balloon == nullptr ||
            balloon->getNumberOfRunningActions() > 0)
            return;
        FooterCharaConfig* config = FooterCharaList::getInstance().getConfigFromID(self->mConfigID);
        self->closeSerifWindow(config->getSerifFromID(self->mLastSerifID)->getNextID() != 0);
    });
}

// With next true the line gives way to the following one, and the dimmer and mTalkingFlag stay as
// they are. With next false the whole talk ends and the waiting balloon comes back.
void FooterChara::closeSerifWindow(bool next) {
    if (mTalkingFlag == 0)
        return;
    SoundManager::getInstance().playEffect("mn_m01");
    engine::Node* group = charaGroup();
    if (!next) {
        if (engine::Node* dimmer = group->getChildByName("disabler")) {
            // Renamed so that a conversation opened meanwhile makes a dimmer of its own.
            dimmer->setName("");
            dimmer->stopAllActions();
            dimmer->runAction(engine::Sequence::create(engine::FadeOut::create(kSixth),
                                                       engine::RemoveSelf::create(), nullptr));
        }
        // A following line still waiting to open would reopen a conversation just ended.
        removeChildByTag(kPendingSerifTag);
    }
    // A row without a banner keeps it hidden, so there is nothing to bring back.
    if (engine::Node* banner = group->getChildByName("banner"); banner && banner->isVisible()) {
        banner->stopAllActions();
        banner->runAction(engine::Spawn::create(engine::FadeIn::create(kSixth),
                                                engine::MoveTo::create(kSixth, kBannerPosition),
                                                nullptr));
    }
    if (engine::Node* balloon = group->getChildByName("serif_parent")) {
        // The old balloon lives on for its 1/6 s of shrinking, about when the following one is
        // created. Without its name it cannot be mistaken for the new "serif_parent".
        balloon->setName("");
        balloon->stopAllActions();
        balloon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(kSixth),
                                  engine::ScaleTo::create(kSixth, 0),
                                  engine::MoveTo::create(kSixth, kSerifStart), nullptr),
            engine::RemoveSelf::create(), nullptr));
    }
    if (!next) {
        if (engine::Node* waiting = group->getChildByName("balloon")) {
            waiting->stopAllActions();
            waiting->setOpacity(0);
            // The flag is cleared at the end of the sequence, about 0.37 s after closing, and only
            // then does a tap on the character start a new talk.
            waiting->runAction(engine::Sequence::create(
                engine::DelayTime::create(kSixth), engine::FadeIn::create(kSixth),
                engine::DelayTime::create(kThirtieth),
                engine::CallFunc::create([this] { mTalkingFlag = 0; }), nullptr));
        } else {
            mTalkingFlag = 0;
        }
    } else {
        // The wait runs on a node of its own under this one, not under the group, so that it can
        // be cancelled by tag without touching other animations. It matches the 1/6 s the old
        // balloon needs to vanish.
        engine::Node* pending = engine::Node::create();
        pending->setTag(kPendingSerifTag);
        addChild(pending);
        pending->runAction(
            engine::Sequence::create(engine::DelayTime::create(kSixth),
                                     engine::CallFunc::create([this] { addSerifWindow(); }),
                                     engine::RemoveSelf::create(), nullptr));
    }
    // Removed in both cases: a following line brings its own cover, and after the end of a talk
    // the character and banner must be reachable again.
    group->removeChildByName("collision");
}

void FooterChara::onBannerTapped() {
    SoundManager::getInstance().playEffect("mn_m00");
    FooterCharaConfig* config = FooterCharaList::getInstance().getConfigFromID(mConfigID);
    if (config->getBannerID() == 0)
        return;
    openLink(config->getLinkType(), config->getLink());
}

// Acts only when this node's grandparent is a MenuScene; detached or placed elsewhere, it does
// nothing.
void FooterChara::openLink(int linkType, const std::string& link) {
    engine::Node* footer = getParent();
    auto* scene = dynamic_cast<MenuScene*>(footer != nullptr ? footer->getParent() : nullptr);
    if (scene == nullptr)
        return;
    vlt::LocalizeString* texts = vlt::LocalizeString::getInstance();
    switch (static_cast<LinkType>(linkType)) {
        case LinkType::Screen:
            // For a screen link the text is a number: "2" pushes the area selection on the
            // history, while "1" resets the history and goes to the gacha. Other numbers are
            // ignored.
            switch (engine::textToInt(link)) {
                case 1:
                    scene->changeState(MenuStateHistory::Reset, MenuState::Gacha);
                    break;
                case 2:
                    scene->changeState(MenuStateHistory::Push, MenuState::Home_AreaSelect);
                    break;
                case 3:
                    scene->changeState(MenuStateHistory::Push, MenuState::Quest_EpisodeSelect);
                    break;
                case 4:
                    scene->changeState(MenuStateHistory::Push, MenuState::Home_EventSelect);
                    break;
                default:
                    break;
            }
            break;
        case LinkType::WebWindow: {
            // Master data names the page: only web pages open in the window.
            if (!isWebUrl(link)) {
                engine::log("FooterChara: the banner link \"%s\" is not a web page", link.c_str());
                return;
            }
            // Taken only after the link has passed the check, so the early return above leaves no
            // level behind. showWindow gives it back if the window cannot be made.
            const float level = GZOrderManager::getInstance().pushBack();
            BrowserWindow* window = BrowserWindow::create(
                texts->get("menu/home/notification"), link, {texts->get("close")}, level,
                [](WindowBase*, int) { WindowQueue::getInstance().closeAllWindows(nullptr); });
            showWindow(window, level, scene);
            break;
        }
        case LinkType::HelpPicture: {
            auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
            column->setPosition(engine::Vec2::ZERO);
            // Here the link is the picture's number: "3" gives "mhlp0003.png".
            const std::string file = fileName("mhlp%04d.png", engine::textToInt(link));
            // A missing picture leaves the window without one.
            if (engine::Sprite* picture = engine::Sprite::create(file)) {
                column->addSprite(picture, engine::Vec2::ZERO);
            } else {
                engine::log("FooterChara: no help picture \"%s\"", file.c_str());
            }
            const float level = GZOrderManager::getInstance().pushBack();
            MenuTutorialWindow* window = MenuTutorialWindow::create(
                column, {texts->get("close")}, level,
                [](WindowBase*, int) { WindowQueue::getInstance().closeCurrentWindow(nullptr); });
            showWindow(window, level, scene);
            break;
        }
        case LinkType::Browser:
            // Web pages and store pages only: the link comes from master data.
            if (!isWebUrl(link) && !hasPrefix(link, "market:")) {
                engine::log("FooterChara: the banner link \"%s\" is not opened", link.c_str());
                return;
            }
            engine::Application::getInstance()->openURL(link);
            break;
        default:
            break;
    }
}
