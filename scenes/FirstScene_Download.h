#pragma once

#include <memory>

#include "platform/AssetDownloader.h"
#include "scenes/FirstScene_LocalSceneBase.h"

// The boot's launch request and asset-pack download. Before it is shown it stops the boot for
// good once the service has ended or when the stored install ID is not this device's, and
// otherwise sends "launch" (moving to the store-review server when the answer asks for it) and
// keeps the answer's pack list. Once shown it asks the downloader whether the packs are present,
// downloads them behind a progress screen when they are not, and reports every downloader
// failure in a window.
class FirstScene_Download : public FirstScene_LocalSceneBase {
public:
    // The progress screen's nodes on the content root.
    static constexpr int kFileCountLabelTag = 0;
    static constexpr int kPercentLabelTag = 1;
    static constexpr int kBarTag = 2;
    static constexpr int kProgressTaskTag = 3;

    static FirstScene_Download* create(FirstScene* scene);

    // The service-end test, the install-ID test and the launch request; continuation(false)
    // once the launch answer has been taken in.
    void beforeLoad(const std::function<void(bool goBack)>& continuation) override;
    // The asset-pack check and what follows from it.
    void beforeFunc() override;
    virtual bool init(FirstScene* scene);

protected:
    FirstScene_Download() = default;

private:
    using LocalSceneBase::init;

    void openServiceEndWindow();
    void openSupportWindow();
    // One frame of the launch answer task; true once the answer has been taken in.
    bool takeLaunchAnswer(const std::function<void(bool goBack)>& continuation);
    // A window with an empty title and one ok button; ok closes it and runs afterClose.
    void openNotice(const std::string& text, const std::function<void()>& afterClose);
    void startDownload();
    void buildProgressScreen();
    void onDownloadResult(AssetDownloader::ResultCode result);

    // Set once a launch answer has moved the API client to the review server; cleared when the
    // launch request is sent.
    bool mReviewSwitch = false;
    // The downloader's handler holds this weakly: a result that arrives after this sub-screen
    // is gone reaches nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
