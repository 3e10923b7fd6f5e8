/*
 * Leads the player through up to three panels before characters are given up. addIcon gathers the
 * icons and the two flags, setPanels supplies the panels, and open picks the first step; the yes
 * handlers then move on from rarity to level to final, skipping the level step when nothing is
 * levelled. Icons and panels are plain pointers, so clear has to come before any further use once
 * those nodes are gone.
 */
#include "menu/growth/MaterialWarnings.h"

#include "engine/Node.h"
#include "menu/MenuConfirmPanel.h"
#include "menu/growth/SalePreview.h"

void MaterialWarnings::addIcon(engine::Node* icon, const CharaData& chara) {
    Icon entry;
    entry.node = icon;
    entry.rare = SalePreview::isRare(chara);
    entry.levelled = SalePreview::isLevelled(chara);
    mHasRare = mHasRare || entry.rare;
    mHasLevelled = mHasLevelled || entry.levelled;
    // A character without an icon still counts for the flags above; keeping null out of the list
    // lets the loops below use each node unchecked.
    if (icon != nullptr)
        mIcons.push_back(entry);
}

void MaterialWarnings::setPanels(engine::Node* rarity, engine::Node* levelled,
                                 engine::Node* final) {
    mRarityPanel = rarity;
    mLevelledPanel = levelled;
    mFinalPanel = final;
}

void MaterialWarnings::clear() {
    mIcons.clear();
    mHasRare = false;
    mHasLevelled = false;
    setPanels(nullptr, nullptr, nullptr);
}

void MaterialWarnings::open() {
    if (mHasRare) {
        if (mRarityPanel != nullptr)
            MenuConfirmPanel::open(mRarityPanel);
        for (const Icon& icon : mIcons) {
            if (icon.rare)
                MenuConfirmPanel::pulse(icon.node);
            else
                icon.node->stopAllActions();
        }
    } else if (mHasLevelled) {
        openLevelled();
    } else if (mFinalPanel != nullptr) {
        MenuConfirmPanel::open(mFinalPanel);
    }
}

void MaterialWarnings::onRarityYes() {
    if (mRarityPanel != nullptr)
        mRarityPanel->setVisible(false);
    if (mHasLevelled)
        openLevelled();
    else
        openFinal();
}

void MaterialWarnings::onLevelledYes() {
    if (mLevelledPanel != nullptr)
        mLevelledPanel->setVisible(false);
    openFinal();
}

void MaterialWarnings::openLevelled() {
    if (mLevelledPanel != nullptr)
        MenuConfirmPanel::open(mLevelledPanel);
    for (const Icon& icon : mIcons) {
        if (icon.levelled)
            MenuConfirmPanel::pulse(icon.node);
        else
            MenuConfirmPanel::rest(icon.node);
    }
}

void MaterialWarnings::openFinal() {
    // Ends the pulsing left over from an earlier warning.
    for (const Icon& icon : mIcons)
        MenuConfirmPanel::rest(icon.node);
    if (mFinalPanel != nullptr)
        MenuConfirmPanel::open(mFinalPanel);
}
