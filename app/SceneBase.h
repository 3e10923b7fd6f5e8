#pragma once

#include "app/QueueFlag.h"
#include "engine/EventKeyboard.h"
#include "engine/Layer.h"
#include "framework/AutoreleaseObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class Texture2D;
class Touch;
}  // namespace engine
class LocalSceneBase;

// The base layer of every top-level scene. It shows numbered sub-screens one at a time with a
// history of their numbers, changing them behind a full-screen curtain while the textures of the
// new one load; forwards touches and the back key to the current sub-screen; and carries the
// counted busy indicator and touch blocker and the retry windows used around server requests.
class SceneBase : public engine::Layer {
public:
    // The names of the touch blocker and the busy indicator among the scene base's children.
    static constexpr const char* kDisablerName = "SceneBase::Disabler::disabler";
    static constexpr const char* kIndicatorName = "SceneBase::Indicator::loading";

    // A scene base without sub-screens of its own (the scene classes derive their own).
    static SceneBase* create();
    ~SceneBase() override;

    // Resets the sub-screen number, the change flag and the counts, listens for touches and the
    // back key, and resets the drawing levels to 1001 and the window queue to empty. Keeps the
    // history, the current sub-screen and the recorded textures.
    bool init() override;

    // With no current sub-screen a touch is not claimed; otherwise the sub-screen decides.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Reaches the sub-screen as an ended touch.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The back key reaches the current sub-screen's goBack() on release, unless a change runs or
    // the touch blocker is up.
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event);

    // Records the number of the current sub-screen. A scene class overrides it to empty the
    // content root and make the sub-screen of that number current.
    virtual void setLocalScene(int32_t number);
    // True from the start of a change of sub-screen until its end.
    virtual bool getChangingSceneFlag() const;
    // Applies flag to the history and changes to the sub-screen number behind the curtain. A
    // change asked for while another runs is dropped.
    void changeLocalScene(QueueFlag flag, int32_t number);

    // 0 until a sub-screen was made current.
    int32_t getLocalSceneNumber() const { return mLocalSceneNumber; }
    LocalSceneBase* getLocalScene() const { return mLocalScene.get(); }
    // Oldest first.
    const std::vector<int32_t>& getHistory() const { return mHistory; }

    // The node the sub-screens build under: 720 points wide and as high as the screen, centred.
    void createAndAddContentRoot();
    // Null until made.
    engine::Node* getContentRoot() const { return mContentRoot; }

    // Files to load with the next change of sub-screen (or loadTextures), under the group with
    // which they are released; naming a file again replaces its group.
    void addRequiredTexture(const std::string& name, int32_t group);
    void addRequiredPlist(const std::string& name, int32_t group);
    // Loads the recorded required textures behind the busy indicator, then adds the recorded
    // plists and calls continuation. With no texture recorded it calls continuation at once and
    // the plists stay recorded.
    void loadTextures(const std::function<void()>& continuation);

    // Records the texture and starts loading it in the background at once.
    void addOptionalTexture(const std::string& name, int32_t group);
    void addOptionalPlist(const std::string& name, int32_t group);
    bool isOptionalTextureExists() const;
    // True once every optional texture has completed (also when none is recorded).
    bool isOptionalTextureLoaded() const;
    // Adds the optional plists and forgets the optional set; called once the textures are in.
    void loadOptionalData();

    // The counted touch blocker: the first holder makes it, the last release removes it. dim
    // darkens it until it goes.
    void createAndAddDisabler(bool dim);
    void removeDisabler();
    // The counted busy indicator; each count also holds one count of the touch blocker, and
    // each removal releases one, even when no indicator count is left.
    void createAndAddIndicator();
    void removeIndicator();
    int32_t getDisablerCount() const { return mDisablerCount; }
    int32_t getIndicatorCount() const { return mIndicatorCount; }

    // A window asking to retry; its ok closes it and sends the queued request again.
    void createAndAddRetryWindow();
    // The same with yes (send again) and no (onNo); either closes the window first.
    void createAndAddRetryYesNoWindow(const std::function<void()>& onNo);

    // Answers the server result codes that mean the same on every screen: shows their alert
    // and arranges what follows (defined with the table in SceneBaseResultCode.cpp). True when
    // the caller may go on with the answer.
    bool checkResultCode(int32_t code);

protected:
    SceneBase() = default;

    // Listens for touches one by one (not swallowed) with the four touch handlers; init does it,
    // and a scene that skips init calls it itself.
    void addTouchListener();

    // The current sub-screen; a scene class's setLocalScene assigns the new one here, which
    // releases the old one.
    AutoreleaseObject<LocalSceneBase*> mLocalScene;

private:
    using TextureGroups = std::map<std::string, int32_t>;

    bool isBackKeyBlocked() const;
    // Applies the operation and returns the number of the sub-screen to show.
    int32_t applyHistory(QueueFlag flag, int32_t number);
    // Starts one load per recorded required texture, in name order.
    void startRequiredLoads(const std::function<void()>& onEachCompletion);
    void countRequiredTexture(const std::string& name, engine::Texture2D* texture);
    // Adds the sprite frames of each list and registers those that loaded.
    void addPlists(const TextureGroups& plists);
    // Adds the required plists, releases the indicator and forgets the required set.
    void finishRequiredLoad();
    void openRetryWindow(const std::vector<std::string>& labels,
                         const std::function<void(int index)>& afterClose);

    int32_t mLocalSceneNumber = 0;
    bool mGoBackRequest = false;
    std::vector<int32_t> mHistory;
    bool mChangingSceneFlag = false;
    int32_t mRequiredTextureCount = 0;
    TextureGroups mRequiredTextures;
    TextureGroups mRequiredPlists;
    int32_t mOptionalTextureCount = 0;
    TextureGroups mOptionalTextures;
    TextureGroups mOptionalPlists;
    engine::Node* mContentRoot = nullptr;
    int32_t mDisablerCount = 0;
    int32_t mIndicatorCount = 0;
    // Texture completions arrive at later frames; they hold this weakly and do nothing once the
    // scene base is gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
