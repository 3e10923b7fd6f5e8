#pragma once

#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace engine {
class Layer;
}

namespace testing_support {

// The folder of the UI fixtures: the frames of the window and button pictures.
std::string uiFixturesPath();

// The files of the sound effects played since the audio call log was last cleared.
std::vector<std::string> soundEffectsPlayed();
// Lets the window queue go of its windows and starts the drawing levels over, while the engine
// is still there to free them.
void releaseWindows();
// Empties the engine's frame and texture caches, search paths and audio after a test.
void releaseUiCaches();

// An engine fixture with the window and button frames loaded and a running scene whose layer
// (child 1) is the parent for the nodes of a test. Sounds played are read back by file name.
// The window queue is emptied when the test ends.
class UiTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The files of the sound effects played since the test began (or since clearSounds).
    static std::vector<std::string> soundsPlayed();
    static void clearSounds();

    engine::Layer* layer = nullptr;
};

}  // namespace testing_support
