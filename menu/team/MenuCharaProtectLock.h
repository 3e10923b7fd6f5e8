#pragma once

#include "engine/Types.h"
#include "json/Json.h"
#include "menu/MenuStateBase.h"

#include <cstdint>
#include <functional>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class CharaData;
class MenuScene;

// The protect lock of a box character on the title bar of its pages: a picture beside the bar
// that a touch near its lower-left corner flips, and the request "send_protect_character" that
// tells the server the character's lock flag. The server keeps the flag; the client flips its
// record at once and never rolls it back.
namespace MenuCharaProtectLock {

constexpr const char* kApiName = "send_protect_character";
constexpr const char* kLockedFrame = "mui020503_02.png";
constexpr const char* kUnlockedFrame = "mui020503_03.png";
// The screen cover on the menu scene while a toggle's request is out on the blocking pages.
constexpr int kCoverTag = 40;
constexpr int kCoverLocalZ = 11;
// The side of the square around the picture's lower-left corner that takes the touch.
constexpr float kHitSide = 88;

// {"chara_info": [{"id": uniqueID, "protect": locked}]}.
json11::Json requestBody(int32_t uniqueID, bool locked);
// The square of kHitSide centred on the lower-left corner of box. The pages test it, in the
// title bar's space, against the touch's view location as it stands, which puts it over the
// picture in their layouts.
engine::Rect hitSquare(const engine::Rect& pictureBox);
const char* frameFor(bool locked);

// Adds the picture of the flag to the right of the title bar (middle-left at (W + 20, H / 2)).
// Its listener claims every touch without swallowing it, so the page still hears them; a touch
// in the hit square calls onHit with the picture. Null when the picture cannot be made.
engine::Sprite* addTo(engine::Node* titleBar, bool locked,
                      const std::function<void(engine::Sprite* picture)>& onHit);
// Flips the character's lock flag and plays the change on the picture: up to 1.2 and back,
// then the new flag's frame. Returns the new flag.
bool flip(engine::Sprite* picture, CharaData& chara);

// Whether the page covers the screen while a toggle's request is out (and its error window
// is up), or leaves the screen open so that toggles queue one request each.
enum class Cover { None, WholeScreen };

// The lock of the box character at position, on a details page: a hit plays "mn_m00", flips
// the flag and sends it at once with sendToggle.
void addSendingToggle(MenuScene* scene, engine::Node* titleBar, int32_t position, Cover cover);
// Sends the box character's flag as it is now, without the busy indicator; the answer is
// handled by a task on the menu scene, so also after the page has gone. Code 0 applies the
// answer; any other code (beyond those the scene answers itself) shows "error_arrart", over
// the dimmed blocker without a cover, and keeps the flipped flag.
void sendToggle(MenuScene* scene, int32_t position, Cover cover);
// The leaving hook of the lock pages: sends the box character's flag behind the busy
// indicator and calls continuation once the server accepted it; other codes offer the retry,
// with no way to give up. The screen is kept until then.
void sendOnLeaving(MenuScene* scene, MenuStateBase* screen, int32_t position,
                   const MenuStateBase::Continuation& continuation);

}  // namespace MenuCharaProtectLock
