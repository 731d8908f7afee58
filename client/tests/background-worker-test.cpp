/*
 * Tests mt::BackgroundWorker. The job runs on another thread, and complete is emitted in the main
 * thread with the job's result. A job that throws, or no job at all, reports nullptr. A start
 * while the job runs is ignored. Destruction waits for the job and reports nothing.
 */
#include "control/background-worker.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

TEST(BackgroundWorker, RunsTheJobOnAnotherThreadAndReportsInItsOwn)
{
    // The result is static, so its address is valid to compare against the one reported.
    static int result = 42;
    std::atomic<bool> ranElsewhere{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    mt::BackgroundWorker worker([&]() -> void* {
        ranElsewhere = std::this_thread::get_id() != mainThread;
        return &result;
    });
    QThread* pReportedIn = nullptr;
    QObject::connect(&worker, &mt::BackgroundWorker::complete, [&](void*) { pReportedIn = QThread::currentThread(); });
    QSignalSpy spy(&worker, &mt::BackgroundWorker::complete);

    worker.start();
    // spy.wait runs the event loop, which lets a queued complete arrive in the main thread.
    ASSERT_TRUE(spy.wait(60000));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().value<void*>(), &result);
    EXPECT_TRUE(ranElsewhere);
    // The report must come in the application's own thread, not the job's.
    EXPECT_EQ(pReportedIn, QCoreApplication::instance()->thread());

    // It can run again once done.
    worker.start();
    ASSERT_TRUE(spy.wait(60000));
    EXPECT_EQ(spy.count(), 2);
}

TEST(BackgroundWorker, AFailingOrMissingJobCompletesWithoutResult)
{
    mt::BackgroundWorker throwing([]() -> void* { throw std::runtime_error("no memory"); });
    QSignalSpy thrown(&throwing, &mt::BackgroundWorker::complete);
    throwing.start();
    ASSERT_TRUE(thrown.wait(60000));
    EXPECT_EQ(thrown.first().first().value<void*>(), nullptr);

    // A worker with no job must still complete, with nullptr.
    mt::BackgroundWorker empty(nullptr);
    QSignalSpy emptySpy(&empty, &mt::BackgroundWorker::complete);
    empty.start();
    ASSERT_TRUE(emptySpy.wait(60000));
    EXPECT_EQ(emptySpy.first().first().value<void*>(), nullptr);
}

TEST(BackgroundWorker, AStartWhileTheJobRunsIsIgnored)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs{0};
    mt::BackgroundWorker worker([&]() -> void* {
        ++runs;
        released.wait();
        return nullptr;
    });
    QSignalSpy spy(&worker, &mt::BackgroundWorker::complete);
    worker.start();
    // The second start comes while the job is blocked on released, so it must be ignored.
    worker.start();
    release.set_value();
    ASSERT_TRUE(spy.wait(60000));
    // Pending events are processed so that a second report, if there were one, would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(runs, 1);
}

TEST(BackgroundWorker, DestructionWaitsForTheJobAndReportsNothing)
{
    std::atomic<bool> finished{false};
    int reports = 0;
    auto worker = std::make_unique<mt::BackgroundWorker>([&]() -> void* {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        return nullptr;
    });
    QObject::connect(worker.get(), &mt::BackgroundWorker::complete, [&](void*) { ++reports; });
    worker->start();
    // The worker is destroyed while the job still sleeps. Its destructor must wait, so finished is
    // already true afterwards.
    worker.reset();
    EXPECT_TRUE(finished);
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 0);
}

}  // namespace
