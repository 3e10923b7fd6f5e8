#pragma once

#include <functional>
#include <string>
#include <vector>

class MenuScene;

// The queued alerts of the menu screens: an AlertWindow with an empty title at the next drawing
// level, over a curtain at that level, at the centre of the screen. Every button closes the
// window first; what the button means runs in the close's continuation.
class MenuNotice {
public:
    // Gets the index of the pressed button (0 is "yes" of a confirmation).
    using AfterClose = std::function<void(int index)>;

    // A window of text with one button per label; afterClose may be empty. A window that cannot
    // be made is logged and gives its level back; nothing else happens.
    static void show(MenuScene* scene, const std::string& text,
                     const std::vector<std::string>& labels, const AfterClose& afterClose);
    // The same window under a title.
    static void show(MenuScene* scene, const std::string& title, const std::string& text,
                     const std::vector<std::string>& labels, const AfterClose& afterClose);
    // The text of textKey with one "ok" button.
    static void notice(MenuScene* scene, const std::string& textKey,
                       const std::function<void()>& afterClose);
    // The text of textKey with "yes" (index 0) and "no" (index 1).
    static void confirm(MenuScene* scene, const std::string& textKey, const AfterClose& afterClose);
    // The growth screens' answer to a result code they do not expect: the text of "error_arrart"
    // with "ok" over a dimmed touch blocker; the button goes Back one screen.
    static void growthError(MenuScene* scene);
};
