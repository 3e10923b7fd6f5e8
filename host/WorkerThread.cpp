/*
 * Runs a task queue on one thread: post appends under the mutex and wakes run, which takes tasks
 * from the front.
 */
#include "host/WorkerThread.h"

#include <pthread.h>

#include "host/JniEnvironment.h"

namespace host {

WorkerThread::WorkerThread(JavaRuntime& runtime, std::string name)
    : mRuntime(runtime), mName(std::move(name)), mThread([this] { run(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        mTasks.clear();
    }
    mWake.notify_all();
    mThread.join();
}

void WorkerThread::post(std::function<void(JniEnvironment&)> task) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStopping)
            return;
        mTasks.push_back(std::move(task));
    }
    mWake.notify_one();
}

void WorkerThread::run() {
    // Linux allows 15 characters and a NUL, and refuses a longer name.
    pthread_setname_np(pthread_self(), mName.substr(0, 15).c_str());
    JniEnvironment environment(mRuntime);
    std::unique_lock<std::mutex> lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
        if (mStopping)
            return;
        auto task = std::move(mTasks.front());
        mTasks.pop_front();
        // The task runs unlocked, so it can post further tasks itself, and other threads need not
        // wait for it.
        lock.unlock();
        task(environment);
        lock.lock();
    }
}

}  // namespace host
