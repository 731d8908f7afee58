// The "Image Effects" page on the simulated board.

#include "colour2-test-support.h"
#include "read-check.h"
#include "modal-watcher.h"
#include "user-actions.h"

#include "control/slider-spin-widget.h"
#include "module/img-effects-widget.h"

#include <rest/ie.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace lumidesk::test {
namespace {

// Tests the Image Effects page against the simulated board. Showing or refreshing the page reads
// the board's enable state and effect and sends nothing back, and editing the form sends nothing
// either. Ticking "Enable Image Effects" sends the configuration record, then the enable state,
// and on success locks the form's groups. The fixture shows the page in a board window and empties
// the request log, so each test sees only the requests its own actions cause. A parameterised
// suite pairs user actions with the record they must produce and compares the sent record byte for
// byte. These strings are matched against entries of board.functions() and also passed to
// boardFails, which makes that one call fail.
const char* const ConfigSet = "rest::Ie::configSet(...)";
const char* const EnableSet = "rest::Ie::enableSet(...)";

class ImgEffectsWidgetTest : public ::testing::Test {
public:
    ImgEffectsWidgetTest()
    {
        // Showing the page may already send reads, so clearing the log right after gives every
        // test an empty request log to start from.
        page = &board.showPage<ImgEffectsWidget>("Image Effects");
        board.requestsClear();
    }

    QRadioButton* radio(const QString& text) { return controlOf<QRadioButton>(*page, text); }
    QCheckBox* box(const QString& text) { return controlOf<QCheckBox>(*page, text); }
    QGroupBox* group(const QString& title) { return groupOf(*page, title); }
    SliderSpinWidget* row(const QString& text) { return sliderRow(*page, text); }

    // A record on the board, read by the page.
    void boardHas(const VistrelIeConfig_t& config)
    {
        // Writes the record straight to the simulated board through the REST wrapper, not through
        // the page. The refresh then makes the page read it, and the clear drops the write and
        // those reads, so later checks for an empty log see only what the page itself sends.
        rest::Ie().configSet(rest::Ie::Config{config});
        board.refreshStatus();
        board.requestsClear();
    }

    BoardWindow board{{{"Image Effects"}}};
    ImgEffectsWidget* page = nullptr;
};

// A plain test with no board: a page built with no parent shows its built-in defaults, which the
// board's first read later replaces.
TEST(ImgEffectsWidget, StartsWithSepiaBt601AndRedChosen)
{
    ImgEffectsWidget page(nullptr);
    EXPECT_EQ(page.objectName(), "Image Effects");
    EXPECT_TRUE(controlOf<QRadioButton>(page, "Sepia")->isChecked());
    EXPECT_TRUE(controlOf<QRadioButton>(page, "BT.601 (16..240)")->isChecked());
    EXPECT_TRUE(controlOf<QCheckBox>(page, "Red")->isChecked());
    EXPECT_FALSE(groupOf(page, "Sepia")->isHidden());
    EXPECT_TRUE(groupOf(page, "Color Selection")->isHidden());
}

TEST_F(ImgEffectsWidgetTest, ShowingReadsTheBoardsEffectAndSendsNothing)
{
    board.refreshStatus();
    // A refresh reads the enable state before the configuration, and it makes exactly these two
    // calls and no writes.
    EXPECT_EQ(board.functions(), (std::vector<std::string>{"rest::Ie::enableGet(...)", "rest::Ie::configGet(...)"}));
    // The simulated board starts in grey scale.
    EXPECT_TRUE(radio("Gray Scale")->isChecked());
    EXPECT_TRUE(group("Sepia")->isHidden());
    EXPECT_TRUE(group("Color Selection")->isHidden());
    EXPECT_FALSE(box("Enable Image Effects")->isChecked());
}

TEST_F(ImgEffectsWidgetTest, AReadThatChangesEveryControlSendsNothingBack)
{
    // The clipping range is the user's choice until the effect is sent;
    // each effect shows only its own parameters.
    const ReadCheck check = ReadCheck().keeping({"Chrominance Clipping Range"});
    board.refreshStatus();
    // Each lambda changes the board's state, and the helper checks that the resulting read updates
    // the screen without sending requests. The two states differ in mode, parameters and enable
    // state, so together they cover both the Sepia and the Color Selection parameters and the
    // enable box turning on and off.
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             VistrelIeConfig_t config{};
                                             config.mode = VISTREL_IE_MODE_SEPIA;
                                             config.range = VISTREL_IE_RANGE_FULL_RANGE;
                                             config.ModeConfig.Sepia.TintCb = 100;
                                             config.ModeConfig.Sepia.TintCr = 150;
                                             rest::Ie().configSet(rest::Ie::Config{config}).enableSet(true);
                                         },
                                         check));
    EXPECT_TRUE(readChangesOnlyTheScreen(board, *page,
                                         [] {
                                             VistrelIeConfig_t config{};
                                             config.mode = VISTREL_IE_MODE_COLOR;
                                             config.range = VISTREL_IE_RANGE_FULL_RANGE;
                                             config.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_GB;
                                             config.ModeConfig.ColorSelection.col_threshold = 40;
                                             rest::Ie().configSet(rest::Ie::Config{config}).enableSet(false);
                                         },
                                         check));
}

// Clicks and typed values in every part of the form stay local; only the enable box sends
// anything.
TEST_F(ImgEffectsWidgetTest, EditingTheFormSendsNothingAndShowsTheChosenEffectsParameters)
{
    userClick(radio("Sepia"));
    EXPECT_FALSE(group("Sepia")->isHidden());
    userType(row("Tint Cb"), "90");
    userClick(radio("Color Selection"));
    EXPECT_TRUE(group("Sepia")->isHidden());
    EXPECT_FALSE(group("Color Selection")->isHidden());
    userClick(box("Green"));
    userType(row("Threshold"), "30");
    userClick(radio("Full Range (0..255)"));
    EXPECT_TRUE(board.requests().empty());
}

// Switching the module on sends the form, then the on state.
struct SwitchOn {
    const char* name;
    std::function<void(ImgEffectsWidgetTest&)> prepare;
    std::function<void(VistrelIeConfig_t&)> expected;
};

// Test names and failure messages show the case's name.
void PrintTo(const SwitchOn& c, std::ostream* pStream)
{
    *pStream << c.name;
}

// Combines the fixture with gtest's parameter interface, so each case runs on a freshly shown
// page.
class ImgEffectsSwitchOnTest : public ImgEffectsWidgetTest, public ::testing::WithParamInterface<SwitchOn> {
};

TEST_P(ImgEffectsSwitchOnTest, SendsTheFormThenTheEnableAndLocksTheForm)
{
    GetParam().prepare(*this);
    // The preparation must send nothing, so the two requests after the click can only come from
    // switching the module on.
    ASSERT_TRUE(board.requests().empty());
    userClick(box("Enable Image Effects"));
    ASSERT_EQ(board.functions(), (std::vector<std::string>{ConfigSet, EnableSet}));
    const Json::Value configRequest = board.requests()[0];
    EXPECT_EQ(configRequest["id"].asInt(), 4002402);
    // The expected record starts zeroed, so any field a case leaves unset must also be zero in the
    // sent record. In NegativeFullRange, for example, both tints and the colour selection and
    // threshold must all be 0.
    VistrelIeConfig_t expected{};
    GetParam().expected(expected);
    const VistrelIeConfig_t sent = recordOf<rest::Ie::Config>(configRequest).config;
    // memcmp compares every byte of the record, so a stray value in any field fails the case. The
    // message prints mode and range to help locate the difference.
    EXPECT_EQ(std::memcmp(&sent, &expected, sizeof expected), 0)
        << "mode " << sent.mode << " range " << sent.range;
    EXPECT_EQ(board.requests()[1]["id"].asInt(), 4002404);
    EXPECT_TRUE(board.requests()[1]["enable"].asBool());
    // After a successful switch-on, all four groups are disabled, whether or not a group is
    // hidden.
    for (const char* title : {"Image Effects Mode", "Chrominance Clipping Range", "Sepia", "Color Selection"}) {
        EXPECT_FALSE(group(title)->isEnabled()) << title;
    }
}

// The name generator uses each case's name as the test name, so names must be unique and contain
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, ImgEffectsSwitchOnTest,
    ::testing::Values(
        SwitchOn{"NegativeFullRange",
                 [](ImgEffectsWidgetTest& t) {
                     userClick(t.radio("Negative"));
                     userClick(t.radio("Full Range (0..255)"));
                 },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_NEGATIVE;
                     c.range = VISTREL_IE_RANGE_FULL_RANGE;
                 }},
        SwitchOn{"GrayScaleBt601", [](ImgEffectsWidgetTest& t) { userClick(t.radio("BT.601 (16..240)")); },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_GRAYSCALE;
                     c.range = VISTREL_IE_RANGE_BT601;
                 }},
        SwitchOn{"SepiaTint",
                 [](ImgEffectsWidgetTest& t) {
                     userClick(t.radio("Sepia"));
                     userType(t.row("Tint Cb"), "100");
                     userType(t.row("Tint Cr"), "150");
                 },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_SEPIA;
                     // The range stays BT.601 because this case never touches the range radios.
                     c.range = VISTREL_IE_RANGE_BT601;
                     c.ModeConfig.Sepia.TintCb = 100;
                     c.ModeConfig.Sepia.TintCr = 150;
                 }},
        SwitchOn{"RedAndBlue",
                 [](ImgEffectsWidgetTest& t) {
                     // Red is checked by default, so adding Blue gives Red plus Blue, which the
                     // page encodes as the RB selection.
                     userClick(t.radio("Color Selection"));
                     userClick(t.box("Blue"));
                     userType(t.row("Threshold"), "40");
                 },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_COLOR;
                     c.range = VISTREL_IE_RANGE_BT601;
                     c.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_RB;
                     c.ModeConfig.ColorSelection.col_threshold = 40;
                 }},
        SwitchOn{"GreenAlone",
                 [](ImgEffectsWidgetTest& t) {
                     // Unchecking the default Red and checking Green leaves Green alone. No
                     // threshold is typed, so the case expects a threshold of 0.
                     userClick(t.radio("Color Selection"));
                     userClick(t.box("Red"));
                     userClick(t.box("Green"));
                 },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_COLOR;
                     c.range = VISTREL_IE_RANGE_BT601;
                     c.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_G;
                 }},
        SwitchOn{"AllThree",
                 [](ImgEffectsWidgetTest& t) {
                     // Red is already checked, so adding Green and Blue selects all three colours.
                     userClick(t.radio("Color Selection"));
                     userClick(t.box("Green"));
                     userClick(t.box("Blue"));
                 },
                 [](VistrelIeConfig_t& c) {
                     c.mode = VISTREL_IE_MODE_COLOR;
                     c.range = VISTREL_IE_RANGE_BT601;
                     c.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_RGB;
                 }}),
    [](const ::testing::TestParamInfo<SwitchOn>& info) { return info.param.name; });

// The first click switches the module on and sends its two requests; the clear drops them. The
// second click then sends only the off state, with no configuration, and unlocks the form.
TEST_F(ImgEffectsWidgetTest, SwitchingOffSendsOnlyTheStateAndUnlocks)
{
    userClick(box("Enable Image Effects"));
    board.requestsClear();
    userClick(box("Enable Image Effects"));
    ASSERT_EQ(board.functions(), std::vector<std::string>{EnableSet});
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_TRUE(group("Image Effects Mode")->isEnabled());
}

// Clicking Red unchecks the only colour that is ticked by default, which leaves none selected.
TEST_F(ImgEffectsWidgetTest, ColourSelectionWithoutAColourIsRefusedAndTheModuleStaysOff)
{
    userClick(radio("Color Selection"));
    userClick(box("Red"));
    // The watcher is told to press Ok before the click, so the message box is dismissed instead of
    // blocking the test.
    ModalWatcher modals;
    modals.then(ModalWatcher::press(QMessageBox::Ok));
    userClick(box("Enable Image Effects"));
    ASSERT_EQ(modals.seen().size(), 1);
    EXPECT_EQ(modals.seen()[0].title, "Image Effects");
    EXPECT_EQ(modals.seen()[0].text, "Please select a color!");
    // The refusal still sends the off state, but no configuration, and both the enable box and the
    // form stay unlocked.
    ASSERT_EQ(board.functions(), std::vector<std::string>{EnableSet}) << "no configuration, the module off";
    EXPECT_FALSE(board.requests()[0]["enable"].asBool());
    EXPECT_FALSE(box("Enable Image Effects")->isChecked());
    EXPECT_TRUE(group("Color Selection")->isEnabled());
}

// Three reads in a row, each starting from the state the previous one left on the page.
TEST_F(ImgEffectsWidgetTest, ReadsShowTheBoardsEffect)
{
    VistrelIeConfig_t sepia{};
    sepia.mode = VISTREL_IE_MODE_SEPIA;
    sepia.range = VISTREL_IE_RANGE_FULL_RANGE;
    sepia.ModeConfig.Sepia.TintCb = 12;
    sepia.ModeConfig.Sepia.TintCr = 200;
    boardHas(sepia);
    EXPECT_TRUE(radio("Sepia")->isChecked());
    EXPECT_FALSE(group("Sepia")->isHidden());
    EXPECT_DOUBLE_EQ(row("Tint Cb")->value(), 12);
    EXPECT_DOUBLE_EQ(row("Tint Cr")->value(), 200);
    // The board holds full range, but the page keeps its own BT.601 choice.
    EXPECT_TRUE(radio("BT.601 (16..240)")->isChecked()) << "a read leaves the range alone";

    VistrelIeConfig_t blue{};
    blue.mode = VISTREL_IE_MODE_COLOR;
    blue.ModeConfig.ColorSelection.col_selection = VISTREL_IE_COLOR_SELECTION_B;
    blue.ModeConfig.ColorSelection.col_threshold = 77;
    boardHas(blue);
    EXPECT_TRUE(radio("Color Selection")->isChecked());
    EXPECT_TRUE(group("Sepia")->isHidden());
    EXPECT_FALSE(group("Color Selection")->isHidden());
    // The read also unchecks Red, which was still ticked from the page's defaults.
    EXPECT_FALSE(box("Red")->isChecked()) << "Red was checked on the page";
    EXPECT_FALSE(box("Green")->isChecked());
    EXPECT_TRUE(box("Blue")->isChecked());
    EXPECT_DOUBLE_EQ(row("Threshold")->value(), 77);

    VistrelIeConfig_t emboss{};
    emboss.mode = VISTREL_IE_MODE_EMBOSS;
    boardHas(emboss);
    // Emboss has no radio button, so the radio from the previous read stays checked while both
    // parameter groups are hidden.
    EXPECT_TRUE(radio("Color Selection")->isChecked()) << "no radio for emboss";
    EXPECT_TRUE(group("Sepia")->isHidden());
    EXPECT_TRUE(group("Color Selection")->isHidden());
    EXPECT_TRUE(board.requests().empty());

    // The board is switched on directly, and the next refresh ticks the box and locks the form,
    // just as a switch-on from the page does.
    rest::Ie().enableSet(true);
    board.refreshStatus();
    EXPECT_TRUE(box("Enable Image Effects")->isChecked());
    EXPECT_FALSE(group("Image Effects Mode")->isEnabled());
}

TEST_F(ImgEffectsWidgetTest, AFailedConfigurationStillSendsTheEnableAndAFailedEnableSkipsTheLock)
{
    // Only the configuration write fails. The enable is still sent, the status bar shows the
    // server's message after "Server: ", and the form locks because the enable itself succeeded.
    board.boardFails(ConfigSet, "effect refused");
    userClick(box("Enable Image Effects"));
    EXPECT_EQ(board.functions(), (std::vector<std::string>{ConfigSet, EnableSet}));
    EXPECT_EQ(board.statusText(), "Server: effect refused");
    EXPECT_FALSE(group("Image Effects Mode")->isEnabled());

    // The second click tries to switch the module off, and this time the enable fails, so the form
    // stays locked.
    board.boardFails(EnableSet, "enable refused");
    userClick(box("Enable Image Effects"));
    EXPECT_EQ(board.statusText(), "Server: enable refused");
    EXPECT_FALSE(group("Image Effects Mode")->isEnabled()) << "the lock stays as it was";
}

TEST_F(ImgEffectsWidgetTest, RendersReadably)
{
    // Choosing Sepia makes its parameter group visible, so the screenshot includes the tint rows.
    userClick(radio("Sepia"));
    EXPECT_TRUE(showsContent(shootSmallest(board, "colour2-image-effects")));
}

}  // namespace
}  // namespace lumidesk::test
