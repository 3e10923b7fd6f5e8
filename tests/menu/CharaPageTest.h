#pragma once

#include "MenuChromeTest.h"
#include "engine/Types.h"
#include "menu/MenuStateTable.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class MenuCharaDetailsWindow;

namespace menu_scene_test {

// What the test screens on the character page templates pass and hear.
struct PageScript {
    std::vector<std::string> labels;
    std::vector<int> pressed;
};

// A concrete screen on a page template: it passes the script's labels and records the pressed
// buttons.
template <class Template>
class PageScreen : public Template {
public:
    static PageScreen* create(MenuScene* scene, PageScript* script) {
        auto* screen = new PageScreen();
        screen->mScript = script;
        return engine::finishCreate(screen, screen->init(scene));
    }
    using Template::init;
    bool init(MenuScene* scene) override {
        PageScript* script = mScript;
        return Template::init(scene, script->labels,
                              [script](int index) { script->pressed.push_back(index); });
    }
    engine::Node* buttonsNode() const { return this->mButtonsNode; }

private:
    PageScript* mScript = nullptr;
};

// The menu with the player's characters, a friend and picture-book entries, on the screen
// fixture's 640 × 960 screen (the 720-point design shifted 40 to the left).
//
// Characters: 101 (picture 123, with its picture "ch0000123.png" of 300 × 400 and its cut, whose
// rectangle 0 is the whole picture and rectangle 1 is (40, 60, 132, 60); maximum level 60;
// texts "first line" and "second line"), 102 (picture 124 without picture or cut; maximum level
// 40) and 103 (picture 125 without picture or cut; maximum level 30). The box holds two of 101
// (positions 0 and 1, levels 7 and 3) and one 102 (position 2); the friend list one friend with
// 102 at level 3. The picture book has 101 and 103 obtained and 102 seen. Missing pictures are
// answered with placeholders unless a test says otherwise.
class CharaPageTest : public MenuChromeTest {
protected:
    void SetUp() override;

    // Registers a screen on the template for number.
    template <class Template>
    void page(MenuState number) {
        MenuStateTable::getInstance().add(number, [this](MenuScene* scene) {
            return PageScreen<Template>::create(scene, &pageScript);
        });
    }
    // Enters the menu on its home screen.
    void enterHome();
    // Opens number for the selected character at position index of owner, chara ID and level.
    void open(MenuState number);

    engine::Node* body() const;
    engine::Node* titleBar() const;
    // The body's child of that kind: the picture (its texture's file), the details and
    // comment windows.
    engine::Node* picture() const;
    MenuCharaDetailsWindow* detailsWindow() const;
    engine::Node* commentWindow() const;
    // The level the details window shows.
    std::string shownLevel() const;
    // A touch that begins and ends at a point of the view (y down from the top of the screen,
    // x the design's less the 40 the screen is shifted by).
    void touchInView(float x, float y);
    // Touches in turn, each flipping the details and comment windows (with the sound "mn_m00")
    // or changing nothing, starting from the details window shown.
    struct TouchCase {
        const char* name;
        float x;
        float y;
        bool flips;
    };
    void expectTouches(const std::vector<TouchCase>& cases);

    PageScript pageScript;
};

}  // namespace menu_scene_test
