// The enable, auto and level page bases, and the two-level page.

#include "board-window.h"
#include "fake-pages.h"
#include "user-actions.h"

#include "control/multi-widget.h"
#include "control/slider-spin-widget.h"
#include "shortcut/no-signals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// Pages that count what the bases run and expose what they built.
template <typename Base>
class CountingPage : public Base {
public:
    // The 3 goes to the base as the number of slider rows, which the tests index 0 to 2.
    CountingPage(QWidget* pParent, QString name)
        : Base(pParent, name, 3)
    {
    }

    // Counts each send of the configuration and, when failure is set, throws its text, which a
    // board window shows in its status line.
    void configSet() override
    {
        ++sends;
        if (!failure.empty()) {
            throw std::runtime_error(failure);
        }
    }
    // Counts the call, then runs the base so that the locking of the other controls still happens.
    void enableSet(bool isEnable) override
    {
        ++enables;
        Base::enableSet(isEnable);
    }
    void reset() override { ++resets; }

    // this-> is needed because these members live in a base that depends on the template
    // parameter.
    QCheckBox* box() const { return this->pCheckBoxEnable; }
    QPushButton* resetButton() const { return this->pPushButtonRest; }
    SliderSpinWidget* row(int i) const { return this->sliderSpinWidgets.at(i); }

    int sends = 0;
    int enables = 0;
    int resets = 0;
    // Empty means configSet succeeds; any other text is thrown.
    std::string failure;
};

using SliderPage = CountingPage<EnableSliderAbstractWidget>;

class AutoPage : public CountingPage<EnableAutoSliderAbstractWidget> {
public:
    using CountingPage::CountingPage;
    QComboBox* mode() const { return pComboBoxWorkMode; }
    QPushButton* tableButton() const { return pPushButtonEditTable; }
    QTimer* timer() const { return pTimer; }
    // Replaces opening the table with a counter, so the button's click can be checked.
    void editTable() override { ++tables; }
    int tables = 0;
};

class LevelPage : public CountingPage<EnableAutoLevelSliderAbstractWidget> {
public:
    using CountingPage::CountingPage;
    QComboBox* mode() const { return pComboBoxWorkMode; }
    SliderSpinWidget* level() const { return pSliderSpinWidgetLevel; }
};

TEST(EnableSliderPage, BuildsTheBoxResetAndPlaceholderRows)
{
    SliderPage page(nullptr, "Edge Enhance");
    // ensureBuilt makes the controls without showing the page.
    page.ensureBuilt();
    EXPECT_EQ(page.box()->text(), "Enable Edge Enhance");
    EXPECT_EQ(page.resetButton()->text(), "Reset");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.row(i)->findChild<QLabel*>()->text(), "SliderSpinWidget " + QString::number(i));
    }
    EXPECT_EQ(page.sends, 0) << "building sends nothing";
}

TEST(EnableSliderPage, RowsTakeTheirCaptionsAndRanges)
{
    SliderPage page(nullptr, "Edge Enhance");
    page.ensureBuilt();
    // Each entry gives a caption, minimum, maximum and decimals; with two entries for three rows,
    // the third row keeps its placeholder caption.
    page.sliderRowsSetup({{"Strength", 0, 128, 0}, {"Sharpen", -1, 1, 2}});
    EXPECT_EQ(page.row(0)->findChild<QLabel*>()->text(), "Strength");
    auto* pSpin = page.row(1)->findChild<QDoubleSpinBox*>();
    EXPECT_EQ(pSpin->minimum(), -1);
    EXPECT_EQ(pSpin->maximum(), 1);
    EXPECT_EQ(pSpin->decimals(), 2);
    EXPECT_EQ(page.row(2)->findChild<QLabel*>()->text(), "SliderSpinWidget 2");
    EXPECT_EQ(page.sends, 0) << "setting ranges sends nothing";
}

// Checking the enable box disables the reset button and every row but not the box itself;
// unchecking enables them again, and each user click runs enableSet.
TEST(EnableSliderPage, TheEnableBoxLocksEverythingButItself)
{
    SliderPage page(nullptr, "Edge Enhance");
    page.show();
    userClick(page.box());
    EXPECT_TRUE(page.box()->isChecked());
    EXPECT_EQ(page.enables, 1);
    EXPECT_FALSE(page.resetButton()->isEnabled());
    EXPECT_FALSE(page.row(2)->isEnabled());
    EXPECT_TRUE(page.box()->isEnabled());
    userClick(page.box());
    EXPECT_TRUE(page.resetButton()->isEnabled());
    EXPECT_TRUE(page.row(0)->isEnabled());
}

TEST(EnableSliderPage, UserEditsRunTheirOperationsAndBoardValuesRunNothing)
{
    SliderPage page(nullptr, "Edge Enhance");
    page.show();
    userClick(page.resetButton());
    EXPECT_EQ(page.resets, 1);
    userType(page.row(1), "42");
    EXPECT_EQ(page.sends, 1);
    userSlide(page.row(2));
    EXPECT_EQ(page.sends, 2);
    // The NoSignals setters stand for values read from the board: they reach the controls without
    // running configSet or enableSet.
    shortcut::NoSignals::setValue(page.row(1), 17);
    shortcut::NoSignals::setChecked(page.box(), true);
    EXPECT_EQ(page.sends, 2) << "board values send nothing";
    EXPECT_EQ(page.enables, 0);
}

TEST(EnableSliderPage, AFailingSendIsShownAndTheControlKeepsTheUsersValue)
{
    Registered registered;
    // A name no tuning page has, so that the program's own pages, which the
    // window registers, leave this one in place.
    registered.named<SliderPage>("Slider Probe");
    // The board window catches the thrown text into its status, and the row keeps the 12 the user
    // typed instead of going back.
    BoardWindow board({{"Slider Probe"}});
    auto& page = board.showPage<SliderPage>("Slider Probe");
    page.failure = "Set failed";
    userType(page.row(0), "12");
    EXPECT_EQ(board.statusText(), "Set failed");
    EXPECT_EQ(page.row(0)->value(), 12);
}

TEST(EnableAutoPage, StartsInAutoWithTheTableButtonAndLockedRows)
{
    AutoPage page(nullptr, "Filter");
    page.show();
    EXPECT_EQ(page.mode()->currentText(), "Auto");
    EXPECT_TRUE(page.tableButton()->isVisible());
    EXPECT_FALSE(page.row(0)->isEnabled());
    // The enable box starts unchecked, so the timer, which needs it checked, is idle.
    EXPECT_FALSE(page.timer()->isActive());
    EXPECT_EQ(page.sends, 0) << "the mode set while building sends nothing";
}

TEST(EnableAutoPage, TheWorkingModeShowsTheTableButtonOrUnlocksTheRows)
{
    AutoPage page(nullptr, "Filter");
    page.show();
    // Manual hides the table button and unlocks the rows; Auto reverses both, and each user change
    // of mode sends once.
    userChoose(page.mode(), "Manual");
    EXPECT_FALSE(page.tableButton()->isVisible());
    EXPECT_TRUE(page.row(1)->isEnabled());
    EXPECT_EQ(page.sends, 1) << "a mode change sends the configuration";
    userChoose(page.mode(), "Auto");
    EXPECT_TRUE(page.tableButton()->isVisible());
    EXPECT_FALSE(page.row(1)->isEnabled());
    userClick(page.tableButton());
    EXPECT_EQ(page.tables, 1);
}

TEST(EnableAutoPage, UnlockingAllEnablesTheRowsEvenInAuto)
{
    AutoPage page(nullptr, "Filter");
    page.ensureBuilt();
    // Unlocking all overrides the Auto lock on the rows.
    page.childrenWidgetsEnableSet(true);
    EXPECT_TRUE(page.row(0)->isEnabled());
}

TEST(EnableAutoPage, TheTimerRunsOnlyWhileShownEnabledAndAuto)
{
    AutoPage page(nullptr, "Filter");
    page.ensureBuilt();
    // The box is checked silently before showing, so enableSet never ran; showing alone starts the
    // timer once the box is on and the mode is Auto.
    shortcut::NoSignals::setChecked(page.box(), true);
    page.show();
    EXPECT_TRUE(page.timer()->isActive()) << "shown, on and Auto";
    // The interval is 1000 ms between refreshes.
    EXPECT_EQ(page.timer()->interval(), 1000);
    page.hide();
    EXPECT_FALSE(page.timer()->isActive()) << "never on a hidden page";
    page.show();
    EXPECT_TRUE(page.timer()->isActive());

    userClick(page.box());  // off
    EXPECT_FALSE(page.timer()->isActive());
    userClick(page.box());  // on, Auto
    EXPECT_TRUE(page.timer()->isActive());

    // The mode is set directly rather than chosen by the user; updateStatus below re-evaluates the
    // conditions and stops the timer, since Manual is not Auto.
    page.mode()->setCurrentText("Manual");
    EXPECT_TRUE(page.timer()->isActive()) << "a mode change alone leaves the timer";
    page.updateStatus();
    EXPECT_FALSE(page.timer()->isActive());
}

TEST(EnableAutoPage, TheTimerOnlyEmitsRefresh)
{
    AutoPage page(nullptr, "Filter");
    page.ensureBuilt();
    int refreshes = 0;
    QObject::connect(&page, &AbstractWidget::refresh, [&refreshes] { ++refreshes; });
    // Emits the timer's timeout signal by name, as if an interval had passed.
    QMetaObject::invokeMethod(page.timer(), "timeout");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(page.sends, 0);
}

TEST(EnableAutoLevelPage, TheLevelRowShowsOnlyInAutoAndIsNeverLocked)
{
    LevelPage page(nullptr, "WDR");
    page.show();
    EXPECT_TRUE(page.level()->isVisible());
    page.mode()->setCurrentText("Manual");
    EXPECT_FALSE(page.level()->isVisible());
    page.mode()->setCurrentText("Auto");
    page.childrenWidgetsEnableSet(false);
    EXPECT_TRUE(page.level()->isEnabled());
    EXPECT_FALSE(page.row(0)->isEnabled());
    // Taken here because the mode changes above may already have sent.
    const int before = page.sends;
    page.level()->setValue(55);
    EXPECT_EQ(page.sends, before + 1);
    auto* pSpin = page.level()->findChild<QDoubleSpinBox*>();
    EXPECT_EQ(pSpin->maximum(), 100);
    EXPECT_EQ(pSpin->decimals(), 0);
}

// A two-level page with two probe sub-pages, added as its controls are
// built.
class TwoLevelPage : public MultiWidget {
public:
    TwoLevelPage(QWidget* pParent, QString name)
        : MultiWidget(pParent, name)
    {
    }

    QComboBox* box() const { return pComboBox; }
    QStackedWidget* stack() const { return pStackedWidget; }

    ProbePage* pFirst = nullptr;
    ProbePage* pSecond = nullptr;

protected:
    // The base builds the combo box and stack first, so addWidget has somewhere to put each
    // sub-page; pFirst and pSecond stay null until the page is built.
    void controlsBuild() override
    {
        MultiWidget::controlsBuild();
        pFirst = new ProbePage(nullptr, "Calibration");
        pSecond = new ProbePage(nullptr, "Tuning");
        // The name becomes the combo entry that chooses the sub-page.
        addWidget(pFirst, "Calibration");
        addWidget(pSecond, "Tuning");
    }
};

TEST(TwoLevelPage, ShowsTheFirstSubPageAndReadsEachWhenChosen)
{
    Registered registered;
    registered.named<TwoLevelPage>("Two Level Probe");
    BoardWindow board({{"Two Level Probe"}});
    auto& page = board.showPage<TwoLevelPage>("Two Level Probe");
    EXPECT_TRUE(page.pFirst->isVisible());
    // Showing the page reads only the current sub-page; the other is first read when it is chosen.
    EXPECT_EQ(page.pFirst->configGets, 1);
    EXPECT_EQ(page.pSecond->configGets, 0);

    // Choosing by setCurrentIndex switches the stack and reads the sub-page it brings forward,
    // every time and not only the first.
    page.box()->setCurrentIndex(1);
    EXPECT_TRUE(page.pSecond->isVisible());
    EXPECT_EQ(page.pSecond->configGets, 1);
    page.box()->setCurrentIndex(0);
    EXPECT_EQ(page.pFirst->configGets, 2);

    board.refreshStatus();
    EXPECT_EQ(page.pFirst->configGets, 3);
    EXPECT_EQ(page.pSecond->configGets, 1) << "the hidden sub-page does nothing";
}

TEST(TwoLevelPage, SameNamesGiveTwoEntriesAndForeignDataChangesNothing)
{
    TwoLevelPage page(nullptr, "Input Control");
    page.ensureBuilt();
    auto* pThird = new ProbePage(nullptr, "Tuning");
    // A name already in the box adds a third entry instead of replacing the existing Tuning one.
    page.addWidget(pThird, "Tuning");
    EXPECT_EQ(page.box()->count(), 3);
    page.box()->setCurrentIndex(2);
    EXPECT_EQ(page.stack()->currentWidget(), pThird);

    QLabel stranger;
    // This item's data names a widget that is not in the stack, so choosing it leaves the stack on
    // its current sub-page.
    page.box()->addItem("Stranger", QVariant::fromValue<QWidget*>(&stranger));
    page.box()->setCurrentIndex(3);
    EXPECT_EQ(page.stack()->currentWidget(), pThird);
}

}  // namespace
}  // namespace lumidesk::test
