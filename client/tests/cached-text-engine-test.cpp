// Qwt's plain text engine as lumidesk installs it: measures taken once and
// remembered, and the same as Qwt's own engine gives, first time or later.

#include "control/cached-text-engine.h"

#include "widget-shot.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

#include <qwt_plot.h>
#include <qwt_text.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The three measures a QwtTextEngine gives for one text; margins hold left, right, top and bottom
// in the order textMargins fills them.
struct Measured {
    QSizeF size;
    double height;
    double margins[4];
};

// Takes every measure through the QwtTextEngine base, so the cached and the plain engine are asked
// in exactly the same way.
Measured measure(const QwtTextEngine& engine, const QFont& font, int flags, const QString& text, double width)
{
    // Value-initialised so every field starts at zero.
    Measured measured{};
    measured.size = engine.textSize(font, flags, text);
    measured.height = engine.heightForWidth(font, flags, text, width);
    double* m = measured.margins;
    engine.textMargins(font, text, m[0], m[1], m[2], m[3]);
    return measured;
}

// Compares exactly, without a tolerance: the cached engine must give the very numbers Qwt's own
// engine gives.
void expectSame(const Measured& a, const Measured& b, const QString& what)
{
    EXPECT_EQ(a.size, b.size) << what.toStdString();
    EXPECT_EQ(a.height, b.height) << what.toStdString();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.margins[i], b.margins[i]) << what.toStdString() << ", margin " << i;
    }
}

// The application font plus bold 14 pt, fractional 7.5 pt and an 11-pixel monospace font, so
// measures kept for one font must not be returned for another.
std::vector<QFont> fonts()
{
    QFont bold = QApplication::font();
    bold.setPointSize(14);
    bold.setBold(true);
    QFont small = QApplication::font();
    small.setPointSizeF(7.5);
    QFont pixels("Monospace");
    pixels.setPixelSize(11);
    return {QApplication::font(), bold, small, pixels};
}

TEST(CachedTextEngineTest, MeasuresAsQwtsOwnEngineTheFirstTimeAndLater)
{
    const QwtPlainTextEngine plain;
    const CachedTextEngine cached;
    const QStringList texts{"0", "0.5", "-1024", "1e+06", "", " ", "Exposure Time (ms)", "two\nlines", "ÄÖÜ ß €",
                            "a rather long axis title that wraps at a narrow width"};
    const std::vector<int> flags{Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                 Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap};
    // The first pass asks each combination fresh and the second repeats every one of them; both
    // passes are compared with Qwt's engine.
    for (int pass = 0; pass < 2; ++pass) {
        for (const QFont& font : fonts()) {
            for (int flag : flags) {
                for (const QString& text : texts) {
                    // Two widths, so heightForWidth is checked both where the long title wraps and
                    // where it fits.
                    for (double width : {40.0, 400.0}) {
                        expectSame(measure(cached, font, flag, text, width), measure(plain, font, flag, text, width),
                                   QString("pass %1, %2, flags %3, \"%4\", width %5")
                                       .arg(pass)
                                       .arg(font.toString())
                                       .arg(flag)
                                       .arg(text)
                                       .arg(width));
                    }
                }
            }
        }
    }
}

// A plot whose labels keep changing (a time axis) does not make it grow
// without end: past its bound it forgets and measures anew, still right.
TEST(CachedTextEngineTest, StaysRightPastItsBound)
{
    const QwtPlainTextEngine plain;
    const CachedTextEngine cached;
    const QFont font = QApplication::font();
    // Twice the bound plus seven distinct texts passes the bound more than once.
    const int count = 2 * CachedTextEngine::MeasuresMax + 7;
    for (int i = 0; i < count; ++i) {
        const QString text = QString::number(i);
        ASSERT_EQ(cached.textSize(font, Qt::AlignCenter, text), plain.textSize(font, Qt::AlignCenter, text)) << i;
    }
    // Texts from the start, at the bound and at the end are asked again after the bound was
    // passed, and must still match.
    for (int i : {0, 1, CachedTextEngine::MeasuresMax, count - 1}) {
        const QString text = QString::number(i);
        EXPECT_EQ(cached.textSize(font, Qt::AlignCenter, text), plain.textSize(font, Qt::AlignCenter, text)) << i;
    }
}

// Installed as the program installs it, once; a plot drawn with it is
// the plot Qwt's own engine draws.
TEST(CachedTextEngineTest, IsQwtsPlainTextEngineAndDrawsThePlotsAsQwtsOwn)
{
    // The plain-text engine must already be the cached one before this test installs anything.
    const QwtTextEngine* pInstalled = QwtText::textEngine(QwtText::PlainText);
    ASSERT_NE(dynamic_cast<const CachedTextEngine*>(pInstalled), nullptr);
    CachedTextEngine::install();
    EXPECT_EQ(QwtText::textEngine(QwtText::PlainText), pInstalled) << "a second install changes nothing";

    // Builds the same plot, with the same title, axis title and scales, each time, so the two
    // shots differ only by the engine.
    const auto drawn = [](const QString& name) {
        QwtPlot plot(QwtText("Exposure"));
        plot.setAxisTitle(QwtPlot::xBottom, "Time (s)");
        plot.setAxisScale(QwtPlot::xBottom, 0, 10.5);
        plot.setAxisScale(QwtPlot::yLeft, -1000, 250000);
        plot.resize(480, 320);
        return lumidesk::test::shoot(plot, name);
    };
    const QImage cached = drawn("cached-text-engine-plot");
    // Qwt's own engine draws the second shot; the cached one is installed again right after so
    // later code sees it.
    QwtText::setTextEngine(QwtText::PlainText, new QwtPlainTextEngine());
    const QImage plain = drawn("plain-text-engine-plot");
    CachedTextEngine::install();
    ASSERT_TRUE(lumidesk::test::showsContent(cached));
    // The whole shots must be equal pixel for pixel.
    EXPECT_TRUE(cached == plain) << "the same pixels";
}

}  // namespace
