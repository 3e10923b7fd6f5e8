#pragma once

#include "MenuChromeTest.h"

namespace menu_scene_test {

// The menu on its home screen with the texts of the shared alerts and panels: "ok" OK, "yes"
// はい, "no" いいえ, "error_arrart" エラー.
class MenuSharedPatternsTest : public MenuChromeTest {
protected:
    void SetUp() override;
};

}  // namespace menu_scene_test
