#include "worker-pool.h"

namespace board_sim {

WorkerPool::WorkerPool(size_t threadsMax) : threadsMax(threadsMax == 0 ? 1 : threadsMax) {}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> job)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (isShutdown) {
        // Nothing is left to run it: it runs here.
        lock.unlock();
        job();
        return;
    }
    jobs.push_back(std::move(job));
    // Threads already waiting take a job each; one more is started only
    // when the queue holds more jobs than they can take.
    if (jobs.size() > idle && threads.size() < threadsMax) {
        threads.emplace_back([this] { work(); });
    } else {
        wake.notify_one();
    }
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> joining;
    {
        std::lock_guard<std::mutex> lock(mutex);
        isShutdown = true;
        joining.swap(threads);
    }
    wake.notify_all();
    for (std::thread& thread : joining) {
        thread.join();
    }
}

void WorkerPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            ++idle;
            wake.wait(lock, [this] { return isShutdown || !jobs.empty(); });
            --idle;
            if (jobs.empty()) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace board_sim
