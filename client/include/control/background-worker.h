#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace mt {

// Runs a job on a thread of its own and reports its result.
//
// start() runs `fDo` on a new thread; when it returns, complete() is emitted
// with its result in the thread the worker lives in, so receivers need no
// locking. The result belongs to whoever receives it. A job that throws
// completes with a null pointer. A start() while the job still runs is
// ignored. The destructor waits for a running job (its result is then
// dropped unreported) and releases the job.
class BackgroundWorker : public QObject {
    Q_OBJECT

public:
    BackgroundWorker(const std::function<void*()>& fDo, QObject* parent = nullptr);
    ~BackgroundWorker() override;

    void start();

signals:
    void complete(void*);

private:
    void finish(void* result);

    std::function<void*()> fDo;

    std::thread thread;
};

}  // namespace mt
