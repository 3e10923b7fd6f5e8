#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
class Sequence;

// Steps the running actions once a frame: targets in the order they got their first action,
// each target's actions in the order they were run. An action added during an update first
// steps in the next one. The manager holds a reference on each action, and on the target while
// it steps an action that may run outside code (Action::mayRunCode), so a callback may remove its
// own target; an action removed during an update is released when the update ends.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target now (start values are taken at once). A target that already has
    // actions keeps its paused state; otherwise paused gives it.
    void addAction(Action* action, Node* target, bool paused);
    // Stopping ends an action where it is: it is stopped and dropped.
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    void removeAction(Action* action);
    // The first action of target with the tag, or all of them.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);
    // Drops every action without stopping it (the engine being reset).
    void reset();

private:
    struct Entry {
        Node* target = nullptr;
        // A removed action leaves a null slot until the entry is compacted.
        std::vector<Action*> actions;
        size_t live = 0;
        bool paused = false;
        bool removed = false;
    };

    // An action in stepping order, with its target's entry, and the sequence to step straight
    // through (Action::mDirectSequence) unless the action may run outside code.
    struct Slot {
        Action* action;
        Entry* entry;
        Sequence* direct;
    };

    Entry* findEntry(const Node* target) const;
    // Lists the live actions in stepping order, after a change of the actions or of a target's
    // paused state.
    void rebuildOrder();
    // Steps one action (not a stopped one), holding its target when the step may run outside
    // code, and drops it when it is done.
    void stepAction(const Slot& slot, float dt);
    void removeAt(Entry* entry, size_t index);
    void compactEntry(Entry* entry);
    void compact();
    // Drops the manager's reference, after the update when one is running.
    void releaseAction(Action* action);

    std::vector<std::unique_ptr<Entry>> mEntries;
    std::unordered_map<const Node*, Entry*> mByTarget;
    // Every live action in stepping order, as of the start of the last update; rebuilt before an
    // update when stale (actions added or removed, a target paused or resumed). An update walks
    // it instead of the entries' lists.
    std::vector<Slot> mOrder;
    bool mOrderStale = false;
    // Whether the order holds a paused target's actions.
    bool mOrderHasPaused = false;
    // Whether the update must check each slot's target and action before stepping it. Until an
    // action is removed or a target paused during the update, every slot of an order without
    // paused targets is live, and the checks are skipped.
    bool mCheckSlots = false;
    std::vector<Action*> mReleasedInUpdate;
    uint64_t mUpdateCount = 0;
    bool mUpdating = false;
    bool mNeedsCompaction = false;
};

}  // namespace engine
