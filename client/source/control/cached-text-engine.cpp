/*
 * Memoizes Qwt's plain-text measurements per font. install() makes an instance Qwt's plain-text
 * engine, and from then on every size, height or margin query goes through measuresOf() to reach
 * that font's Measures. A query is answered from those stored results, or measured once with
 * QwtPlainTextEngine and then stored.
 */
#include "control/cached-text-engine.h"

#include <qwt_text.h>

void CachedTextEngine::install()
{
    // Without this check, a second call would swap in a fresh engine and discard every measurement
    // cached so far.
    if (!dynamic_cast<const CachedTextEngine*>(QwtText::textEngine(QwtText::PlainText))) {
        // Qwt owns the engine from now on (and deletes the one it replaces).
        QwtText::setTextEngine(QwtText::PlainText, new CachedTextEngine());
    }
}

CachedTextEngine::Measures& CachedTextEngine::measuresOf(const QFont& font) const
{
    // QMap-style operator[] adds an empty Measures the first time a font is seen.
    Measures& measures = fonts[font];
    // Both caches count toward one bound and are emptied together, rather than evicted entry by
    // entry. The check runs before the caller inserts, so a font holds at most MeasuresMax
    // entries.
    if (measures.sizes.size() + measures.heights.size() >= MeasuresMax) {
        measures.sizes.clear();
        measures.heights.clear();
    }
    return measures;
}

double CachedTextEngine::heightForWidth(const QFont& font, int flags, const QString& text, double width) const
{
    Measures& measures = measuresOf(font);
    // The width is part of the key, so the same text wrapped at another width gets its own entry.
    const auto key = qMakePair(qMakePair(flags, width), text);
    const auto found = measures.heights.constFind(key);
    if (found != measures.heights.constEnd()) {
        return *found;
    }
    const double height = QwtPlainTextEngine::heightForWidth(font, flags, text, width);
    measures.heights.insert(key, height);
    return height;
}

QSizeF CachedTextEngine::textSize(const QFont& font, int flags, const QString& text) const
{
    Measures& measures = measuresOf(font);
    const auto key = qMakePair(flags, text);
    const auto found = measures.sizes.constFind(key);
    if (found != measures.sizes.constEnd()) {
        return *found;
    }
    const QSizeF size = QwtPlainTextEngine::textSize(font, flags, text);
    measures.sizes.insert(key, size);
    return size;
}

// The margins of plain text depend on the font alone.
void CachedTextEngine::textMargins(const QFont& font, const QString& text, double& left, double& right, double& top,
                                   double& bottom) const
{
    Measures& measures = measuresOf(font);
    if (!measures.isMarginKnown) {
        double* m = measures.margins;
        // The slots hold left, right, top and bottom in that order; the first text measured for
        // the font stands for all later ones.
        QwtPlainTextEngine::textMargins(font, text, m[0], m[1], m[2], m[3]);
        measures.isMarginKnown = true;
    }
    left = measures.margins[0];
    right = measures.margins[1];
    top = measures.margins[2];
    bottom = measures.margins[3];
}
