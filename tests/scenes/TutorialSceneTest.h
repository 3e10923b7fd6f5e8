#pragma once

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "data/UserData.h"
#include "framework/LocalizeString.h"
#include "framework/Task.h"
#include "json/Json.h"
#include "scenes/TutorialScene.h"
#include "scenes/TutorialScene_PartnerSelect.h"
#include "scenes/TutorialScene_Terms.h"
#include "support/ScreenTest.h"
#include "ui/TextFieldWrapper.h"

// The tutorial as a player meets it: its texts in the text table, the five partners in the
// character table, and the in-process game server.
class TutorialSceneTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        std::string texts =
            "\"ok\" = \"OK\";\n"
            "\"close\" = \"閉じる\";\n"
            "\"decision\" = \"決定\";\n"
            "\"terms\" = \"利用規約\";\n"
            "\"privacy_policy\" = \"プライバシーポリシー\";\n"
            "\"retry_request\" = \"通信に失敗しました<br>リトライします\";\n"
            "\"tutorial/input_name/title\" = \"名前入力\";\n"
            "\"tutorial/input_name/message\" = \"名前を入力してください\";\n"
            "\"tutorial/input_name/empty_name\" = \"名前が空です\";\n"
            "\"tutorial/input_name/ngword\" = \"その名前は使えません\";\n"
            "\"tutorial/partner_select/title\" = \"パートナー選択\";\n"
            "\"tutorial/partner_select/message\" = \"パートナーを選んでください\";\n"
            "\"tutorial/terms/title\" = \"規約の確認\";\n"
            "\"tutorial/terms/message\" = \"規約に同意してください\";\n"
            "\"tutorial/terms/degree\" = \"同意しない\";\n"
            "\"tutorial/terms/agree\" = \"同意する\";\n";
        for (int page = 0; page < 5; ++page) {
            const std::string n = std::to_string(page);
            texts += "\"tutorial/partner_select/chara_" + n + "/message\" = \"紹介" + n + "\";\n";
            texts += "\"tutorial/partner_select/chara_" + n + "/serif\" = \"台詞" + n + "\";\n";
        }
        for (int message = 1; message <= 6; ++message) {
            const std::string n = std::to_string(message);
            texts += "\"tutorial/welcome/message" + n + "\" = \"ようこそ" + n + "\";\n";
        }
        writeMaster("localize_ja.txt", texts);
        vlt::LocalizeString::getInstance()->load();
        writeMaster("chara_data.tsv",
                    "charaID\timageID\n1\t101\n5\t105\n9\t109\n13\t113\n17\t117\n");
    }

    // Runs a new tutorial scene of the mode for a player at the tutorial step and waits until
    // its first sub-screen is shown and settled.
    void openTutorial(int mode, int tutorialStep = 0) {
        loadPlayerData(json11::Json::object{
            {"result", json11::Json::object{
                           {"user_info", json11::Json::object{{"tutorial_step", tutorialStep}}}}}});
        runScene(TutorialScene::createScene(mode));
        ASSERT_TRUE(runUntil(
            [this] {
                TutorialScene* scene = sceneBase<TutorialScene>();
                return scene != nullptr && scene->getLocalScene() != nullptr &&
                       !scene->getChangingSceneFlag();
            },
            "the tutorial's first sub-screen"));
    }
    TutorialScene* scene() const { return sceneBase<TutorialScene>(); }
    engine::Node* root() const { return scene()->getContentRoot(); }
    // Waits until the sub-screen of type T is current and its change has ended.
    template <class T>
    bool runUntilShown(const std::string& what) {
        return runUntil(
            [this] { return localScene<T>() != nullptr && !scene()->getChangingSceneFlag(); },
            what);
    }

    static std::string text(const std::string& key) {
        return vlt::LocalizeString::getInstance()->get(key);
    }
    static json11::Json success() { return json11::Json::object{{"result_code", 0}}; }
    static json11::Json failure(int code) { return json11::Json::object{{"result_code", code}}; }
    // The "data" of every request of that API name received so far, oldest first.
    std::vector<json11::Json> sent(const std::string& apiName) const {
        std::vector<json11::Json> requests;
        for (const auto& request : server->received()) {
            if (request.apiName == apiName)
                requests.push_back(request.data());
        }
        return requests;
    }
    static int storedTutorialStep() {
        return UserData::getInstance().getInt("send_tutorial_step", 0);
    }

    // The partner choice's nodes.
    engine::Node* container() const {
        return root()->getChildByTag(TutorialScene_PartnerSelect::kContainerTag);
    }
    engine::Node* charaLayer() const {
        return container()->getChildByTag(TutorialScene_PartnerSelect::kCharaLayerTag);
    }
    engine::Node* pageButton(int page) const {
        return container()
            ->getChildByTag(TutorialScene_PartnerSelect::kButtonLayerTag)
            ->getChildren()
            .at(page);
    }
    engine::Node* charaInfo() const {
        return container()->getChildByTag(TutorialScene_PartnerSelect::kCharaInfoTag);
    }
    // Taps page button page and waits until the strip is at rest on its page.
    void choosePage(int page) {
        ASSERT_TRUE(tapVisible(pageButton(page)->getChildren().at(0), "the page button"));
        ASSERT_TRUE(runUntil([this] { return charaInfo() != nullptr; }, "the info panel"));
        ASSERT_EQ(scene()->getSelectedCharaIndex(), page);
    }
    // From the partner choice to the terms page; step 1, when it is sent, is answered.
    void openTerms() {
        ASSERT_TRUE(tapNamed(text("decision"), container()));
        if (storedTutorialStep() == 0) {
            ASSERT_TRUE(runUntil([this] { return server->pendingCount() > 0; }, "step 1"));
            answerPending(success());
        }
        ASSERT_TRUE(runUntilShown<TutorialScene_Terms>("the terms page"));
    }

    // The name field on the name entry.
    TextFieldWrapper* nameField() const { return findNodeOfType<TextFieldWrapper>(root()); }
    void typeName(const std::string& name) {
        TextFieldWrapper* field = nameField();
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(tapVisible(field, "the name field"));
        field->getImpl()->typeText(name);
        field->getImpl()->pressReturn();
    }
    // The polling tasks on the scene layer itself.
    int tasksOnScene() const {
        int count = 0;
        for (const engine::Node* child : scene()->getChildren()) {
            if (dynamic_cast<const vlt::Task*>(child) != nullptr)
                ++count;
        }
        return count;
    }
};
