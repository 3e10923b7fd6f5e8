/*
 * Fills a list with the titles from a text file and opens the link of the tapped row. importURL()
 * has to run before initList(), which takes the titles. Titles and links lie in two parallel
 * vectors, so a row's index is also the index of its link.
 */
#include "menu/social/MenuState_Menu_Else.h"

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "menu/social/MenuUrlList.h"

MenuState_Menu_Else* MenuState_Menu_Else::create(MenuScene* scene) {
    auto* screen = new MenuState_Menu_Else();
    return engine::finishCreate(screen, screen->init(scene));
}

bool MenuState_Menu_Else::init(MenuScene* scene) {
    importURL();
    return initList(scene, "その他", mTitleList);
}

int MenuState_Menu_Else::importURL() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string text =
        files->getStringFromFile(files->fullPathForFilename("menu_url.tsv"));
    // Emptied first, so that a repeated call does not double the rows.
    mTitleList.clear();
    mUrlList.clear();
    for (const MenuUrlList::Link& link : MenuUrlList::parse(text)) {
        mTitleList.push_back(link.title);
        mUrlList.push_back(link.url);
    }
    engine::logDebug("%s", "");
    for (const std::string& title : mTitleList)
        engine::logDebug("mTitleListの中身:%s", title.c_str());
    engine::logDebug("%s", "");
    for (const std::string& url : mUrlList)
        engine::logDebug("mUrlListの中身:%s", url.c_str());
    return static_cast<int>(mTitleList.size());
}

void MenuState_Menu_Else::onEntry(int index) {
    // at() throws for an index outside the list; a negative one becomes a huge size_t and throws
    // too.
    const std::string& url = mUrlList.at(static_cast<size_t>(index));
    // A link that fails the check is only logged, and its row does nothing.
    if (!MenuUrlList::isOpenable(url)) {
        engine::log("MenuState_Menu_Else: not opening the link \"%s\"", url.c_str());
        return;
    }
    engine::Application::getInstance()->openURL(url);
}
