#pragma once

#include "scenes/TutorialScene_LocalSceneBase.h"

class TextFieldWrapper;
namespace vlt {
class Task;
}

// The name entry: the player types a name of at most 10 characters and confirms it. A name
// that is empty after trimming gets an alert and is not sent; any other is sent as typed with
// "create_user", and the server's yes resets the history to the partner choice, its refusal
// brings an alert and the player stays to try again.
class TutorialScene_InputName : public TutorialScene_LocalSceneBase {
public:
    static TutorialScene_InputName* create(TutorialScene* scene);

    void initScene() override;
    virtual bool init(TutorialScene* scene);

protected:
    TutorialScene_InputName() = default;

private:
    using LocalSceneBase::init;

    void onDecision(TextFieldWrapper* field);
    void onCreateUserResponse(vlt::Task* task, float dt);
};
