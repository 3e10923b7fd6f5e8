/*
 * Carries one team rename from the opened panel to the server's answer. open lays the curtain and
 * starts a task list whose first step builds the panel; the button leads to decide, which sends
 * the request, and a polling task then hands the answer to acceptName or refuseName. They share
 * one Rename record, kept alive by the callbacks that capture it. The new name is put on the team
 * before it is sent, so each way out without acceptance has to put oldName back. The list's
 * waiting step ends on a blank name, an accepted name or a failed build, but not on a refusal.
 */
#include "menu/team/MenuTeamNameChange.h"

#include "app/GameManager.h"
#include "data/TeamData.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/AutoreleaseObject.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/SpaceSprite.h"
#include "framework/SpriteUtils.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "framework/TaskList.h"
#include "menu/MenuScene.h"
#include "ui/CommonWindow.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuTeamNameWindow.h"
#include "ui/TextFieldWrapper.h"
#include "ui/TransparentButton.h"

#include <memory>

namespace {

constexpr const char* kApiName = "change_team_name";
constexpr const char* kFont = "scmarugo.ttf";
constexpr int kPanelLocalZ = 11;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// What one rename keeps from the tap until its answer.
struct Rename {
    MenuScene* scene = nullptr;
    int teamID = 0;
    AutoreleaseObject<MenuTeamNameWindow*> plate;
    AutoreleaseObject<TextFieldWrapper*> field;
    // Not retained: the list stays on the scene until its waiting step ends.
    vlt::TaskList* steps = nullptr;
    // Both names and selectedBefore are filled by decide at each tap. A refusal has put the old
    // name back on the team by then, so a second try again notes the last accepted name as
    // oldName.
    std::string newName;
    std::string oldName;
    int selectedBefore = 0;

    // Looked up by ID at each use instead of being kept as a pointer, because applying an answer
    // may rebuild the team records. Callers must expect null.
    TeamData* team() const { return UserData::getInstance().getTeam(teamID); }
    // Found by tag, so it gives null before the panel is added and after it is closed. The refusal
    // window's button uses that to tell whether there is still a field to reset.
    engine::Node* window() const {
        return scene->getChildByTag(MenuTeamNameChange::kWindowTagBase + teamID);
    }
    void setTeamName(const std::string& name) const {
        if (TeamData* renamed = team())
            renamed->setTeamName(name);
    }
    void closePanel() const {
        vlt::SpriteUtils::removeFromParent(
            scene->getChildByTag(MenuTeamNameChange::kCurtainTagBase + teamID));
        vlt::SpriteUtils::removeFromParent(window());
    }
    // Clearing the pointer makes a second call do nothing, so the list cannot be pushed past its
    // next step by accident.
    void endWaitingStep() {
        if (steps != nullptr)
            steps->endTask();
        steps = nullptr;
    }
};

void buildPanel(const std::shared_ptr<Rename>& rename);
void decide(const std::shared_ptr<Rename>& rename);
void awaitAnswer(const std::shared_ptr<Rename>& rename);

// Builds from the inside out: the field gives the height of its frame, the frame joins the heading
// and button in a column, and the column's size gives the window's. Each size must be final before
// the next one is read from it.
void buildPanel(const std::shared_ptr<Rename>& rename) {
    TextFieldWrapper* field =
        TextFieldWrapper::create(engine::Size(300, 40), "mui000101_12.png", kFont, 20);
    engine::ui::Scale9Sprite* fieldFrame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui010402_04.png", engine::Rect(9, 9, 6, 6));
    engine::ui::Scale9Sprite* window = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_16.png", engine::Rect(21, 21, 14, 14));
    // Checked before anything is added to the scene. The curtain is already up at this point, so
    // it is taken away and the list released; otherwise both would stay behind without a panel.
    if (field == nullptr || fieldFrame == nullptr || window == nullptr) {
        engine::log("MenuTeamNameChange: the team name window could not be made");
        rename->closePanel();
        rename->endWaitingStep();
        return;
    }
    field->setFontColor(engine::Color3B::WHITE);
    field->setPlaceholderFontColor(engine::Color3B::WHITE);
    field->setMaxLength(MenuTeamNameChange::kMaxLength);
    field->setText("");
    rename->field = field;

    auto* fieldColumn = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    fieldColumn->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    fieldColumn->addSprite(field, engine::Vec2::ZERO);
    fieldColumn->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    fieldFrame->setContentSize(engine::Size(544, fieldColumn->getContentSize().height));
    fieldColumn->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    fieldColumn->setPosition(fieldFrame->getContentSize().width / 2,
                             fieldFrame->getContentSize().height / 2);
    fieldFrame->addChild(fieldColumn);

    MenuStandardButton* decision = MenuStandardButton::create(text("decision"), nullptr);
    // The listener shares ownership of the record, which therefore outlives the building step for
    // as long as the button keeps its listener.
    decision->addClickEventListener([rename](engine::Ref*) { decide(rename); });

    auto* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->addSprite(engine::Label::createWithTTF(text("menu/form/input_teamname"), kFont, 30),
                      engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(20), engine::Vec2::ZERO);
    column->addSprite(fieldFrame, engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(10), engine::Vec2::ZERO);
    column->addSprite(decision, engine::Vec2::ZERO);

    const engine::Size columnSize = column->getContentSize();
    // Adds 60 to each dimension, which leaves a margin of 30 on every side of the centred column.
    window->setContentSize(engine::Size(columnSize.width + 60, columnSize.height + 60));
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(window->getContentSize().width / 2, window->getContentSize().height / 2);
    window->addChild(column);

    MenuScene* scene = rename->scene;
    const float footer = static_cast<float>(scene->getFooterHeight());
    const float header = static_cast<float>(scene->getHeaderHeight());
    const float screenHeight = GameManager::getInstance().getSize().height;
    // Centres the window in the band between footer and header, not on the screen. With a height
    // of 1280, a header of 100 and a footer of 120 it gives 120 + (1280 − 100 − 120) / 2 = 650,
    // which is 530 from either edge of the band.
    window->setPosition(PointM(360, footer + (screenHeight - header - footer) / 2));
    scene->addChild(window, kPanelLocalZ, MenuTeamNameChange::kWindowTagBase + rename->teamID);
}

// Notes what has to be restored, puts the typed name on the team and either undoes that at once
// for a blank name or sends it. The old name must be read before setTeamName replaces it.
void decide(const std::shared_ptr<Rename>& rename) {
    TeamData* team = rename->team();
    TextFieldWrapper* field = rename->field.get();
    if (team == nullptr || field == nullptr)
        return;
    rename->oldName = team->getTeamName();
    rename->selectedBefore = UserData::getInstance().getSelectedTeamIndex();
    rename->newName = field->getText();
    team->setTeamName(rename->newName);
    field->closeKeyboard();
    // The field stays closed to touch while the answer is awaited; the refusal window's button
    // opens it again.
    field->setTouchEnabled(false);

    // Trimming serves the blank test alone. Three spaces count as no name and end the rename
    // without a request, while a name with a space at either end is sent with it.
    if (vlt::StringUtils::trim(rename->newName).empty()) {
        rename->plate->setTeamName(rename->oldName);
        team->setTeamName(rename->oldName);
        rename->closePanel();
        rename->endWaitingStep();
        return;
    }
    rename->scene->createAndAddIndicator();
    GameManager::getInstance().sendRequest(
        kApiName, json11::Json::object{
                      {"team_info", json11::Json::array{json11::Json::object{
                                        {"team_id", rename->teamID}, {"name", rename->newName}}}}});
    awaitAnswer(rename);
}

// Takes everything it needs from the local teams first, then applies the answer, then writes the
// local edits back. Reading the teams after updateData would pick up the rebuilt records instead
// of the player's unsent changes.
void acceptName(const std::shared_ptr<Rename>& rename, const json11::Json& answer) {
    UserData& user = UserData::getInstance();
    GameManager& manager = GameManager::getInstance();
    const TeamData* renamed = rename->team();
    const json11::Json renamedObject = renamed != nullptr ? renamed->getJsonData() : json11::Json();
    // The name decide put on the team, copied before the answer is applied; the typed text stands
    // in when the team no longer exists.
    const std::string name = renamed != nullptr ? renamed->getTeamName() : rename->newName;
    // The answer may rebuild flagged teams with clean records: every one of them is written back
    // with its local cells and flagged again, so that its unsent edits still reach the server.
    std::vector<int> flaggedIDs;
    std::vector<json11::Json> flaggedObjects;
    for (int32_t id : user.getTeamIDs()) {
        const TeamData* team = user.getTeam(id);
        if (team->getChangeFlag()) {
            flaggedIDs.push_back(id);
            flaggedObjects.push_back(team->getJsonData());
        }
    }
    manager.updateData(answer);
    // After updateData the pointer serves only as a sign that the team existed when its object was
    // taken; the record itself is not read through it again.
    if (!flaggedIDs.empty() && renamed != nullptr)
        user.updateTeamDataAtChangeName(
            MenuTeamNameChange::writeBack(renamedObject, name, flaggedObjects));
    // Runs after the write-back and looks each team up afresh, skipping IDs that the answer
    // removed.
    for (int id : flaggedIDs) {
        if (TeamData* team = user.getTeam(id))
            team->setChangeFlag(true);
    }
    rename->plate->setTeamName(name);
    // Sets the selection noted in decide again, so the same team stays selected whatever the
    // answer did to it.
    user.setSelectedTeamIndex(rename->selectedBefore);
    rename->closePanel();
    rename->scene->removeIndicator();
    manager.nextRequest();
    rename->endWaitingStep();
}

// Frees the request queue and restores the old name, but leaves panel, record and waiting step in
// place, so the player can type another name and decide again.
void refuseName(const std::shared_ptr<Rename>& rename) {
    rename->scene->removeIndicator();
    GameManager::getInstance().nextRequest();
    // The refused name leaves the team at once: the back key stays live while the NG window is
    // up, and leaving the editor would otherwise send the refused name with the teams.
    rename->setTeamName(rename->oldName);
    CommonWindow* window = CommonWindow::create(
        text("menu/form/input_errortitle"), text("tutorial/input_name/ngword"), {text("back")},
        MenuTeamNameChange::kRefusalLevel, [rename](WindowBase* shown, int) {
            // The panel may have gone while this window was up, so the field is reset only if the
            // team name window is still on the scene.
            if (rename->window() != nullptr) {
                if (TextFieldWrapper* field = rename->field.get()) {
                    field->setText("");
                    field->setTouchEnabled(true);
                }
            }
            rename->plate->setTeamName(rename->oldName);
            shown->removeFromParent();
        });
    if (window == nullptr) {
        engine::log("MenuTeamNameChange: the NG-word window could not be made");
        return;
    }
    const engine::Size screen = GameManager::getInstance().getSize();
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    window->setPosition(screen.width / 2, screen.height / 2);
    rename->scene->addChild(window);
}

// Adds a task to the scene that polls for the answer. It removes itself after an accepted or
// refused name; in the other cases it stays and handles a later answer to the same request name in
// the same way.
void awaitAnswer(const std::shared_ptr<Rename>& rename) {
    rename->scene->addChild(vlt::Task::create([rename](vlt::Task* task, float) {
        GameManager& manager = GameManager::getInstance();
        if (!manager.isResponseData(kApiName))
            return;
        const json11::Json answer = manager.getAPIClient().GetResponseData();
        const int code = answer["result_code"].int_value();
        if (!rename->scene->checkResultCode(code))
            return;
        switch (code) {
        case 0:
            acceptName(rename, answer);
            task->removeFromParent();
            return;
        case 26:
        case 41:
        case 42:
            refuseName(rename);
            task->removeFromParent();
            return;
        default:
            // Nothing is undone here: the team keeps the new name and the list goes on waiting, as
            // the rename is still undecided.
            rename->scene->createAndAddRetryWindow();
            return;
        }
    }));
}

}  // namespace

// Sets up the record and the curtain, then lets the task list build the panel.
void MenuTeamNameChange::open(MenuScene* scene, MenuTeamNameWindow* plate, int teamID) {
    auto rename = std::make_shared<Rename>();
    rename->scene = scene;
    rename->teamID = teamID;
    rename->plate = plate;

    vlt::TransparentButton* curtain =
        vlt::TransparentButton::create(GameManager::getInstance().getSize());
    curtain->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    curtain->setPosition(engine::Vec2::ZERO);
    // Team 2 gets curtain tag 42 and window tag 52. The two tag ranges stay apart only while team
    // IDs span fewer than ten values: a curtain for team 10 would share tag 50 with the window of
    // team 0.
    scene->addChild(curtain, kPanelLocalZ, kCurtainTagBase + teamID);

    vlt::TaskList* steps = vlt::TaskList::create();
    // Must be set before runTask, because a failed buildPanel already ends the waiting step
    // through this pointer.
    rename->steps = steps;
    // The first step waits for a blank decision or an accepted name; the second ends the list.
    steps->addTask(engine::CallFunc::create([rename] { buildPanel(rename); }));
    steps->addTask(engine::CallFunc::create([steps] { steps->endTask(); }));
    steps->runTask(scene);
}

json11::Json MenuTeamNameChange::writeBack(const json11::Json& renamedTeam,
                                           const std::string& name,
                                           const std::vector<json11::Json>& flaggedTeams) {
    json11::Json::array data;
    if (flaggedTeams.empty())
        return json11::Json::object{{"data", data}};
    const int renamedID = renamedTeam["team_id"].int_value();
    auto entry = [](const json11::Json& team, const std::string& teamName) {
        return json11::Json::object{{"team_id", team["team_id"]},
                                    {"id", team["id"]},
                                    {"team_name", teamName},
                                    {"leader_pos", team["leader_pos"]},
                                    {"friend_pos", team["friend_pos"]}};
    };
    // The renamed team goes first, flagged or not, and is skipped in the loop so that it appears
    // once. With team 2 renamed and teams 1, 2 and 3 flagged, the order is 2, 1, 3.
    data.push_back(entry(renamedTeam, name));
    for (const json11::Json& team : flaggedTeams) {
        if (team["team_id"].int_value() != renamedID)
            data.push_back(entry(team, team["team_name"].string_value()));
    }
    return json11::Json::object{{"data", data}};
}
