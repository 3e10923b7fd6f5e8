#pragma once

#include "app/LocalSceneBase.h"
#include "scenes/MainteScene.h"

#include <string>

// The base of the maintenance scene's sub-screens: their scene as the maintenance scene, and
// the one notice window both of them show.
class MainteScene_LocalSceneBase : public LocalSceneBase {
public:
    MainteScene* getScene() const override;

protected:
    MainteScene_LocalSceneBase() = default;

    // Queues the notice with text: "詳細へ" opens the maintenance page and keeps the window,
    // "タイトルへ" closes it and leaves the scene, whose destroy() opens the title.
    void openNoticeWindow(const std::string& text);
    // Replaces the running scene with a new title scene.
    static void openTitle();
};
