/*
 * Cuts a story's text into pieces and computes the wait before each fades in.
 */
#include "menu/quest/StoryTimeline.h"

std::vector<std::string> StoryTimeline::splitPieces(const std::string& text) {
    static const std::string kSeparator = "<t>";
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(kSeparator); at != std::string::npos;
         at = text.find(kSeparator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + kSeparator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

float StoryTimeline::delayOf(int piece, int count) {
    const int extra = piece == count - 1 ? 20 : 10;
    // With three pieces the waits are 10/30 s, 90/30 = 3 s and 180/30 = 6 s.
    return static_cast<float>(80 * piece + extra) / 30.0f;
}
