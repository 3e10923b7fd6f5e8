#pragma once

#include "ui/MyButton2.h"

class SoundSwitch;
namespace engine {
class Label;
class Node;
}  // namespace engine

// An ON/OFF switch of the options screen for the background music ("play_bgm") or the sound
// effects ("play_se"), both on while the setting is absent. On shows "ON" in white with the
// knob at the left; off "OFF" in grey with the knob at the right. A click turns the setting
// over and stores it through the sound manager, with the click sound: after the change for the
// music, before it for the effects (so that turning the effects on is silent).
class SoundSwitch : public MyButton2 {
public:
    enum class Kind { Music, Effects };

    static constexpr const char* kLabelName = "switchLabel";
    static constexpr const char* kKnobName = "switchKnob";

    static SoundSwitch* create(Kind kind);
    virtual bool init(Kind kind);

    bool isOn() const;

protected:
    SoundSwitch() = default;

private:
    using MyButton2::init;

    void onClicked();
    // The label and the knob for on; the knob slides over 1/6 s when animated.
    void show(bool on, bool animated);

    Kind mKind = Kind::Music;
    engine::Label* mLabel = nullptr;
    engine::Node* mKnob = nullptr;
};
