#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace board_sim {

// The server's threads: one per connection being served, started when a
// connection arrives and no thread is free, up to `threadsMax`; beyond that
// connections wait for a thread. A few slow clients thus never keep the
// others waiting. shutdown() runs what is queued and joins every thread.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t threadsMax);
    ~WorkerPool() override;

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

private:
    void work();

    const size_t threadsMax;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool isShutdown = false;
};

}  // namespace board_sim
