#pragma once

#include <string>
#include <vector>

// When the pieces of a story appear: piece i of n waits (80 i + 10) / 30 s, the last one
// (80 (n - 1) + 20) / 30 s, each then fades in over half a second; the story ends 10 s after the
// last piece has appeared.
class StoryTimeline {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLastHoldSeconds = 10.0f;

    // The text split at every "<t>"; a text without one is one piece.
    static std::vector<std::string> splitPieces(const std::string& text);
    // The wait before piece i of count starts to fade in.
    static float delayOf(int piece, int count);
};
