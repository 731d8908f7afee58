#pragma once

#include <qwt_text_engine.h>

#include <QFont>
#include <QHash>
#include <QPair>
#include <QSizeF>
#include <QString>

// Qwt's engine of plain text, remembering what it measured. A plot measures
// each of its axis labels whenever it lays out its scales, several times
// while a page is built, and each time the engine lays the text out and
// builds a text key of the font; the same labels recur on every plot. Here
// a measure already taken, for the same font, flags and text, costs a
// lookup; what it returns is what QwtPlainTextEngine returns.
//
// Qwt measures in screen metrics (QwtText resolves the font for the screen
// first), so the font, its flags and the text decide a measure.
class CachedTextEngine : public QwtPlainTextEngine {
public:
    // Makes it Qwt's engine of plain text; later calls change nothing. The
    // program and the GUI tests call it before the first plot is built.
    static void install();

    // Measures kept for one font before they are forgotten and taken anew
    // (a plot whose labels keep changing, such as a time axis, would grow
    // them without end): far more than all the plots' labels.
    static constexpr int MeasuresMax = 4096;

    double heightForWidth(const QFont& font, int flags, const QString& text, double width) const override;
    QSizeF textSize(const QFont& font, int flags, const QString& text) const override;
    void textMargins(const QFont& font, const QString& text, double& left, double& right, double& top,
                     double& bottom) const override;

private:
    struct Measures {
        QHash<QPair<int, QString>, QSizeF> sizes;
        QHash<QPair<QPair<int, double>, QString>, double> heights;
        bool isMarginKnown = false;
        double margins[4] = {};
    };

    Measures& measuresOf(const QFont& font) const;

    mutable QHash<QFont, Measures> fonts;
};
