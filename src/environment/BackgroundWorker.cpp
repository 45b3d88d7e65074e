// The environment's background thread: a one-slot hand-over guarded by one mutex.
#include "environment/BackgroundWorker.h"

namespace environment {

// A job passes through busy_: start stores the job and sets it, run clears it after the call, and
// start and wait sleep until it is false.
BackgroundWorker::BackgroundWorker() : thread_([this] { run(); }) {}

BackgroundWorker::~BackgroundWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWorker::start(std::function<void()> job)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    job_ = std::move(job);
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
}

void BackgroundWorker::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundWorker::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        // Stopping counts only once no job is left, so one handed over before destruction still
        // runs.
        if (!busy_)
            return;
        const std::function<void()> job = std::move(job_);
        job_ = nullptr;
        // The job runs without the mutex but with busy_ still true, so callers can lock and check,
        // yet keep waiting.
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace environment
