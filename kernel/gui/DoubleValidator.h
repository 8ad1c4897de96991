#pragma once

#include <QDoubleValidator>

// The framework's validator for real numbers in line edits. It accepts what
// Qt's accepts; it repairs differently: the number is clamped to the range
// and rounded to the decimals the user typed (at most the validator's), and
// written back in the default locale. "Varies" (several objects with
// different values) is left alone. The validator's parent is its line edit.
//
//   DoubleValidator(0, 100, 2): "3.14159" -> "3.14", "3.10" -> "3.1",
//   "150" -> "100", "abc" -> "0.0"; check() on "1000.123456" shows "100".
class DoubleValidator : public QDoubleValidator {
    Q_OBJECT

public:
    DoubleValidator(double bottom, double top, int decimals, QObject* parent);
    // The decimals are the most that fit beside the top in 18 digits.
    DoubleValidator(double bottom, double top, QObject* parent);

    // Decides the decimals (the most that fit when negative), rounds the
    // limits to them and sets both.
    virtual void setRangeRounded(double bottom, double top, double decimals);

    void fixup(QString& input) const override;

    // The text read as a number in the default locale; 0 when it is not a
    // finite number ("abc", "nan", "1e400"), with ok false.
    static double readNumber(const QString& text, bool* ok = nullptr);

public slots:
    // Repairs the text of the owning line edit (twice, so that decimals the
    // clamp left as zeros go) and puts the cursor at the start.
    void check();
};
