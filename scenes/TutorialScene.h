#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The first-time tutorial: name entry (1), partner choice (2), terms and privacy (3) and the
// welcome text (4), which leaves for the tutorial battle. Mode 0 starts a new player at the name
// entry; mode 1 continues an unfinished tutorial at the partner choice (tutorial step 0 or 1) or
// the welcome text (any other step). The scene keeps the chosen partner for the terms page and
// builds the title bar its sub-screens share.
class TutorialScene : public SceneBase {
public:
    static constexpr int32_t kInputNameScene = 1;
    static constexpr int32_t kPartnerSelectScene = 2;
    static constexpr int32_t kTermsScene = 3;
    static constexpr int32_t kWelcomeScene = 4;
    // The node name of the title bar on the content root.
    static constexpr const char* kTitleWindowName = "tutorial_scene/title_window";
    // The texture group of the tutorial's pictures.
    static constexpr int32_t kTextureGroup = -1;

    // A new engine scene holding the tutorial scene; empty when the tutorial cannot be made.
    static engine::Scene* createScene(int32_t mode);
    static TutorialScene* create(int32_t mode);

    // Empties the content root and makes the sub-screen of the number current; any other number
    // leaves the current one as it is.
    void setLocalScene(int32_t number) override;
    // False when the scene base cannot be made or the data file's signature does not hold.
    // Otherwise loads the tutorial's pictures and then opens the first sub-screen of the mode.
    virtual bool init(int32_t mode);
    // The partner's page (0 to 2); it lasts as long as the scene.
    virtual int32_t getSelectedCharaIndex() const { return mSelectedCharaIndex; }
    virtual void setSelectedCharaIndex(int32_t index) { mSelectedCharaIndex = index; }

    // Adds to the content root the title bar with title, and a back button calling onBack when
    // onBack is set. The title sits centred right of the back button's place either way.
    void createAndAddTitleWindow(const std::string& title, const std::function<void()>& onBack);
    // The current sub-screen's title bar; null when it has none.
    engine::Node* getTitleWindow() const;

    int32_t getMode() const { return mMode; }

protected:
    TutorialScene() = default;

private:
    using SceneBase::init;

    void openFirstLocalScene();

    int32_t mMode = 0;
    int32_t mSelectedCharaIndex = 0;
};
