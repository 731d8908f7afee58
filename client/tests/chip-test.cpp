// The chip catalogue: chip files of the folder "chip" in the test's working
// directory, listed by chip name, and the selected chip loaded from its file.

#include "chip/chip.h"
#include "config/config.h"

#include "chip-folder.h"
#include "message-capture.h"
#include "row-name.h"

#include <QFile>
#include <QSignalSpy>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using lumidesk::test::ChipFolder;
using lumidesk::test::ChipPage;
using lumidesk::test::MessageCapture;
using lumidesk::test::RowName;

namespace {

// Collects the page names in stored order, so one expectation compares a whole page list; a chip
// without pages gives an empty list.
QStringList pageNames(const Chip& chip)
{
    QStringList names;
    for (const Chip::Page& page : chip.pages) {
        names.append(page.name);
    }
    return names;
}

// Puts each captured warning on its own line, so a failing expectation prints all of them.
std::string joined(const QStringList& texts)
{
    return texts.join("\n").toStdString();
}

// Remembers the remembered chip name of the program's settings object and
// puts it back, since selecting a chip changes it.
class ChipCatalogue : public ::testing::Test {
protected:
    // Copies the setting before the test body runs, and the destructor writes it back, so a
    // chipSet in one test cannot leave its name behind for later tests.
    ChipCatalogue()
        : rememberedName(config.setting.chipName)
    {
    }
    ~ChipCatalogue() override { config.setting.chipName = rememberedName; }

    // Tests create files in the "chip" folder through write and writeText, and compare listed
    // paths against path().
    ChipFolder folder;

private:
    QString rememberedName;
};

// Deleting the folder first makes sure it is absent. A missing folder then gives an empty
// catalogue that keeps the relative path "chip" and raises no warning.
TEST_F(ChipCatalogue, NoFolderGivesAnEmptyCatalogue)
{
    QDir("chip").removeRecursively();
    MessageCapture messages;
    const Chips catalogue;
    EXPECT_EQ(catalogue.directory.path(), "chip");
    EXPECT_TRUE(catalogue.xmls.isEmpty());
    EXPECT_TRUE(catalogue.chips.isEmpty());
    EXPECT_TRUE(catalogue.chip.chipName.isEmpty());
    EXPECT_TRUE(messages.warnings().isEmpty());
}

TEST_F(ChipCatalogue, ListsTheXmlFilesByChipNameWithoutSelectingOne)
{
    // File names and chip names whose order depends on letter case: the
    // files are taken in name order ignoring case, the chip names are kept
    // in plain ascending order (capitals first).
    folder.write("B.xml", "beta", 1, 1, {{"AE", "ae", 1}});
    folder.write("a.xml", "Alpha", 2, 1, {{"AWB", "awb", 1}});
    folder.write("C.XML", "Gamma", 1, 2, {});
    // notes.txt holds a Table element but is not listed, and neither is the directory named
    // folder.xml, so a file is taken only when it is an .xml file.
    folder.writeText("notes.txt", "<Table ChipName=\"Text\"/>");
    ASSERT_TRUE(QDir().mkpath("chip/folder.xml"));

    const Chips catalogue;
    // Sorting ignores case: "a.xml" comes before "B.xml", and the upper-case extension of "C.XML"
    // is still accepted.
    EXPECT_EQ(catalogue.xmls, (QStringList{"a.xml", "B.xml", "C.XML"}));
    // Plain ascending order puts "Gamma" before "beta", because capital letters sort before
    // lowercase ones.
    EXPECT_EQ(catalogue.chips.keys(), (QStringList{"Alpha", "Gamma", "beta"}));
    EXPECT_EQ(catalogue.chips.value("Alpha"), folder.path("a.xml"));
    EXPECT_EQ(catalogue.chips.value("beta"), folder.path("B.xml"));
    EXPECT_EQ(catalogue.chips.value("Gamma"), folder.path("C.XML"));
    // The search reads headers only; nothing is selected or loaded until chipSet.
    EXPECT_TRUE(catalogue.chip.chipName.isEmpty());
    EXPECT_TRUE(catalogue.chip.pages.isEmpty());
}

TEST_F(ChipCatalogue, TheLaterFileOfTwoWithTheSameNameWins)
{
    // "B-second" comes after "a-first" ignoring case, before it with case.
    folder.write("B-second.xml", "Alpha", 1, 1, {{"Second", "", 0}});
    // Files are read in name order ignoring case, so "a-first" comes before "B-second". The second
    // file overwrites the "Alpha" entry.
    folder.write("a-first.xml", "Alpha", 1, 1, {{"First", "", 0}});
    Chips catalogue;
    EXPECT_EQ(catalogue.chips.keys(), QStringList{"Alpha"});
    EXPECT_EQ(catalogue.chips.value("Alpha"), folder.path("B-second.xml"));

    // Selection loads from the path that won, so only that file's page shows.
    catalogue.chipSet("Alpha");
    EXPECT_EQ(pageNames(catalogue.chip), QStringList{"Second"});
}

// A chip file that the search lists under the empty name.
struct Unnamed {
    // Only used to label the instance in output.
    const char* name;
    // Written to z.xml exactly as given.
    const char* text;
    bool isWarned;  // while searching
};

// gtest prints the parameter through this in failure messages; printing the name keeps long file
// texts out of them.
void PrintTo(const Unnamed& file, std::ostream* pOut)
{
    *pOut << file.name;
}

class UnnamedChipFile : public ChipCatalogue, public ::testing::WithParamInterface<Unnamed> {};

// a.xml gives a named entry to sort against. The empty name sorts before "Alpha". Files that are
// not well-formed XML are warned about during the search. Well-formed files whose first element is
// not Table give no warning.
TEST_P(UnnamedChipFile, IsListedUnderTheEmptyNameBeforeEveryOther)
{
    folder.write("a.xml", "Alpha", 1, 1, {});
    folder.writeText("z.xml", GetParam().text);
    MessageCapture messages;
    const Chips catalogue;
    EXPECT_EQ(catalogue.chips.keys(), (QStringList{"", "Alpha"}));
    EXPECT_EQ(catalogue.chips.value(""), folder.path("z.xml"));
    if (GetParam().isWarned) {
        EXPECT_TRUE(messages.hasWarning({folder.path("z.xml")})) << joined(messages.warnings());
    } else {
        EXPECT_TRUE(messages.warnings().isEmpty()) << joined(messages.warnings());
    }
}

// Only NotXml, Empty and BrokenStartTag fail to parse as XML, so they are the only cases that
// expect a warning.
INSTANTIATE_TEST_SUITE_P(
    Files, UnnamedChipFile,
    ::testing::Values(
        Unnamed{"OtherFirstElement", "<Chip ChipName=\"Other\"><Page Name=\"AE\"/></Chip>", false},
        Unnamed{"PageFirst", "<Page Name=\"AE\"/>", false},
        Unnamed{"NotXml", "ChipName=Other", true},
        Unnamed{"Empty", "", true},
        Unnamed{"BrokenStartTag", "<Table ChipName=\"Other", true}),
    RowName());

// The XML declaration and the comment before Table are skipped. Version stays text ("3.1"). Level
// is read as a decimal integer, so "0x10" and "two" both read 0 rather than 16 or 2. A missing
// Type reads empty and a missing Level reads 0.
TEST_F(ChipCatalogue, AttributesReadAsTextAndDecimalIntegers)
{
    folder.writeText("a.xml", "<?xml version=\"1.0\"?>\n"
                              "<!-- a chip -->\n"
                              "<Table ChipName=\"Alpha\" InputMax=\"2\" IspMax=\"1\" Version=\"3.1\">\n"
                              "  <Page Name=\"AE\" Type=\"auto\" Level=\"1\"/>\n"
                              "  <Page Name=\"No attributes\"/>\n"
                              "  <Page Name=\"Hex level\" Level=\"0x10\"/>\n"
                              "  <Page Name=\"Word level\" Level=\"two\"/>\n"
                              "</Table>\n");
    Chips catalogue;
    catalogue.chipSet("Alpha");
    const Chip& chip = catalogue.chip;
    EXPECT_EQ(chip.chipName, "Alpha");
    EXPECT_EQ(chip.inputMax, 2);
    EXPECT_EQ(chip.ispMax, 1);
    EXPECT_EQ(chip.version, "3.1");
    ASSERT_EQ(chip.pages.size(), 4);
    EXPECT_EQ(chip.pages.at(0).name, "AE");
    EXPECT_EQ(chip.pages.at(0).type, "auto");
    EXPECT_EQ(chip.pages.at(0).level, 1);
    EXPECT_TRUE(chip.pages.at(1).type.isEmpty());
    EXPECT_EQ(chip.pages.at(1).level, 0);
    EXPECT_EQ(chip.pages.at(2).level, 0);
    EXPECT_EQ(chip.pages.at(3).level, 0);
}

// A Table without ChipName is listed under "" and can be selected under that name. The missing
// header fields read empty or 0, and the pages are still read.
TEST_F(ChipCatalogue, MissingHeaderAttributesReadEmptyAndZero)
{
    folder.writeText("a.xml", "<Table><Page Name=\"AE\"/></Table>");
    Chips catalogue;
    EXPECT_EQ(catalogue.chips.keys(), QStringList{""});
    catalogue.chipSet("");
    EXPECT_TRUE(catalogue.chip.chipName.isEmpty());
    EXPECT_EQ(catalogue.chip.inputMax, 0);
    EXPECT_EQ(catalogue.chip.ispMax, 0);
    EXPECT_TRUE(catalogue.chip.version.isEmpty());
    EXPECT_EQ(pageNames(catalogue.chip), QStringList{"AE"});
}

// Pages are collected in depth-first document order: AE, then AWB, then the Page nested inside
// AWB, then BLS. The Other element has a Name but is ignored.
TEST_F(ChipCatalogue, EveryPageBelowTableIsTakenAtAnyDepthInDocumentOrder)
{
    folder.writeText("a.xml", "<Table ChipName=\"Alpha\">\n"
                              "  <Group Name=\"Auto\">\n"
                              "    <Page Name=\"AE\"/>\n"
                              "    <Inner><Page Name=\"AWB\"><Page Name=\"Inside AWB\"/></Page></Inner>\n"
                              "  </Group>\n"
                              "  <Page Name=\"BLS\"/>\n"
                              "  <Other Name=\"Not a page\"/>\n"
                              "</Table>\n");
    Chips catalogue;
    catalogue.chipSet("Alpha");
    EXPECT_EQ(pageNames(catalogue.chip), (QStringList{"AE", "AWB", "Inside AWB", "BLS"}));
}

// The fourth line of the file has a malformed start tag.
TEST_F(ChipCatalogue, ThePagesBeforeAnXmlErrorAreKeptAndTheErrorIsReportedOnSelection)
{
    const QString path = folder.writeText("a.xml", "<Table ChipName=\"Alpha\" InputMax=\"1\">\n"
                                                   "  <Page Name=\"AE\"/>\n"
                                                   "  <Page Name=\"AWB\"/>\n"
                                                   "  <Page Name=\"BLS\" <broken/>\n"
                                                   "</Table>\n");
    MessageCapture messages;
    Chips catalogue;
    // Only the header is read while searching: no warning yet.
    EXPECT_EQ(catalogue.chips.keys(), QStringList{"Alpha"});
    EXPECT_TRUE(messages.warnings().isEmpty()) << joined(messages.warnings());

    catalogue.chipSet("Alpha");
    EXPECT_EQ(catalogue.chip.chipName, "Alpha");
    EXPECT_EQ(pageNames(catalogue.chip), (QStringList{"AE", "AWB"}));
    ASSERT_EQ(messages.warnings().size(), 1) << joined(messages.warnings());
    EXPECT_TRUE(messages.hasWarning({path, "line 4"})) << joined(messages.warnings());
}

// The slot records both values when it runs. Seeing "Alpha / Before" proves the chip is already
// loaded when chipChanged fires, and that the setting is updated only after that.
TEST_F(ChipCatalogue, SelectingEmitsChipChangedBeforeTheNameIsRemembered)
{
    folder.write("a.xml", "Alpha", 2, 1, {{"AE", "ae", 1}, {"AWB", "awb", 2}});
    Chips catalogue;
    config.setting.chipName = "Before";
    QStringList seen;
    QObject::connect(&catalogue, &Chips::chipChanged, [&] {
        seen.append(catalogue.chip.chipName + " / " + config.setting.chipName);
    });
    catalogue.chipSet("Alpha");
    EXPECT_EQ(seen, QStringList{"Alpha / Before"});
    EXPECT_EQ(config.setting.chipName, "Alpha");
    EXPECT_EQ(catalogue.chip.inputMax, 2);
    EXPECT_EQ(catalogue.chip.ispMax, 1);
    EXPECT_EQ(pageNames(catalogue.chip), (QStringList{"AE", "AWB"}));

    // Each selection reloads the file.
    folder.write("a.xml", "Alpha", 1, 1, {{"Gamma", "gc", 1}});
    // Rewriting the file between selections and seeing the new pages shows that chipSet reads the
    // file again instead of keeping the earlier result.
    catalogue.chipSet("Alpha");
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(pageNames(catalogue.chip), QStringList{"Gamma"});
}

// A chip selected after another one: none of the other chip's description
// may stay behind.
struct Following {
    // Test instance label.
    const char* name;
    // Runs after the first selection, so the catalogue still maps the name to the file it found
    // during the search.
    std::function<void(ChipFolder&)> prepare;  // after the search
    // The name given to chipSet; it is also expected as the remembered setting.
    const char* selected;
    QString chipName;
    QStringList pages;
    const char* warning;  // part of the warning, nullptr: none
};

void PrintTo(const Following& following, std::ostream* pOut)
{
    *pOut << following.name;
}

// Combines the setting-restoring base fixture with a Following parameter.
class FollowingChip : public ChipCatalogue, public ::testing::WithParamInterface<Following> {};

// Alpha is selected first with two pages, both maxima at 2 and version "7". Each case then selects
// another chip. It expects exactly one chipChanged, the selected name remembered even when loading
// fails, and none of Alpha's fields left over.
TEST_P(FollowingChip, ShowsNothingOfThePreviousChip)
{
    folder.write("a.xml", "Alpha", 2, 2, {{"AE", "ae", 1}, {"AWB", "awb", 1}}, "7");
    folder.writeText("b.xml", "<Table ChipName=\"Beta\" InputMax=\"1\" IspMax=\"1\" Version=\"2\"/>");
    folder.writeText("c.xml", "<Table ChipName=\"Gamma\"></Table>");
    folder.write("d.xml", "Delta", 1, 1, {{"DPCC", "dpcc", 1}});
    Chips catalogue;
    catalogue.chipSet("Alpha");
    ASSERT_EQ(pageNames(catalogue.chip), (QStringList{"AE", "AWB"}));
    GetParam().prepare(folder);

    // Created after the first selection, so only the second selection is counted.
    QSignalSpy changed(&catalogue, &Chips::chipChanged);
    MessageCapture messages;
    catalogue.chipSet(GetParam().selected);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(config.setting.chipName, GetParam().selected);
    EXPECT_EQ(catalogue.chip.chipName, GetParam().chipName);
    EXPECT_EQ(pageNames(catalogue.chip), GetParam().pages);
    // An empty expected name marks a failed load; the numeric fields and the version must then be
    // reset too.
    if (GetParam().chipName.isEmpty()) {
        EXPECT_EQ(catalogue.chip.inputMax, 0);
        EXPECT_EQ(catalogue.chip.ispMax, 0);
        EXPECT_TRUE(catalogue.chip.version.isEmpty());
    }
    if (GetParam().warning) {
        EXPECT_TRUE(messages.hasWarning({GetParam().warning})) << joined(messages.warnings());
    } else {
        EXPECT_TRUE(messages.warnings().isEmpty()) << joined(messages.warnings());
    }
}

// Beta is a self-closing Table and Gamma has only an end tag; both give a named chip with no
// pages. A deleted or non-XML d.xml warns with its path. A well-formed file with a Chip root gives
// an empty chip and no warning.
INSTANTIATE_TEST_SUITE_P(
    Chips, FollowingChip,
    ::testing::Values(
        Following{"TableWithoutChildren", [](ChipFolder&) {}, "Beta", "Beta", {}, nullptr},
        Following{"TableWithOnlyAnEndTag", [](ChipFolder&) {}, "Gamma", "Gamma", {}, nullptr},
        Following{"WithPages", [](ChipFolder&) {}, "Delta", "Delta", {"DPCC"}, nullptr},
        Following{"FileGoneSinceTheSearch",
                  [](ChipFolder& folder) { QFile::remove(folder.path("d.xml")); },
                  "Delta", "", {}, "chip/d.xml"},
        Following{"FileNoLongerAChipFile",
                  [](ChipFolder& folder) { folder.writeText("d.xml", "<Chip><Page Name=\"X\"/></Chip>"); },
                  "Delta", "", {}, nullptr},
        Following{"FileNoLongerXml",
                  [](ChipFolder& folder) { folder.writeText("d.xml", "not xml"); },
                  "Delta", "", {}, "chip/d.xml"},
        // An unknown name loads nothing, and is remembered all the same.
        Following{"UnknownName", [](ChipFolder&) {}, "Omega", "", {}, "Cannot open the chip file"}),
    RowName());

// A directory named b.xml exists but cannot be read as a file.
TEST_F(ChipCatalogue, AFileThatCannotBeOpenedIsReportedWithItsName)
{
    folder.write("a.xml", "Alpha", 1, 1, {});
    ASSERT_TRUE(QDir().mkpath("chip/b.xml"));  // cannot be read as a file
    MessageCapture messages;
    Chip chip;
    QSignalSpy changed(&chip, &Chip::valueChanged);
    // Even when the file cannot be opened, valueChanged fires exactly once. The single warning
    // carries both the message text and the path.
    chip.loadXml(folder.path("b.xml"), false);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(messages.warnings().size(), 1) << joined(messages.warnings());
    EXPECT_TRUE(messages.hasWarning({"Cannot open the chip file", folder.path("b.xml")}))
        << joined(messages.warnings());
}

// When the second argument is true, only the header attributes are read. No pages are taken, and
// valueChanged still fires once.
TEST_F(ChipCatalogue, APreloadReadsTheHeaderOnly)
{
    const QString path = folder.write("a.xml", "Alpha", 2, 1, {{"AE", "ae", 1}}, "1.5");
    Chip chip;
    QSignalSpy changed(&chip, &Chip::valueChanged);
    chip.loadXml(path, true);
    EXPECT_EQ(chip.chipName, "Alpha");
    EXPECT_EQ(chip.inputMax, 2);
    EXPECT_EQ(chip.ispMax, 1);
    EXPECT_EQ(chip.version, "1.5");
    EXPECT_TRUE(chip.pages.isEmpty());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ChipCatalogue, ParseTableTakesThePagesFromTheCurrentToken)
{
    QXmlStreamReader reader("<Table><Page Name=\"A\"/><Group><Page Name=\"B\"/></Group></Table>");
    // Moves the reader to the start of Group, or to the end if there is none.
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("Group"))) {
        reader.readNext();
    }
    Chip chip;
    // A stale page from an earlier load.
    chip.pages.append({1, "Old", ""});
    // Only "B" is expected: parseTable drops the stale page and reads from the reader's current
    // position, so page A, which lies before that position, is not seen.
    chip.parseTable(reader);
    EXPECT_EQ(pageNames(chip), QStringList{"B"});
}

TEST_F(ChipCatalogue, ASecondSearchStartsFromAnEmptyCatalogue)
{
    folder.write("a.xml", "Alpha", 1, 1, {});
    folder.write("b.xml", "Beta", 1, 1, {});
    Chips catalogue;
    ASSERT_EQ(catalogue.chips.keys(), (QStringList{"Alpha", "Beta"}));

    QFile::remove(folder.path("a.xml"));
    folder.write("c.xml", "Gamma", 1, 1, {});
    // A rescan clears both lists before filling them: the deleted a.xml and its name "Alpha"
    // disappear, and c.xml is added.
    catalogue.searchChips();
    EXPECT_EQ(catalogue.xmls, (QStringList{"b.xml", "c.xml"}));
    EXPECT_EQ(catalogue.chips.keys(), (QStringList{"Beta", "Gamma"}));
}

// The program's catalogue is built before main(), in the process sandbox,
// which holds no chip folder.
TEST_F(ChipCatalogue, TheGlobalCatalogueIsEmptyAndNothingIsSelected)
{
    // Checks the program-wide object rather than a fresh one; its state must match a catalogue
    // built with no folder.
    EXPECT_EQ(chips.directory.path(), "chip");
    EXPECT_TRUE(chips.xmls.isEmpty());
    EXPECT_TRUE(chips.chips.isEmpty());
    EXPECT_TRUE(chips.chip.chipName.isEmpty());
}

}  // namespace
