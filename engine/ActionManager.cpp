#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { reset(); }

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto found = mByTarget.find(target);
    return found == mByTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    assert(action != nullptr && target != nullptr);
    assert(action->getTarget() == nullptr && "the action is already running");
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        mEntries.push_back(std::move(created));
        mByTarget[target] = entry;
    }
    action->retain();
    action->mAddedInUpdate = mUpdateCount;
    entry->actions.push_back(action);
    ++entry->live;
    mOrderStale = true;
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    entry->actions[index] = nullptr;
    --entry->live;
    if (entry->live == 0 && !entry->removed) {
        entry->removed = true;
        mByTarget.erase(entry->target);
    }
    mNeedsCompaction = true;
    mOrderStale = true;
    mCheckSlots = true;
    action->stop();
    releaseAction(action);
    if (!mUpdating) compactEntry(entry);
}

void ActionManager::releaseAction(Action* action) {
    if (mUpdating) {
        mReleasedInUpdate.push_back(action);
    } else {
        action->release();
    }
}

void ActionManager::compactEntry(Entry* entry) {
    auto& actions = entry->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    // From the back: outside an update each removal compacts the list, which moves the actions
    // after it down.
    for (size_t i = entry->actions.size(); i-- > 0;) {
        if (i < entry->actions.size() && entry->actions[i]) removeAt(entry, i);
    }
}

void ActionManager::removeAllActions() {
    for (auto& entry : mEntries) {
        if (entry->removed) continue;
        for (size_t i = entry->actions.size(); i-- > 0;) {
            if (i < entry->actions.size() && entry->actions[i]) removeAt(entry.get(), i);
        }
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    Entry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr) return;
    auto found = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (found != entry->actions.end()) removeAt(entry, found - entry->actions.begin());
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) removeAt(entry, i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry ? entry->live : 0;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
        mOrderStale = true;
        mCheckSlots = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
        mOrderStale = true;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::rebuildOrder() {
    mOrderStale = false;
    mOrderHasPaused = false;
    mOrder.clear();
    for (auto& entry : mEntries) {
        if (entry->removed) continue;
        mOrderHasPaused = mOrderHasPaused || entry->paused;
        for (Action* action : entry->actions) {
            if (action == nullptr) continue;
            Sequence* direct = action->mayRunCode() ? nullptr : action->mDirectSequence;
            mOrder.push_back(Slot{action, entry.get(), direct});
        }
    }
}

void ActionManager::update(float dt) {
    const uint64_t update = ++mUpdateCount;
    if (mOrderStale) rebuildOrder();
    mCheckSlots = mOrderHasPaused;
    mUpdating = true;
    // Actions added during the update are not in the order yet: they first step in the next
    // one. Entries and their lists stay in place until the update ends (removed actions leave
    // null slots), and the order changes only between updates, so the slots stay valid.
    const double step = dt;
    for (const Slot *slot = mOrder.data(), *end = slot + mOrder.size(); slot != end; ++slot) {
        if (mCheckSlots) {
            // A removed or paused target (even during this update) steps no more actions.
            if (slot->entry->removed || slot->entry->paused) continue;
            // Stopped during this update, or stopped and run again.
            const Action* action = slot->action;
            if (action->getTarget() == nullptr || action->mAddedInUpdate == update) continue;
        }
        // Most steps stay inside one action of a sequence, and all but the last of a run of
        // the sequence leave it not done.
        if (slot->direct &&
            (slot->direct->stepWithinCurrent(step) || slot->direct->stepAcross(step)))
            continue;
        stepAction(*slot, dt);
    }
    mUpdating = false;
    compact();
    // Releasing may run destructors that remove more actions; those are released at once.
    std::vector<Action*> released;
    released.swap(mReleasedInUpdate);
    for (Action* action : released) action->release();
}

void ActionManager::stepAction(const Slot& slot, float dt) {
    Action* action = slot.action;
    if (action->mayRunCode()) {
        // The step may remove the target: it lives until the step returns.
        Node* target = slot.entry->target;
        target->retain();
        action->step(dt);
        target->release();
    } else {
        action->step(dt);
    }
    if (action->mNeverDone) return;
    // Unless the step removed it (its place is then null), a done action is dropped.
    auto& actions = slot.entry->actions;
    auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end() && action->isDone()) removeAt(slot.entry, found - actions.begin());
}

void ActionManager::compact() {
    if (!mNeedsCompaction) return;
    mNeedsCompaction = false;
    for (auto& entry : mEntries) compactEntry(entry.get());
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [](const std::unique_ptr<Entry>& e) { return e->removed; }),
                   mEntries.end());
}

void ActionManager::reset() {
    assert(!mUpdating && "the action manager reset during its update");
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(mEntries);
    mByTarget.clear();
    mOrder.clear();
    mOrderStale = false;
    mOrderHasPaused = false;
    for (auto& entry : entries) {
        for (Action* action : entry->actions) {
            if (action) releaseAction(action);
        }
    }
    mNeedsCompaction = false;
}

}  // namespace engine
