/*
 * These tests check that the images compiled under :/images are exactly the ones the program
 * names. Each image must load with an alpha channel. The three status LEDs must be 16×16 pixels
 * and must differ in colour at their centre.
 */
#include <QDirIterator>
#include <QFile>
#include <QPixmap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Every image the program and its pages name.
const QStringList usedImages = {
    "gray.png", "green.png", "red.png", "refresh.png", "screenshot.png", "sensor-on.png",
    "chipminimono_105770.png", "logo.png", "korrel-logo.png",
    "Row_Table_New_Add_Create_Insert_Plus-512.png", "Row_Table_Remove_Delete_Discard_Minus-512.png",
    "remove-disable-deselect-disable-512.png", "calibration-615-512.png",
    "0-0-0.png", "0-1-1.png", "1-0-0.png", "1-0-1.png", "1-1-0.png", "1-1-1.png",
};

TEST(ResourceImages, EveryResourceLoadsAsANonEmptyPixmap)
{
    int count = 0;
    for (QDirIterator it(":/images", QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        const QPixmap pixmap(path);
        EXPECT_FALSE(pixmap.isNull());
        EXPECT_TRUE(pixmap.hasAlphaChannel());
        ++count;
    }
    // This counts the images but does not match their names. With the existence test below, an
    // image added to the resource without being listed, or listed without being added, fails one
    // of the two.
    EXPECT_EQ(count, usedImages.size()) << "the resource file holds images nobody names, or misses some";
}

TEST(ResourceImages, EveryImageTheProgramNamesExists)
{
    for (const QString& name : usedImages) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(QFile::exists(":/images/" + name));
    }
}

TEST(ResourceImages, StatusLedsFitTheirSixteenPixelLabel)
{
    for (const char* name : {"gray.png", "green.png", "red.png"}) {
        EXPECT_EQ(QPixmap(QString(":/images/") + name).size(), QSize(16, 16)) << name;
    }
}

TEST(ResourceImages, LedsDifferInColour)
{
    // Pixel (8, 8) is the centre of a 16×16 LED.
    const QRgb gray = QPixmap(":/images/gray.png").toImage().pixel(8, 8);
    const QRgb green = QPixmap(":/images/green.png").toImage().pixel(8, 8);
    const QRgb red = QPixmap(":/images/red.png").toImage().pixel(8, 8);
    EXPECT_GT(qGreen(green), qRed(green));
    EXPECT_GT(qRed(red), qGreen(red));
    // Gray is only required to have red and green within 8 of each other.
    EXPECT_NEAR(qRed(gray), qGreen(gray), 8);
}

}  // namespace
