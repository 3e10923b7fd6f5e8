/*
 * Keeps per-frame updates and timed callbacks and runs them as the clock advances. Two lists own
 * the entries in scheduling order, while a map groups them by target and holds the pause state
 * that a target's update and timers share. Unscheduling marks an entry and unlinks it from its
 * target; compact frees it when a phase ends, so a loop in progress keeps valid pointers and
 * indices. A pause records the time, and resuming moves the target's timers forward by the time
 * spent paused.
 */
#include "engine/Scheduler.h"

#include "engine/ActionManager.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"

#include <algorithm>
#include <queue>

namespace engine {

namespace {

// Frame times add up in floats: a timer is due when the clock is within this of its time.
constexpr double kTimeEpsilon = 1e-4;

}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

// Timers and updates keep the address of the returned entry as owner. That works because
// unordered_map does not move its elements when it rehashes. The paused argument matters only when
// the entry is created here.
Scheduler::TargetEntry& Scheduler::entryFor(const Ref* target, bool paused) {
    auto found = mTargets.find(target);
    if (found != mTargets.end()) return found->second;
    TargetEntry& entry = mTargets[target];
    entry.paused = paused;
    entry.pausedAt = mTime;
    return entry;
}

Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) {
    auto found = mTargets.find(target);
    return found == mTargets.end() ? nullptr : &found->second;
}

const Scheduler::TargetEntry* Scheduler::findEntry(const Ref* target) const {
    auto found = mTargets.find(target);
    return found == mTargets.end() ? nullptr : &found->second;
}

// An entry lives only while its target has work, so the pause state is forgotten along with the
// last timer or update.
void Scheduler::eraseEntryIfEmpty(const Ref* target) {
    auto found = mTargets.find(target);
    if (found != mTargets.end() && found->second.timers.empty() && !found->second.update) {
        mTargets.erase(found);
    }
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    TargetEntry& entry = entryFor(target, paused);
    if (entry.update) return;
    auto update = std::make_unique<UpdateEntry>();
    update->target = target;
    update->owner = &entry;
    entry.update = update.get();
    mUpdates.push_back(std::move(update));
}

void Scheduler::unscheduleUpdate(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->update) return;
    entry->update->removed = true;
    entry->update = nullptr;
    mHasRemoved = true;
    eraseEntryIfEmpty(target);
}

void Scheduler::schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                         bool paused, const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    // Must come before entryFor: removing the old timer can erase the target's entry, and a
    // reference taken earlier would no longer be valid.
    unschedule(key, target);
    TargetEntry& entry = entryFor(target, paused);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->owner = &entry;
    timer->key = key;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->lastCall = mTime;
    timer->due = mTime + (delay > 0 ? delay : timer->interval);
    timer->sequence = mNextSequence++;
    if (entry.paused) {
        // The clock of a paused target stands still from now until it resumes.
        timer->lastCall = entry.pausedAt;
        // Paused at 10 and scheduled at 12 with interval 3, the timer is due at 13, not 15.
        // Resuming at 20 adds 10, so it fires at 23, a full interval after the resume.
        timer->due = entry.pausedAt + (timer->due - mTime);
    }
    entry.timers.push_back(timer.get());
    mTimers.push_back(std::move(timer));
}

void Scheduler::removeTimer(Timer* timer) {
    timer->removed = true;
    mHasRemoved = true;
    auto& timers = timer->owner->timers;
    timers.erase(std::find(timers.begin(), timers.end(), timer));
    eraseEntryIfEmpty(timer->target);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry) return;
    for (Timer* timer : entry->timers) {
        if (timer->key == key) {
            removeTimer(timer);
            // The loop cannot go on, because removeTimer has changed the vector and may have
            // erased the entry. One match is enough, since schedule keeps keys unique within a
            // target.
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&key](const Timer* timer) { return timer->key == key; });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    auto found = mTargets.find(target);
    if (found == mTargets.end()) return;
    TargetEntry& entry = found->second;
    // Marking comes before the erase that ends the entry's life. The run loops test removed before
    // they follow owner, so they never reach the erased entry.
    for (Timer* timer : entry.timers) timer->removed = true;
    if (entry.update) entry.update->removed = true;
    mHasRemoved = true;
    mTargets.erase(found);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : mTimers) timer->removed = true;
    for (auto& update : mUpdates) update->removed = true;
    mHasRemoved = true;
    mTargets.clear();
}

// A target without work has no entry, so nothing is remembered for it. Pausing twice keeps the
// first pausedAt, so the whole pause is counted on resume.
void Scheduler::pauseTarget(const Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || entry->paused) return;
    entry->paused = true;
    entry->pausedAt = mTime;
}

void Scheduler::resumeTarget(const Ref* target) {
    TargetEntry* entry = findEntry(target);
    if (!entry || !entry->paused) return;
    entry->paused = false;
    const double pausedFor = mTime - entry->pausedAt;
    for (Timer* timer : entry->timers) {
        timer->due += pausedFor;
        // Shifting lastCall as well keeps the paused time out of the elapsed time passed to the
        // callback.
        timer->lastCall += pausedFor;
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const TargetEntry* entry = findEntry(target);
    return entry && entry->paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    MainThreadQueue::getInstance().post(std::move(function));
}

void Scheduler::update(float dt) {
    if (dt < 0) dt = 0;
    mTime += dt;
    // Updates are appended and only compacted away at the end of their phase, so the ones
    // scheduled before the frame are the first ones.
    const size_t updatesBeforeFrame = mUpdates.size();
    // Taken before actions and updates run, so timers they schedule get this number or a higher
    // one and wait for a later frame.
    mFrameFirstSequence = mNextSequence;
    if (mActionManager) mActionManager->update(dt);
    runUpdates(dt, updatesBeforeFrame);
    runTimers(dt);
    MainThreadQueue::getInstance().drain();
}

void Scheduler::runUpdates(float dt, size_t updatesBeforeFrame) {
    // An action that reset the scheduler leaves fewer.
    const size_t count = std::min(updatesBeforeFrame, mUpdates.size());
    // Goes by index because an update may schedule another, and the append can reallocate
    // mUpdates.
    for (size_t i = 0; i < count; ++i) {
        UpdateEntry* update = mUpdates[i].get();
        if (update->removed || update->owner->paused) continue;
        Node* target = update->target;
        // Keeps the node alive if its own update drops the last other reference to it.
        target->retain();
        target->update(dt);
        target->release();
    }
    compact();
}

void Scheduler::runTimers(float dt) {
    struct Due {
        double time;
        uint64_t sequence;
        Timer* timer;
        bool operator>(const Due& other) const {
            return time != other.time ? time > other.time : sequence > other.sequence;
        }
    };
    // std::greater makes this a min-heap: the earliest due time comes out first, and the lower
    // sequence wins a tie.
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> due;
    const double now = mTime + kTimeEpsilon;
    const size_t count = mTimers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* timer = mTimers[i].get();
        if (!timer->removed && !timer->owner->paused && timer->due <= now &&
            timer->sequence < mFrameFirstSequence) {
            due.push({timer->due, timer->sequence, timer});
        }
    }
    while (!due.empty()) {
        Timer* timer = due.top().timer;
        due.pop();
        // A callback fired earlier in this loop may have removed or paused this timer. A paused
        // one leaves the queue but keeps its due time, which resumeTarget later shifts.
        if (timer->removed || timer->owner->paused) continue;
        fire(timer, dt);
        // An interval shorter than the frame catches up within the frame.
        if (!timer->removed && timer->interval > 0 && timer->due <= now) {
            // With interval 0.1 from time 0 and a frame of 0.25, the timer fires for 0.1 and 0.2,
            // then waits with 0.3. Requeuing lets other timers take their turn between those
            // calls.
            due.push({timer->due, timer->sequence, timer});
        }
    }
    compact();
}

void Scheduler::fire(Timer* timer, float dt) {
    // Interval timers count from the moment they were due, not from the frame's clock, so late
    // frames do not add up to drift.
    const double moment = timer->interval > 0 ? timer->due : mTime;
    const float sinceLastCall = timer->interval > 0 ? static_cast<float>(moment - timer->lastCall)
                                                    : static_cast<float>(mTime - timer->lastCall);
    timer->lastCall = moment;
    timer->due = timer->interval > 0 ? timer->due + timer->interval : mTime;
    ++timer->fired;
    // With repeat 2, fired reaches 3 on the third call and exceeds it, so three calls are made in
    // all.
    const bool last = timer->repeat != REPEAT_FOREVER && timer->fired > timer->repeat;
    // The timer object lives until compact(), so its callback may unschedule or replace it.
    Ref* target = timer->target;
    // Done before the callback, so a timer that the callback schedules under the same key is a new
    // one and survives.
    if (last) removeTimer(timer);
    target->retain();
    timer->callback(sinceLastCall > 0 ? sinceLastCall : dt);
    target->release();
}

void Scheduler::compact() {
    if (!mHasRemoved) return;
    mHasRemoved = false;
    // remove_if preserves the order of the survivors, and updates are called in that order.
    mUpdates.erase(std::remove_if(mUpdates.begin(), mUpdates.end(),
                                  [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; }),
                   mUpdates.end());
    mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                  mTimers.end());
}

// Entries are destroyed at once here, not marked, and sequence numbers start again from 0. The
// action manager stays set.
void Scheduler::reset() {
    mUpdates.clear();
    mTimers.clear();
    mTargets.clear();
    mHasRemoved = false;
    mTime = 0;
    mNextSequence = 0;
    mFrameFirstSequence = 0;
}

}  // namespace engine
