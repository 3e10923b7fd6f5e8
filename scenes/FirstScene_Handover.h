#pragma once

#include "scenes/FirstScene_LocalSceneBase.h"

// The end of the boot: it leaves at once; leaving mounts the packs of the launch answer, hands
// their names to the game manager and opens the title scene.
class FirstScene_Handover : public FirstScene_LocalSceneBase {
public:
    static FirstScene_Handover* create(FirstScene* scene);

    void beforeFunc() override;
    void destroy(QueueFlag flag) override;
    virtual bool init(FirstScene* scene);

protected:
    FirstScene_Handover() = default;

private:
    using LocalSceneBase::init;
};
