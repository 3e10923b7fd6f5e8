#pragma once

#include "scenes/MainteScene_LocalSceneBase.h"

// The emergency maintenance notice. Leaving it, whatever the change, opens the title scene.
class MainteScene_Emergency : public MainteScene_LocalSceneBase {
public:
    static MainteScene_Emergency* create(MainteScene* scene);

    void beforeFunc() override;
    void destroy(QueueFlag flag) override;
    virtual bool init(MainteScene* scene);

protected:
    MainteScene_Emergency() = default;

private:
    using LocalSceneBase::init;
};
