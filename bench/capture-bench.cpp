// A YUV capture of an 8K sensor (7680 x 4320, semi-planar 4:2:2, as the
// board sends it) made into the picture the image viewer shows, against
// OpenCV's cvtColor of the same frame. OpenCV has no conversion of
// semi-planar 4:2:2, so its frame holds the same samples packed as YUYV
// (one luma byte per pixel, one U, V pair per two pixels), packed before
// the measure. Each side makes a new picture every time, as a capture
// does, and each uses every core: OpenCV its own threads, lumidesk Qt's
// thread pool. The bits are lumidesk's own formula (a test checks them);
// OpenCV's factors differ, so it is a peer in time only.

#include "comparison.h"

#include "capture/semiplanar-conversion.h"

#include <QByteArray>
#include <QImage>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace bench {
namespace {

const int Width = 7680;
const int Height = 4320;

// A frame with some of everything: gradients in luma and chroma, and a
// little noise so that no row repeats another.
const QByteArray& semiplanarFrame()
{
    static const QByteArray frame = [] {
        QByteArray bytes(2 * Width * Height, Qt::Uninitialized);
        auto* luma = reinterpret_cast<uint8_t*>(bytes.data());
        uint8_t* chroma = luma + Width * Height;
        uint32_t noise = 0x9E3779B9u;
        for (int row = 0; row < Height; ++row) {
            for (int column = 0; column < Width; ++column) {
                noise = noise * 1664525u + 1013904223u;
                const int at = row * Width + column;
                luma[at] = uint8_t((column * 255 / Width + (noise >> 28)) & 0xff);
                chroma[at] = uint8_t(column % 2 == 0 ? row * 255 / Height : 255 - column * 255 / Width);
            }
        }
        return bytes;
    }();
    return frame;
}

// The same samples as YUYV: Y0 U Y1 V for each pair of pixels.
const cv::Mat& packedFrame()
{
    static const cv::Mat frame = [] {
        cv::Mat packed(Height, Width, CV_8UC2);
        const auto* luma = reinterpret_cast<const uint8_t*>(semiplanarFrame().constData());
        const uint8_t* chroma = luma + Width * Height;
        for (int row = 0; row < Height; ++row) {
            uint8_t* out = packed.ptr<uint8_t>(row);
            for (int column = 0; column < Width; ++column) {
                const int at = row * Width + column;
                out[2 * column] = luma[at];
                out[2 * column + 1] = chroma[at];
            }
        }
        return packed;
    }();
    return frame;
}

void ours()
{
    QImage image = imageFromSemiplanar(semiplanarFrame(), Width, Height);
    benchmark::DoNotOptimize(image.constBits());
}

void opencv()
{
    cv::Mat rgb;
    cv::cvtColor(packedFrame(), rgb, cv::COLOR_YUV2RGB_YUYV);
    benchmark::DoNotOptimize(rgb.data);
}

void lumidesk(benchmark::State& state)
{
    for (auto _ : state) {
        ours();
    }
}

void peer(benchmark::State& state)
{
    packedFrame();
    for (auto _ : state) {
        opencv();
    }
}

// Both in turn (which goes first alternates), each timed on its own: both
// see the machine as it is at that moment.
void paired(benchmark::State& state)
{
    packedFrame();
    PairedTimes times;
    const auto timed = [](double& wall, void (*work)()) {
        const auto start = std::chrono::steady_clock::now();
        work();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    inTurn(
        state, [&] { timed(times.ours, ours); },
        [&] {
            timed(times.peer, opencv);
            return true;
        });
    times.countersSet(state);
}

const int registered = [] {
    const char* const Title = "YUV capture 7680 x 4320 to the shown picture";
    const char* const PeerName = "OpenCV cvtColor (YUYV to RGB)";
    // Judged on wall time, what the user waits for: the work is spread
    // over threads, whose time the benchmark's thread does not see.
    benchmark::RegisterBenchmark("capture/yuv-8k/lumidesk", lumidesk)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("capture/yuv-8k/opencv", peer)->UseRealTime()->Unit(benchmark::kMillisecond);
    Comparison separate{Title, "capture/yuv-8k/lumidesk", "capture/yuv-8k/opencv", PeerName, 2.0};
    separate.isCpuShown = false;
    Comparison::add(separate);
    benchmark::RegisterBenchmark("capture/yuv-8k/paired", paired)->UseRealTime()->Unit(benchmark::kMillisecond);
    Comparison pairedComparison{std::string(Title) + ", paired", "capture/yuv-8k/paired", "", PeerName, 2.0};
    pairedComparison.isPaired = true;
    pairedComparison.isCpuShown = false;
    Comparison::add(pairedComparison);
    return 0;
}();

}  // namespace
}  // namespace bench
