// A lens calibration by libmerrow from 20 synthetic 1920 x 1080 chessboard
// views, for each lens model, as the dewarp calibration page runs it (the
// images read, the target found in each, the model solved, the file
// written). For the record: there is no peer to compare with.

#include "clb/merrow.h"
#include "synthetic-target.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace bench {
namespace {

using clb::Merrow;

// The views of one lens model, rendered once into a folder of their own in
// the temporary folder and removed at exit.
class CalibrationViews {
public:
    explicit CalibrationViews(Merrow::Mode mode)
    {
        const char* temporary = std::getenv("TMPDIR");
        std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                              "/lumidesk-calibration-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder for the calibration views");
        }
        folder = pattern;
        clb::synthetic::TargetOptions options;
        options.pattern = Merrow::Chessboard;
        options.mode = mode;
        options.views = 20;
        options.imageWidth = 1920;
        options.imageHeight = 1080;
        options.samples = 2;
        options.folder = folder;
        paths = clb::synthetic::targetViewsWrite(options).paths;
    }
    ~CalibrationViews()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }

    std::string folder;
    std::vector<std::string> paths;
};

// The number of views the calibration file says were used (0 when none).
double viewsUsed(const std::string& fileName)
{
    std::ifstream file(fileName);
    const std::string key = "nr_of_views:";
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, key.size(), key) == 0) {
            return std::atof(line.c_str() + key.size());
        }
    }
    return 0.0;
}

void merrowCalibration(benchmark::State& state, Merrow::Mode mode)
{
    static CalibrationViews fisheye(Merrow::Fisheye);
    static CalibrationViews wideAngle(Merrow::WideAngle);
    const CalibrationViews& views = mode == Merrow::Fisheye ? fisheye : wideAngle;
    Merrow::DewarpParameters parameters;
    parameters.pattern = Merrow::Chessboard;
    parameters.mode = mode;
    if (mode == Merrow::WideAngle) {
        parameters.modeConfig.wideAngle = {true, false, false};
    }
    parameters.images = views.paths;
    parameters.frameNumbers = static_cast<int32_t>(views.paths.size());
    parameters.outputFileName = views.folder + "/calibration.yml";
    for (auto _ : state) {
        Merrow::DewarpResult result{};
        try {
            Merrow::dewarpCalibration(parameters, result);
        } catch (const std::exception& exception) {
            state.SkipWithError(exception.what());
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * views.paths.size()));
    state.counters["views_used"] = viewsUsed(parameters.outputFileName);
}

BENCHMARK_CAPTURE(merrowCalibration, fisheye, Merrow::Fisheye)
    ->Name("merrow/calibration/fisheye-20x1920x1080")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(merrowCalibration, wide_angle, Merrow::WideAngle)
    ->Name("merrow/calibration/wide-angle-20x1920x1080")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace bench
