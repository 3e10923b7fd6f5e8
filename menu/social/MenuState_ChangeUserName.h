#pragma once

#include "menu/MenuStateBase.h"

class TextFieldWrapper;

// The name change (MenuState 82): a field of up to ten characters and the decision button. A
// name that is empty once trimmed is refused on the device; any other is sent as typed
// ("change_user_name"). Success shows the new name in the header and goes back; a refusal
// keeps the typed name for another try.
class MenuState_ChangeUserName : public MenuStateBase {
public:
    static constexpr int kMaxNameLength = 10;

    static MenuState_ChangeUserName* create(MenuScene* scene);

    bool init(MenuScene* scene) override;

private:
    MenuState_ChangeUserName() = default;

    void requestChangeUserName(TextFieldWrapper* field);
};
