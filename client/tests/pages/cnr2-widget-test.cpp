// The "Color Noise Reduction 2" page as a user meets it on the simulated
// board: the luma and chroma filter boxes (one always stays on) and the
// sigmas and strengths, locked while a filter is on.

#include "board-window.h"
#include "page-probe.h"
#include "read-check.h"
#include "row-name.h"
#include "user-actions.h"
#include "widget-shot.h"

#include "control/slider-spin-widget.h"
#include "main-window.h"
#include "module/cnr2-widget.h"

#include "rest/cnr2.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace lumidesk::test {
namespace {

using Config = rest::Cnr2::Config;

// Reads the board's configuration directly through rest::Cnr2. The value-initialised record keeps
// zeros in any field the read does not fill.
Config boardConfig()
{
    Config config{};
    rest::Cnr2().configGet(config);
    return config;
}

// Whether a configSet request carries exactly the values of `expected`.
::testing::AssertionResult carries(const Json::Value& jRequest, const Config& expected)
{
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool isSame = true;
    // Compares every field as a double, so bools count as 0 or 1. Float fields match only if the
    // request carries exactly the double value of the expected float.
    const auto check = [&](const char* key, double sent, double wanted) {
        if (sent != wanted) {
            isSame = false;
            // Each mismatch is appended, so one failure lists every wrong key.
            result << key << " is " << sent << ", not " << wanted << "; ";
        }
    };
    check("enable_y", jRequest["enable_y"].asBool(), expected.ynr_enable);
    check("enable_c", jRequest["enable_c"].asBool(), expected.cnr_enable);
    for (int i = 0; i < rest::Cnr2::SigmaLayers; ++i) {
        const std::string key = "cSigmaLayer" + std::to_string(i);
        check(key.c_str(), jRequest[key].asDouble(), expected.c_sigma_layer[i]);
    }
    for (int i = 0; i < rest::Cnr2::SigmaMerges; ++i) {
        const std::string key = "cSigmaMerge" + std::to_string(i);
        check(key.c_str(), jRequest[key].asDouble(), expected.c_sigma_merge[i]);
    }
    check("ySigma", jRequest["ySigma"].asDouble(), expected.y_sigma);
    check("bit", jRequest["bit"].asInt(), expected.bit);
    check("cnrStrength1", jRequest["cnrStrength1"].asInt(), expected.cnr_strength1);
    check("cnrStrength2", jRequest["cnrStrength2"].asInt(), expected.cnr_strength2);
    check("ynrStrength1", jRequest["ynrStrength1"].asInt(), expected.ynr_strength1);
    check("ynrStrength2", jRequest["ynrStrength2"].asInt(), expected.ynr_strength2);
    check("textureMask", jRequest["textureMask"].asInt(), expected.texture_mask_select);
    // `result` only collects text. The return is a fresh success, or a failure carrying that text.
    if (isSame) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << result.message();
}

// Shows the page and finds the luma and chroma boxes by their text. dynamic_cast leaves a pointer
// null if the button is not a QCheckBox.
class Cnr2PageTest : public ::testing::Test {
protected:
    Cnr2PageTest()
    {
        page = &board.showPage<Cnr2Widget>("Color Noise Reduction 2");
        ynr = dynamic_cast<QCheckBox*>(button(*page, "Enable YNR"));
        cnr = dynamic_cast<QCheckBox*>(button(*page, "Enable CNR"));
    }

    // The sigma boxes: the four layers, then the three merges.
    QList<QDoubleSpinBox*> sigmaBoxes()
    {
        // Keeps only spin boxes not inside a SliderSpinWidget. Their order is the order
        // findChildren returns, which the tests index as layers 0–3, then merges 0–2.
        QList<QDoubleSpinBox*> boxes;
        for (QDoubleSpinBox* pBox : page->findChildren<QDoubleSpinBox*>()) {
            if (!qobject_cast<SliderSpinWidget*>(pBox->parentWidget())) {
                boxes << pBox;
            }
        }
        return boxes;
    }

    // Whether every sigma and strength is enabled (1), disabled (0), or mixed (-1).
    int valuesEnabled()
    {
        // Counts the 7 sigma boxes and every slider row; 14 controls in all are expected. For
        // example, all 14 enabled gives 1, none gives 0, and 5 gives -1.
        QList<QWidget*> controls;
        for (QDoubleSpinBox* pBox : sigmaBoxes()) {
            controls << pBox;
        }
        for (SliderSpinWidget* pRow : page->findChildren<SliderSpinWidget*>()) {
            controls << pRow;
        }
        EXPECT_EQ(controls.size(), 14);
        int enabled = 0;
        for (QWidget* pControl : controls) {
            enabled += pControl->isEnabled() ? 1 : 0;
        }
        return enabled == controls.size() ? 1 : enabled == 0 ? 0 : -1;
    }

    // The board's configuration changed by `change`, read with "Refresh Status".
    void boardSet(const std::function<void(Config&)>& change)
    {
        // Starts from the board's current record, so only the fields `change` touches differ. It
        // then writes the record to the board and refreshes so the page shows it.
        Config config = boardConfig();
        change(config);
        rest::Cnr2().configSet(config);
        board.refreshStatus();
    }

    // Declared before the pointers, which the constructor fills from the page shown in this board.
    BoardWindow board{{{"Color Noise Reduction 2"}}};
    Cnr2Widget* page = nullptr;
    QCheckBox* ynr = nullptr;
    QCheckBox* cnr = nullptr;
};

// Flips both filters and gives every sigma, strength, bit count and mask a new value on the board.
// The check asserts that re-reading them sends no request back.
TEST_F(Cnr2PageTest, AReadThatChangesEveryControlSendsNothingBack)
{
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page, [] {
        Config config = boardConfig();
        config.ynr_enable = !config.ynr_enable;
        config.cnr_enable = !config.cnr_enable;
        for (int i = 0; i < rest::Cnr2::SigmaLayers; ++i) {
            config.c_sigma_layer[i] = 5.25f + float(i);
        }
        for (int i = 0; i < rest::Cnr2::SigmaMerges; ++i) {
            config.c_sigma_merge[i] = 20.5f + float(i);
        }
        config.y_sigma = 20.5f;
        config.bit = 16;
        config.cnr_strength1 = 30;
        config.cnr_strength2 = 40;
        config.ynr_strength1 = 50;
        config.ynr_strength2 = 60;
        config.texture_mask_select = 5;
        rest::Cnr2().configSet(config);
    }));
}

// Before any user action, the page must have read configGet and written nothing, and must have no
// push button. Both filters start on, so every value is locked. The seven sigma boxes show 4, 8,
// 12, 16 and 4, 8, 12, each limited to 1–48.
TEST_F(Cnr2PageTest, ShowingFillsTheControlsAndLocksThemWhileAFilterIsOn)
{
    EXPECT_EQ(page->objectName(), "Color Noise Reduction 2");
    EXPECT_FALSE(anyWrite(board.requests())) << ::testing::PrintToString(board.functions());
    EXPECT_FALSE(requestsOf(board, "rest::Cnr2::configGet").empty());
    EXPECT_TRUE(page->findChildren<QPushButton*>().isEmpty()) << "no reset";

    EXPECT_TRUE(ynr->isChecked());
    EXPECT_TRUE(cnr->isChecked());
    EXPECT_EQ(valuesEnabled(), 0);
    const QList<QDoubleSpinBox*> sigmas = sigmaBoxes();
    ASSERT_EQ(sigmas.size(), 7);
    const double shown[] = {4, 8, 12, 16, 4, 8, 12};
    for (int i = 0; i < sigmas.size(); ++i) {
        EXPECT_EQ(sigmas[i]->value(), shown[i]) << "sigma box " << i;
        EXPECT_EQ(sigmas[i]->minimum(), 1.0);
        EXPECT_EQ(sigmas[i]->maximum(), 48.0);
    }
    EXPECT_EQ(sliderRow(*page, "Y Sigma Layer")->value(), 1.0);
    EXPECT_EQ(sliderRow(*page, "Bit")->value(), 12);
    EXPECT_EQ(sliderRow(*page, "CNR Strength 1")->value(), 64);
    EXPECT_EQ(sliderRow(*page, "YNR Strength 2")->value(), 32);
    EXPECT_EQ(sliderRow(*page, "Texture Mask Select")->value(), 0);
}

// Unticking the luma filter sends configSet with id 4001002, changing only ynr_enable. The values
// unlock although the chroma filter is still on. Unticking the chroma filter too would turn both
// off, so it is refused: no request, the box stays ticked, and a 3000 ms status message appears
// and then clears.
TEST_F(Cnr2PageTest, OneFilterAlwaysStaysOn)
{
    Config expected = boardConfig();
    board.requestsClear();
    userClick(ynr);
    ASSERT_EQ(board.requests().size(), 1u);
    EXPECT_EQ(board.requests()[0]["function"].asString(), "rest::Cnr2::configSet(...)");
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4001002);
    expected.ynr_enable = false;
    EXPECT_TRUE(carries(board.requests()[0], expected));
    EXPECT_EQ(valuesEnabled(), 1) << "the controls follow the box just toggled";

    board.requestsClear();
    userClick(cnr);
    EXPECT_TRUE(cnr->isChecked());
    EXPECT_TRUE(board.requests().empty());
    EXPECT_EQ(board.statusText(), "Cannot disable YNR and CNR both!");
    EXPECT_EQ(board.statusTimeoutMs(), 3000) << "the message goes after 3 s";
    // Waits until the status message has cleared.
    EXPECT_TRUE(waitUntil([&] { return board.statusText().isEmpty(); })) << "the message goes";
}

// With both filters off on the board, every value is open. Turning the chroma filter on sends the
// board's record with cnr_enable true and locks the values.
TEST_F(Cnr2PageTest, WithBothFiltersOffTheValuesAreOpenUntilOneIsSwitchedOn)
{
    boardSet([](Config& c) { c.ynr_enable = c.cnr_enable = false; });
    EXPECT_FALSE(ynr->isChecked());
    EXPECT_FALSE(cnr->isChecked());
    EXPECT_EQ(valuesEnabled(), 1);

    Config expected = boardConfig();
    board.requestsClear();
    userClick(cnr);
    ASSERT_EQ(board.requests().size(), 1u);
    expected.cnr_enable = true;
    EXPECT_TRUE(carries(board.requests()[0], expected));
    EXPECT_EQ(valuesEnabled(), 0);
}

// Unticking the luma filter opens the values, but a re-read finds the chroma filter still on and
// locks them again.
TEST_F(Cnr2PageTest, ReReadingABoardWithAFilterOnLocksTheValuesAgain)
{
    userClick(ynr);
    ASSERT_EQ(valuesEnabled(), 1);
    board.refreshStatus();
    EXPECT_EQ(valuesEnabled(), 0);
}

// One edit of a value control and the change it makes to the record.
struct EditCase {
    // Names the test instance.
    std::string name;
    // Performs the edit on the page.
    std::function<void(Cnr2Widget&)> edit;
    // Applies the expected change to the board's record.
    std::function<void(Config&)> change;
};

// Makes gtest print a case by its name.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cnr2Edit : public Cnr2PageTest, public ::testing::WithParamInterface<EditCase> {};

// Same filter and order as sigmaBoxes, reachable without a fixture: indices 0–3 are the layers and
// 4–6 the merges.
QDoubleSpinBox* sigmaBox(Cnr2Widget& page, int index)
{
    QList<QDoubleSpinBox*> boxes;
    for (QDoubleSpinBox* pBox : page.findChildren<QDoubleSpinBox*>()) {
        if (!qobject_cast<SliderSpinWidget*>(pBox->parentWidget())) {
            boxes << pBox;
        }
    }
    return boxes.at(index);
}

// The expected record is read after unticking the luma filter, so it already holds ynr_enable
// false. The edit must then send exactly that record with only the case's field changed.
TEST_P(Cnr2Edit, SendsTheBoardsConfigurationWithTheEditedValue)
{
    // The values open up once the luma filter is off.
    userClick(ynr);
    Config expected = boardConfig();
    GetParam().change(expected);

    board.requestsClear();
    GetParam().edit(*page);
    ASSERT_EQ(board.requests().size(), 1u) << ::testing::PrintToString(board.functions());
    EXPECT_EQ(board.requests()[0]["id"].asInt(), 4001002);
    EXPECT_TRUE(carries(board.requests()[0], expected));
}

// Merge3 types into box 6, which is merge index 2 because four layer boxes come first. RowName()
// names each instance.
INSTANTIATE_TEST_SUITE_P(
    Controls, Cnr2Edit,
    ::testing::Values(
        // The box takes two decimals (a third typed one is refused); the
        // value goes as the nearest float.
        EditCase{"Layer1", [](Cnr2Widget& p) { userType(sigmaBox(p, 0), "12.345"); },
                 [](Config& c) { c.c_sigma_layer[0] = 12.34f; }},
        EditCase{"Layer4", [](Cnr2Widget& p) { userType(sigmaBox(p, 3), "47"); },
                 [](Config& c) { c.c_sigma_layer[3] = 47.0f; }},
        EditCase{"Merge3", [](Cnr2Widget& p) { userType(sigmaBox(p, 6), "20.5"); },
                 [](Config& c) { c.c_sigma_merge[2] = 20.5f; }},
        EditCase{"YSigma", [](Cnr2Widget& p) { userType(sliderRow(p, "Y Sigma Layer"), "3.14"); },
                 [](Config& c) { c.y_sigma = 3.14f; }},
        EditCase{"Bit", [](Cnr2Widget& p) { userType(sliderRow(p, "Bit"), "32"); }, [](Config& c) { c.bit = 32; }},
        EditCase{"CnrStrength1", [](Cnr2Widget& p) { userType(sliderRow(p, "CNR Strength 1"), "100"); },
                 [](Config& c) { c.cnr_strength1 = 100; }},
        EditCase{"CnrStrength2", [](Cnr2Widget& p) { userType(sliderRow(p, "CNR Strength 2"), "128"); },
                 [](Config& c) { c.cnr_strength2 = 128; }},
        EditCase{"Texture", [](Cnr2Widget& p) { userType(sliderRow(p, "Texture Mask Select"), "8"); },
                 [](Config& c) { c.texture_mask_select = 8; }},
        EditCase{"YnrStrength1", [](Cnr2Widget& p) { userType(sliderRow(p, "YNR Strength 1"), "1"); },
                 [](Config& c) { c.ynr_strength1 = 1; }},
        EditCase{"YnrStrength2", [](Cnr2Widget& p) { userType(sliderRow(p, "YNR Strength 2"), "7"); },
                 [](Config& c) { c.ynr_strength2 = 7; }}),
    RowName());

// The board holds values the controls cannot show: a sigma below the box's 1, one with three
// decimals, and y sigma and bit beyond their rows. The box shows 1.0, yet editing another row must
// send all four as the board gave them, not as displayed.
TEST_F(Cnr2PageTest, ValuesTheControlsCannotShowGoBackAsTheBoardGaveThem)
{
    boardSet([](Config& c) {
        c.ynr_enable = c.cnr_enable = false;
        c.c_sigma_layer[1] = 0.5f;   // below the box's 1
        c.c_sigma_merge[0] = 3.125f;  // more decimals than the box shows
        c.y_sigma = 200.0f;           // beyond the row's 128
        c.bit = 40;                   // beyond the row's 32
    });
    EXPECT_EQ(sigmaBox(*page, 1)->value(), 1.0);
    Config expected = boardConfig();

    board.requestsClear();
    userType(sliderRow(*page, "CNR Strength 2"), "9");
    ASSERT_EQ(board.requests().size(), 1u);
    expected.cnr_strength2 = 9;
    EXPECT_TRUE(carries(board.requests()[0], expected));
}

// After the luma filter is unticked, the board stops, so typing a new bit count fails. The status
// shows the failure, and the typed 20 stays. A failed re-read changes neither the row nor the luma
// box.
TEST_F(Cnr2PageTest, AFailingBoardPutsItsTextInTheStatusBar)
{
    userClick(ynr);
    board.board().stop();
    userType(sliderRow(*page, "Bit"), "20");
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_EQ(sliderRow(*page, "Bit")->value(), 20) << "the user's value stays";

    board.refreshStatus();
    EXPECT_NE(board.statusText(), "Request update...");
    EXPECT_FALSE(board.statusText().isEmpty());
    EXPECT_EQ(sliderRow(*page, "Bit")->value(), 20);
    EXPECT_FALSE(ynr->isChecked());
}

// The page, shot at its smallest size as "cnr2-page", must show content.
TEST_F(Cnr2PageTest, Renders)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "cnr2-page")));
}

}  // namespace
}  // namespace lumidesk::test
