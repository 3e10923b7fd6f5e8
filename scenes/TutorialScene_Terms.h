#pragma once

#include "scenes/TutorialScene_LocalSceneBase.h"

// The terms page: a notice with two buttons that open the terms of use and the privacy policy
// in a browser window, and the player's answer. Agreeing sends tutorial step 2 with the chosen
// partner and resets the history to the welcome text; disagreeing, the title bar's back button
// and the back key go back to the partner choice and send nothing.
class TutorialScene_Terms : public TutorialScene_LocalSceneBase {
public:
    // The pages' paths on the maker's web site.
    static constexpr const char* kTermsPath = "/sp/reg/license/index.html";
    static constexpr const char* kPrivacyPolicyPath = "/sp/reg/policy/index.html";

    static TutorialScene_Terms* create(TutorialScene* scene);

    void initScene() override;
    // Back to the partner choice, unless a window is queued.
    void goBack() override;
    // Leaving forward sends the agreement; the change goes on once the server took it.
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    virtual bool init(TutorialScene* scene);

protected:
    TutorialScene_Terms() = default;

private:
    using LocalSceneBase::init;

    void openTermsPage();
    void openPrivacyPolicyPage();
    void openPage(const std::string& titleKey, const std::string& path);
    void onDisagree();
    void onAgree();
};
