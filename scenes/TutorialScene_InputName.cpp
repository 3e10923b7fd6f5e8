/*
 * Builds the name form and takes it through one request. initScene stacks the message, text field
 * and button in a framed window. The button hands the field to onDecision, which either shows an
 * alert or sends the name and starts a task. That task calls onCreateUserResponse repeatedly until
 * the answer has been dealt with. Whatever locks the screen, the disabler or the busy indicator,
 * is undone on each handled outcome, and each drawing level taken for an alert that could not be
 * made is given back.
 */
#include "scenes/TutorialScene_InputName.h"

#include "app/GameManager.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/TextFieldWrapper.h"
#include "ui/WindowQueue.h"

namespace {

constexpr int kMaxNameLength = 10;

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

}  // namespace

TutorialScene_InputName* TutorialScene_InputName::create(TutorialScene* scene) {
    auto* localScene = new TutorialScene_InputName();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool TutorialScene_InputName::init(TutorialScene* scene) {
    return LocalSceneBase::init(scene);
}

void TutorialScene_InputName::initScene() {
    TutorialScene* scene = getScene();
    engine::Node* root = scene->getContentRoot();
    // A null callback means no back button. The bar has to exist before centreBelowTitle is called
    // further down, since that reads the bar's height.
    scene->createAndAddTitleWindow(text("tutorial/input_name/title"), nullptr);
    addSideDecorations();

    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    column->addSprite(
        vlt::MultiLineLabel::create(text("tutorial/input_name/message"), "scmarugo.ttf", 20, 30,
                                    engine::TextHAlignment::CENTER),
        engine::Vec2::ZERO);
    column->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
    TextFieldWrapper* field =
        TextFieldWrapper::create(engine::Size(300, 40), "mui000101_12.png", "scmarugo.ttf", 20);
    MenuStandardButton* decision = nullptr;
    if (field != nullptr) {
        field->setFontColor(engine::Color3B::WHITE);
        field->setMaxLength(kMaxNameLength);
        field->setPlaceholderFontColor(engine::Color3B::WHITE);
        column->addSprite(field, engine::Vec2::ZERO);
        column->addSprite(vlt::SpaceSprite::create(30), engine::Vec2::ZERO);
        decision =
            MenuStandardButton::create(text("decision"), [this, field] { onDecision(field); });
    }
    // Covers both failures: without a field the button is not tried and stays null. The column has
    // not been added to the root yet, so only the title bar and decorations are on screen.
    if (decision == nullptr) {
        engine::log("TutorialScene_InputName: the name field could not be made");
        return;
    }
    column->addSprite(decision, engine::Vec2::ZERO);

    MenuStandardWindow* window = MenuStandardWindow::create(column);
    if (window == nullptr) {
        engine::log("TutorialScene_InputName: the frame is missing");
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    window->setPosition(centreBelowTitle());
    root->addChild(window);
}

void TutorialScene_InputName::onDecision(TextFieldWrapper* field) {
    TutorialScene* scene = getScene();
    engine::Node* root = scene->getContentRoot();
    const engine::Vec2 centre(root->getContentSize().width / 2, root->getContentSize().height / 2);
    const std::string name = field->getText();
    // Trimming serves this test only. Three spaces trim to nothing and bring the alert, while "
    // Ann " passes and is sent with its spaces.
    if (vlt::StringUtils::trim(name).empty()) {
        field->setTouchEnabled(false);
        scene->createAndAddDisabler(false);
        // The level is reserved first because the alert is created with it. If creation fails,
        // popBack must return it, or the count of levels would stay one too high.
        const float level = GZOrderManager::getInstance().pushBack();
        AlertWindow* window =
            AlertWindow::create("", text("tutorial/input_name/empty_name"), {text("ok")}, level,
                                [scene, field](WindowBase*, int) {
                                    // The unlocking is passed on as the callback of the close, so
                                    // the field and the disabler are released together, as a pair
                                    // to the two calls made before the alert.
                                    WindowQueue::getInstance().closeCurrentWindow([scene, field] {
                                        field->setTouchEnabled(true);
                                        scene->removeDisabler();
                                    });
                                });
        // With no alert there is no button to run the unlocking, so the level, the field and the
        // disabler are all restored here.
        if (window == nullptr) {
            engine::log("TutorialScene_InputName: the empty-name alert could not be made");
            GZOrderManager::getInstance().popBack();
            field->setTouchEnabled(true);
            scene->removeDisabler();
            return;
        }
        WindowQueue::getInstance().add(window, root, centre);
        return;
    }
    field->closeKeyboard();
    scene->createAndAddIndicator();
    GameManager::getInstance().sendRequest("create_user", json11::Json::object{{"name", name}});
    // On the scene rather than the content root: the accepted name's change of sub-screen
    // empties the content root while the task still runs.
    scene->addChild(
        vlt::Task::create([this](vlt::Task* task, float dt) { onCreateUserResponse(task, dt); }));
}

// Runs on each task tick and returns at once until the "create_user" answer is there. The answer
// is held in a local value, so it stays readable after nextRequest has moved the manager on.
void TutorialScene_InputName::onCreateUserResponse(vlt::Task* task, float) {
    GameManager& manager = GameManager::getInstance();
    if (!manager.isResponseData("create_user"))
        return;
    TutorialScene* scene = getScene();
    const json11::Json answer = manager.getAPIClient().GetResponseData();
    const int code = answer["result_code"].int_value();
    // A false result leaves the task, the indicator and the answer as they are, so the next tick
    // comes through here again.
    if (!scene->checkResultCode(code))
        return;
    if (code == 0) {
        manager.updateData(answer);
        // After this call the code touches only the manager, the scene and the task, not this
        // sub-screen's members. The task is removed last because it owns the callback that is
        // running.
        scene->changeLocalScene(QueueFlag::Reset, TutorialScene::kPartnerSelectScene);
        scene->removeIndicator();
        manager.nextRequest();
        task->removeFromParent();
        return;
    }
    // A refusal finishes the request at once, but the task lives on until the alert is closed. The
    // ticks in between rely on isResponseData no longer reporting "create_user"; otherwise each
    // would open another alert.
    manager.nextRequest();
    engine::Node* root = scene->getContentRoot();
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create("", text("tutorial/input_name/ngword"), {text("ok")}, level,
                            [scene, task](WindowBase*, int) {
                                WindowQueue::getInstance().closeCurrentWindow([scene, task] {
                                    scene->removeIndicator();
                                    task->removeFromParent();
                                });
                            });
    if (window == nullptr) {
        engine::log("TutorialScene_InputName: the refusal could not be shown");
        GZOrderManager::getInstance().popBack();
        scene->removeIndicator();
        task->removeFromParent();
        return;
    }
    WindowQueue::getInstance().add(
        window, root,
        engine::Vec2(root->getContentSize().width / 2, root->getContentSize().height / 2));
}
