// One background thread that runs the jobs the user-interface thread hands it, one at a time.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace environment {

class BackgroundWorker {
public:
    BackgroundWorker();
    // Lets the job in hand finish, then joins the thread.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Hands over a job, after waiting for the previous one: never more than one job is pending or running.
    // A job must not throw; it catches what it expects and records it for its caller.
    void start(std::function<void()> job);
    // Returns once the last job handed over has finished; everything it wrote is then visible to the caller.
    void wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    // Last, so that the thread starts once the state above exists.
    std::thread thread_;
};

} // namespace environment
