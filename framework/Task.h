#pragma once

#include "engine/Node.h"

#include <functional>

namespace vlt {

// A node that calls its callback once a frame, with the frame time in seconds, while it is part of
// the running scene; the callback ends the task by removing it from its parent. The task stays
// alive until the callback that removed it has returned.
class Task : public engine::Node {
public:
    using Callback = std::function<void(Task* task, float delta)>;

    static Task* create(const Callback& callback);

    ~Task() override;
    void update(float delta) override;
    // Stores the callback and schedules the per-frame update, which waits until the task runs.
    virtual bool init(const Callback& callback);

protected:
    Task() = default;

private:
    using engine::Node::init;

    Callback mCallback;
};

}  // namespace vlt
