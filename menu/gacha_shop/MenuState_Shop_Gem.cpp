/*
 * Shows the gem shop and leads a purchase from the touch to the store. beforeLoad holds the screen
 * change until the store answers; that answer fills mProducts and builds the nodes. A touch on a
 * buy button keeps the cell's tag in mTouchedIndex, and the release turns it into a product and
 * asks the server for the payment limit. The scene's purchasing flag is raised before that
 * request, so a second purchase cannot start beside the first. mAlive keeps late store answers
 * away from a destroyed screen.
 */
#include "menu/gacha_shop/MenuState_Shop_Gem.h"

#include "app/GameManager.h"
#include "app/SoundManager.h"
#include "app/WebPageSettings.h"
#include "data/GemInfo.h"
#include "data/UserData.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Scale9Sprite.h"
#include "framework/LocalizeString.h"
#include "framework/MultiLineLabel.h"
#include "framework/Task.h"
#include "menu/MenuScene.h"
#include "menu/gacha_shop/ShopRules.h"
#include "ui/MenuStandardWindow.h"
#include "ui/MyButton2.h"
#include "ui/MyScrollView.h"

#include <string>

namespace {

constexpr int32_t kGameOverStepAfterShop = 2;
constexpr const char* kFont = "scmarugo.ttf";
constexpr const char* kPaymentLimitAPI = "get_payment_limit";
constexpr const char* kTradePage = "/sp/reg/trade/index_ios.html";
constexpr const char* kNotice =
    "ホロウィックをご利用いただきありがとうございます。\n\n"
    "2017年1月19日(木)14:00をもちまして「ホロウィック」は、サービスの提供を終了させていただく"
    "こととなりました。\n\n"
    "サービス終了にともない、ジェムの購入(アプリ内課金)は、2016年11月24日(木)14:00をもって終了"
    "致します。\n\n"
    "大変申し訳ございませんが、何卒ご理解を賜りますようお願い申し上げます。";

std::string text(const std::string& key) {
    return vlt::LocalizeString::getInstance()->get(key);
}

// Pairs each product ID with its payment gem in the order of GemInfo, as input for the choice of
// products to ask the store for. An empty table gives an empty list.
std::vector<ShopRules::GemOffer> gemOffers() {
    GemInfo& gems = GemInfo::getInstance();
    std::vector<ShopRules::GemOffer> offers;
    for (int i = 0; i < gems.getDataCount(); ++i) {
        const GemData* gem = gems.getData(i);
        offers.push_back({gem->getProductID(), gem->getPaymentGem()});
    }
    return offers;
}

// A link button of the bottom bar: its label centred, no zoom, no sound of its own.
MyButton2* createLinkButton(const std::string& label, void (*open)()) {
    MyButton2* button = MyButton2::create();
    button->loadTextureNormal("mui000101_16.png", engine::ui::Button::TextureResType::PLIST);
    // The stretched middle starts 21 in from the left and the top and is 14 square, so the corners
    // keep their shape when the button grows to 272 x 88.
    button->setCapInsets(engine::Rect(21, 21, 14, 14));
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(272, 88));
    button->setZoomScale(0);
    button->setName(label);
    // The listener copies a plain function pointer and captures nothing of the screen, so it does
    // not depend on the screen's lifetime.
    button->addClickEventListener([open](engine::Ref*) { open(); });
    vlt::MultiLineLabel* caption =
        vlt::MultiLineLabel::create(label, kFont, 20, 30, engine::TextHAlignment::CENTER);
    caption->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Half of 272 x 88, since a child is placed from its parent's lower left corner.
    caption->setPosition(136, 44);
    button->addChild(caption);
    return button;
}

}  // namespace

MenuState_Shop_Gem* MenuState_Shop_Gem::create(MenuScene* scene) {
    auto* screen = new MenuState_Shop_Gem();
    return engine::finishCreate(screen, screen->init(scene));
}

// Clears the flag here too, for a screen that is deleted without destroy() having run.
MenuState_Shop_Gem::~MenuState_Shop_Gem() {
    *mAlive = false;
}

bool MenuState_Shop_Gem::init(MenuScene* scene) {
    if (!MenuStateBase_ScrollView::init(scene))
        return false;
    prepareContents(scene, text("menu/shop/buy_gem/title"));
    // A debug trace of the money charged against its limit; nothing is decided by it.
    engine::logDebug("課金額 %d/%d", UserData::getInstance().getNowMoney(),
                GemInfo::getInstance().getLimitMoney());
    return true;
}

// Holds the screen change open: continuation(true) undoes it, continuation(false) lets it go on.
// Without billing the call waits for the tap on the alert; otherwise it waits for the store's
// answer.
void MenuState_Shop_Gem::beforeLoad(const Continuation& continuation) {
    MenuScene* scene = mMenuScene;
    Purchase& purchase = Purchase::getInstance();
    if (!purchase.isAvailable()) {
        scene->createAndAddMessageWindow("", text("menu/shop/buy_gem/iap_disable"), {text("ok")},
                                         [continuation](int) { continuation(true); });
        return;
    }
    // The store keeps this handler after the screen is gone and may answer more than once: only
    // the first answer while the screen lives goes on.
    std::weak_ptr<bool> alive = mAlive;
    // Shared rather than captured as a plain bool, because copying a std::function copies its
    // captures: every copy of the handler must see the same "answered".
    auto answered = std::make_shared<bool>(false);
    // Set before the request is sent, so that an answer arriving at once already finds its
    // handler.
    purchase.setRequestProductsCallback(
        [this, alive, answered, continuation](Purchase::ResultCode result,
                                              std::vector<ProductData> products) {
            // Two tests are needed: the lock fails once the screen has released the flag, while
            // the value turns false as early as destroy(), when the object may still exist.
            // "Answered" is set before the work starts, so a further answer during that work is
            // dropped.
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living || *answered)
                return;
            *answered = true;
            onProductsReceived(result, products, continuation);
        });
    // Stays up until onProductsReceived removes it, whatever the result.
    scene->createAndAddIndicator();
    const GemInfo& gems = GemInfo::getInstance();
    purchase.requestProducts(ShopRules::offeredProductIDs(gemOffers(), gems.getLimitMoney()));
}

// Ends the wait that beforeLoad began. On a result other than SUCCESS, mProducts is left as it was
// and no nodes are built, yet the change goes on: the screen then enters with what prepareContents
// made.
void MenuState_Shop_Gem::onProductsReceived(Purchase::ResultCode result,
                                            const std::vector<ProductData>& products,
                                            const Continuation& continuation) {
    mMenuScene->removeIndicator();
    if (result == Purchase::SUCCESS) {
        mProducts = products;
        // Built after the change placed the screen for its entrance: the nodes start as far
        // off their place as it placed the others, and slide in with them.
        initScene(MenuScene::kChangeShift);
    }
    // Comes last, so that the new nodes are in place before the change goes on and moves them.
    continuation(false);
}

// The flag falls first, so that a handler the store may already be running out of a copy drops its
// answer; the base class cleans up last.
void MenuState_Shop_Gem::destroy() {
    *mAlive = false;
    // A handler that does nothing, so that a late answer still has something to call.
    Purchase::getInstance().setRequestProductsCallback(
        [](Purchase::ResultCode, std::vector<ProductData>) {});
    MenuStateBase_ScrollView::destroy();
}

// The contents node's y runs from 0 at the top down to -contentsHeight at the bottom. offsetX is
// added to its direct children alone; the icon, count and link buttons sit in their parents'
// coordinates and move along with them.
void MenuState_Shop_Gem::initScene(float offsetX) {
    engine::Node* contents = mMenuScene->getContentsSprite();
    const float contentsHeight = contents->getContentSize().height;
    engine::Node* titleBar = contents->getChildByTag(MenuScene::kTitleBarTag);
    // Without a title bar both values fall to 0: the plate then starts at the left edge, and the
    // notice is centred from the very top.
    const float barWidth = titleBar != nullptr ? titleBar->getContentSize().width : 0;
    const float barBottom = titleBar != nullptr ? titleBar->getBoundingBox().getMinY() : 0;

    MyButton2* plate = MyButton2::create();
    plate->loadTextureNormal("mui000101_02.png", engine::ui::Button::TextureResType::PLIST);
    plate->setCapInsets(engine::Rect(17, 17, 6, 6));
    plate->setScale9Enabled(true);
    plate->setContentSize(engine::Size(164, 64));
    // The plate is a button used as a background: it gets no listener and does not zoom under a
    // finger.
    plate->setZoomScale(0);
    plate->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    plate->setPosition(offsetX + barWidth, -8);
    plate->setName("gem_plate");
    contents->addChild(plate, 1);
    const engine::Size plateSize = plate->getContentSize();
    // If the icon's frame is missing, the plate still shows the count.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("mui030101_01.png")) {
        icon->setScale(0.6f);
        icon->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        icon->setPosition(15, plateSize.height / 2);
        plate->addChild(icon);
    }
    engine::Label* count =
        engine::Label::createWithTTF(std::to_string(UserData::getInstance().getGem()), kFont, 30);
    count->setColor(engine::Color3B::WHITE);
    count->setScale(0.7f);
    count->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // On the 164 x 64 plate this is (102, 32): 20 right of the middle, to leave room for the icon.
    count->setPosition(plateSize.width / 2 + 20, plateSize.height / 2);
    count->setName("gem_count");
    plate->addChild(count);

    engine::Label* notice = engine::Label::createWithSystemFont(kNotice, "Helvetica", 26);
    notice->setMaxLineWidth(520);
    notice->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    notice->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    if (MenuStandardWindow* window = MenuStandardWindow::create(notice)) {
        window->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        // 68 is half the link bar's height of 136, which centres the window between the title bar
        // and the link bar. With a bar bottom of -80 and a height of 1000, y is -540 + 68 = -472,
        // midway between -80 and -864.
        window->setPosition(offsetX + contents->getContentSize().width / 2,
                            (barBottom - contentsHeight) / 2 + 68);
        window->setName("notice_window");
        contents->addChild(window);
    }

    engine::ui::Scale9Sprite* bar =
        engine::ui::Scale9Sprite::createWithSpriteFrameName("mui030301_05.png");
    // The links hang on the bar, so without it they are left out; the plate and the notice are
    // already in place and stay.
    if (bar == nullptr) {
        engine::log("gem shop: no bottom bar");
        return;
    }
    bar->setContentSize(engine::Size(720, 136));
    bar->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    bar->setPosition(offsetX, -contentsHeight);
    bar->setName("link_bar");
    contents->addChild(bar);
    MyButton2* settlement =
        createLinkButton(text("menu/shop/buy_gem/button1/label"), &openSettlementPage);
    settlement->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // The two buttons, 272 wide, span 72 to 344 and 376 to 648 on the 720 bar: a gap of 32 around
    // its middle at 360. 68 is half its height.
    settlement->setPosition(344, 68);
    bar->addChild(settlement);
    MyButton2* trade = createLinkButton(text("menu/shop/buy_gem/button2/label"), &openTradePage);
    trade->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    trade->setPosition(376, 68);
    bar->addChild(trade);
}

// The page's name comes from the localized texts, whereas openTradePage uses a fixed path.
void MenuState_Shop_Gem::openSettlementPage() {
    engine::Application::getInstance()->openURL(
        WebPageSettings::getInstance().staticContentPage(text("settlement_url")));
}

void MenuState_Shop_Gem::openTradePage() {
    engine::Application::getInstance()->openURL(
        WebPageSettings::getInstance().makerSitePage(kTradePage));
}

// Each missing step of the path gives null, so callers may pass children of the list that are no
// product cells.
engine::Node* MenuState_Shop_Gem::buyButtonOf(engine::Node* cell) {
    engine::Node* window = cell->getChildByName("window");
    engine::Node* parent = window != nullptr ? window->getChildByName("parent") : nullptr;
    return parent != nullptr ? parent->getChildByName("buy_button") : nullptr;
}

// Returning false leaves the touch unclaimed, so a touch that hits no buy button starts no
// purchase.
bool MenuState_Shop_Gem::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 point = touch->getLocation();
    MyScrollView* view = listUnder(point);
    if (view == nullptr)
        return false;
    for (engine::Node* cell : view->getContainer()->getChildren()) {
        engine::Node* button = buyButtonOf(cell);
        // A bounding box is given in the parent's coordinates, so the point is converted into the
        // parent's space, not the button's own.
        if (button == nullptr ||
            !button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(point)))
            continue;
        // A touch spent on scrolling the button into view must not buy as well, so it is not
        // claimed.
        if (scrollFromUnderTitleBar(view, button, point))
            return false;
        // The tag is kept instead of the node: the release looks the cell up again, and a list
        // rebuilt in between leaves no dangling pointer.
        mTouchedIndex = cell->getTag();
        return true;
    }
    return false;
}

void MenuState_Shop_Gem::onTouchEnded(engine::Touch* touch) {
    // A negative index means that no cell was touched. From here each failed lookup yields null
    // for the next, and the null button ends the call.
    MyScrollView* view = mTouchedIndex >= 0 ? scrollView() : nullptr;
    engine::Node* cell =
        view != nullptr ? view->getContainer()->getChildByTag(mTouchedIndex) : nullptr;
    engine::Node* button = cell != nullptr ? buyButtonOf(cell) : nullptr;
    // The release is tested again, so sliding the finger off the button before lifting it cancels
    // the purchase.
    if (button == nullptr || !button->getBoundingBox().containsPoint(
                                 button->getParent()->convertToNodeSpace(touch->getLocation())))
        return;
    startPurchaseRoad();
}

// Settles what is bought before anything is sent: the rules get the flag, the products, the
// touched index and a lookup from product ID to shop ID, and give a target or nothing.
void MenuState_Shop_Gem::startPurchaseRoad() {
    MenuScene* scene = mMenuScene;
    std::vector<std::string> productIDs;
    // Keeps the order of mProducts, because the touched index counts in it: tag 2 stands for the
    // third product.
    for (const ProductData& product : mProducts)
        productIDs.push_back(product.getProductID());
    const std::optional<ShopRules::PurchaseTarget> target = ShopRules::purchaseTarget(
        scene->getPurchasingFlag(), productIDs, mTouchedIndex,
        [](const std::string& productID) -> std::optional<int32_t> {
            // An unknown product gives nullopt rather than a made-up number, so it cannot be
            // mistaken for a shop ID.
            const GemData* gem = GemInfo::getInstance().getData(productID);
            return gem != nullptr ? std::optional<int32_t>(gem->getID()) : std::nullopt;
        });
    // Nothing starts while a purchase runs, or for a product the gem-shop list no longer names.
    if (!target)
        return;
    // Raised before the request leaves, so that another release during the wait finds it set.
    scene->setPurchasingFlag(true);
    // The answer may come after this screen is gone, so the handler captures the scene and its own
    // copy of the ID, not "this".
    const std::string productID = target->productID;
    GameManager::getInstance().apiHelper(
        scene, kPaymentLimitAPI, json11::Json::object{{"shop_id", target->shopID}},
        [scene, productID](vlt::Task* task, const json11::Json& answer) {
            onPaymentLimitResult(scene, productID, answer, task);
        });
    SoundManager::getInstance().playEffect("mn_m00");
}

// Decides how the road goes on after the limit check. The request's task is removed in each branch
// that is finished with it, but kept while a retry is still open.
void MenuState_Shop_Gem::onPaymentLimitResult(MenuScene* scene, const std::string& productID,
                                              const json11::Json& answer, vlt::Task* task) {
    GameManager& manager = GameManager::getInstance();
    switch (ShopRules::paymentLimit(answer)) {
        case ShopRules::PaymentLimit::Retry:
            // Yes sends the request again and this task takes its answer.
            scene->createAndAddRetryYesNoWindow([scene, task] {
                // Runs on "no": the indicator and the flag are cleared, the next request is let
                // through, and the task, no longer needed for an answer, goes last.
                scene->removeIndicator();
                scene->setPurchasingFlag(false);
                GameManager::getInstance().nextRequest();
                task->removeFromParent();
            });
            return;
        case ShopRules::PaymentLimit::LimitOver:
            // The answer is spread and the request closed at once, while the indicator and the
            // flag wait for "ok": no other purchase can start while the alert is open.
            manager.updateData(answer);
            manager.nextRequest();
            task->removeFromParent();
            scene->createAndAddMessageWindow("", text("menu/shop/buy_gem/gem_limit_over"),
                                             {text("ok")}, [scene](int) {
                                                 scene->removeIndicator();
                                                 scene->setPurchasingFlag(false);
                                             });
            return;
        case ShopRules::PaymentLimit::Purchase:
            manager.updateData(answer);
            manager.nextRequest();
            task->removeFromParent();
            // The indicator and the flag stay until the store's completion.
            Purchase::getInstance().purchaseProduct(productID);
            return;
    }
}

// The battle shop has no menu screen to return to, so back leaves the whole menu scene; the sound
// plays either way.
void MenuState_Shop_Gem::goBack() {
    SoundManager::getInstance().playEffect("mn_m01");
    if (!mMenuScene->getBattleShopFlag()) {
        MenuStateBase_ScrollView::goBack();
        return;
    }
    leaveBattleShop(mMenuScene);
}

void MenuState_Shop_Gem::prepareContents(MenuScene* scene, const std::string& title) {
    const bool battleShop = scene->getBattleShopFlag();
    scene->setHeaderState(battleShop ? MenuScene::HeaderState::Hidden : MenuScene::HeaderState::Sub,
                          true);
    scene->setFooterState(battleShop ? MenuScene::FooterState::Hidden : MenuScene::FooterState::Sub,
                          true);
    engine::Node* contents = scene->getContentsSprite();
    // Emptied before the title bar is made, as the bar is itself a child of this node and would be
    // removed too.
    contents->removeAllChildren();
    // When no title bar can be made, an empty node takes its place, so the contents node is not
    // left without children.
    if (scene->createAndAddTitleWindow(title) == nullptr)
        contents->addChild(engine::Node::create());
}

void MenuState_Shop_Gem::leaveBattleShop(MenuScene* scene) {
    // Set before the state change, so that the step is already in place when the scene is popped.
    GameManager::getInstance().setGameOverStep(kGameOverStepAfterShop);
    scene->changeState(MenuStateHistory::Push, MenuState::PopScene);
}
