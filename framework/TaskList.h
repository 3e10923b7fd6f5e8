#pragma once

#include "engine/Node.h"
#include "engine/Vector.h"

namespace engine {
class ActionInstant;
}

namespace vlt {

// An ordered queue of instant steps (in practice call-function actions) run one at a time on a
// target node. A step hands over with endTask() once its work is done, at once or from a later
// callback; the next step starts at the target's next action update, never inside endTask(), so
// the rest of the calling step runs first. The list is the target's child and removes itself when
// its last step ends or on endAllTasks().
class TaskList : public engine::Node {
public:
    static TaskList* create();

    ~TaskList() override;
    bool init() override;

    // Appends a step and takes a reference on it.
    void addTask(engine::ActionInstant* step);
    // Becomes a child of target and runs the first step there, if there is one.
    void runTask(engine::Node* target);
    // Drops the running step, then runs the next one on the target or, when none is left, removes
    // the list. Only valid once a step has run.
    void endTask();
    // Removes the list at once: steps not yet started never run.
    void endAllTasks();

protected:
    TaskList() = default;

private:
    void runFirstStep();
    void leave();

    engine::Vector<engine::ActionInstant*> mSteps;
    // Not retained: the list is the target's child, so the target outlives it while it runs.
    engine::Node* mTarget = nullptr;
};

}  // namespace vlt
