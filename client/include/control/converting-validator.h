#pragma once

#include <QRegularExpressionValidator>

#include <functional>

// A pattern validator that also asks whether the text converts to the value
// the cell stands for. A text the pattern accepts but that does not convert
// (a number out of range, a malformed number) is only intermediate: the
// editor cannot confirm it, and a delegate that checks the verdict before
// storing keeps the old value.
class ConvertingValidator : public QRegularExpressionValidator {
public:
    using Converts = std::function<bool(const QString& text)>;

    ConvertingValidator(const QRegularExpression& pattern, Converts converts, QObject* pParent = nullptr);

    State validate(QString& input, int& pos) const override;

    // Whether `pEditor` is a line edit whose text its validator accepts
    // (a line edit without validator accepts every text).
    static bool accepts(const class QLineEdit* pEditor);

private:
    Converts converts;
};
