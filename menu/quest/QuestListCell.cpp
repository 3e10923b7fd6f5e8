/*
 * Builds the nodes that quest lists are made of and handles the choice of an area. An area cell is
 * a stretched frame placed by its index; name, picture and campaign marks are hung on it as
 * children. Marks come from the player's area events, and a remaining-time label updates itself
 * through an action that runs on the label. The marks are built before ended events are erased,
 * because building them walks the same map.
 */
#include "menu/quest/QuestListCell.h"

#include "app/GameManager.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "menu/MenuScene.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr float kCellWidth = 416;
constexpr float kCellHeight = 104;
constexpr float kCellX = 184;
// Distance between the top edges of neighbouring cells: 136 less the height of 104 leaves a gap of
// 32.
constexpr float kCellPitch = 136;
// Negative, so the picture starts left of the frame: at 184 - 114 = 70 from the container's left
// edge.
constexpr float kPictureX = -114;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// The mark's text of a campaign kind; false for a kind without a mark.
bool campaignMarkText(int32_t eventType, std::string& markText) {
    switch (eventType) {
        case 1:
            markText = vlt::StringUtils::format(text("quest/area/drop_event"), {2});
            return true;
        case 2:
            markText = vlt::StringUtils::format(text("quest/area/coin_event"), {2});
            return true;
        case 3:
            markText = text("quest/area/stamina_event");
            return true;
        default:
            return false;
    }
}

// Adds the marks of the campaigns that still run on the area. Kinds without a mark and ended
// events are passed over; ended ones can still be in the map, since they are erased only after
// this call.
void addCampaignMarks(engine::Node* frame, int32_t areaID, QuestListCell::CampaignTime time) {
    const engine::Size size = frame->getContentSize();
    for (const auto& [eventID, event] : UserData::getInstance().getAreaEventData()) {
        std::string markText;
        if (!campaignMarkText(event.event_type, markText))
            continue;
        const int64_t remaining = event.getRemainingSeconds();
        if (remaining <= 0)
            continue;
        // One mark is made for each time the event lists the area: none when the ID is absent, two
        // on the same spot when it is listed twice.
        const auto occurrences = std::count(event.area_id.begin(), event.area_id.end(), areaID);
        for (long occurrence = 0; occurrence < occurrences; ++occurrence) {
            engine::Label* mark = engine::Label::createWithTTF(markText, kFont, 18);
            mark->setColor(engine::Color3B(255, 255, 0));
            mark->enableOutline(engine::Color4B::BLACK, 1);
            mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
            mark->setPosition(size.width - 5, size.height - 20);
            mark->setName(QuestListCell::kCampaignMarkName);
            frame->addChild(mark);
            if (time != QuestListCell::CampaignTime::Shown)
                continue;

            engine::Label* left = QuestListCell::createRemainingTimeLabel(frame, remaining);
            left->enableOutline(engine::Color4B::BLACK, 1);
            frame->addChild(left);
            // The ticker keeps the record as it was when the cell was built.
            const UserData::AreaEvent campaign = event;
            // The ticker finds the labels by name in the frame. Seconds are whole numbers, so the
            // test for less than 1 matches the test for 0 or less that kept ended campaigns out
            // above.
            QuestListCell::tickEveryFrame(left, [frame, left, campaign] {
                const int64_t seconds = campaign.getRemainingSeconds();
                left->setString(QuestListCell::timeText(seconds));
                if (seconds < 1) {
                    frame->removeChildByName(QuestListCell::kCampaignMarkName);
                    frame->removeChildByName(QuestListCell::kRemainingTimeName);
                }
            });
        }
    }
}

}  // namespace

// Returns null both for Badge::None and when the sprite frame cannot be made, so a caller has to
// check before placing the badge. The position and the parent are left to the caller.
engine::Node* QuestListCell::createBadge(QuestRules::Badge badge) {
    engine::ui::Scale9Sprite* sprite = nullptr;
    if (badge == QuestRules::Badge::Cleared) {
        sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_18.png",
                                                                     engine::Rect(0, 0, 116, 27));
        if (sprite != nullptr)
            sprite->setContentSize(engine::Size(116, 27));
    } else if (badge == QuestRules::Badge::New) {
        sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName("mui000101_13.png",
                                                                     engine::Rect(0, 0, 74, 27));
        if (sprite != nullptr) {
            sprite->setContentSize(engine::Size(74, 27));
            // Only the new badge blinks; the cleared one stays still.
            blinkForever(sprite);
        }
    }
    if (sprite == nullptr)
        return nullptr;
    sprite->setCascadeOpacityEnabled(true);
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    return sprite;
}

// The fade down comes first, so a node at full opacity starts its two-second cycle without a jump.
void QuestListCell::blinkForever(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(1.0f, 70), engine::FadeTo::create(1.0f, 255), nullptr)));
}

void QuestListCell::tickEveryFrame(engine::Node* node, const std::function<void()>& tick) {
    node->runAction(engine::RepeatForever::create(engine::CallFunc::create(tick)));
}

engine::Node* QuestListCell::createAreaCell(engine::Node* container, int index, float topPadding,
                                            int32_t areaID, CampaignTime campaignTime) {
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_04.png", engine::Rect(17, 17, 22, 22));
    if (frame == nullptr) {
        engine::log("QuestListCell: the frame of area %d could not be made", areaID);
        return nullptr;
    }
    frame->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    frame->setContentSize(engine::Size(kCellWidth, kCellHeight));
    frame->setCascadeOpacityEnabled(true);
    // The anchor is the top left, so y is the cell's top edge, counted down from the container's
    // top. With a height of 600, a padding of 20 and index 2 it is 600 - 20 - 2 * 136 = 308. The
    // container therefore needs its final height before cells are added.
    frame->setPosition(kCellX,
                       container->getContentSize().height - topPadding - index * kCellPitch);
    frame->setTag(index);
    container->addChild(frame);

    // An area listed without a row has no name and no picture.
    if (const AreaData* area = AreaList::getInstance().getData(areaID)) {
        engine::Label* name = engine::Label::createWithTTF(
            AreaNameList::getInstance().getName(area->getAreaNameID()), kFont, 30);
        name->enableShadow(engine::Color4B::BLACK, engine::Size(3, -3), 0);
        name->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        name->setPosition(kCellWidth / 2, kCellHeight / 2);
        frame->addChild(name);

        char file[32];
        // The icon ID is padded to four digits: 7 gives "di0007.png". If that picture cannot be
        // loaded, the cell simply goes without one.
        std::snprintf(file, sizeof file, "di%04d.png", area->getIconID());
        if (engine::Sprite* picture = engine::Sprite::create(file)) {
            picture->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            picture->setPosition(kPictureX, 0);
            frame->addChild(picture);
        }
    }
    // The marks must be finished before the erase below, which removes entries from the map they
    // are read from. Running tickers are not affected by it, as each holds its own copy of the
    // event.
    addCampaignMarks(frame, areaID, campaignTime);
    QuestRules::eraseEndedAreaEvents();
    return frame;
}

// The frame serves only to work out the position; the label is not added to it, so the caller has
// to do that.
engine::Label* QuestListCell::createRemainingTimeLabel(engine::Node* frame, int64_t seconds) {
    engine::Label* label = engine::Label::createWithTTF(timeText(seconds), kFont, 18);
    label->setColor(engine::Color3B::WHITE);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    label->setPosition(frame->getContentSize().width - 10, 20);
    label->setName(kRemainingTimeName);
    return label;
}

// Both selections are stored before the state change is requested, so they are already in place
// when the next screen is set up.
void QuestListCell::selectArea(MenuScene* scene, int32_t areaID, MenuState next) {
    scene->setSelectedAreaID(areaID);
    GameManager::getInstance().setSelectedAreaID(areaID);
    scene->changeState(MenuStateHistory::Push, next);
}

// Clamping comes before the narrowing cast: 3000000000 becomes INT_MAX instead of a wrapped value,
// and a negative time stays negative and so still reads as finished.
std::string QuestListCell::timeText(int64_t seconds) {
    return QuestRules::getTimeString(
        static_cast<int>(std::clamp<int64_t>(seconds, INT_MIN, INT_MAX)));
}

engine::Sprite* QuestListCell::createEpisodeBanner(int32_t episodeID) {
    char file[32];
    std::snprintf(file, sizeof file, "ep%04d.png", episodeID);
    engine::Sprite* banner = engine::Sprite::create(file);
    if (banner == nullptr)
        engine::log("no episode banner %s", file);
    return banner;
}
