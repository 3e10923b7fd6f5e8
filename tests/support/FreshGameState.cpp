#include "support/FreshGameState.h"

#include "app/GameManager.h"
#include "app/ServerSettings.h"
#include "app/SoundManager.h"
#include "app/TextureManager.h"
#include "app/WebPageSettings.h"
#include "data/AreaList.h"
#include "data/AreaNameList.h"
#include "data/CharaEvolutionList.h"
#include "data/CharaNameList.h"
#include "data/EpisodeList.h"
#include "data/FriendPointInfo.h"
#include "data/GachaBonusTextList.h"
#include "data/GachaInfo.h"
#include "data/GachaKakuteiTextList.h"
#include "data/GemInfo.h"
#include "data/LoginBonusInfo.h"
#include "data/MissionDataList.h"
#include "data/MissionNameList.h"
#include "data/SkillLists.h"
#include "data/StageNameList.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "framework/ImageCutCache.h"
#include "framework/LocalizeString.h"
#include "framework/Math.h"
#include "menu/FooterCharaList.h"
#include "menu/MenuStateTable.h"
#include "platform/AssetDownloader.h"
#include "platform/EncryptedUserDefault.h"
#include "platform/MyAdMob.h"
#include "platform/Purchase.h"
#include "ui/GZOrderManager.h"
#include "ui/WindowQueue.h"

#include <new>

namespace testing_support {

namespace {

// Destroys the one instance of T and makes it anew in its place, as the first getInstance() of a
// process makes it.
template <class T>
void renew(T& instance) {
    instance.~T();
    new (&instance) T();
}
template <class T>
void renew() {
    renew(T::getInstance());
}

}  // namespace

void FreshGameState::restore() {
    // The windows are let go and the scenes ended while the singletons they reach are there.
    WindowQueue::getInstance().init();
    engine::Director::getInstance()->reset();
    // Every singleton of the game.
    renew<ServerSettings>();
    renew<WebPageSettings>();
    renew<GameManager>();
    renew<TextureManager>();
    renew<SoundManager>();
    renew<UserData>();
    renew<GemInfo>();
    renew<LoginBonusInfo>();
    renew<FriendPointInfo>();
    renew<GachaInfo>();
    renew<AreaList>();
    renew<AreaNameList>();
    renew<StageNameList>();
    renew<EpisodeList>();
    renew<CharaNameList>();
    renew<CharaEvolutionList>();
    renew<MissionDataList>();
    renew<MissionNameList>();
    renew<GachaBonusTextList>();
    renew<GachaKakuteiTextList>();
    renew<ChainSkillList>();
    renew<ChainSkillNameList>();
    renew<StockSkillList>();
    renew<StockSkillNameList>();
    renew<LeaderSkillList>();
    renew<LeaderSkillNameList>();
    renew<WindowQueue>();
    renew<GZOrderManager>();
    renew<EncryptedUserDefault>();
    renew<Purchase>();
    renew<MyAdMob>();
    renew<AssetDownloader>();
    renew<FooterCharaList>();
    renew<MenuStateTable>();
    renew<vlt::ImageCutCache>();
    renew<vlt::Math>();
    // The text table keeps its own instance, outside vlt::Singleton.
    renew(*vlt::LocalizeString::getInstance());
}

}  // namespace testing_support
