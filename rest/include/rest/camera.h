#pragma once

#include "rest/abstract.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>

// The 3A routines that the board holds still while it takes a snapshot
// (bits of the capture's "lock.type").
enum FotrixLockType_e : uint32_t {
    FOTRIX_LOCK_NO = 0,
    FOTRIX_LOCK_AF = 1,
    FOTRIX_LOCK_AEC = 2,
    FOTRIX_LOCK_AWB = 4,
    FOTRIX_LOCK_ALL = 7,
};
typedef enum FotrixLockType_e FotrixLockType_t;

namespace rest {

// The board's camera service: preview, snapshots, ISP input selection and
// the board's calibration files.
class REST_API Camera : public Abstract {
public:
    enum {
        Begin = Abstract::Camera * Abstract::Step,
        CalibrationGet,
        CalibrationSet,
        Capture,
        InputInfo,
        InputSwitch,
        Preview,
        End,
    };

    enum SnapshotType : int32_t {
        Raw08 = 0,
        Raw10 = 1,
        Raw12 = 2,
        Raw16 = 3,
        Rgb = 4,
        Yuv = 5,
    };

    // The board saves its current calibration into a file named after the
    // local time and returns the file's name.
    Camera& calibrationGet(std::string& fileName, bool isBlockSignal);
    // The board loads a calibration file that is already on it (10 s).
    Camera& calibrationSet(const std::string& fileName, bool isBlockSignal);
    // The board takes a snapshot into a file named after the file-name part
    // of `path`; the reply, failed or not, goes to `fComplete` before this
    // returns (30 s).
    Camera& capture(const std::string& path, SnapshotType snapshotType, uint32_t lockType,
                    const std::function<void(const Json::Value&)>& fComplete);
    Camera& inputInfo(int32_t& count, int32_t& index);
    Camera& inputSwitch(int32_t index, int& inputType, std::string& driverFileName);
    Camera& preview(bool isEnabled);
};

}  // namespace rest
