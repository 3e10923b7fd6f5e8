#pragma once

#include "scenes/TitleScene_LocalSceneBase.h"

// The title screen: the title picture, the version, the stored account's user ID and contact
// code, and the buttons of the data repair (only with a stored account) and the data transfer.
// A tap below the top band logs in; the back key offers to quit.
class TitleScene_Title : public TitleScene_LocalSceneBase {
public:
    // The node name of the quit window.
    static constexpr const char* kQuitWindowName = "TitleScene_Title/quitWindow";

    static TitleScene_Title* create(TitleScene* scene);

    void initScene() override;
    // Takes every touch, so that its end comes here.
    bool onTouchBegan(engine::Touch* touch) override;
    // A touch ending at most 60 points below the top leaves the title to log in; every touch
    // end hides the ad banner.
    void onTouchEnded(engine::Touch* touch) override;
    // Opens the quit window on an empty window queue, closes it when it is shown and ready;
    // either way closes an open data transfer.
    void goBack() override;
    // Leaving sends the login; the change goes on once it succeeded.
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    void destroy(QueueFlag flag) override;
    virtual bool init(TitleScene* scene);

    // Adds the data-transfer button to the content root.
    void setTransferButton();

protected:
    TitleScene_Title() = default;

private:
    using LocalSceneBase::init;

    void addVersionRow(float width, float height);
    void addRepairButton(float width, float height);
    void addUserIDRow(int32_t userID, float width, float bannerHeight);
    void addContactCode(const std::string& contactCode, float width, float bannerHeight);
    void openRepairWindow();
    void openQuitWindow();
};
