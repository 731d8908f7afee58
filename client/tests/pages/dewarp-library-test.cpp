// The calibration library as the dewarp pages reach it: lumidesk does not
// link it, a page loads it when it first calls it. When it cannot be loaded
// the page says so in the status bar, sends nothing and changes nothing;
// everything else goes on working.

#include "dewarp-test-support.h"

#include "config/config.h"
#include "main-window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace lumidesk::test {
namespace {

QString libraryBeside(const QString& name)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/" + name);
}

// Where the loader is pointed, and the reason the user is given.
struct Place {
    const char* name;
    // The file tried (made by `make` when it is set).
    std::function<QString()> file;
    // What follows "<what failed>: " in the status bar, given the file.
    std::function<QString(const QString& file)> reason;
};

void PrintTo(const Place& place, std::ostream* pStream)
{
    *pStream << place.name;
}

class DewarpLibraryTest : public ::testing::TestWithParam<Place>, public DewarpBoard {
public:
    DewarpLibraryTest()
    {
        library.libraryUse();
        QDir().mkpath("calibrations");
        config.preferences.calibration.path = QDir("calibrations").absolutePath();
    }
    ~DewarpLibraryTest() override { DewarpLibrary::fileTried.clear(); }

    // The tuning page's boxes, as shown.
    std::vector<double> boxes()
    {
        std::vector<double> values;
        for (QDoubleSpinBox* pBox : tuning->findChildren<QDoubleSpinBox*>()) {
            values.push_back(pBox->value());
        }
        return values;
    }

    void calibrate()
    {
        QDir().mkpath("views");
        QFile image("views/view-1.jpg");
        EXPECT_TRUE(image.open(QIODevice::WriteOnly));
        DewarpBoard::calibrate({QFileInfo(image).absoluteFilePath()});
    }

    void loadFromFile(const QString& path)
    {
        ModalWatcher modals;
        modals.then(ModalWatcher::chooseFile(path));
        userClick(distortion()->pPushButtonLoadFile);
    }

    // A calibration file as the library writes it would not help: the
    // library is never reached.
    QString yamlFile()
    {
        QFile file("camera.yml");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%YAML:1.0\n---\n");
        return QFileInfo(file).absoluteFilePath();
    }
};

TEST_P(DewarpLibraryTest, ALibraryThatCannotBeLoadedIsReportedAndNothingIsSentOrChanged)
{
    const Place& place = GetParam();
    DewarpLibrary::fileTried = place.file();
    const QString reason = place.reason(DewarpLibrary::fileTried);

    choose("Tuning");
    const std::vector<double> shown = boxes();
    choose("Calibration");
    board.requestsClear();

    calibrate();
    EXPECT_EQ(board.statusText(), "Dewarp calibration failed: " + reason);
    EXPECT_TRUE(showsContent(shoot(board.window(), QString("dewarp-library-%1").arg(place.name))));
    EXPECT_TRUE(board.requests().empty()) << "nothing reaches the board";
    EXPECT_TRUE(QDir("calibrations").entryList(QDir::Files).isEmpty()) << "no calibration file";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";

    choose("Tuning");
    board.requestsClear();
    loadFromFile(yamlFile());
    EXPECT_EQ(board.statusText(), "Reading the dewarp calibration failed: " + reason);
    EXPECT_EQ(boxes(), shown) << "the tuning page keeps what it showed";
    EXPECT_TRUE(board.requests().empty());

    // The rest of the page still works: switching the module on sends.
    userClick(controlOf<QCheckBox>(*tuning, "Enable Dewarp"));
    EXPECT_EQ(board.functions(),
              (std::vector<std::string>{"rest::Dewarp::configSet(...)", "rest::Dewarp::enableSet(...)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Places, DewarpLibraryTest,
    ::testing::Values(
        Place{"missing", [] { return QDir("nowhere").absoluteFilePath(DewarpLibrary::fileName()); },
              [](const QString& file) {
                  return "the calibration library libmerrow.so was not found (looked in " +
                         QFileInfo(file).absolutePath() + ")";
              }},
        Place{"not_a_library",
              [] {
                  QFile file(DewarpLibrary::fileName());
                  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                  file.write("not a shared library\n");
                  return QFileInfo(file).absoluteFilePath();
              },
              [](const QString& file) {
                  return "the calibration library cannot be loaded: " + file + ": file too short";
              }},
        Place{"without_its_entry_point", [] { return libraryBeside("libjvalue.so"); },
              [](const QString& file) {
                  return "the calibration library cannot be loaded: " + file + " lacks clbMerrowCalls";
              }},
        Place{"entry_point_without_a_call", [] { return libraryBeside("libcalibration-stand-in-incomplete.so"); },
              [](const QString& file) {
                  return "the calibration library cannot be loaded: " + file +
                         " lacks clb::Merrow::dewarpCalibrationFromYaml";
              }}),
    [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

class DewarpLibraryPlacesTest : public ::testing::Test, public DewarpBoard {
public:
    DewarpLibraryPlacesTest() { library.libraryUse(); }
    ~DewarpLibraryPlacesTest() override { DewarpLibrary::fileTried.clear(); }
};

// As in the build tree: the program in bin/, the library in lib/.
TEST_F(DewarpLibraryPlacesTest, TheLibraryIsLookedForBesideTheProgramsFolderFirst)
{
    const QStringList places = DewarpLibrary::places();
    ASSERT_EQ(places.size(), 3);
    EXPECT_EQ(places[0], libraryBeside(DewarpLibrary::fileName()));
    EXPECT_TRUE(QFileInfo::exists(places[0])) << places[0].toStdString();
    EXPECT_EQ(places[1], QCoreApplication::applicationDirPath() + "/" + DewarpLibrary::fileName());
    EXPECT_EQ(places[2], DewarpLibrary::fileName()) << "then the system's library search";
}

// Nothing is remembered of a failure: the library put in place later is
// loaded by the next call.
TEST_F(DewarpLibraryPlacesTest, ALibraryPutInPlaceLaterIsLoadedByTheNextCall)
{
    QDir().mkpath("later");
    DewarpLibrary::fileTried = QDir("later").absoluteFilePath(DewarpLibrary::fileName());
    QFile broken("broken.yml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no calibration here\n");
    broken.close();
    const QString path = QFileInfo(broken).absoluteFilePath();

    choose("Tuning");
    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(path));
    userClick(distortion()->pPushButtonLoadFile);
    EXPECT_TRUE(board.statusText().contains("was not found")) << board.statusText().toStdString();

    ASSERT_TRUE(QFile::copy(libraryBeside(DewarpLibrary::fileName()), DewarpLibrary::fileTried));
    modals.then(ModalWatcher::chooseFile(path));
    userClick(distortion()->pPushButtonLoadFile);
    // The library itself read the file this time, and refused it.
    EXPECT_TRUE(board.statusText().startsWith("Reading the dewarp calibration failed: " + path))
        << board.statusText().toStdString();
}

// A library installed where only the system's library search finds it is
// loaded by its file name alone: the stand-in, under a name of its own, in
// a folder that LD_LIBRARY_PATH alone names. The system's loader reads that
// variable when a process starts, so the page is used in a process of its
// own, started with it (this test run again, up to the statement below).
TEST_F(DewarpLibraryPlacesTest, ALibraryFoundOnlyByTheSystemsSearchIsLoaded)
{
    const QString folder = QDir("installed").absolutePath();
    const QString name = "libcalibration-stand-in-installed.so";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(libraryBeside("libcalibration-stand-in.so"), folder + "/" + name));
    DewarpLibrary::fileTried = name;
    QFile lens("lens.yml");
    ASSERT_TRUE(lens.open(QIODevice::WriteOnly));
    lens.close();
    const QString path = QFileInfo(lens).absoluteFilePath();

    const bool hadSearchPath = qEnvironmentVariableIsSet("LD_LIBRARY_PATH");
    const QByteArray searchPath = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(folder));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            choose("Tuning");
            ModalWatcher modals;
            modals.then(ModalWatcher::chooseFile(path));
            userClick(distortion()->pPushButtonLoadFile);
            std::fputs(qPrintable(board.statusText()), stderr);
            // The stand-in's answer: the matrix 201 ... 209.
            std::exit(distortion()->pDoubleSpinBoxes3x3[0]->value() == 201.0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    if (hadSearchPath) {
        qputenv("LD_LIBRARY_PATH", searchPath);
    } else {
        qunsetenv("LD_LIBRARY_PATH");
    }
}

// The pages call what the library's entry point hands out, whatever sits
// behind it: the stand-in has no clb::Merrow functions, and its answers,
// made of what it was handed, reach the pages and the board.
TEST_F(DewarpLibraryPlacesTest, ThePagesCallWhatTheLibrarysEntryPointHandsOut)
{
    DewarpLibrary::fileTried = libraryBeside("libcalibration-stand-in.so");
    QDir().mkpath("views");
    QStringList images;
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg"}) {
        QFile image(QDir("views").absoluteFilePath(name));
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        images << QFileInfo(image).absoluteFilePath();
    }

    choose("Calibration");
    board.requestsClear();
    calibrate(images);
    EXPECT_FALSE(board.statusText().contains("failed")) << board.statusText().toStdString();
    ASSERT_EQ(board.functions(), std::vector<std::string>{"rest::Dewarp::configSet(...)"});
    const rest::Dewarp::Config sent = lastConfig(board);
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(sent.distortionMap[0].camera_matrix[i], 101.0 + i) << "element " << i;
    }
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[0], 3.0) << "the three images";
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[1], 9.0) << "Horizontal";
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[2], 7.0) << "Vertical";
    EXPECT_DOUBLE_EQ(sent.distortionMap[0].distortion_coeff[3], 0.125);

    choose("Tuning");
    board.requestsClear();
    QFile lens("lens.yml");
    ASSERT_TRUE(lens.open(QIODevice::WriteOnly));
    lens.close();
    const QString path = QFileInfo(lens).absoluteFilePath();
    ModalWatcher modals;
    modals.then(ModalWatcher::chooseFile(path));
    userClick(distortion()->pPushButtonLoadFile);
    EXPECT_FALSE(board.statusText().contains("failed")) << board.statusText().toStdString();
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes3x3[i]->value(), 201.0 + i) << "element " << i;
    }
    EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[0]->value(), double(path.toUtf8().size())) << "the name";
    EXPECT_DOUBLE_EQ(distortion()->pDoubleSpinBoxes8x1[3]->value(), -0.125);
    EXPECT_TRUE(board.requests().empty());
}

}  // namespace
}  // namespace lumidesk::test
