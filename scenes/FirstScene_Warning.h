#pragma once

#include "scenes/FirstScene_LocalSceneBase.h"

// The boot notice: the text of "first/notes" fades in, stays 1.5 s and fades out, then the boot
// goes on to the download. Meanwhile the pictures of the following screens load in the
// background; the switch away waits for them.
class FirstScene_Warning : public FirstScene_LocalSceneBase {
public:
    static FirstScene_Warning* create(FirstScene* scene);

    void beforeFunc() override;
    void afterLoad(QueueFlag flag, const std::function<void()>& continuation) override;
    virtual bool init(FirstScene* scene);

protected:
    FirstScene_Warning() = default;

private:
    using LocalSceneBase::init;
};
