// The sections of player data kept in the encrypted preference store, as an older version, a
// cut write or a tampered store may have left them: the input is stored as the text of every
// section, and the game manager loads them all.
#include "app/GameManager.h"
#include "engine/AutoreleasePool.h"
#include "fuzz/FuzzSupport.h"
#include "platform/EncryptedUserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kSections[] = {
        "chara_info",   "friend_info", "team_info", "event",      "episode_quest_data",
        "menu_campaign", "exchange_info", "library_info", "gift_info", "Mission_info",
        "local_json",   "gacha_info",  "gem_info"};
    fuzzing::startAndroidSide();
    const std::string text = fuzzing::text(data, size);
    EncryptedUserDefault& store = EncryptedUserDefault::getInstance();
    for (const char* section : kSections)
        store.setStringForKey(section, text);

    GameManager::getInstance().loadData();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
