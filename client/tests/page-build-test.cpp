// Pages build their controls when they are first shown: the chip makes
// every page at once, in file order and with its name, but a page's
// controls come the first time it is about to be shown, before its first
// read, which then reads what a page built beforehand reads.

#include "board-window.h"
#include "fake-pages.h"
#include "page-controls.h"
#include "shipped-chip.h"
#include "user-actions.h"

#include "module/central-widget.h"
#include "module/demosaic2-page-skin.h"
#include "module/demosaic2-widget.h"
#include "module/image-widget.h"
#include "module/input-widget.h"
#include "module/page-registry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace lumidesk::test {
namespace {

// The widgets a page holds in its scroll area: its controls (none before
// they are built, when the page has no scroll area yet).
int controlCount(AbstractWidget& page)
{
    auto* pArea = page.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return pArea && pArea->widget() ? pArea->widget()->findChildren<QWidget*>().size() : 0;
}

// The widgets, with or without a parent, that making a page brings: the
// page, and whatever else its constructor makes.
int widgetsMadeWith(AbstractWidget* pPage, int before)
{
    const int made = QApplication::allWidgets().size() - before;
    delete pPage;
    return made;
}

// The page at `index` of the container as it is, without building it
// (BoardWindow::page() builds the page it returns).
AbstractWidget* pageAsItIs(BoardWindow& board, int index)
{
    return dynamic_cast<AbstractWidget*>(board.container().stack()->widget(index));
}

TEST(PageBuild, TheChipMakesEveryPageInFileOrderAndBuildsOnlyTheShownOne)
{
    const QVector<ChipPage> pages = shippedPages();
    BoardWindow::Options options;
    options.pages = pages;
    options.chipName = "Simulated Board";
    BoardWindow board(options);

    // A page with nothing of its own.
    const int bare = widgetsMadeWith(new AbstractWidget(nullptr, "Bare"), QApplication::allWidgets().size());

    ASSERT_EQ(board.container().stack()->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].name.toStdString());
        AbstractWidget* pPage = pageAsItIs(board, i);
        ASSERT_NE(pPage, nullptr);
        // Made as the chip makes it, a page has no widget of its own yet,
        // not even one that waits without a parent.
        const int before = QApplication::allWidgets().size();
        EXPECT_EQ(widgetsMadeWith(PageRegistry::instance().create(pages[i].name), before), bare);

        // The class and the name the page container gives that page name.
        const std::unique_ptr<AbstractWidget> pSame(PageRegistry::instance().create(pages[i].name));
        ASSERT_NE(pSame, nullptr);
        const AbstractWidget& page = *pPage;
        const AbstractWidget& same = *pSame;
        EXPECT_EQ(typeid(page), typeid(same));
        EXPECT_EQ(pPage->objectName(), pSame->objectName());

        const bool isShown = i == 0;
        EXPECT_EQ(pPage->isVisible(), isShown);
        EXPECT_EQ(pPage->isBuilt(), isShown);
        if (isShown) {
            EXPECT_GT(controlCount(*pPage), 0);
        } else {
            EXPECT_EQ(controlCount(*pPage), 0) << "a page not shown yet has no controls";
        }
    }
}

// What one showing of a page read, and how it left the window.
struct Showing {
    std::vector<Json::Value> requests;
    QString status;
    Led led;
    int controls = 0;
};

// The first showing of the page `name`, as the second page of a chip whose
// first page reads nothing; `isBuiltBefore`: its controls built before it
// is shown, as every page was built when the chip loaded.
Showing firstShowing(const QString& name, bool isBuiltBefore)
{
    // "Cover" has no page class: the container puts a plain page there.
    BoardWindow board({{"Cover"}, {name}});
    AbstractWidget* pPage = pageAsItIs(board, 1);
    if (!pPage) {
        ADD_FAILURE() << "no page for " << name.toStdString();
        return {};
    }
    EXPECT_FALSE(pPage->isBuilt());
    EXPECT_EQ(controlCount(*pPage), 0);
    if (isBuiltBefore) {
        pPage->ensureBuilt();
    }
    board.requestsClear();
    board.showPage(name);
    EXPECT_TRUE(pPage->isBuilt());
    return {board.requests(), board.statusText(), ledOf(board), controlCount(*pPage)};
}

struct PageRow {
    std::string name;
    QString page;
};

void PrintTo(const PageRow& row, std::ostream* pOut)
{
    *pOut << row.page.toStdString();
}

class FirstShowing : public ::testing::TestWithParam<PageRow> {
};

TEST_P(FirstShowing, BuildsThePageAndReadsWhatABuiltPageReads)
{
    const Showing lazily = firstShowing(GetParam().page, false);
    const Showing built = firstShowing(GetParam().page, true);
    EXPECT_GT(lazily.controls, 0);
    EXPECT_EQ(lazily.controls, built.controls);
    ASSERT_EQ(lazily.requests.size(), built.requests.size());
    for (size_t i = 0; i < lazily.requests.size(); ++i) {
        EXPECT_EQ(timeless(lazily.requests[i]), timeless(built.requests[i])) << "request " << i;
    }
    EXPECT_EQ(lazily.status, built.status);
    EXPECT_EQ(lazily.led.isGreen, built.led.isGreen);
    EXPECT_EQ(lazily.led.isRed, built.led.isRed);
    EXPECT_EQ(lazily.led.tip, built.led.tip);
}

// Every page name the program knows.
const std::vector<PageRow> Pages = {
    {"AutoExposure", "Auto Exposure"},
    {"AutoExposure2", "Auto Exposure 2"},
    {"ExposureControl", "Exposure Control"},
    {"AutoWhiteBalance", "Auto White Balance"},
    {"AutoFocus", "Auto Focus"},
    {"AutoHighDynamicRange", "Auto High Dynamic Range"},
    {"AutoVideoStabilization", "Auto Video Stabilization"},
    {"ThreeAConfig", "3A Config"},
    {"CalibrationData", "Calibration Data"},
    {"BlackLevelSubtraction", "Black Level Subtraction"},
    {"WhiteBalance", "White Balance"},
    {"LensShadingCorrection", "Lens Shading Correction"},
    {"ColorProcessing", "Color Processing"},
    {"ColorAdjustment", "Color Adjustment"},
    {"DynamicContrastImprovement", "Dynamic Contrast Improvement"},
    {"ChromaticAberrationCorrection", "Chromatic Aberration Correction"},
    {"ColorNoiseReduction", "Color Noise Reduction"},
    {"ColorNoiseReduction2", "Color Noise Reduction 2"},
    {"Rgbir", "Rgbir"},
    {"SuperImpose", "Super Impose"},
    {"ImageEffects", "Image Effects"},
    {"Lut3d", "LUT 3D"},
    {"HighDynamicRange", "High Dynamic Range"},
    {"HighDynamicRange1_2", "High Dynamic Range 1.2"},
    {"HighDynamicRange2", "High Dynamic Range 2"},
    {"HighDynamicRange2Lite", "High Dynamic Range 2 Lite"},
    {"GammaCorrection", "Gamma Correction"},
    {"GammaCorrection2", "Gamma Correction 2"},
    {"GlobalWideDynamicRange", "Global Wide Dynamic Range"},
    {"WideDynamicRange2", "Wide Dynamic Range 2"},
    {"WideDynamicRange3", "Wide Dynamic Range 3"},
    {"WideDynamicRange4", "Wide Dynamic Range 4"},
    {"WideDynamicRange5", "Wide Dynamic Range 5"},
    {"DigitalGain", "Digital Gain"},
    {"Dehaze", "Dehaze"},
    {"Demosaicing", "Demosaicing"},
    {"Demosaicing2", "Demosaicing 2"},
    {"EdgeEnhance", "Edge Enhance"},
    {"Filter", "Filter"},
    {"GreenEquilibrate", "Green Equilibrate"},
    {"DefectPixelClusterCorrection", "Defect Pixel Cluster Correction"},
    {"DenoisingPrefilter", "Denoising Prefilter"},
    {"NoiseReduction2d", "2D Noise Reduction"},
    {"NoiseReduction2d5", "2D Noise Reduction 5"},
    {"NoiseReduction3d", "3D Noise Reduction"},
    {"NoiseReduction3d3", "3D Noise Reduction 3"},
    {"NoiseReduction3d3_2", "3D Noise Reduction 3.2"},
    {"Dewarp", "Dewarp"},
    {"InputControl", "Input Control"},
    {"Register", "Register"},
    {"RegionOfInterested", "Region Of Interested"},
    {"IspRegister", "ISP Register"},
};

INSTANTIATE_TEST_SUITE_P(Pages, FirstShowing, ::testing::ValuesIn(Pages),
                         [](const ::testing::TestParamInfo<PageRow>& info) { return info.param.name; });

TEST(PageBuild, TheTableHoldsEveryPageOfTheShippedChip)
{
    QStringList table;
    for (const PageRow& row : Pages) {
        table << row.page;
    }
    QStringList shipped;
    for (const ChipPage& page : shippedPages()) {
        shipped << page.name;
    }
    table.sort();
    shipped.sort();
    EXPECT_EQ(table, shipped);
}

// A page that notes when its controls are built and whether they were
// there at its first read.
class BuildProbe : public ProbePage {
public:
    BuildProbe(QWidget* pParent, QString name)
        : ProbePage(pParent, name)
    {
    }

    void configGet() override
    {
        if (configGets == 0) {
            isBuiltAtFirstRead = builds == 1;
        }
        ProbePage::configGet();
    }

    int builds = 0;
    bool isBuiltAtFirstRead = false;

protected:
    void controlsBuild() override
    {
        ProbePage::controlsBuild();
        ++builds;
        pGridLayoutScrollArea->addWidget(new QLabel("Probe"));
    }
};

// A page holding a probe page in its own grid, as the panels of the colour
// adjustment and 3D noise reduction pages are held.
class HolderProbe : public AbstractWidget {
public:
    HolderProbe(QWidget* pParent, QString name)
        : AbstractWidget(pParent, name)
    {
    }

    BuildProbe* pPanel = nullptr;

protected:
    void controlsBuild() override
    {
        AbstractWidget::controlsBuild();
        pPanel = new BuildProbe(nullptr, "Panel");
        pGridLayoutScrollArea->addWidget(pPanel, 0, 0);
    }
};

TEST(PageBuild, APageInTheStackIsBuiltOnceBeforeItsFirstRead)
{
    Registered registered;
    registered.named<BuildProbe>("Build Probe");
    BoardWindow board({{"Cover"}, {"Build Probe"}});
    auto* pProbe = dynamic_cast<BuildProbe*>(pageAsItIs(board, 1));
    ASSERT_NE(pProbe, nullptr);
    EXPECT_EQ(pProbe->builds, 0);
    EXPECT_EQ(pProbe->configGets, 0);

    board.showPage("Build Probe");
    EXPECT_EQ(pProbe->builds, 1);
    EXPECT_TRUE(pProbe->isBuiltAtFirstRead);
    EXPECT_TRUE(labelOf(*pProbe, "Probe")->isVisible());

    board.showPage("Cover");
    board.showPage("Build Probe");
    EXPECT_EQ(pProbe->configGets, 2);
    EXPECT_EQ(pProbe->builds, 1) << "built once";
}

TEST(PageBuild, APageInAnotherPagesGridIsBuiltWhenThatPageIsShown)
{
    Registered registered;
    registered.named<HolderProbe>("Holder Probe");
    BoardWindow board({{"Cover"}, {"Holder Probe"}});
    auto* pHolder = dynamic_cast<HolderProbe*>(pageAsItIs(board, 1));
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->pPanel, nullptr) << "the holder has built nothing";

    board.showPage("Holder Probe");
    ASSERT_NE(pHolder->pPanel, nullptr);
    EXPECT_TRUE(pHolder->pPanel->isVisible());
    EXPECT_EQ(pHolder->pPanel->builds, 1);
    EXPECT_TRUE(pHolder->pPanel->isBuiltAtFirstRead);
    EXPECT_EQ(pHolder->pPanel->configGets, 1);
}

TEST(PageBuild, ThePagesOfTheInputPageAreBuiltWhenChosen)
{
    BoardWindow board({{"Input Control"}});
    auto* pInput = dynamic_cast<InputWidget*>(pageAsItIs(board, 0));
    ASSERT_NE(pInput, nullptr);
    auto* pImage = pInput->findChild<ImageWidget*>();
    ASSERT_NE(pImage, nullptr);
    EXPECT_FALSE(pImage->isBuilt()) << "not chosen yet";
    EXPECT_EQ(controlCount(*pImage), 0);

    board.requestsClear();
    userChoose(beside<QComboBox>(*pInput, "Module"), "Image Control");
    EXPECT_TRUE(pImage->isVisible());
    EXPECT_TRUE(pImage->isBuilt());
    EXPECT_GT(controlCount(*pImage), 0);
    EXPECT_TRUE(onlyReads(board));
}

TEST(PageBuild, ATabIsBuiltWhenItIsFirstOpened)
{
    BoardWindow board({{"Demosaicing 2"}});
    auto* pPage = dynamic_cast<DeMosaic2Widget*>(pageAsItIs(board, 0));
    ASSERT_NE(pPage, nullptr);
    DeMosaic2PageSkin* pSkin = pPage->pDeMosaic2PageSkin;
    ASSERT_NE(pSkin, nullptr);
    EXPECT_FALSE(pSkin->isBuilt());
    EXPECT_EQ(pSkin->pSliderSpinWidgetYMax, nullptr);

    board.requestsClear();
    userChooseTab(pPage->pTabWidget, "Skin");
    EXPECT_TRUE(pSkin->isVisible());
    ASSERT_NE(pSkin->pSliderSpinWidgetYMax, nullptr);
    EXPECT_EQ(pSkin->pSliderSpinWidgetYMax->value(), pPage->config.v2.skin.yThreshold.max2047)
        << "the tab shows the page's record";
    EXPECT_TRUE(board.requests().empty()) << "a tab reads nothing of its own";
}

}  // namespace
}  // namespace lumidesk::test
