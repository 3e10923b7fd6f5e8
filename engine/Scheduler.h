#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Node;
class Ref;

// Runs the frame's scheduled work on the main thread, in this order: the action manager, the
// per-node updates in scheduling order, the timers that are due (by due time, equal times in
// registration order), then the functions posted from other threads. Work scheduled during any
// phase of a frame gets its first call in a later frame: an update, or a timer of interval 0,
// in the next one. The targets are not retained, except during their own calls;
// a target must unschedule itself before it is destroyed (nodes do).
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) once a frame. Scheduling a target twice changes nothing.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);

    // A timer of target named key: the first call comes delay seconds after scheduling, or one
    // interval when there is no delay; then one every interval (0: every frame); repeat counts the
    // calls after the first (REPEAT_FOREVER: endless). The callback receives the time since the
    // previous call. Scheduling a key again replaces the timer. A target that already has work
    // here keeps its paused state; otherwise paused gives it.
    void schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void schedule(const std::function<void(float)>& callback, Ref* target, float interval,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // The target's timers and its update.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // A paused target's update does not run and its timers do not advance.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Thread-safe: queues function for the posted-functions phase of a later frame; it never
    // runs inside this call.
    void performFunctionInMainThread(std::function<void()> function);

    // One frame of work, dt seconds after the previous one.
    void update(float dt);
    // The time the scheduler has advanced since it started or was reset, in seconds.
    double getTime() const { return mTime; }

    // The action manager stepped at the start of every update.
    void setActionManager(ActionManager* actionManager) { mActionManager = actionManager; }
    // Drops every update and timer and sets the time back to 0.
    void reset();

private:
    struct TargetEntry;
    struct UpdateEntry {
        Node* target = nullptr;
        TargetEntry* owner = nullptr;
        bool removed = false;
    };
    struct Timer {
        Ref* target = nullptr;
        TargetEntry* owner = nullptr;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0;
        unsigned int repeat = 0;
        unsigned int fired = 0;
        double due = 0;
        double lastCall = 0;
        uint64_t sequence = 0;
        bool removed = false;
    };
    struct TargetEntry {
        bool paused = false;
        double pausedAt = 0;
        std::vector<Timer*> timers;
        UpdateEntry* update = nullptr;
    };

    TargetEntry& entryFor(const Ref* target, bool paused);
    TargetEntry* findEntry(const Ref* target);
    const TargetEntry* findEntry(const Ref* target) const;
    void removeTimer(Timer* timer);
    void eraseEntryIfEmpty(const Ref* target);
    // Each runs the work scheduled before the frame began.
    void runUpdates(float dt, size_t updatesBeforeFrame);
    void runTimers(float dt);
    void fire(Timer* timer, float dt);
    void compact();

    double mTime = 0;
    uint64_t mNextSequence = 0;
    // Timers from this sequence on were scheduled during the current frame.
    uint64_t mFrameFirstSequence = 0;
    ActionManager* mActionManager = nullptr;
    std::vector<std::unique_ptr<UpdateEntry>> mUpdates;
    std::vector<std::unique_ptr<Timer>> mTimers;
    std::unordered_map<const Ref*, TargetEntry> mTargets;
    bool mHasRemoved = false;
};

}  // namespace engine
