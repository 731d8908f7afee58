// The "Register" page on the simulated board: single sensor and ISP
// registers by address.

#include "board-access-test-support.h"
#include "read-check.h"

#include "control/hex-spin-box.h"
#include "module/register-widget.h"

#include <rest/reg.h>
#include <rest/sensor.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace lumidesk::test {
namespace {

// Each test starts from a board whose sensor register 0x3500 holds 0x1F and whose ISP register
// 0x0100 holds 0xCAFE0001. Only then is the "Register" page shown, and the request log is cleared,
// so every count a test makes covers only that test's own actions.
class RegisterWidgetTest : public ::testing::Test {
public:
    RegisterWidgetTest()
    {
        // The values are set before the page exists so that reads have known answers: the Sensor
        // Read case expects "0x1F" and the ISP Read case expects "0xCAFE0001".
        rest::Sensor().registerSet(0x3500, 0x1F);
        rest::Reg().configSet(0x0100, 0xCAFE0001u);
        page = &board.showPage<RegisterWidget>("Register");
        // This drops whatever showing the page sent, so request counts start at zero.
        board.requestsClear();
    }

    // The lookups go by group title and then by label or button text, so a renamed group or label
    // makes them fail rather than find another control.
    QGroupBox* group(const QString& title) { return groupOf(*page, title); }
    HexSpinBox* box(const QString& groupTitle, const QString& label)
    {
        // The dynamic_cast yields null if the spin box beside the label is not a HexSpinBox.
        return dynamic_cast<HexSpinBox*>(beside<QSpinBox>(*group(groupTitle), label));
    }
    QPushButton* button(const QString& groupTitle, const QString& text)
    {
        return controlOf<QPushButton>(*group(groupTitle), text);
    }

    // Types `text` over the box's text without confirming it.
    static void typeOver(HexSpinBox* pBox, const QString& text)
    {
        // The box takes focus first so the keystrokes reach its editor. The refusal test then
        // clicks a button programmatically and relies on the focus staying here with the text
        // unconfirmed.
        pBox->setFocus();
        QLineEdit* pEdit = pBox->findChild<QLineEdit*>();
        // Selecting everything and pressing Backspace clears what can be edited; the refusal test
        // expects the prefix "0x" to remain.
        pEdit->selectAll();
        QTest::keyClick(pEdit, Qt::Key_Backspace);
        QTest::keyClicks(pEdit, text);
    }

    // Members are built in declaration order, so the board exists before the constructor stores a
    // pointer to its page.
    BoardWindow board{{{"Register"}}};
    RegisterWidget* page = nullptr;
};

TEST_F(RegisterWidgetTest, ShowingReadsNothingAndTheBoxesStartAtZero)
{
    board.showPage("Register");
    board.refreshStatus();
    // Showing the page and refreshing the status must leave the log empty.
    EXPECT_TRUE(board.requests().empty()) << "the page reads only on Read";
    // Unlike the Rgbir and ROI pages, this page is expected to carry an empty object name.
    EXPECT_EQ(page->objectName(), "");
    for (const char* title : {"Sensor", "ISP"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(box(title, "Address")->text(), "0x0");
        EXPECT_EQ(box(title, "Value")->text(), "0x0");
        EXPECT_TRUE(button(title, "Read")->isEnabled());
        EXPECT_TRUE(button(title, "Write")->isEnabled());
    }
    // Both groups are compared by x position, so the layout must place them side by side.
    EXPECT_LT(group("Sensor")->x(), group("ISP")->x()) << "Sensor on the left, ISP on the right";
}

TEST_F(RegisterWidgetTest, AReadThatChangesTheValueSendsNothingBack)
{
    // The page reads a register on its Read button only; the addresses are
    // the user's.
    for (const char* title : {"Sensor", "ISP"}) {
        SCOPED_TRACE(title);
        // isSensor chooses which address is typed and which register the board changes.
        const bool isSensor = QString(title) == "Sensor";
        // Both are typed as hex without a prefix: "3500" is the seeded sensor register and "100"
        // is ISP register 0x0100.
        userType(box(title, "Address"), isSensor ? "3500" : "100");
        // Clearing after typing leaves only what the read sends.
        board.requestsClear();
        QPushButton* pRead = button(title, "Read");
        // The lambda changes the register on the board, and the read is done by clicking Read. The
        // controls listed in keeping must not change: both address boxes and the other group's
        // value box.
        EXPECT_TRUE(readChangesOnlyTheScreen(
            board, *page,
            [isSensor] {
                if (isSensor) {
                    rest::Sensor().registerSet(0x3500, 0x2A);
                } else {
                    rest::Reg().configSet(0x0100, 0x12345678u);
                }
            },
            ReadCheck()
                .readingBy([pRead] { userClick(pRead); })
                .keeping({"Sensor / Address", "ISP / Address", isSensor ? "ISP / Value" : "Sensor / Value"})));
    }
}

// Each button sends exactly one request of its own group, and a read shows
// the value and says so.
TEST_F(RegisterWidgetTest, EachButtonSendsOneRequestOfItsGroup)
{
    // Each case types an address, optionally a value, presses one button, then checks the single
    // request sent, the value box and the status text.
    struct Case {
        const char* group;
        const char* button;
        const char* address;
        const char* value;  // typed before a write
        const char* function;
        int id;
        unsigned int sentAddress;
        unsigned int sentValue;
        const char* shownValue;  // the value box afterwards
        const char* status;
    };
    // Addresses may be typed with or without "0x" ("0x100" is sent as 0x100). The status echoes
    // the address as typed ("05" becomes "0x05") and pads a short value ("0" shows as "0x00").
    const Case cases[] = {
        {"Sensor", "Read", "3500", nullptr, "rest::Sensor::registerGet(...)", int(rest::Sensor::RegisterGet), 0x3500u,
         0, "0x1F", "Read 0x3500 = 0x1F OK"},
        {"Sensor", "Write", "05", "0", "rest::Sensor::registerSet(...)", int(rest::Sensor::RegisterSet), 0x05u, 0,
         "0x0", "Write 0x05 = 0x00 OK"},
        {"ISP", "Read", "0x100", nullptr, "rest::Reg::configGet(...)", int(rest::Reg::ConfigGet), 0x100u, 0,
         "0xCAFE0001", "Read 0x100 = 0xCAFE0001 OK"},
        {"ISP", "Write", "0x104", "DEADBEEF", "rest::Reg::configSet(...)", int(rest::Reg::ConfigSet), 0x104u,
         0xDEADBEEFu, "0xDEADBEEF", "Write 0x104 = 0xDEADBEEF OK"},
    };
    // The cases run in order on one page, so the ISP Write that stores 0xDEADBEEF at 0x104 comes
    // after the ISP Read of 0x100.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.button);
        userType(box(c.group, "Address"), c.address);
        // Only writes type a value; reads fill the value box from the board's reply.
        if (c.value) {
            userType(box(c.group, "Value"), c.value);
        }
        // Clearing after typing leaves exactly the click's request in the log.
        board.requestsClear();
        userClick(button(c.group, c.button));
        const auto requests = board.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["function"].asString(), c.function);
        EXPECT_EQ(requests[0]["id"].asInt(), c.id);
        EXPECT_EQ(requests[0]["address"].asUInt(), c.sentAddress);
        // The address sent must equal what the box parsed from the typed text.
        EXPECT_EQ(requests[0]["address"].asUInt(), box(c.group, "Address")->hexValue());
        if (c.value) {
            // isUInt requires the JSON value to fit an unsigned int, so 0xDEADBEEF, which lies
            // above the int range, must arrive unsigned.
            ASSERT_TRUE(requests[0]["value"].isUInt());
            EXPECT_EQ(requests[0]["value"].asUInt(), c.sentValue);
        }
        EXPECT_EQ(box(c.group, "Value")->text(), c.shownValue);
        EXPECT_EQ(board.statusText(), c.status);
    }

    // What was written reads back, the full 32 bits of it.
    uint32_t value = 0;
    // The register is read back straight from the simulated board rather than through the page.
    rest::Reg().configGet(0x104, value);
    EXPECT_EQ(value, 0xDEADBEEFu);
}

// A text that is no whole hexadecimal number is refused: nothing goes to
// the board, register 0 or value 0 least of all.
TEST_F(RegisterWidgetTest, UnfinishedTextIsRefusedNotTakenAsZero)
{
    // Both fields start valid, so in each pass only the field being emptied is wrong.
    userType(box("ISP", "Address"), "104");
    userType(box("ISP", "Value"), "77");
    board.requestsClear();

    for (const char* field : {"Address", "Value"}) {
        SCOPED_TRACE(field);
        // Emptying a field leaves just "0x", which is no whole number.
        typeOver(box("ISP", field), "");
        ASSERT_EQ(box("ISP", field)->text(), "0x") << "only the prefix is left";
        // click() is used rather than userClick so the text stays unconfirmed in the box; the page
        // must judge the raw text itself.
        button("ISP", "Write")->click();  // the button's shortcut: the focus stays in the box
        EXPECT_TRUE(board.requests().empty());
        EXPECT_TRUE(board.statusText().startsWith("Nothing written: the ")) << board.statusText().toStdString();
        // The refusal names the field that was emptied, in lower case.
        EXPECT_TRUE(board.statusText().contains(QString(field).toLower()));
        // The field is restored so the next pass finds only the other field empty.
        typeOver(box("ISP", field), field == QString("Address") ? "104" : "77");
    }
    // The same refusal applies to the Sensor group's Read.
    typeOver(box("Sensor", "Address"), "");
    button("Sensor", "Read")->click();
    EXPECT_TRUE(board.requests().empty());
    EXPECT_TRUE(board.statusText().startsWith("Nothing read: the address")) << board.statusText().toStdString();
}

TEST_F(RegisterWidgetTest, AFailedWriteWarnsInOneReusedBox)
{
    // From here on, every ISP configSet answers with the server error "register locked".
    board.boardFails("rest::Reg::configSet(...)", "register locked");
    userType(box("ISP", "Address"), "200");
    // Two attempts show that the same warning box is reused rather than a new one being created.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ModalWatcher modals;
        // The watcher presses Ok so that each modal closes and the loop can go on.
        modals.then(ModalWatcher::press(QMessageBox::Ok));
        userClick(button("ISP", "Write"));
        ASSERT_EQ(modals.seen().size(), 1);
        EXPECT_EQ(modals.seen()[0].title, "Set register failed");
        EXPECT_EQ(modals.seen()[0].text, "Server: register locked");
        EXPECT_EQ(board.statusText(), "Server: register locked");
    }
    // After two failures the page owns exactly one QMessageBox.
    EXPECT_EQ(page->findChildren<QMessageBox*>().size(), 1) << "one box, shown again";
}

TEST_F(RegisterWidgetTest, AFailedReadKeepsTheValueAndAsksNothing)
{
    // A good read first puts 0x1F in the value box, so the failed read has something to keep.
    userType(box("Sensor", "Address"), "3500");
    userClick(button("Sensor", "Read"));
    ASSERT_EQ(box("Sensor", "Value")->text(), "0x1F");

    board.boardFails("rest::Sensor::registerGet(...)", "sensor asleep");
    // No press is queued, so any modal dialog that appears shows up in seen().
    ModalWatcher modals;  // a modal window would fail the test
    userClick(button("Sensor", "Read"));
    EXPECT_EQ(board.statusText(), "Server: sensor asleep");
    EXPECT_EQ(box("Sensor", "Value")->text(), "0x1F");
    EXPECT_TRUE(modals.seen().isEmpty());
}

TEST_F(RegisterWidgetTest, RendersReadably)
{
    EXPECT_TRUE(showsContent(shootSmallest(board, "board-access-register")));
}

}  // namespace
}  // namespace lumidesk::test
