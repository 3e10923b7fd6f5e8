/*
 * Makes a fresh record from the master data for the scene's selected chara ID and level, then
 * builds the details page from it as if it were an owned character.
 */
#include "menu/chara_view/MenuStateTemplate_CharaDetailsByCharaID.h"

#include "data/CharaData.h"
#include "data/CharaDataLoader.h"
#include "menu/MenuScene.h"
#include "menu/chara_view/MenuCharaDetailsPage.h"

CharaData* MenuStateTemplate_CharaDetailsByCharaID::createRecord(int charaID, int lv) {
    CharaData* chara = CharaData::create(charaID);
    CharaDataLoader::load({charaID},
                          [chara](int32_t, const MasterTsvRow& row) { chara->load(row); });
    // The master row is loaded before the required exp is asked for, and updateLv runs last
    // because the level follows from the exp.
    chara->setExp(lv > 0 ? chara->getRequireExp(lv) : 0);
    chara->updateLv();
    return chara;
}

bool MenuStateTemplate_CharaDetailsByCharaID::init(MenuScene* scene,
                                                   const std::vector<std::string>& labels,
                                                   const std::function<void(int)>& onButton) {
    if (!MenuStateBase::init(scene))
        return false;
    CharaData* chara = createRecord(scene->getSelectedCharaID(), scene->getSelectedCharaLv());
    mButtonsNode =
        MenuCharaDetailsPage::buildWithToggle(scene, chara, labels, onButton, {}).buttons;
    return true;
}
