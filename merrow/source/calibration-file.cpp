/*
 * Writes and reads the lens calibration file. writableCheck lets a caller learn up front whether
 * the output can be written. save writes the text to a fresh temporary file beside the target,
 * flushes it to disk and renames it over the target, so the target holds either its old content or
 * the whole new text. load reads the YAML with OpenCV's FileStorage, checks that the camera matrix
 * is 3 x 3 and that the coefficients are one row or column of at least four finite numbers, then
 * copies them into a DewarpResult. The failures it detects are thrown as CalibrationFailure,
 * naming the file and the cause.
 */
#include "calibration-file.h"

#include "calibration-failure.h"

#include <opencv2/core.hpp>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clb {
namespace {

std::string systemError(int error)
{
    return std::strerror(error);
}

// A name beside `fileName` that no other writer in this or another
// process uses at the same time.
std::string temporaryName(const std::string& fileName)
{
    // The process id keeps processes apart, and the atomic counter keeps calls within one process
    // apart, concurrent ones included.
    static std::atomic<unsigned> counter{0};
    return fileName + ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(counter++);
}

void bytesWrite(int fd, const std::string& text, const std::string& name)
{
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take fewer bytes than asked, so it loops until all are out; an interrupted call is
    // retried, and a zero return, which would loop forever, is reported as EIO.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            throw CalibrationFailure("Writing the dewarp calibration failed: " + name + ": " +
                                     systemError(written < 0 ? errno : EIO));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// `node` as a matrix of doubles; an empty matrix when it is none.
cv::Mat matrixRead(const cv::FileNode& node)
{
    cv::Mat matrix;
    // Only a map node is read, the form OpenCV uses for a matrix; a missing, scalar or sequence
    // node gives an empty matrix.
    if (node.isMap()) {
        node >> matrix;
    }
    // Multi-channel or non-2D data comes back empty, so load reports it as a missing entry.
    if (matrix.empty() || matrix.channels() != 1 || matrix.dims != 2) {
        return cv::Mat();
    }
    cv::Mat values;
    // Converted to double so load can read every element with at<double>, whatever element type
    // the file stored.
    matrix.convertTo(values, CV_64F);
    return values;
}

bool isFinite(const cv::Mat& values)
{
    // checkRange with its defaults is false if any element is NaN or infinite.
    return cv::checkRange(values);
}

}  // namespace

const char* const CalibrationFile::MatrixKey = "camera_matrix";
const char* const CalibrationFile::CoefficientsKey = "distortion_coefficients";

void CalibrationFile::writableCheck(const std::string& fileName)
{
    if (fileName.empty()) {
        throw CalibrationFailure("Writing the dewarp calibration failed: no output file name given");
    }
    const std::string failed = "Writing the dewarp calibration failed: " + fileName + " cannot be written: ";
    const std::size_t slash = fileName.find_last_of('/');
    // The folder is everything before the last slash: "out.yml" gives ".", "/out.yml" gives "/",
    // and "a/b/out.yml" gives "a/b".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : fileName.substr(0, slash);
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        throw CalibrationFailure(failed + systemError(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw CalibrationFailure(failed + folder + " is not a folder");
    }
    // Creating a file in a folder needs both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw CalibrationFailure(failed + systemError(errno));
    }
    // A file that does not exist yet is fine; only a folder with that name is refused, since the
    // text could not replace it.
    if (::stat(fileName.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        throw CalibrationFailure(failed + "a folder has that name");
    }
}

void CalibrationFile::save(const std::string& fileName, const std::string& text)
{
    if (fileName.empty()) {
        throw CalibrationFailure("Writing the dewarp calibration failed: no output file name given");
    }
    std::string name;
    int fd = -1;
    // O_EXCL makes open fail with EEXIST when the name is already taken, and then a new name is
    // tried, up to 100 times; any other error stops the loop at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        name = temporaryName(fileName);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw CalibrationFailure("Writing the dewarp calibration failed: " + fileName + " cannot be written: " +
                                 systemError(errno));
    }
    try {
        bytesWrite(fd, text, fileName);
        // The data is forced to disk before the rename, so the final name never points at text
        // that has not been stored.
        if (::fsync(fd) != 0) {
            throw CalibrationFailure("Writing the dewarp calibration failed: " + fileName + ": " + systemError(errno));
        }
        const int closed = ::close(fd);
        // fd is cleared before the result of close is checked, so the handler below never closes
        // it a second time.
        fd = -1;
        if (closed != 0) {
            throw CalibrationFailure("Writing the dewarp calibration failed: " + fileName + ": " + systemError(errno));
        }
        // rename swaps the new file in over the target in one step.
        if (::rename(name.c_str(), fileName.c_str()) != 0) {
            throw CalibrationFailure("Writing the dewarp calibration failed: " + fileName + " cannot be replaced: " +
                                     systemError(errno));
        }
    } catch (...) {
        // On any failure the descriptor is closed if still open, the temporary file is removed,
        // and the exception passes on.
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(name.c_str());
        throw;
    }
}

Merrow::DewarpResult CalibrationFile::load(const std::string& fileName)
{
    const std::string failed = "Reading the dewarp calibration failed: " + fileName;
    struct stat status {};
    // stat runs first so that a missing file or a folder gets its own message instead of an OpenCV
    // error.
    if (::stat(fileName.c_str(), &status) != 0) {
        throw CalibrationFailure(failed + ": " + systemError(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw CalibrationFailure(failed + ": not a file");
    }
    cv::FileStorage storage;
    try {
        // A malformed file can make FileStorage throw cv::Exception, which is passed on as a
        // CalibrationFailure.
        storage.open(fileName, cv::FileStorage::READ | cv::FileStorage::FORMAT_YAML);
    } catch (const cv::Exception& exception) {
        throw CalibrationFailure(failed + ": not a calibration file (" + exception.err + ")");
    }
    if (!storage.isOpened()) {
        throw CalibrationFailure(failed + ": the file cannot be opened");
    }

    cv::Mat matrix;
    cv::Mat coefficients;
    try {
        matrix = matrixRead(storage[MatrixKey]);
        coefficients = matrixRead(storage[CoefficientsKey]);
    } catch (const cv::Exception& exception) {
        throw CalibrationFailure(failed + ": an entry is not a matrix (" + exception.err + ")");
    }
    if (matrix.empty()) {
        throw CalibrationFailure(failed + ": no camera matrix (\"" + MatrixKey + "\")");
    }
    if (matrix.rows != 3 || matrix.cols != 3) {
        throw CalibrationFailure(failed + ": the camera matrix is " + std::to_string(matrix.rows) + " x " +
                                 std::to_string(matrix.cols) + ", not 3 x 3");
    }
    if (coefficients.empty()) {
        throw CalibrationFailure(failed + ": no distortion coefficients (\"" + CoefficientsKey + "\")");
    }
    // The coefficients must be a single row or column of at least four values, so 1 x 5 and 5 x 1
    // both pass here.
    if ((coefficients.rows != 1 && coefficients.cols != 1) || coefficients.total() < 4) {
        throw CalibrationFailure(failed + ": the distortion coefficients are " + std::to_string(coefficients.rows) +
                                 " x " + std::to_string(coefficients.cols) + ", not four in a row");
    }
    // Flattened to one row so the checks and reads below can go by column index.
    coefficients = coefficients.reshape(1, 1);
    // Coefficients past the fourth are accepted only when all are zero: a 1 x 5 row whose fifth
    // value is 0 loads, one whose fifth value is 0.01 fails.
    if (coefficients.total() > 4 && cv::countNonZero(coefficients.colRange(4, coefficients.cols)) > 0) {
        throw CalibrationFailure(failed + ": the file has distortion coefficients beyond the fourth, " +
                                 "which this lens model cannot hold");
    }
    if (!isFinite(matrix) || !isFinite(coefficients)) {
        throw CalibrationFailure(failed + ": a value is not a finite number");
    }

    // Filled only after every check has passed, so a throw never hands back a partial result.
    Merrow::DewarpResult result{};
    for (int i = 0; i < 9; ++i) {
        // Row by row: i = 5 reads row 1, column 2.
        result.matrix[i] = matrix.at<double>(i / 3, i % 3);
    }
    for (int i = 0; i < 4; ++i) {
        result.coefficients[i] = coefficients.at<double>(0, i);
    }
    return result;
}

}  // namespace clb
