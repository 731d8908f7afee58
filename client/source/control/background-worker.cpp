#include "control/background-worker.h"

#include <QMetaObject>
#include <QtGlobal>

#include <exception>

namespace mt {

BackgroundWorker::BackgroundWorker(const std::function<void*()>& fDo, QObject* parent)
    : QObject(parent),
      fDo(fDo)
{
}

BackgroundWorker::~BackgroundWorker()
{
    if (thread.joinable()) {
        thread.join();
    }
    fDo = nullptr;
}

void BackgroundWorker::start()
{
    if (thread.joinable()) {
        return;
    }
    // The job is copied, so the thread never reads the member while the
    // owner thread may assign it.
    thread = std::thread([this, job = fDo] {
        void* result = nullptr;
        try {
            if (job) {
                result = job();
            }
        } catch (const std::exception& error) {
            qWarning("Background job failed: %s", error.what());
        } catch (...) {
            qWarning("Background job failed");
        }
        // Dropped when the worker is destroyed before it runs.
        QMetaObject::invokeMethod(this, [this, result] { finish(result); }, Qt::QueuedConnection);
    });
}

void BackgroundWorker::finish(void* result)
{
    thread.join();
    emit complete(result);
}

}  // namespace mt
