#pragma once

#include "ui/WindowBase.h"

// The notice shown for good once the service has ended: the operator's page, the player's user
// ID and contact code when known, and a button that opens the official site in the browser
// without closing the window.
class ServiceEndWindow : public WindowBase {
public:
    static ServiceEndWindow* create(float z);

    virtual bool init(float z);

protected:
    ServiceEndWindow() = default;

private:
    using WindowBase::init;
};
