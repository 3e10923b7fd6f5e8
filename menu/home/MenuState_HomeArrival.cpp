// The home screen's arrival queue: the popups shown once its enter animation has ended.

#include "menu/home/MenuState_Home.h"

#include "app/GameManager.h"
#include "data/FriendPointInfo.h"
#include "data/GuideCondition.h"
#include "data/LoginBonusInfo.h"
#include "data/UserData.h"
#include "engine/ActionInstant.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/AutoreleaseObject.h"
#include "framework/GroupSprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/SpaceSprite.h"
#include "framework/StringUtils.h"
#include "framework/TaskList.h"
#include "menu/MenuScene.h"
#include "menu/home/HomeArrivalPlan.h"
#include "ui/AlertWindow.h"
#include "ui/BrowserWindow.h"
#include "ui/GZOrderManager.h"
#include "ui/GoldFrameWindow.h"
#include "ui/LayoutPoints.h"
#include "ui/MenuTutorialWindow.h"
#include "ui/WindowQueue.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kContactCodeKey = "contact_code";
constexpr const char* kLastLoginKey = "last_login_timestamp";
constexpr const char* kRepairTitle = "データ修復";
constexpr const char* kRepairText = "セーブデータの修復に成功しました";
constexpr const char* kGachaGuideButton = "ガチャに行く";
constexpr const char* kFriendPointFrame = "mui010402_04.png";
// The 6 by 6 middle stretches and the 9 wide borders keep their size, so the frame can take the
// height of the report's text.
const engine::Rect kFriendPointCapInsets(9, 9, 6, 6);
constexpr float kFriendPointFrameWidth = 544;

// The contact-code notice, line by line: the text (the code itself where it is null), its size
// and the gap after it.
struct ContactCodeLine {
    const char* text;
    float size;
    float gapAfter;
};
constexpr ContactCodeLine kContactCodeLines[] = {
    {"お問い合わせコード設定のお知らせ", 30, 40},
    {"あなたのお問い合わせコードは", 24, 40},
    {nullptr, 24, 40},
    {"です。", 24, 40},
    {"このコードはお問い合わせの際に", 24, 15},
    {"必要となる大切なコードです。", 24, 15},
    {"必ずメモをして大切に保管してください。", 24, 15},
    {"お問い合わせコードが無い場合、正しく", 24, 15},
    {"サポートを行えない可能性があります。", 24, 15},
    {"また、お問い合わせコードは他の人へ", 24, 15},
    {"教えないようにご注意ください。", 24, 40},
    {"なお、お問い合わせコードはタイトル画面から", 24, 15},
    {"いつでも確認することができます。", 24, 20},
};

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Cascading lets the texts and pictures added to the column fade along with it.
vlt::GroupSprite* centredColumn() {
    vlt::GroupSprite* column = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    column->setCascadeOpacityEnabled(true);
    return column;
}

void addSpace(vlt::GroupSprite* group, float size) {
    group->addSprite(vlt::SpaceSprite::create(size), engine::Vec2::ZERO);
}

}  // namespace

// Runs in three stages: bring the stored guide flags up to date, take a snapshot of everything
// that decides which popups are due, then turn HomeArrivalPlan's entries into steps of one task
// list. A step starts only when the one before it calls endTask(), so each step must reach that
// call on every path, including the one where its window could not be made; otherwise the later
// popups and the keep-alive would never get their turn.
void MenuState_Home::beforeFunc() {
    UserData& user = UserData::getInstance();
    GameManager& manager = GameManager::getInstance();
    LoginBonusInfo& loginBonus = LoginBonusInfo::getInstance();
    FriendPointInfo& friendPoint = FriendPointInfo::getInstance();

    // The greetings of every sheet, on every arrival.
    std::vector<LoginBonusInfo::LoginTotalData>& sheets = loginBonus.getLoginBonusData();
    // Has to precede the walk through the plan, because createAndAddLoginBonusInfomation() queues
    // steps only for sheets that have a greeting.
    for (const LoginBonusInfo::LoginTotalData& sheet : sheets)
        loginBonus.loadSerifData(sheet.sheet.getLoginSheetID(), sheet.sheet.getSheetPosition());

    // Repeatable guides come back once per calendar day; the first visit counts as a new day.
    user.loadGuideConditions();
    const engine::Vector<UserData::GuideCondition*>& guides = user.getGuideConditions();
    const time_t now = engine::Clock::now();
    // Must read the old timestamp before it is overwritten below, and reset the guides before
    // their flags are copied into the plan's input. Guides meant to be shown once keep their flag.
    if (HomeArrivalPlan::isLaterDay(user.getInt(kLastLoginKey, 0), now)) {
        for (UserData::GuideCondition* guide : guides) {
            if (!guide->getOnceDisplay())
                guide->setShowed(false);
        }
        user.saveShowFlags();
    }
    // Stored on every arrival, so the comparison is with the previous arrival. After a visit at
    // 23:50, one at 00:10 brings the repeatable guides back, and another at 00:20 does not.
    user.setInt(kLastLoginKey, static_cast<int32_t>(now));
    user.saveLocalData();

    // A copy of the state at this moment. The loop below clears the repair, helper and login-bonus
    // flags while it queues their steps, and that cannot change the plan being walked.
    HomeArrivalPlan::Flags flags;
    flags.contactCodeConfirmed = user.getBool(kContactCodeKey, false);
    flags.hasContactCode = !user.getContactCode().empty();
    flags.repair = manager.getIsRepair();
    flags.loginBonusShow = loginBonus.getShowFlag();
    flags.friendPointShow = friendPoint.getShowFlag();
    // Filled in the order of guides without skipping any, so that an entry's guidePosition can be
    // used as an index into guides.
    for (UserData::GuideCondition* guide : guides)
        flags.guides.push_back({guide->getGuideID(), guide->getShowed(), guide->isMatch()});

    // The queue keeps the screen alive until its last step.
    AutoreleaseObject<MenuState_Home*> self;
    self = this;
    vlt::TaskList* list = vlt::TaskList::create();
    // Wraps a popup method as a step that only opens the window; the step lasts until the method's
    // button callback ends it. Each step holds its own copy of self.
    auto addStep = [list, self](const std::function<void(MenuState_Home*)>& show) {
        list->addTask(engine::CallFunc::create([self, show] { show(self.get()); }));
    };
    using Step = HomeArrivalPlan::Step;
    for (const HomeArrivalPlan::Entry& entry : HomeArrivalPlan::plan(flags)) {
        switch (entry.step) {
            case Step::ContactCodeNotice:
                addStep([list](MenuState_Home* home) { home->showContactCodeNotice(list); });
                break;
            case Step::SaveRepairNotice:
                // Cleared when queued: one notice per repair, even when the app is left first.
                manager.setIsRepair(false);
                addStep([list](MenuState_Home* home) { home->showSaveRepairNotice(list); });
                break;
            case Step::LoginBonusSheets:
                // Called right away instead of through addStep(), since it adds its own steps, one
                // per sheet. Queued here, they fall between the steps of the neighbouring entries.
                createAndAddLoginBonusInfomation(list);
                break;
            case Step::HelpedFriendMessage:
                friendPoint.setShowFlag(false);
                addStep([list](MenuState_Home* home) { home->showHelpedFriendMessage(list); });
                break;
            case Step::NotificationBrowser:
                loginBonus.setShowFlag(false);
                addStep([list](MenuState_Home* home) { home->showNotificationBrowser(list); });
                break;
            case Step::GuidePopup: {
                // Each step carries its own hold on its guide, because the popup may open long
                // after this loop has ended.
                AutoreleaseObject<UserData::GuideCondition*> guide;
                guide = guides.at(entry.guidePosition);
                addStep([list, guide](MenuState_Home* home) {
                    home->showGuidePopup(list, guide.get());
                });
                break;
            }
            case Step::KeepAlive:
                addKeepAliveStep(list);
                break;
        }
    }
    // Started only after every entry has been added, so the first popup cannot end the list while
    // it is still being filled.
    list->runTask(mMenuScene);
}

// Ends its step at once, whether or not it started the keep-alive, as it has no window to wait
// for.
void MenuState_Home::addKeepAliveStep(vlt::TaskList* list) {
    AutoreleaseObject<MenuState_Home*> self;
    self = this;
    list->addTask(engine::CallFunc::create([self, list] {
        MenuScene* scene = self->mMenuScene;
        // A guide's button may have started a change away from here: the keep-alive stays off
        // over any other screen.
        if (scene->getMenuState().get() == self.get() && !scene->getChangingSceneFlag())
            GameManager::getInstance().startKeepAlive(scene);
        list->endTask();
    }));
}

// Builds the column from kContactCodeLines, putting the player's code in place of the line without
// text. Confirmation is saved in the callback that runs on closing, before endTask() lets the next
// popup open.
void MenuState_Home::showContactCodeNotice(vlt::TaskList* list) {
    vlt::GroupSprite* column = centredColumn();
    const std::string code = UserData::getInstance().getContactCode();
    for (const ContactCodeLine& line : kContactCodeLines) {
        column->addSprite(
            engine::Label::createWithTTF(line.text != nullptr ? line.text : code, kFont, line.size),
            engine::Vec2::ZERO);
        addSpace(column, line.gapAfter);
    }
    const float z = GZOrderManager::getInstance().pushBack();
    GoldFrameWindow* window =
        GoldFrameWindow::create(column, {text("ok")}, z, [list](WindowBase*, int) {
            WindowQueue::getInstance().closeCurrentWindow([list] {
                // Written only here: a notice never confirmed comes back on the next arrival.
                UserData& user = UserData::getInstance();
                user.setBool(kContactCodeKey, true);
                user.saveLocalData();
                list->endTask();
            });
        });
    if (!queueWindow(window, z))
        list->endTask();
}

// Nothing is stored on confirmation, since the repair flag was already cleared when the step was
// queued. The step ends in the callback of closeAllWindows(), so the next popup waits for the
// closing.
void MenuState_Home::showSaveRepairNotice(vlt::TaskList* list) {
    const float z = GZOrderManager::getInstance().pushBack();
    AlertWindow* window =
        AlertWindow::create(kRepairTitle, kRepairText, {text("ok")}, z, [list](WindowBase*, int) {
            WindowQueue::getInstance().closeAllWindows([list] { list->endTask(); });
        });
    if (!queueWindow(window, z))
        list->endTask();
}

void MenuState_Home::showHelpedFriendMessage(vlt::TaskList* list) {
    const FriendPointInfo& report = FriendPointInfo::getInstance();
    const float z = GZOrderManager::getInstance().pushBack();

    vlt::MultiLineLabel* message = vlt::MultiLineLabel::create(
        vlt::StringUtils::format(
            text("menu/home/login/helped_friend_message"),
            {report.getFriendUser(), report.getGuestUser(), report.getFriendPoint()}),
        kFont, 20, 30, engine::TextHAlignment::CENTER);
    message->setColor(engine::Color3B::BLACK);
    // The text gets a higher global level than the frame and the inner group at z + 0.2, so that
    // it is drawn over the frame's picture and not behind it.
    message->setGlobalZOrder(z + 0.3f);

    vlt::GroupSprite* inner = vlt::GroupSprite::create(vlt::GroupSprite::COLUMN_CENTER);
    addSpace(inner, 20);
    inner->addSprite(message, engine::Vec2::ZERO);
    addSpace(inner, 20);
    inner->setGlobalZOrder(z + 0.2f);

    vlt::GroupSprite* column = centredColumn();
    column->addSprite(engine::Label::createWithTTF(text("menu/home/login/help_history"), kFont, 30),
                      engine::Vec2::ZERO);
    addSpace(column, 20);
    if (engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName(
            kFriendPointFrame, kFriendPointCapInsets)) {
        // The frame takes its height from inner, so the message and both spaces must be in the
        // group before this. Without the frame picture, inner goes straight into the column and
        // the report still appears.
        frame->setContentSize(engine::Size(kFriendPointFrameWidth, inner->getContentSize().height));
        frame->setGlobalZOrder(z + 0.2f);
        inner->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        inner->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        frame->addChild(inner);
        column->addSprite(frame, engine::Vec2::ZERO);
    } else {
        engine::log("MenuState_Home: no frame picture for the helper report");
        column->addSprite(inner, engine::Vec2::ZERO);
    }
    addSpace(column, 10);

    GoldFrameWindow* window =
        GoldFrameWindow::create(column, {text("ok")}, z, [list](WindowBase*, int) {
            WindowQueue::getInstance().closeCurrentWindow([list] { list->endTask(); });
        });
    // In the middle of the area between header and footer.
    const float height = GameManager::getInstance().getSize().height;
    const float header = static_cast<float>(mMenuScene->getHeaderHeight());
    const float footer = static_cast<float>(mMenuScene->getFooterHeight());
    // With a screen 1280 high, a header of 120 and a footer of 160, the free area is 1000 high and
    // its middle lies at 160 + 500 = 660, which is 20 above the middle of the screen.
    if (!queueWindow(window, z, PointM(360, footer + (height - header - footer) / 2)))
        list->endTask();
}

// Uses the same page and title as the notices button, but closes all windows and continues the
// queue afterwards.
void MenuState_Home::showNotificationBrowser(vlt::TaskList* list) {
    const float z = GZOrderManager::getInstance().pushBack();
    BrowserWindow* window = BrowserWindow::create(
        text("menu/home/notification"), notificationUrl(), {text("close")}, z,
        [list](WindowBase*, int) {
            WindowQueue::getInstance().closeAllWindows([list] { list->endTask(); });
        });
    if (!queueWindow(window, z))
        list->endTask();
}

// Shows the guide's picture with a single button. The guide named by kGachaGuideID gets its own
// caption and leads on to the gacha; the others just close. If the picture is missing the window
// still opens with an empty column, so that the guide can be confirmed and the queue goes on.
void MenuState_Home::showGuidePopup(vlt::TaskList* list, UserData::GuideCondition* guide) {
    vlt::GroupSprite* column = centredColumn();
    char file[32];
    // The image ID is padded to four digits: 12 gives "mhlp0012.png".
    std::snprintf(file, sizeof file, "mhlp%04d.png", static_cast<int>(guide->getImageID()));
    if (engine::Sprite* picture = engine::Sprite::create(file)) {
        column->addSprite(picture, engine::Vec2::ZERO);
    } else {
        engine::log("MenuState_Home: no guide picture \"%s\"", file);
    }

    const bool gacha = guide->getGuideID() == HomeArrivalPlan::kGachaGuideID;
    AutoreleaseObject<UserData::GuideCondition*> held;
    held = guide;
    MenuScene* scene = mMenuScene;
    const float z = GZOrderManager::getInstance().pushBack();
    MenuTutorialWindow* window = MenuTutorialWindow::create(
        column, {gacha ? std::string(kGachaGuideButton) : text("close")}, z,
        [list, held, gacha, scene](WindowBase*, int) {
            // The shown flag is saved before the screen can change, so leaving for the gacha does
            // not bring the guide back on the next arrival. changeState() comes before endTask()
            // so that the keep-alive step, when it runs, already finds the change under way and
            // leaves the keep-alive off.
            WindowQueue::getInstance().closeCurrentWindow([list, held, gacha, scene] {
                held->setShowed(true);
                UserData::getInstance().saveShowFlags();
                if (gacha)
                    scene->changeState(MenuStateHistory::Push, MenuState::Gacha);
                list->endTask();
            });
        });
    if (!queueWindow(window, z))
        list->endTask();
}
