#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace host {

class JavaRuntime;
class JniEnvironment;

// A thread of the app's Android side (the billing or download thread): runs posted tasks one
// after another, in order, each with the thread's own JNI environment, from which it calls back
// into native code as the phone's threads do.
class WorkerThread {
public:
    WorkerThread(JavaRuntime& runtime, std::string name);
    // Lets the running task finish, drops the tasks not begun, and joins.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void post(std::function<void(JniEnvironment&)> task);

private:
    void run();

    JavaRuntime& mRuntime;
    std::string mName;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void(JniEnvironment&)>> mTasks;
    bool mStopping = false;
    std::thread mThread;
};

}  // namespace host
