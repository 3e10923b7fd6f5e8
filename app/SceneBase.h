#pragma once

#include "engine/Layer.h"

// FIXME: stand-in until the scene base lands; it carries only the running-change mark that the
// menu buttons read, and is replaced whole.
class SceneBase : public engine::Layer {
public:
    static SceneBase* create() {
        auto* scene = new SceneBase();
        return engine::finishCreate(scene, scene->init());
    }

    // True while a change of local scene runs.
    virtual bool getChangingSceneFlag() { return mChangingSceneFlag; }
    void setChangingSceneFlag(bool changing) { mChangingSceneFlag = changing; }

protected:
    SceneBase() = default;

private:
    bool mChangingSceneFlag = false;
};
