#pragma once

#include "scenes/MainteScene_LocalSceneBase.h"

// The maintenance notice. Leaving it, whatever the change, opens the title scene.
class MainteScene_Top : public MainteScene_LocalSceneBase {
public:
    static MainteScene_Top* create(MainteScene* scene);

    void beforeFunc() override;
    void destroy(QueueFlag flag) override;
    virtual bool init(MainteScene* scene);

protected:
    MainteScene_Top() = default;

private:
    using LocalSceneBase::init;
};
