#include "menu/MenuScene.h"

#include "menu/chara_view/MenuCharaSortWindowBase.h"

bool MenuScene::closeSortWindow() {
    engine::Node* contents = getContentsSprite();
    engine::Node* holder = contents != nullptr ? contents->getChildByTag(kSortWindowHolderTag)
                                               : nullptr;
    if (holder == nullptr)
        return false;
    const auto& windows = holder->getChildren();
    auto* window = windows.empty() ? nullptr
                                   : dynamic_cast<MenuCharaSortWindowBase*>(windows.back());
    if (window == nullptr)
        return false;
    if (const std::function<void()> close = window->getCloseCallback())
        close();
    return true;
}
