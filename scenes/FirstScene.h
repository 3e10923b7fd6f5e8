#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneBase.h"

namespace engine {
class Scene;
}

// The boot scene, the first scene the application runs. It loads the text table and the local
// settings, points the API client at the game server and walks through its sub-screens: 2 the
// boot notice (or the offer to resume a stored battle), 3 the launch request and the asset-pack
// download, 4 the hand-over to the title scene.
class FirstScene : public SceneBase {
public:
    enum class Flag : int32_t {
        // The boot at launch.
        Normal = 0,
        // Straight to the launch request and the asset-pack download, keeping the API base URL
        // in force: the server reported changed asset packs (result code 71), or a repair login
        // on the boot scene has put the account back in step.
        AssetsUpdated = 1,
    };

    // One asset pack of the launch answer.
    struct AssetBundle {
        std::string name;
        int32_t version = 0;
        int32_t size = 0;
    };

    // The sub-screen numbers.
    static constexpr int32_t kNoticeScene = 2;
    static constexpr int32_t kDownloadScene = 3;
    static constexpr int32_t kHandoverScene = 4;
    // "battle_resume_data_version" while a stored battle can be resumed.
    static constexpr int kResumableBattleVersion = 10400;

    // A new engine scene holding the boot scene; without it when the boot scene cannot be made.
    static engine::Scene* createScene(Flag flag);
    static FirstScene* create(Flag flag);
    ~FirstScene() override;

    // 2 builds the resume offer when a stored battle can be resumed, the notice otherwise; 3 the
    // download, 4 the hand-over; any other number nothing.
    void setLocalScene(int32_t number) override;
    virtual bool init(Flag flag);
    // A copy of the asset packs of the last launch answer, in its order.
    virtual std::vector<AssetBundle> getAssetBundle() const { return mAssetBundle; }
    virtual void setAssetBundle(const std::vector<AssetBundle>& list) { mAssetBundle = list; }

    // The flag the scene was made with.
    Flag getFlag() const { return mFlag; }

protected:
    FirstScene() = default;

private:
    using SceneBase::init;

    // Whether sub-screen 2 is the resume offer: the stored battle's marker says it can be
    // resumed, whatever its snapshot holds.
    static bool isBattleResumable();

    std::vector<AssetBundle> mAssetBundle;
    Flag mFlag = Flag::Normal;
};
