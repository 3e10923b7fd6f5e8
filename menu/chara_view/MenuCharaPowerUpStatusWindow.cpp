#include "menu/chara_view/MenuCharaPowerUpStatusWindow.h"

#include "data/CharaData.h"
#include "engine/ActionInterval.h"

MenuCharaPowerUpStatusWindow* MenuCharaPowerUpStatusWindow::create(CharaData* chara) {
    auto* window = new MenuCharaPowerUpStatusWindow();
    return engine::finishCreate(window, window->init(chara));
}

bool MenuCharaPowerUpStatusWindow::init(CharaData* chara) {
    if (chara == nullptr || !initFrame())
        return false;
    engine::ui::Scale9Sprite* fill = addStatus(*chara, engine::Rect(2, 2, 4, 4));
    if (fill == nullptr)
        return true;
    const ExpFigures figures = expFigures(*chara);
    if (figures.atCap) {
        fill->setScale(1, 1);
        return true;
    }
    // Actions of a node that is not running wait for it to enter, so the delay counts from
    // the moment the window is shown.
    fill->runAction(
        engine::Sequence::create(engine::DelayTime::create(kGrowthDelay),
                                 engine::ScaleTo::create(kGrowthDuration, figures.ratio, 1)));
    return true;
}
