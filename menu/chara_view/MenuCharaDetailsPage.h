#pragma once

#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class CharaData;
class MenuCharaCommentWindow;
class MenuCharaDetailsWindow;
class MenuScene;

// The full-illustration page of one character that the details templates share: header and
// footer hidden, a black body node (tag 4) with the framed picture, its cut overlay, the details
// window along the bottom and the comment window above it (hidden), and a title bar over it all.
class MenuCharaDetailsPage {
public:
    static constexpr int kBodyTag = 4;
    static constexpr int kFrameTag = 70;
    // The outer bottom corners of a pair of action buttons: the details window's width.
    static constexpr float kPairLeftX = 44;
    static constexpr float kPairRightX = 676;

    // What differs between the pages.
    struct Style {
        // The friend page: no title bar, header state 0 (set after the contents are cleared),
        // and the body and background lifted by the footer height.
        bool friendPage = false;
        // The picture book: details window of mode 2 (no owned count) drawn at z 10, picture
        // at z 2, comment window at z 9 in commentMode, and the picture at a fixed height.
        bool pictureBook = false;
        int commentMode = 0;
    };

    // The page's nodes; picture is null when its file does not load.
    struct Parts {
        engine::Node* body = nullptr;
        engine::Node* buttons = nullptr;
        engine::Node* frame = nullptr;
        MenuCharaDetailsWindow* details = nullptr;
        engine::Node* overlay = nullptr;
        engine::Sprite* picture = nullptr;
        MenuCharaCommentWindow* comment = nullptr;
    };

    // Builds the page in the scene's contents node: shown shows in the details window, pictured
    // gives the picture, its cut and the comment window's texts (usually the same record).
    static Parts build(MenuScene* scene, CharaData* shown, CharaData* pictured,
                       const std::vector<std::string>& labels,
                       const std::function<void(int)>& onButton, const Style& style);
    // The picture's base line on the picture book: a fixed height above the footer.
    static float pictureBookBase(MenuScene* scene);
    // build for one record, then addToggle.
    static Parts buildWithToggle(MenuScene* scene, CharaData* chara,
                                 const std::vector<std::string>& labels,
                                 const std::function<void(int)>& onButton, const Style& style);
    // A tap inside the hit rectangle around the details window plays "mn_m00" and shows the
    // comment window in place of the details window, or the other way round.
    static void addToggle(MenuScene* scene, const Parts& parts);
    // Whether a touch falls in the page's hit rectangle around window (by its bounding box),
    // offset above its bottom.
    static bool hits(MenuScene* scene, engine::Node* body, engine::Node* window, float offset,
                     const engine::Vec2& locationInView);
    // Adds to window a listener that claims every touch, swallows none and hears touches also
    // while the window is hidden; began gets the touch's view location.
    static void listenForTouches(engine::Node* window,
                                 const std::function<void(const engine::Vec2&)>& began);

    // "ch%07d.png" and "ch%07d.imgcut" of a picture number.
    static std::string pictureFile(int imageID);
    static std::string cutFile(int imageID);
};
