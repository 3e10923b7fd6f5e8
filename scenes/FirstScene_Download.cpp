/*
 * Takes the boot from the launch request to a complete set of asset packs. beforeLoad() runs the
 * tests that can stop the boot, sends "launch" and leaves a per-frame task polling
 * takeLaunchAnswer(), which stores the pack list in the scene and only then calls the
 * continuation. beforeFunc() reads that list back and hands it to the downloader's check, whose
 * answer leads to the hand-over, to a notice followed by startDownload(), or to an error notice.
 * onDownloadResult() closes the path by moving on, starting the sub-screen again or ending the
 * application.
 */
#include "scenes/FirstScene_Download.h"

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/ServerSettings.h"
#include "data/UserIDText.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ss/Player.h"
#include "engine/ss/ResourceManager.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/StringUtils.h"
#include "framework/Task.h"
#include "framework/TimeUtils.h"
#include "json/Json.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/PlatformInfo.h"
#include "scenes/AssetPackName.h"
#include "scenes/ReviewServer.h"
#include "ui/AlertWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/LayoutPoints.h"
#include "ui/ServiceEndWindow.h"
#include "ui/WindowQueue.h"

using json11::Json;

namespace {

// The moment the service ends, in the device's local time.
constexpr const char* kServiceEnd = "2017-01-19 14:00:00";
constexpr const char* kAssetPath = "/assets";
constexpr const char* kContactPath = "/web/send_contact";
// The bar starts at x 100, so at its full width it ends at 620; the two labels above it, at 104
// and 616, sit 4 units inside those edges.
constexpr float kBarWidth = 520;
constexpr float kBarHeight = 40;

std::string text(const char* key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Given to openNotice() as the action after closing, for the failures that offer no second try.
void endApplication() {
    engine::Director::getInstance()->end();
}

// The packs of a launch answer's "asset_bundle", in order; an element without a safe pack name
// is left out.
std::vector<FirstScene::AssetBundle> assetBundlesOf(const Json& list) {
    std::vector<FirstScene::AssetBundle> bundles;
    // A missing or non-array "asset_bundle" has no items, so the result is an empty list rather
    // than an error.
    for (const Json& element : list.array_items()) {
        const std::string name = element["name"].string_value();
        // string_value() gives an empty string for a missing or non-string name, so the type is
        // tested as well as the text.
        if (!element["name"].is_string() || !AssetPackName::isSafe(name)) {
            engine::log(
                "FirstScene_Download: \"asset_bundle\" holds an unusable pack %s; it is "
                "left out",
                element.dump().c_str());
            continue;
        }
        // int_value() gives 0 for a version or size that is missing or not a number; such a pack
        // stays in the list.
        bundles.push_back({name, element["version"].int_value(), element["size"].int_value()});
    }
    return bundles;
}

// The file-count and percent texts of the progress screen: the text table's patterns when they
// take these numbers, plain numbers otherwise.
struct ProgressTexts {
    // With 3 and 12 the plain form reads "3/12"; it is used when the table's pattern does not take
    // exactly two numbers.
    std::string fileCount(int current, int total) const {
        std::string out;
        if (vlt::StringUtils::formatExactly(fileCountPattern, {current, total}, out))
            return out;
        return std::to_string(current) + "/" + std::to_string(total);
    }
    std::string percent(int percent) const {
        std::string out;
        if (vlt::StringUtils::formatExactly(percentPattern, {percent}, out))
            return out;
        return std::to_string(percent) + "%";
    }

    // Both patterns are read once, when the object is made, so the progress task formats from its
    // own copy and does not go to the text table on each frame.
    std::string fileCountPattern = text("first/download/downloading1");
    std::string percentPattern = text("first/download/downloading2");
};

// An empty label of the progress screen, tagged, on the content root.
void addProgressLabel(engine::Node* root, const engine::Vec2& anchor, const engine::Vec2& position,
                      int tag) {
    engine::Label* label =
        engine::Label::createWithTTF("", "scmarugo.ttf", 20, engine::Size::ZERO,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // A missing label does not stop the download: the progress task looks its nodes up by tag and
    // passes over those it cannot find.
    if (label == nullptr) {
        engine::log("FirstScene_Download: the progress label %d could not be made", tag);
        return;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    root->addChild(label, 0, tag);
}

}  // namespace

FirstScene_Download* FirstScene_Download::create(FirstScene* scene) {
    auto* localScene = new FirstScene_Download();
    return engine::finishCreate(localScene, localScene->init(scene));
}

bool FirstScene_Download::init(FirstScene* scene) {
    if (!LocalSceneBase::init(scene))
        return false;
    setAnimated(false);
    return true;
}

// Both early returns leave the continuation uncalled, and that is what holds the boot at the
// window just opened. On the normal path the continuation is copied into the polling task, because
// the reference is only good for the length of this call.
void FirstScene_Download::beforeLoad(const std::function<void(bool goBack)>& continuation) {
    if (vlt::TimeUtils::isEnded(kServiceEnd)) {
        engine::log("FirstScene: the service ended at %s; the boot stops at its notice",
                    kServiceEnd);
        openServiceEndWindow();
        return;
    }
    GameManager& manager = GameManager::getInstance();
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    // The client gets the stored time before the request goes out; a device that has stored none
    // gives 0.
    manager.getAPIClient().SetServerTime(store.getIntegerForKey("server_time", 0));
    if (!store.checkStringForKey("uiid")) {
        engine::log(
            "FirstScene: the stored install ID is not this device's; the boot stops at "
            "the support window");
        openSupportWindow();
        return;
    }

    // Cleared for each launch request, so the move to the review server can happen once per
    // request.
    mReviewSwitch = false;
    const Json request = Json::object{
        {"device_type", PlatformInfo::getDeviceType()},
        {"system_info", Json::object{{"device_unique_identifier", manager.getUniqueID()}}},
        {"contact_code", store.getStringForKey("contact_code", "")},
        {"concealed_code", store.getStringForKey("concealed_code", "")},
    };
    manager.sendRequest("launch", request);
    // The sub-screen stays current until the continuation has run, so the task may hold it.
    getScene()->addChild(vlt::Task::create([this, continuation](vlt::Task* task, float) {
        // A false result keeps the task alive, and the next frame asks again; this is how the
        // answer to a repeated request is still picked up.
        if (takeLaunchAnswer(continuation))
            task->removeFromParent();
    }));
}

// Called once per frame until it returns true. It returns false while no answer is there, after
// the move to the review server, and for each result code that does not let the boot go on.
// Nothing is stored in the scene and the continuation is not called before the answer has passed
// all of these tests.
bool FirstScene_Download::takeLaunchAnswer(const std::function<void(bool goBack)>& continuation) {
    GameManager& manager = GameManager::getInstance();
    if (!manager.isResponseData("launch"))
        return false;
    // Held as a value of its own, so that "result", a reference into it, stays valid after the
    // request queue has moved on.
    const Json answer = manager.getAPIClient().GetResponseData();
    const Json& result = answer["result"];
    // The flag keeps this from going round in circles. A first answer with "apple_judging" true
    // moves the client and repeats the request; if the review server's answer says true as well,
    // mReviewSwitch is already set and that answer is taken as an ordinary one.
    if (!mReviewSwitch && result["apple_judging"].bool_value()) {
        const std::string reviewServer = result["exam_server_url"].string_value();
        if (ReviewServer::isAcceptable(reviewServer)) {
            mReviewSwitch = true;
            // The address has to change before the repeat, so that the same request now goes to
            // the review server.
            manager.getAPIClient().SetServerUrl(ReviewServer::apiBaseUrl(reviewServer));
            manager.retryRequest();
            return false;
        }
        engine::log(
            "FirstScene_Download: the review server is not an https address with a "
            "host; the answer is taken as an ordinary one");
    }

    FirstScene* scene = getScene();
    const int code = answer["result_code"].int_value();
    // The scene judges the code first. When it returns false nothing more is done here, so the
    // retry window below is only for non-zero codes that the scene lets through.
    if (!scene->checkResultCode(code))
        return false;
    if (code != 0) {
        scene->createAndAddRetryWindow();
        return false;
    }
    manager.updateData(answer);
    scene->removeIndicator();
    manager.nextRequest();
    // The list must be in the scene before the continuation runs, since beforeFunc() reads it from
    // there for the check. It replaces the list of an earlier launch answer.
    scene->setAssetBundle(assetBundlesOf(result["asset_bundle"]));
    continuation(false);
    return true;
}

void FirstScene_Download::openServiceEndWindow() {
    // create() needs the level, so it is taken before the window exists; if the window cannot be
    // made, popBack() has to give it back, or the level would stay taken with no window on it. The
    // other window methods here keep the same pairing.
    const float level = GZOrderManager::getInstance().pushBack();
    ServiceEndWindow* window = ServiceEndWindow::create(level);
    if (window == nullptr) {
        engine::log("FirstScene_Download: the service-end window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    WindowQueue::getInstance().add(window, getScene(), screenCentre());
}

void FirstScene_Download::openSupportWindow() {
    const int userID = EncryptedUserDefault::getInstance().getIntegerForKey("user_id", 0);
    // Only the user ID varies in this text; the inquiry number is a fixed part of it. Without a
    // stored user the ID formatted here is 0.
    const std::string message =
        "ゲームを正常に起動することができません。<br><br>下記サポートフォームよりお客様の<br>"
        "ユーザーIDと問い合わせ番号をご連絡ください。<br><br>ユーザーID：" +
        UserIDText::format(userID) + "<br>問い合わせ番号：7660";
    const std::string contactPage = ServerSettings::getInstance().getApiServer() + kContactPath;
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create("", message, {"サポートへ"}, level, [contactPage](WindowBase*, int) {
            // The handler opens the page and does not ask the queue to close the window, unlike
            // the one in openNotice(), and no continuation follows. The address is captured by
            // value because the tap comes long after this method has returned.
            engine::Application::getInstance()->openURL(contactPage);
        });
    if (window == nullptr) {
        engine::log("FirstScene_Download: the support window could not be made");
        GZOrderManager::getInstance().popBack();
        return;
    }
    WindowQueue::getInstance().add(window, getScene(), screenCentre());
}

void FirstScene_Download::openNotice(const std::string& message,
                                     const std::function<void()>& afterClose) {
    const float level = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create("", message, {text("ok")}, level, [afterClose](WindowBase*, int) {
            // afterClose goes to the queue instead of being called here, so a scene change or a
            // download starts after the window has closed, not from inside its button handler. The
            // lambda holds a copy, as the parameter is a reference that ends with this call.
            WindowQueue::getInstance().closeCurrentWindow(afterClose);
        });
    if (window == nullptr) {
        engine::log("FirstScene_Download: the window \"%s\" could not be made", message.c_str());
        GZOrderManager::getInstance().popBack();
        return;
    }
    WindowQueue::getInstance().add(window, getScene(), screenCentre());
}

void FirstScene_Download::beforeFunc() {
    // Three parallel lists: entry i of each belongs to the same pack, so they have to be filled
    // together and in the same order. Two packs give three lists of two entries.
    std::vector<std::string> names;
    std::vector<int> versions;
    std::vector<int> sizes;
    for (const FirstScene::AssetBundle& bundle : getScene()->getAssetBundle()) {
        names.push_back(bundle.name);
        versions.push_back(bundle.version);
        sizes.push_back(bundle.size);
    }
    const std::string assetBase = ServerSettings::getInstance().getAssetServer() + kAssetPath;
    const int answer = AssetDownloader::getInstance().check(assetBase, names, versions, sizes);
    engine::log("FirstScene: the check of %d asset packs answered %d",
                static_cast<int>(names.size()), answer);
    switch (answer) {
        case AssetDownloader::CHECK_DOWNLOAD_NEEDED:
            // The download waits for the player's ok; nothing is fetched while the notice is open.
            openNotice(text("first/download/message"), [this] { startDownload(); });
            break;
        case AssetDownloader::CHECK_ALL_PRESENT:
            // With every pack in place no progress screen is built and the boot moves on without a
            // window.
            getScene()->changeLocalScene(QueueFlag::Reset, FirstScene::kHandoverScene);
            break;
        case AssetDownloader::CHECK_FAILED:
            openNotice(text("error_message"), endApplication);
            break;
        default:
            break;
    }
}

void FirstScene_Download::startDownload() {
    // Comes before buildProgressScreen(), whose player asks for the "nowloading" data by name.
    ss::ResourceManager::getInstance()->addData("nowloading.ssbp");
    buildProgressScreen();
    std::weak_ptr<bool> alive = mAlive;
    // The handler is set before download() is called, so that even an early result finds it.
    AssetDownloader::getInstance().setCallback([this, alive](AssetDownloader::ResultCode result) {
        // Has to be tested before anything of this object is used: the captured pointer is a plain
        // one and does not keep the sub-screen alive.
        if (alive.expired())
            return;
        onDownloadResult(result);
    });
    AssetDownloader::getInstance().download();
}

// Lays the screen out around the middle of the content root. For a height of 1280 the animation is
// centred at y 840, the labels stand on y 640 and the bar fills y 580 to 620, which leaves 20
// units between bar and labels. Animation, labels and bar may each be missing; the task at the end
// is added in any case.
void FirstScene_Download::buildProgressScreen() {
    engine::Node* root = getScene()->getContentRoot();
    const float height = root->getContentSize().height;

    if (ss::Player* animation = ss::Player::create()) {
        animation->setData("nowloading");
        animation->play("nl0101", 0, 0);
        animation->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        animation->setPosition(360, height / 2 + 200);
        root->addChild(animation);
    }
    addProgressLabel(root, engine::Vec2::ANCHOR_BOTTOM_LEFT, engine::Vec2(104, height / 2),
                     kFileCountLabelTag);
    addProgressLabel(root, engine::Vec2::ANCHOR_BOTTOM_RIGHT, engine::Vec2(616, height / 2),
                     kPercentLabelTag);
    engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        "mui000101_19.png", engine::Rect(2, 2, 2, 2));
    if (bar != nullptr) {
        bar->setColor(engine::Color3B::WHITE);
        bar->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
        bar->setPosition(100, height / 2 - 60);
        // Starts with no width; the progress task below widens it.
        bar->setContentSize(engine::Size(0, kBarHeight));
        root->addChild(bar, 0, kBarTag);
    } else {
        engine::log("FirstScene_Download: the progress bar's frame is missing");
    }

    const ProgressTexts texts;
    // The task holds a plain pointer to the root and is itself a child of that root. The other
    // nodes are fetched by tag on each frame, so a node that was never made is passed over.
    vlt::Task* progress = vlt::Task::create([root, texts](vlt::Task*, float) {
        AssetDownloader& downloader = AssetDownloader::getInstance();
        const float ratio = downloader.getProgress();
        if (auto* label = dynamic_cast<engine::Label*>(root->getChildByTag(kFileCountLabelTag))) {
            // One is added so that the text names the file being worked on: with 0 of 12 files
            // done it shows 1 and 12.
            label->setString(texts.fileCount(downloader.getDownloadedFileCount() + 1,
                                             downloader.getTotalFileCount()));
        }
        // The ratio is read as a fraction of 1 and the cast cuts off the rest: 0.456 shows 45, and
        // 100 appears only when the ratio reaches 1.
        if (auto* label = dynamic_cast<engine::Label*>(root->getChildByTag(kPercentLabelTag)))
            label->setString(texts.percent(static_cast<int>(ratio * 100)));
        // Half of the download gives a width of 260 out of 520; the left edge stays where it is
        // because the bar is anchored there.
        if (engine::Node* bar = root->getChildByTag(kBarTag))
            bar->setContentSize(engine::Size(ratio * kBarWidth, kBarHeight));
    });
    root->addChild(progress, 0, kProgressTaskTag);
}

// Success goes on at once. Only a failed download offers another try; the other failures handled
// here end the application once their notice is closed.
void FirstScene_Download::onDownloadResult(AssetDownloader::ResultCode result) {
    engine::log("FirstScene: the asset-pack download ended with %d", static_cast<int>(result));
    FirstScene* scene = getScene();
    switch (result) {
        case AssetDownloader::ResultCode::Success:
            // Ends the per-frame updates before the change to the hand-over is asked for.
            scene->getContentRoot()->removeChildByTag(kProgressTaskTag);
            scene->changeLocalScene(QueueFlag::Reset, FirstScene::kHandoverScene);
            break;
        case AssetDownloader::ResultCode::Error:
            openNotice(text("error_message"), endApplication);
            break;
        case AssetDownloader::ResultCode::DownloadFailed:
            openNotice(text("first/download/download_failed"), [scene] {
                // Asks for this same sub-screen again, so the retry is a whole new run: a fresh
                // object sends "launch", takes a new pack list and repeats the check. The lambda
                // captures the scene because the scene stays while its sub-screens are replaced.
                scene->changeLocalScene(QueueFlag::Reset, FirstScene::kDownloadScene);
            });
            break;
        case AssetDownloader::ResultCode::UnpackFailed:
            openNotice(text("first/download/unpack_failed"), endApplication);
            break;
        case AssetDownloader::ResultCode::SdcardUnavailable:
            openNotice(text("first/download/sdcard_unavailable"), endApplication);
            break;
        default:
            break;
    }
}
