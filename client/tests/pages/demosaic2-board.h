#pragma once

// What the demosaic 2 page tests share: the record the board holds, the
// records the page sends, and a window showing the page.

#include "board-window.h"
#include "page-controls.h"
#include "user-actions.h"

#include "main-window.h"
#include "module/demosaic2-page-demoire.h"
#include "module/demosaic2-page-depurple.h"
#include "module/demosaic2-page-global.h"
#include "module/demosaic2-page-sharpen.h"
#include "module/demosaic2-page-skin.h"
#include "module/demosaic2-widget.h"
#include "rest/demosaic.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidesk::test::demosaic2 {

using Config = rest::DeMosaic::Config;
using V2 = rest::DeMosaic::Config::V2;

constexpr int ConfigGet = rest::DeMosaic::ConfigGet;
constexpr int ConfigSet = rest::DeMosaic::ConfigSet;
constexpr int EnableGet = rest::DeMosaic::EnableGet;
constexpr int EnableSet = rest::DeMosaic::EnableSet;
constexpr int Reset = rest::DeMosaic::Reset;

const QString PageName = "Demosaicing 2";

// The tabs in their order.
enum Tab { Global, DeMoire, DePurple, Sharppen, Skin };

// Where some flags lie in the union (as the record's layout checks say).
constexpr size_t IsBypassAt = 1;
constexpr size_t SharpenLineEnableAt = 48;
constexpr size_t CacEnableAt = 98;

inline unsigned char* bytesOf(Config& config)
{
    return reinterpret_cast<unsigned char*>(&config);
}

// A board record that tests what the page must not touch: flags holding
// other bytes than 1, values beyond a row's range (shown clamped), a
// de-purple threshold below its row's 8, a mode no item stands for, a Min
// above its Max, and the fields no tab shows (bypass, the line
// sharpening's second shift, the chromatic aberration block).
inline Config boardRecord()
{
    Config config = zeroRecord<Config>();
    V2& r = config.v2;
    r.threshold = 12;
    bytesOf(config)[IsBypassAt] = 2;
    r.interplationDirectionThreshold = {100, 3000};
    r.deMoire.isEnable = true;
    r.deMoire.areaThreshold = 9;
    r.deMoire.saturationShrink = 17;
    r.deMoire.threshold.r2 = 130;
    r.deMoire.threshold.r1 = 70;
    r.deMoire.threshold.t2Shift = 5;
    r.deMoire.threshold.t1 = 200;
    r.deMoire.edge.r2 = 210;
    r.deMoire.edge.r1 = 110;
    r.deMoire.edge.t2Shift = 7;
    r.deMoire.edge.t1 = 400;
    r.sharpen.isEnable = false;
    r.sharpen.factor.black = 300;
    r.sharpen.factor.white = 250;
    r.sharpen.clip.black = 1000;
    r.sharpen.clip.white = 3000;
    // Field by field: a whole Threshold would bring its padding byte along.
    r.sharpen.threshold.t4Shift = 9;
    r.sharpen.threshold.t3 = 1500;
    r.sharpen.threshold.t2Shift = 10;
    r.sharpen.threshold.t1 = 700;
    r.sharpen.ratio = {30, 40, 50};
    bytesOf(config)[SharpenLineEnableAt] = 5;
    r.sharpenLine.shift1 = 6;
    r.sharpenLine.shift2 = 77;
    r.sharpenLine.t1 = 900;
    r.sharpenLine.strength = 4000;
    r.sharpenLine.ratio = {20, 25};
    r.sharpenFilter = {1, 2, 3, 4, 5, 6, 7, 8, 40};
    r.dePurple.isEnable = false;
    r.dePurple.cbCrMode = V2::DePurple::CbCrMode(9);
    r.dePurple.saturationShrink = 6;
    r.dePurple.threshold = 5;
    r.skin.isEnable = true;
    r.skin.cbThreshold = {1500, 1600};
    r.skin.crThreshold = {1200, 300};
    r.skin.yThreshold = {5000, 100};
    bytesOf(config)[CacEnableAt] = 3;
    r.cac.count = {1080, 1920};
    r.cac.a = {101, 102};
    r.cac.b = {103, 104};
    r.cac.c = {105, 106};
    r.cac.x = {7, 8};
    r.cac.y = {9, 10};
    r.denoiseStrength = 20;
    r.sharpenSize = 13;
    return config;
}

// The one request since the last clear, which must send the second
// generation's record; its union.
inline Config onlySend(const BoardWindow& board)
{
    const std::vector<Json::Value> requests = board.requests();
    EXPECT_EQ(requests.size(), 1u) << "exactly one request";
    if (requests.empty()) {
        return zeroRecord<Config>();
    }
    const Json::Value& request = requests.back();
    EXPECT_EQ(request["function"].asString(), "rest::DeMosaic::configSet(...)");
    EXPECT_EQ(request["id"].asInt(), ConfigSet);
    EXPECT_EQ(request["generation"].asInt(), 1);
    return recordOf<Config>(request);
}

// The main window on the simulated board with the demosaic 2 page, the
// board holding boardRecord() with the module off.
class DeMosaic2Test : public ::testing::Test {
protected:
    DeMosaic2Test() { boardSet(boardRecord(), false); }

    // The board now holds `config`, and the module is on or off.
    static void boardSet(const Config& config, bool isEnable)
    {
        rest::DeMosaic().configSet(config, rest::DeMosaic::V2).enableSet(isEnable, rest::DeMosaic::V2);
    }

    // Shows the window (once) and the page as a user does, reads the
    // board, and forgets the requests so far.
    DeMosaic2Widget& show()
    {
        windowShow();
        DeMosaic2Widget& page = board.showPage<DeMosaic2Widget>(PageName);
        board.refreshStatus();
        board.requestsClear();
        return page;
    }

    // Shows the window, once, as the page test kit does.
    void windowShow()
    {
        if (!board.window().isVisible()) {
            board.window().resize(1280, 800);
            board.window().show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&board.window()));
        }
    }

    // Makes tab `tab` current as a user does, with a click on its title.
    static void tabClick(DeMosaic2Widget& page, int tab)
    {
        QTabBar* pBar = page.pTabWidget->tabBar();
        QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->tabRect(tab).center());
        ASSERT_EQ(page.pTabWidget->currentIndex(), tab);
    }

    static QWidget& tabOf(DeMosaic2Widget& page, int tab) { return *page.pTabWidget->widget(tab); }

    // Not shown yet: a test may change the board before the page reads it.
    BoardWindow board{hiddenWindow()};

private:
    static BoardWindow::Options hiddenWindow()
    {
        BoardWindow::Options options;
        options.pages = {{PageName}};
        options.isShown = false;
        return options;
    }
};

}  // namespace lumidesk::test::demosaic2
