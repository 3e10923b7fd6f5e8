/*
 * Builds the team check before a quest, turns its team pages and starts the departure. init
 * empties the scene's contents and hangs everything on one named column, which later methods look
 * up again through group(), so the column has to be attached before the first page step or team
 * change. Arrow taps and swipes both end in moveLeftTeam or moveRightTeam, which step the ring of
 * pages, shift mPagesPositionX and pass the new team's ID to changeSelectedTeamIndex. mIsMoving
 * holds further paging back during a slide. The battle team index in UserData ties the parts
 * together: paging writes it, and the challenge conditions are judged against the team it selects.
 */
#include "menu/quest/MenuState_Home_TeamSelect.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "data/AreaList.h"
#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "data/EpisodeData.h"
#include "data/EpisodeList.h"
#include "data/FriendData.h"
#include "data/LeaderSkillData.h"
#include "data/SkillNameData.h"
#include "data/StageData.h"
#include "data/StageNameList.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/Button.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaPanel.h"
#include "menu/quest/ChallengeConditions.h"
#include "menu/quest/QuestRules.h"
#include "menu/quest/RedButtonWithGear.h"
#include "menu/quest/StageCategoryIcon.h"
#include "menu/quest/StoryData.h"
#include "menu/quest/TeamCheckRules.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/WindowQueue.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr int32_t kPlaceholderCharaID = 36;
constexpr float kPanelWidth = 600;
constexpr float kPageHeight = 320;
constexpr float kSpace = 10;
// Horizontal travel a swipe has to exceed; a move of exactly 50 turns no page.
constexpr float kSwipeDistance = 50;
constexpr float kSlideSeconds = 0.2f;
constexpr float kContainerTop = 410;
constexpr float kArrowOffset = 280;
constexpr float kArrowY = 220;
// The largest 32-bit unsigned value, used as the repeat count of the arrows' one-second nudge,
// which therefore runs for over 130 years.
constexpr unsigned int kEndless = 4294967295u;
const engine::Rect kPanelInsets(20, 20, 16, 16);
const engine::Rect kBoxInsets(10, 10, 20, 20);

engine::Label* shadowed(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, kFont, size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    return label;
}

// x and y are in the parent's coordinates, and the anchor decides which point of the child lands
// there. The same numbers with another anchor move the child by up to its own size.
void place(engine::Node* parent, engine::Node* child, const engine::Vec2& anchor, float x,
           float y) {
    child->setAnchorPoint(anchor);
    child->setPosition(x, y);
    parent->addChild(child);
}

// A frame missing from the atlas leaves a plain node of the size, so that what it holds still
// shows.
engine::Node* nineSlice(const std::string& frame, const engine::Rect& insets,
                        const engine::Size& size) {
    engine::Node* sprite = engine::ui::Scale9Sprite::createWithSpriteFrameName(frame, insets);
    if (sprite == nullptr)
        sprite = engine::Node::create();
    sprite->setCascadeOpacityEnabled(true);
    sprite->setContentSize(size);
    return sprite;
}

// Yields an empty text for a team without that leader and for a skill without a name entry, so the
// page keeps its box and merely leaves it blank.
std::string leaderSkillName(const CharaData* chara) {
    if (chara == nullptr)
        return "";
    const LeaderSkillNameData* name = chara->getLeaderSkillData()->getData();
    return name != nullptr ? name->getName() : "";
}

// The heading and the box with the skill's name of one leader skill of a page, the heading's
// bottom at y.
void addLeaderSkill(engine::Node* page, const std::string& heading, const std::string& skill,
                    float y) {
    if (engine::Node* head =
            nineSlice("mui000101_26.png", kBoxInsets, engine::Size(256, 32))) {
        head->setColor(engine::Color3B(215, 87, 79));
        engine::Label* text = shadowed(heading, 18);
        place(head, text, engine::Vec2::ANCHOR_MIDDLE_LEFT, 10, 16);
        place(page, head, engine::Vec2::ANCHOR_MIDDLE_BOTTOM, 450, y);
    }
    if (engine::Node* box =
            nineSlice("mui000101_27.png", kBoxInsets, engine::Size(36, 256))) {
        // The frame is built upright, 36 wide and 256 high, and turned a quarter clockwise to lie
        // 256 wide. Its own y axis then runs to the right on screen, so the text at (18, 10)
        // starts 10 from the left end at mid-height, and the text's counter-rotation keeps it
        // readable.
        box->setRotation(90);
        box->setColor(engine::Color3B(250, 246, 222));
        engine::Label* text = engine::Label::createWithTTF(skill, kFont, 18);
        text->setColor(engine::Color3B::BLACK);
        text->setRotation(-90);
        place(box, text, engine::Vec2::ANCHOR_MIDDLE_LEFT, 18, 10);
        // After the turn the box's left edge is its upper edge, so this anchor hangs the box below
        // y while the heading stands on y. With y = 140 the heading covers 140 to 172 and the box
        // 104 to 140, both from x = 322 to 578.
        place(page, box, engine::Vec2::ANCHOR_MIDDLE_LEFT, 450, y);
    }
}

// A helper is identified by index and owner type together; the index alone does not say which list
// it belongs to.
CharaData* selectedHelper(const MenuScene* scene) {
    return UserData::getInstance().getChara(scene->getSelectedCharaIndex(),
                                            scene->getSelectedCharaOwnerType());
}

}  // namespace

MenuState_Home_TeamSelect* MenuState_Home_TeamSelect::create(MenuScene* scene) {
    auto* screen = new MenuState_Home_TeamSelect();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Home_TeamSelect::init(MenuScene* scene) {
    if (!MenuStateBase::init(scene))
        return false;
    scene->setHeaderState(MenuScene::HeaderState::Compact, true);
    scene->setFooterState(MenuScene::FooterState::Sub, true);
    engine::Node* contents = scene->getContentsSprite();
    contents->removeAllChildren();

    UserData& user = UserData::getInstance();
    const int32_t stageID = GameManager::getInstance().getSelectedStageID();
    // Both tutorials appear while the selected stage is the very next one to clear: stage 4 with 3
    // cleared, stage 7 with 6 cleared. Replaying an earlier stage opens neither.
    if (stageID == 4 && user.getClearedStage() == 3)
        scene->createAndAddMenuTutorialWindow("tutorial_finish_skill", 16);
    if (stageID == 7 && user.getClearedStage() == 6)
        scene->createAndAddMenuTutorialWindow("tutorial_element", 17);

    engine::Node* title =
        scene->createAndAddTitleWindow(vlt::LocalizeString::getInstance()->get("quest/confirm_start"));
    // Each visit starts from the generally selected team. This must precede the read of the battle
    // team index below, which decides the page shown first; paging later changes the battle team
    // index and leaves the general selection alone.
    user.setSelectedBattleTeamIndex(user.getSelectedTeamIndex());

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Centres the column in the space under the title, with y running negative from the top of the
    // contents. For contents 1000 high and a title of 80, the space from -80 to -1000 has its
    // middle at -500 - 40 = -540.
    column->setPosition(360, -contents->getContentSize().height / 2 -
                                 title->getContentSize().height / 2);
    column->setName(kGroupName);
    column->setCascadeOpacityEnabled(true);

    column->addSprite(buildStagePanel(stageID), engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpace), engine::Vec2::ZERO);

    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setContentSize(engine::Size(kPanelWidth, kPageHeight));
    container->setTag(kContainerTag);
    // Teams are shown in ascending ID order, whatever IDs the server gave them.
    const std::vector<int32_t> teamIDs = user.getTeamIDs();
    // A negative position means the battle team is not among the IDs. The container then rests at
    // 0, and the team change further down is skipped.
    const int32_t first = UserData::teamPosition(teamIDs, user.getSelectedBattleTeamIndex());
    // Moves the container left by one interval per page before the wanted one: position 2 with an
    // interval of 720 gives -1440.
    mPagesPositionX = -static_cast<float>(std::max(first, 0) * getInterval());
    container->setPosition(mPagesPositionX, 0);
    column->addSprite(container, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(kSpace), engine::Vec2::ZERO);
    buildPages(container, teamIDs);

    RedButtonWithGear* start =
        RedButtonWithGear::create("冒険に出発！", [this, stageID] { onDepartureTapped(stageID); });
    start->setName(kStartButtonName);
    column->addSprite(start, engine::Vec2::ZERO);
    contents->addChild(column);

    // Set once more after the column has received all its sprites, so that the resting place is
    // this one whatever the column did with the container while it was being filled.
    container->setPosition(mPagesPositionX, kContainerTop);
    // Needs the column attached and the start button in it, since both are looked up through
    // group(). The slide goes to where the container already stands, so what counts here is that
    // the button is enabled or disabled for the first team.
    if (first >= 0)
        changeSelectedTeamIndex(teamIDs[static_cast<size_t>(first)]);
    // Comes after the last addSprite because the arrows are placed from the column's finished
    // width.
    addArrows(column);
    arrangeRingForFirstView();
    return true;
}

engine::Node* MenuState_Home_TeamSelect::buildStagePanel(int32_t stageID) {
    // Two area IDs are in use here. The game manager's supplies just the icon; the menu scene's
    // decides the episode, the stamina cost and the cleared state, and isCondisionMatch reads the
    // same one.
    const AreaData* area = AreaList::getInstance().getData(GameManager::getInstance().getSelectedAreaID());
    StageData* stage = StageData::create(stageID);
    const int32_t menuAreaID = mMenuScene->getSelectedAreaID();
    EpisodeData* episode = EpisodeList::getInstance().getDataFromAreaID(menuAreaID);

    // The extra 56 make room for the condition row at the bottom. The other contents are measured
    // down from h, so they keep their distance from the top edge in both heights.
    const float h = episode != nullptr ? 220 : 164;
    engine::Node* panel =
        nineSlice("mui000101_29.png", kPanelInsets, engine::Size(kPanelWidth, h));
    if (area != nullptr) {
        char file[32];
        // Icon ID 12 gives di0012.png. If that image can't be loaded the icon is left out and the
        // texts keep their places.
        std::snprintf(file, sizeof file, "di%04d.png", static_cast<int>(area->getIconID()));
        if (engine::Sprite* icon = engine::Sprite::create(file))
            place(panel, icon, engine::Vec2::ANCHOR_TOP_LEFT, 20, h - 30);
    }
    place(panel, shadowed(StageNameList::getInstance().getName(stage->getStageNameID()), 28),
          engine::Vec2::ANCHOR_TOP_LEFT, 140, h - 30);
    // The cost passes through QuestRules with the area's event data, so it can differ from the
    // stamina stored in the stage.
    const int32_t cost = QuestRules::staminaCost(stage->getStamina(), menuAreaID,
                                                 UserData::getInstance().getAreaEventData());
    place(panel, shadowed("消費スタミナ：" + std::to_string(cost), 20),
          engine::Vec2::ANCHOR_MIDDLE_LEFT, 140, h - 85);
    if (StageCategoryIcon* badge = StageCategoryIcon::create(stage->getCategory()))
        place(panel, badge, engine::Vec2::ANCHOR_MIDDLE_LEFT, 340, h - 85);
    engine::Label* dropLabel = shadowed("出現アイテム：", 20);
    place(panel, dropLabel, engine::Vec2::ANCHOR_TOP_LEFT, 140, h - 110);

    vlt::GroupSprite* drops = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    drops->setCascadeOpacityEnabled(true);
    for (int32_t kind : TeamCheckRules::dropKinds(stageID)) {
        char frame[32];
        // Frame numbers start 10 above the kinds: kind 2 uses mui010101_12.png. A kind without a
        // frame adds nothing, so the row closes up.
        std::snprintf(frame, sizeof frame, "mui010101_%d.png", static_cast<int>(kind + 10));
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame))
            drops->addSprite(icon, engine::Vec2::ZERO);
    }
    // Starts 10 to the right of the label, whatever width its text takes. The label's top is at h
    // - 110 with a font size of 20, so h - 120 lines the icons up with its middle.
    place(panel, drops, engine::Vec2::ANCHOR_MIDDLE_LEFT,
          140 + dropLabel->getContentSize().width + 10, h - 120);

    if (episode != nullptr) {
        engine::Node* box = engine::Node::create();
        box->setContentSize(engine::Size(550, 42));
        if (engine::Node* head =
                nineSlice("mui000101_25.png", kBoxInsets, engine::Size(140, 42))) {
            head->setColor(engine::Color3B(107, 133, 188));
            place(head, shadowed("挑戦条件", 20), engine::Vec2::ANCHOR_MIDDLE, 70, 21);
            place(box, head, engine::Vec2::ANCHOR_MIDDLE_LEFT, 0, 0);
        }
        if (engine::Node* body =
                nineSlice("mui000101_27.png", kBoxInsets, engine::Size(410, 42))) {
            body->setColor(engine::Color3B(221, 228, 242));
            vlt::MultiLineLabel* text = vlt::MultiLineLabel::create(
                episode->getConditionText(), kFont, 17, 17, engine::TextHAlignment::LEFT);
            text->setColor(engine::Color3B::BLACK);
            place(body, text, engine::Vec2::ANCHOR_MIDDLE_LEFT, 5, 21);
            place(box, body, engine::Vec2::ANCHOR_MIDDLE_LEFT, 140, 0);
        }
        // The heading and body are centred on the lower edge of this box, not inside it. With that
        // edge at 50, the 42-high strips cover 29 to 71 of the panel, and 140 + 410 fills the
        // box's width of 550.
        place(panel, box, engine::Vec2::ANCHOR_MIDDLE_BOTTOM, 300, 50);
    }

    const AreaData* menuArea = AreaList::getInstance().getData(menuAreaID);
    const int32_t episodeAreaID = episode != nullptr ? episode->getAreaID() : 0;
    // An unknown menu area counts as not cleared. The episode's area ID goes in by pointer so that
    // null can say there is no episode, which an ID of 0 would not make plain.
    const bool cleared =
        menuArea != nullptr &&
        TeamCheckRules::isStageCleared(menuArea->getCategory(), stage->getStageID(),
                                       stage->getAreaID(),
                                       episode != nullptr ? &episodeAreaID : nullptr);
    StoryData* prologue = StoryData::create(stageID, StoryData::kPrologue);
    StoryData* epilogue = StoryData::create(stageID, StoryData::kEpilogue);
    // A story that exists but was neither seen nor belongs to a cleared stage gets no replay here;
    // an unseen prologue is instead played by onDepartureTapped.
    const bool prologueOffered = prologue != nullptr && (prologue->isSeen() || cleared);
    const bool epilogueOffered = epilogue != nullptr && (epilogue->isSeen() || cleared);
    if (prologueOffered || epilogueOffered)
        addStoryButton(panel, prologueOffered, epilogueOffered);
    return panel;
}

void MenuState_Home_TeamSelect::addStoryButton(engine::Node* panel, bool prologue, bool epilogue) {
    engine::Sprite* sign = engine::Sprite::createWithSpriteFrameName("mui000101_33.png");
    if (sign == nullptr)
        return;
    const engine::Vec2 at(530, panel->getContentSize().height + 15);
    place(panel, sign, engine::Vec2::ANCHOR_MIDDLE, at.x, at.y);
    // The two moves cancel out, 10 up and 10 down in four seconds, so the sign does not drift
    // however long the loop runs.
    sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveBy::create(2, engine::Vec2(0, 10)), 2),
        engine::EaseInOut::create(engine::MoveBy::create(2, engine::Vec2(0, -10)), 2), nullptr)));
    // The tap area is a fifth larger than the sign and stands still while the sign bobs inside or
    // near it. The position below is its lower left corner, found by going back half its size from
    // the sign's centre.
    const engine::Size size = sign->getContentSize() * 1.2f;
    vlt::ColorButton* area = vlt::ColorButton::create(size, engine::Color3B::WHITE, 0);
    area->setName("storyButton");
    area->setPosition(at.x - size.width / 2, at.y - size.height / 2);
    area->setClickCallback(
        [this, prologue, epilogue](engine::Ref*) { onStoryTapped(prologue, epilogue); });
    panel->addChild(area);
}

void MenuState_Home_TeamSelect::onStoryTapped(bool prologue, bool epilogue) {
    if (mMenuScene->getChangingSceneFlag() || mIsMoving)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    // The window's callbacks run after this method has returned, so they hold a copy of the scene
    // pointer and need nothing from this screen.
    MenuScene* scene = mMenuScene;
    if (prologue && epilogue) {
        const float z = GZOrderManager::getInstance().pushBack();
        AlertWindow* window = AlertWindow::create(
            "物語をみる", "プロローグとエピローグがあります<br>どちらをみますか？",
            {"プロローグ", "エピローグ"}, z, [scene](WindowBase*, int index) {
                // The state change is handed to the closing of the window instead of being run
                // beside it, so the window is dealt with before the next screen is built. An index
                // other than 0 or 1 just closes it.
                WindowQueue::getInstance().closeCurrentWindow([scene, index] {
                    if (index == 0)
                        scene->changeState(MenuStateHistory::Push,
                                           MenuState::Story_OnceAgain_Prologue);
                    else if (index == 1)
                        scene->changeState(MenuStateHistory::Push,
                                           MenuState::Story_OnceAgain_Epilogue);
                });
            });
        window->enableGlayOut(z);
        WindowQueue::getInstance().add(window, scene, screenCentre());
        return;
    }
    // The button is created only if at least one story is offered and both were handled above, so
    // without a prologue it must be the epilogue.
    scene->changeState(MenuStateHistory::Push, prologue ? MenuState::Story_OnceAgain_Prologue
                                                        : MenuState::Story_OnceAgain_Epilogue);
}

// Repeats the test that already set the button's enabled state, so a tap that still arrives for an
// unfit team gets the explaining window instead of a departure.
void MenuState_Home_TeamSelect::onDepartureTapped(int32_t stageID) {
    if (mMenuScene->getChangingSceneFlag())
        return;
    if (!isCondisionMatch()) {
        refuseDeparture();
        return;
    }
    UserData& user = UserData::getInstance();
    // The cast gives null both for no helper and for a helper that is not a FriendData, and
    // neither is marked. Marking comes before the save so that the saved list can include it.
    if (auto* helper = dynamic_cast<FriendData*>(selectedHelper(mMenuScene))) {
        helper->setAccompanied(true);
    }
    user.saveFriendCharaList();
    if (mIsMoving)
        return;
    SoundManager::getInstance().playEffect("mn_m00");
    // A stage without a prologue, or with one already seen, goes straight to the quest start; an
    // unseen one is shown first.
    StoryData* prologue = StoryData::create(stageID, StoryData::kPrologue);
    mMenuScene->changeState(MenuStateHistory::Push, prologue != nullptr && !prologue->isSeen()
                                                        ? MenuState::Story_Prologue
                                                        : MenuState::Quest_StartQuest);
}

void MenuState_Home_TeamSelect::refuseDeparture() {
    SoundManager::getInstance().playEffect("mn_m03");
    const float z = GZOrderManager::getInstance().pushBack();
    AlertWindow* window = AlertWindow::create(
        "挑戦条件を満たしていません", "挑戦条件を満たしていないため出発できません\u3000",
        {vlt::LocalizeString::getInstance()->get("ok")}, z,
        [](WindowBase*, int) { WindowQueue::getInstance().closeCurrentWindow(nullptr); });
    // Window and dimming share the one z value taken above, which keeps them together in the
    // drawing order.
    window->enableGlayOut(z);
    WindowQueue::getInstance().add(window, mMenuScene, screenCentre());
}

void MenuState_Home_TeamSelect::buildPages(engine::Node* container,
                                           const std::vector<int32_t>& teamIDs) {
    // One placeholder object serves every empty cell of all teams, so changing it later would show
    // in each of them. Its level is worked out from zero experience after the row is requested.
    CharaData* placeholder = CharaData::create(kPlaceholderCharaID);
    CharaDataLoader::load({kPlaceholderCharaID}, [placeholder](int32_t, const MasterTsvRow& row) {
        placeholder->load(row);
    });
    placeholder->setExp(0);
    placeholder->updateLv();

    UserData& user = UserData::getInstance();
    const MenuCharaPanel::Option option =
        mMenuScene->getSelectedCharaOwnerType() == CharaOwnerType::Friend
            ? MenuCharaPanel::Option::FriendHelper
            : MenuCharaPanel::Option::GuestHelper;
    const int interval = getInterval();
    for (size_t position = 0; position < teamIDs.size(); ++position) {
        const int32_t j = static_cast<int32_t>(position);
        TeamData* team = user.getTeam(teamIDs[position]);
        int64_t hp = 0;
        int64_t attack = 0;
        for (int32_t x = 0; x < 3; ++x) {
            for (int32_t y = 0; y < 3; ++y) {
                const CellPosition cell(x, y);
                // Filling comes before reading, so the totals use what the cell holds afterwards.
                // The placeholder is put into the team object obtained from UserData, not into a
                // copy made here.
                if (team->getType(cell) == TeamData::Type::Empty)
                    team->setChara(cell, placeholder);
                if (const CharaData* chara = team->getChara(cell)) {
                    hp += chara->getHP();
                    attack += chara->getST();
                }
            }
        }
        engine::Node* page =
            nineSlice("mui000101_23.png", kPanelInsets, engine::Size(kPanelWidth, kPageHeight));
        // The tag is the team's place in teamIDs and stays with the page for good. rotatePages
        // finds the node by it after the ring's order has changed.
        page->setTag(j);
        place(container, page, engine::Vec2::ANCHOR_MIDDLE_TOP, TeamCheckRules::pageX(interval, j),
              kPageHeight);

        // The panel is told just the team ID, so it is created after the empty cells of that team
        // have been filled.
        if (MenuCharaPanel* panel = MenuCharaPanel::create(teamIDs[position], option, false)) {
            panel->setScale(0.58f);
            place(page, panel, engine::Vec2::ANCHOR_MIDDLE_LEFT, 20, 160);
        }
        if (engine::Node* plate =
                nineSlice("mui000101_24.png", engine::Rect(8, 8, 8, 8), engine::Size(260, 34))) {
            plate->setColor(engine::Color3B(92, 42, 42));
            engine::Label* name =
                engine::Label::createWithSystemFont(team->getTeamName(), "Helvetica", 25);
            place(plate, name, engine::Vec2::ANCHOR_MIDDLE, 130, 17);
            place(page, plate, engine::Vec2::ANCHOR_MIDDLE_TOP, 450, 290);
        }
        place(page, shadowed("合計ＨＰ", 20), engine::Vec2::ANCHOR_TOP_LEFT, 320, 240);
        place(page, shadowed(std::to_string(hp), 20), engine::Vec2::ANCHOR_TOP_RIGHT, 580, 240);
        place(page, shadowed("合計攻撃力", 20), engine::Vec2::ANCHOR_TOP_LEFT, 320, 210);
        place(page, shadowed(std::to_string(attack), 20), engine::Vec2::ANCHOR_TOP_RIGHT, 580,
              210);
        addLeaderSkill(page, "自分のリーダースキル", leaderSkillName(team->getLeaderChara()), 140);
        addLeaderSkill(page, "助っ人のリーダースキル", leaderSkillName(team->getFriendChara()), 60);
        mTeamPages.pushBack(page);
    }
}

void MenuState_Home_TeamSelect::addArrows(engine::Node* column) {
    const float middle = column->getContentSize().width / 2;
    struct Arrow {
        const char* name;
        float x;
        engine::Vec2 anchor;
        float shift;
        bool toNext;
    };
    // Each arrow drifts 10 outwards in a second and is then put back at once, so no offset builds
    // up over the rounds. For a column 600 wide they stand at x = 20 and x = 580.
    for (const Arrow& arrow : {Arrow{"leftArrow", middle - kArrowOffset,
                                     engine::Vec2::ANCHOR_BOTTOM_RIGHT, -10, false},
                               Arrow{"rightArrow", middle + kArrowOffset,
                                     engine::Vec2::ANCHOR_BOTTOM_LEFT, 10, true}}) {
        vlt::Button* button = vlt::Button::createWithSpriteFrameName("mui020102_01.png", 88);
        if (button == nullptr)
            continue;
        button->setName(arrow.name);
        button->setFlippedX(!arrow.toNext);
        place(column, button, arrow.anchor, arrow.x, kArrowY);
        const engine::Vec2 start = button->getPosition();
        button->runAction(engine::Repeat::create(
            engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(arrow.shift, 0)),
                                     engine::Place::create(start), nullptr),
            kEndless));
        // arrow refers to an element of the temporary list, which is gone by the time of a tap;
        // the listener therefore keeps its own copy of the flag.
        const bool toNext = arrow.toNext;
        // The check belongs here because moveLeftTeam and moveRightTeam do not test for a running
        // slide themselves.
        button->addClickEventListener([this, toNext](engine::Ref*) {
            if (mIsMoving)
                return;
            if (toNext)
                moveLeftTeam();
            else
                moveRightTeam();
        });
    }
}

// Opening on the first or last team would leave one side without a page, so the ring is stepped
// once to give it a neighbour there. A team in between already has both. With one page there is
// nothing to step, and an unknown team, at a negative position, matches neither case.
void MenuState_Home_TeamSelect::arrangeRingForFirstView() {
    if (mTeamPages.size() < 2)
        return;
    const UserData& user = UserData::getInstance();
    const int32_t index =
        UserData::teamPosition(user.getTeamIDs(), user.getSelectedBattleTeamIndex());
    const int32_t count = static_cast<int32_t>(mTeamPages.size());
    if (index == 0)
        rotatePages(false);
    else if (index == count - 1)
        rotatePages(true);
}

// Copies tag and x of the pages into plain entries, lets the rules reorder them and writes the new
// x back to the nodes. mTeamPages then takes the ring's order, which the next step starts from, so
// it stops matching the order of the team IDs. Tags and y stay as they were, and the pages remain
// children of the container.
void MenuState_Home_TeamSelect::rotatePages(bool toNext) {
    std::deque<TeamCheckRules::Page> ring;
    for (engine::Node* page : mTeamPages)
        ring.push_back({page->getTag(), page->getPositionX()});
    if (toNext)
        TeamCheckRules::rotateToNext(ring, getInterval());
    else
        TeamCheckRules::rotateToPrevious(ring, getInterval());
    engine::Node* container = group()->getChildByTag(kContainerTag);
    engine::Vector<engine::Node*> pages;
    for (const TeamCheckRules::Page& entry : ring) {
        engine::Node* page = container->getChildByTag(entry.number);
        page->setPositionX(entry.x);
        pages.pushBack(page);
    }
    mTeamPages = pages;
}

// The press point is kept because handleMoveLogic measures the swipe from it at release; moves in
// between are ignored.
bool MenuState_Home_TeamSelect::onTouchBegan(engine::Touch* touch) {
    mTouchBeganPoint = touch->getLocation();
    return true;
}

void MenuState_Home_TeamSelect::onTouchMoved(engine::Touch*) {}

void MenuState_Home_TeamSelect::onTouchEnded(engine::Touch* touch) {
    handleMoveLogic(touch);
}

void MenuState_Home_TeamSelect::goBack() {
    if (WindowQueue::getInstance().getWindowCount() != 0)
        return;
    MenuStateBase::goBack();
}

// Page positions, ring steps and slides all have to use this one distance, or a slide would come
// to rest between two pages.
int MenuState_Home_TeamSelect::getInterval() const {
    return TeamCheckRules::pageInterval(GameManager::getInstance().getSize().width);
}

// index is a team ID, not a page position, and the caller must have set mPagesPositionX for that
// team first. The battle team is stored before the button is updated because isCondisionMatch
// judges the stored one; the other way round the button would reflect the previous team.
void MenuState_Home_TeamSelect::changeSelectedTeamIndex(int32_t index) {
    if (mIsMoving)
        return;
    playTeamChangeAnimation();
    UserData::getInstance().setSelectedBattleTeamIndex(index);
    if (auto* start = dynamic_cast<RedButtonWithGear*>(group()->getChildByName(kStartButtonName)))
        start->setEnabled(isCondisionMatch());
}

// Slides to the absolute target in mPagesPositionX. mIsMoving is cleared by the last step of this
// sequence, so stopping the container's actions elsewhere midway would leave paging blocked.
void MenuState_Home_TeamSelect::playTeamChangeAnimation() {
    engine::Node* container = group()->getChildByTag(kContainerTag);
    container->stopAllActions();
    mIsMoving = true;
    container->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionOut::create(engine::MoveTo::create(
            kSlideSeconds, engine::Vec2(mPagesPositionX, container->getPositionY()))),
        engine::CallFunc::create([this] { mIsMoving = false; }), nullptr));
}

// Call it while no slide is running: the ring and mPagesPositionX change at once, whereas
// changeSelectedTeamIndex does nothing during a slide, and the two would part. The ring is stepped
// before the slide so that the incoming page is in place when it starts. With an interval of 720,
// going on from 0 leads to -720.
void MenuState_Home_TeamSelect::moveLeftTeam() {
    const int32_t count = static_cast<int32_t>(mTeamPages.size());
    if (count < 2)
        return;
    rotatePages(true);
    mPagesPositionX -= static_cast<float>(getInterval());
    SoundManager::getInstance().playEffect("mn_m00");
    changeSelectedTeamIndex(neighbourTeamID(1));
}

void MenuState_Home_TeamSelect::moveRightTeam() {
    const int32_t count = static_cast<int32_t>(mTeamPages.size());
    if (count < 2)
        return;
    rotatePages(false);
    mPagesPositionX += static_cast<float>(getInterval());
    SoundManager::getInstance().playEffect("mn_m00");
    // One team back is count - 1 teams on in the ring: with three teams, two steps on from the
    // first reach the third. The battle team is still the old one while this ID is worked out.
    changeSelectedTeamIndex(neighbourTeamID(count - 1));
}

int32_t MenuState_Home_TeamSelect::neighbourTeamID(int32_t steps) const {
    const UserData& user = UserData::getInstance();
    return UserData::teamIDAfter(user.getTeamIDs(), user.getSelectedBattleTeamIndex(), steps);
}

void MenuState_Home_TeamSelect::scrollPages() {
    if (mIsMoving)
        return;
    // Direction 0 is a swipe to the left and brings the next team, 1 is a swipe to the right and
    // brings the previous one.
    if (mMoveDirection == 0)
        moveLeftTeam();
    else if (mMoveDirection == 1)
        moveRightTeam();
}

void MenuState_Home_TeamSelect::handleMoveLogic(engine::Touch* touch) {
    // Only the horizontal distance counts. A press at x = 400 released at 340 gives -60 and goes
    // to the next team; released at 350 it gives -50 and does nothing.
    const float dx = touch->getLocation().x - mTouchBeganPoint.x;
    if (dx < -kSwipeDistance) {
        mMoveDirection = 0;
        scrollPages();
    } else if (dx > kSwipeDistance) {
        mMoveDirection = 1;
        scrollPages();
    }
}

bool MenuState_Home_TeamSelect::isCondisionMatch() const {
    const AreaData* area = AreaList::getInstance().getData(mMenuScene->getSelectedAreaID());
    // Without area data the conditions can't be judged, so the result is false: the start button
    // is disabled and a departure is refused.
    if (area == nullptr) {
        engine::log("assertion: エリアデータがない (Classes/MenuScene/MenuState_Home_Quest, "
                    "isCondisionMatch, line 3012)");
        return false;
    }
    return ChallengeConditions::isMatch(area->getPlayConditionTypes(),
                                        area->getPlayConditionValues(),
                                        ChallengeConditions::selectedBattleTeam());
}

// Unlike isCondisionMatch this reads area without a check, so it must not be null. The team judged
// is the selected battle team in both.
bool MenuState_Home_TeamSelect::isMatchElement(const AreaData* area, int position) const {
    return ChallengeConditions::isMatchElement(area->getPlayConditionValues(), position,
                                               ChallengeConditions::selectedBattleTeam());
}

// Has the same precondition as isMatchElement: a non-null area, with position passed on unchecked
// together with the area's condition values.
bool MenuState_Home_TeamSelect::isSetChara(const AreaData* area, int position) const {
    return ChallengeConditions::isSetChara(area->getPlayConditionValues(), position,
                                           ChallengeConditions::selectedBattleTeam());
}

// Looked up afresh on each call, so no pointer to the column has to be kept. It finds nothing
// before init has attached the column, and callers use the result unchecked.
engine::Node* MenuState_Home_TeamSelect::group() const {
    return mMenuScene->getContentsSprite()->getChildByName(kGroupName);
}
