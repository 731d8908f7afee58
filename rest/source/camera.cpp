/*
 * Camera turns each call into one board query: calibration, capture, input count and switching,
 * and preview. calibrationGet stamps its request with the local time from localTimeText.
 * calibrationSet waits with Query::TimeoutLong and capture with Query::TimeoutCapture. capture
 * hands the reply to fComplete and keeps no reply of its own, so it reads nothing itself.
 */
#include "rest/camera.h"

#include "file-system.h"
#include "rest/query.h"

#include <ctime>

namespace rest {

namespace {

// The local date and time as "%Y-%m-%d_%H-%M-%S".
std::string localTimeText()
{
    const std::time_t now = std::time(nullptr);
    // Zero-initialised so any field localtime_r leaves alone holds no garbage; localtime_r fills
    // this struct rather than a shared one.
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 19 characters plus the terminator, which fits easily in 32 bytes.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

}  // namespace

Camera& Camera::calibrationGet(std::string& fileName, bool isBlockSignal)
{
    REST_QUERY(CalibrationGet)
        .put("block.signal", isBlockSignal)
        .put("time", localTimeText())
        .send()
        .get("calib.file", fileName);
    return *this;
}

Camera& Camera::calibrationSet(const std::string& fileName, bool isBlockSignal)
{
    REST_QUERY(CalibrationSet)
        .put("block.signal", isBlockSignal)
        .put("calib.file", fileName)
        .send(Query::TimeoutLong);
    return *this;
}

Camera& Camera::capture(const std::string& path, SnapshotType snapshotType, uint32_t lockType,
                        const std::function<void(const Json::Value&)>& fComplete)
{
    // Only the file name part of path is sent, so the directory stays on this side.
    REST_QUERY(Capture)
        .put("file.name", t_common::FileSystem::filenameGetFromPath(path))
        .put("snapshot.type", snapshotType)
        .put("lock.type", lockType)
        .send(fComplete, Query::TimeoutCapture);
    return *this;
}

Camera& Camera::inputInfo(int32_t& count, int32_t& index)
{
    REST_QUERY(InputInfo).send().get("count", count).get("index", index);
    return *this;
}

Camera& Camera::inputSwitch(int32_t index, int& inputType, std::string& driverFileName)
{
    REST_QUERY(InputSwitch).put("index", index).send().get("input.type", inputType).get("driver.file", driverFileName);
    return *this;
}

Camera& Camera::preview(bool isEnabled)
{
    REST_QUERY(Preview).put("preview", isEnabled).send();
    return *this;
}

}  // namespace rest
