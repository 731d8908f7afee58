/*
 * Extends a regular-expression validator with an optional conversion check, so text that matches
 * the pattern but cannot be converted is not yet final. accepts() runs whatever validator an
 * editor has over its whole text.
 */
#include "control/converting-validator.h"

#include <QLineEdit>

ConvertingValidator::ConvertingValidator(const QRegularExpression& pattern, Converts converts, QObject* pParent)
    : QRegularExpressionValidator(pattern, pParent), converts(std::move(converts))
{
}

QValidator::State ConvertingValidator::validate(QString& input, int& pos) const
{
    const State state = QRegularExpressionValidator::validate(input, pos);
    // If the text matches but converts() fails, the result drops from Acceptable to Intermediate,
    // so the editor keeps the text but does not treat it as finished.
    if (state == Acceptable && converts && !converts(input)) {
        return Intermediate;
    }
    return state;
}

bool ConvertingValidator::accepts(const QLineEdit* pEditor)
{
    const QValidator* pValidator = pEditor->validator();
    if (!pValidator) {
        // An editor without a validator takes any text.
        return true;
    }
    // A copy is passed, because validate() may change the string it is given.
    QString text = pEditor->text();
    int pos = 0;
    return pValidator->validate(text, pos) == QValidator::Acceptable;
}
