/*
 * Each input step is a window whose confirming button opens the next window and then removes its
 * own. The user ID and the code travel as values captured in the buttons' functions, and the open
 * windows are found by their names on the content root. The blocker stays beneath them until
 * endFlow, the success window's ok or closeAll removes it. The confirm window sends the request,
 * and onAnswer leads to the success window, a refusal or the question whether to retry.
 */
#include "scenes/DataTransferFlow.h"

#include <functional>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"
#include "scenes/TitleScene.h"
#include "ui/AlertWindow.h"
#include "ui/ColorButton.h"
#include "ui/GZOrderManager.h"
#include "ui/MenuStandardButton.h"
#include "ui/MenuStandardWindow.h"
#include "ui/TextFieldWrapper.h"
#include "ui/WindowQueue.h"

using json11::Json;

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kNumberFont = "Helvetica";
constexpr float kGap = 24;
// The windows must stay above the blocker, or it would cover their buttons.
constexpr int kBlockerZ = 7;
constexpr int kWindowZ = 10;
// This is the length the check demands, while the next constant is the most the field accepts. If
// the maximum fell below the required length, no ID could pass.
constexpr size_t kUserIDLength = 9;
constexpr int kUserIDMaxLength = 9;
constexpr int kCodeMaxLength = 15;
constexpr int kWrongIDOrCode = 81;
constexpr int kCodeExpired = 82;

using Rows = std::vector<engine::Node*>;
using Button = std::pair<std::string, MenuStandardButton::Callback>;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

engine::Node* titleRow(const std::string& title, float size) {
    return engine::Label::createWithTTF(title, kFont, size);
}

engine::Node* spaceRow() {
    return vlt::SpaceSprite::create(kGap);
}

engine::Node* textRow(const std::string& message, float size, float lineHeight) {
    return vlt::MultiLineLabel::create(message, kFont, size, lineHeight,
                                       engine::TextHAlignment::CENTER);
}

engine::Node* valueRow(const std::string& value) {
    return engine::Label::createWithSystemFont(value, kNumberFont, 28);
}

// Returns null when the field cannot be made. The callers pass that on as a row, and showWindow
// then refuses to build the window.
TextFieldWrapper* makeField(const std::string& font, int maxLength) {
    TextFieldWrapper* field =
        TextFieldWrapper::create(engine::Size(450, 40), "mui000101_12.png", font, 30);
    if (field == nullptr)
        return nullptr;
    field->setFontColor(engine::Color3B::WHITE);
    field->setMaxLength(maxLength);
    field->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    return field;
}

// A gap goes before each button except the first: two buttons give button, 24, button, and a
// single button has no gap.
engine::Node* buttonRow(const std::vector<Button>& buttons) {
    vlt::GroupSprite* row = vlt::GroupSprite::create(vlt::GroupSprite::ROW_CENTER);
    // Lets an opacity set on the row carry through to its buttons.
    row->setCascadeOpacityEnabled(true);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0)
            row->addSprite(vlt::SpaceSprite::create(kGap), engine::Vec2::ZERO);
        row->addSprite(MenuStandardButton::create(buttons[i].first, buttons[i].second),
                       engine::Vec2::ZERO);
    }
    return row;
}

// Frames the rows, top to bottom, and puts the window at the centre of the content root under
// its name. Null rows (a picture that is missing) leave the window unmade.
void showWindow(engine::Node* root, const char* name, const Rows& rows) {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    for (engine::Node* row : rows) {
        // Stopping here means that a step window whose field is null never appears, so its button
        // functions, which use the field without a test, cannot run.
        if (row == nullptr) {
            engine::log("DataTransferFlow: the window \"%s\" could not be made", name);
            return;
        }
        column->addSprite(row, engine::Vec2::ZERO);
    }
    MenuStandardWindow* window = MenuStandardWindow::create(column, "mui000101_17.png");
    if (window == nullptr) {
        engine::log("DataTransferFlow: the frame of \"%s\" is missing", name);
        return;
    }
    window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // 360 is half of the 720 points that start gives the blocker as its width.
    window->setPosition(360, root->getContentSize().height / 2);
    // The name is the only handle on the window: removal, hiding and closeAll all find it by this
    // text, so it must be unique among the root's children.
    root->addChild(window, kWindowZ, name);
}

void removeWindow(engine::Node* root, const char* name) {
    root->removeChildByName(name);
}

// A window that is not on the root is passed over silently.
void setWindowVisible(engine::Node* root, const char* name, bool visible) {
    if (engine::Node* window = root->getChildByName(name))
        window->setVisible(visible);
}

// The blocker, then the window that is open.
void endFlow(engine::Node* root, const char* name) {
    root->removeChildByTag(DataTransferFlow::kBlockerTag);
    removeWindow(root, name);
}

// A battle stored on this device belongs to the account it had before: the next boot must not
// offer to resume it.
void forgetStoredBattle() {
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    store.setIntegerForKey("battle_resume_data_version", 0);
    // Flushed at once, so that the cleared value does not wait for a later write.
    store.flush();
}

// An input error: the window of the step hides behind the error window, whose ok empties the
// field and shows the step again.
void showInputError(engine::Node* root, const char* stepWindow, TextFieldWrapper* field,
                    const std::string& title, const std::string& message) {
    // The step window is hidden instead of removed because the ok function below still needs its
    // field and shows the same window again.
    setWindowVisible(root, stepWindow, false);
    // NOTE: the field lives in the hidden step window, which only goes together with this one.
    showWindow(root, DataTransferFlow::kErrorWindow,
               {titleRow(title, 25), spaceRow(), textRow(message, 24, 40), spaceRow(),
                buttonRow({{text("ok"), [root, stepWindow, field] {
                                field->setText("");
                                removeWindow(root, DataTransferFlow::kErrorWindow);
                                setWindowVisible(root, stepWindow, true);
                            }}})});
}

void showSuccess(engine::Node* root) {
    showWindow(root, DataTransferFlow::kSuccessWindow,
               {titleRow("データ移行の完了", 25), spaceRow(),
                textRow("この端末にデータの移行が<br>正常に行われました。<br><br>"
                        "引き続きホロウィックをお楽しみください！<br>",
                        28, 42),
                spaceRow(), buttonRow({{text("ok"), [root] {
                                            root->removeChildByTag(DataTransferFlow::kBlockerTag);
                                            removeWindow(root, DataTransferFlow::kSuccessWindow);
                                            forgetStoredBattle();
                                        }}})});
}

// Ends the request and the flow after a refusal or a given-up retry.
void abandonRequest(TitleScene* scene, vlt::Task* task) {
    scene->removeIndicator();
    endFlow(scene->getContentRoot(), DataTransferFlow::kFifthWindow);
    GameManager::getInstance().nextRequest();
    task->removeFromParent();
}

void showRefusal(TitleScene* scene, vlt::Task* task, const std::string& message) {
    // The level is taken before the window exists because create needs it. If no window results,
    // popBack below gives the level back.
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create("エラー", message, {"OK"}, level, [scene, task](WindowBase*, int) {
            // The request is abandoned only once the alert has closed, so the confirm window and
            // the blocker stay behind it until then.
            WindowQueue::getInstance().closeCurrentWindow(
                [scene, task] { abandonRequest(scene, task); });
        });
    if (window == nullptr) {
        engine::log("DataTransferFlow: the refusal could not be shown");
        GZOrderManager::getInstance().popBack();
        // Without a window there is no OK button to end the request, so it is ended here;
        // otherwise the indicator and the blocker would stay.
        abandonRequest(scene, task);
        return;
    }
    const engine::Size size = GameManager::getInstance().getSize();
    WindowQueue::getInstance().add(window, scene, engine::Vec2(size.width / 2, size.height / 2));
}

void onAnswer(TitleScene* scene, vlt::Task* task, const Json& answer) {
    engine::Node* root = scene->getContentRoot();
    GameManager& manager = GameManager::getInstance();
    const int code = answer["result_code"].int_value();
    if (code == 0) {
        // Only the window is removed, not the whole flow as in endFlow, because the success window
        // still needs the blocker beneath it.
        removeWindow(root, DataTransferFlow::kFifthWindow);
        manager.updateData(answer);
        // Cleared here as well as by the success window's ok, which the back key skips.
        forgetStoredBattle();
        scene->removeIndicator();
        manager.nextRequest();
        showSuccess(root);
        task->removeFromParent();
    } else if (code == kWrongIDOrCode) {
        engine::log("DataTransferFlow: the server refused the user ID or the code");
        showRefusal(scene, task,
                    "入力されたユーザーIDまたは<br>引き継ぎコードが異なっています。<br>"
                    "お確かめの上、再度操作してください。");
    } else if (code == kCodeExpired) {
        engine::log("DataTransferFlow: the transfer code has expired");
        showRefusal(scene, task,
                    "入力された引き継ぎコードの<br>有効期限が切れています。<br>"
                    "このコードでは引き継ぎ出来ません。");
    } else {
        engine::log("DataTransferFlow: the transfer failed with code %d", code);
        // The task is kept and nextRequest is not called, since the request is still open while
        // the player decides. The function passed here runs when the player gives up.
        scene->createAndAddRetryYesNoWindow([scene, task] { abandonRequest(scene, task); });
    }
}

void sendTransfer(TitleScene* scene, const std::string& userID, const std::string& code) {
    GameManager& manager = GameManager::getInstance();
    const Json request = Json::object{
        {"device_type", PlatformInfo::getDeviceType()},
        {"system_info", Json::object{{"device_unique_identifier", manager.getUniqueID()}}},
        {"input_info",
         Json::object{{"takeover_id", vlt::StringUtils::toInt(userID)}, {"password", code}}},
    };
    manager.apiHelper(
        scene, "input_takeover", request,
        [scene](vlt::Task* task, const Json& answer) { onAnswer(scene, task, answer); });
}

void showConfirm(TitleScene* scene, const std::string& userID, const std::string& code) {
    engine::Node* root = scene->getContentRoot();
    showWindow(
        root, DataTransferFlow::kFifthWindow,
        {titleRow("移行の確認", 32), spaceRow(),
         textRow("データの移行が完了すると<br>以前の端末のデータは消去されます。<br>"
                 "下の「移行する」ボタンを押すと<br>データの移行が完了します。<br>"
                 "よろしいですか？<br>",
                 24, 40),
         spaceRow(), spaceRow(),
         buttonRow({{"移行する", [scene, userID, code] { sendTransfer(scene, userID, code); }},
                    {"移行しない", [root] { endFlow(root, DataTransferFlow::kFifthWindow); }}})});
}

// Shows both inputs exactly as typed, so the player can compare them before anything is sent.
// Cancelling ends the whole flow instead of going back a step.
void showCheck(TitleScene* scene, const std::string& userID, const std::string& code) {
    engine::Node* root = scene->getContentRoot();
    showWindow(
        root, DataTransferFlow::kFourthWindow,
        {titleRow("データの確認", 32), spaceRow(),
         textRow("保存してあるデータをこの端末に<br>移行(上書き)します。<br>"
                 "入力された情報に間違いはありませんか？<br>",
                 24, 40),
         textRow("<br>引き継ぎ元のユーザーID<br><br>", 24, 40), valueRow(userID),
         textRow("<br>引き継ぎコード<br><br>", 24, 40), valueRow(code), spaceRow(), spaceRow(),
         buttonRow({{text("yes"),
                     [scene, root, userID, code] {
                         // The next window is made first, while this one and the values its button
                         // holds are still in place.
                         showConfirm(scene, userID, code);
                         removeWindow(root, DataTransferFlow::kFourthWindow);
                     }},
                    {"キャンセル", [root] { endFlow(root, DataTransferFlow::kFourthWindow); }}})});
}

void showCodeEntry(TitleScene* scene, const std::string& userID) {
    engine::Node* root = scene->getContentRoot();
    // May be null. The window is then not made, so the function below that reads the field cannot
    // be called.
    TextFieldWrapper* field = makeField(kNumberFont, kCodeMaxLength);
    showWindow(
        root, DataTransferFlow::kThirdWindow,
        {titleRow("引き継ぎコードの入力", 32), spaceRow(),
         textRow("次に受け取った<br>引き継ぎコードを入力してください。", 24, 40), spaceRow(),
         spaceRow(), field, spaceRow(), spaceRow(),
         buttonRow({{"確定する",
                     [scene, root, field, userID] {
                         const std::string code = field->getText();
                         // A code made only of blanks counts as empty. Nothing else about the code
                         // is tested on the device.
                         if (vlt::StringUtils::trim(code).empty()) {
                             showInputError(root, DataTransferFlow::kThirdWindow, field,
                                            "引き継ぎコード入力エラー",
                                            "引き継ぎコードが正しくありません。<br>"
                                            "引き継ぎコードを再度確認してください。<br>");
                             return;
                         }
                         showCheck(scene, userID, code);
                         removeWindow(root, DataTransferFlow::kThirdWindow);
                     }},
                    {"キャンセル", [root] { endFlow(root, DataTransferFlow::kThirdWindow); }}})});
}

void showUserIDEntry(TitleScene* scene) {
    engine::Node* root = scene->getContentRoot();
    TextFieldWrapper* field = makeField(kFont, kUserIDMaxLength);
    // The test is needed because this call comes before showWindow has had the chance to turn down
    // a null field.
    if (field != nullptr)
        field->setInputMode(engine::ui::EditBox::InputMode::NUMERIC);
    showWindow(
        root, DataTransferFlow::kSecondWindow,
        {titleRow("ユーザーIDの入力", 32), spaceRow(),
         textRow("まず引き継ぐユーザーIDを入力してください。<br>"
                 "(ピリオド[.]は省略して入力してください)<br>",
                 24, 40),
         spaceRow(), spaceRow(), field, spaceRow(), spaceRow(),
         buttonRow({{"確定する",
                     [scene, root, field] {
                         const std::string userID = field->getText();
                         // Only the length is checked; the server judges the rest.
                         if (vlt::StringUtils::trim(userID).size() != kUserIDLength) {
                             showInputError(root, DataTransferFlow::kSecondWindow, field,
                                            "ユーザーID入力エラー",
                                            "ユーザーIDは9桁の数値です。<br>"
                                            "正しいユーザーIDを入力しなおしてください。<br>");
                             return;
                         }
                         showCodeEntry(scene, userID);
                         removeWindow(root, DataTransferFlow::kSecondWindow);
                     }},
                    {"キャンセル", [root] { endFlow(root, DataTransferFlow::kSecondWindow); }}})});
}

}  // namespace

void DataTransferFlow::start(TitleScene* scene) {
    engine::Node* root = scene->getContentRoot();
    // The blocker is as wide and high as the content root and has opacity 0, so its red is not
    // seen. It takes the touches meant for the title screen below.
    vlt::ColorButton* blocker = vlt::ColorButton::create(
        engine::Size(720, root->getContentSize().height), engine::Color3B::RED, 0);
    blocker->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    blocker->setPosition(0, 0);
    root->addChild(blocker, kBlockerZ, kBlockerTag);
    showWindow(root, kFirstWindow,
               {titleRow("データの引き継ぎ", 32), spaceRow(),
                textRow("ゲームデータの引き継ぎを行います。<br>"
                        "引き継ぎを行うには「引き継ぎコード」の<br>発行が必須となります。<br>"
                        "コードをすでに受け取っていますか？<br>",
                        26, 48),
                spaceRow(),
                buttonRow({{text("yes"),
                            [scene, root] {
                                showUserIDEntry(scene);
                                removeWindow(root, kFirstWindow);
                            }},
                           {text("no"), [root] { endFlow(root, kFirstWindow); }}})});
}

void DataTransferFlow::closeAll(engine::Node* contentRoot) {
    // A step window hidden by an input error is still on the root, so it is removed together with
    // the error window whose button points to its field.
    for (const char* name : {kFirstWindow, kSecondWindow, kThirdWindow, kFourthWindow, kFifthWindow,
                             kErrorWindow, kSuccessWindow})
        contentRoot->removeChildByName(name);
    contentRoot->removeChildByTag(kBlockerTag);
}
