#pragma once

#include <QIntValidator>

// The framework's validator for integers in line edits: Qt's acceptance, and
// a repair that clamps a typed number to the range and rounds it to the
// nearest integer, halves upward ("2.5" -> "3", "-2.7" -> "-3"). Unreadable
// text counts as 0. The validator's parent is its line edit.
class IntValidator : public QIntValidator {
    Q_OBJECT

public:
    IntValidator(int bottom, int top, QObject* parent);

    void fixup(QString& input) const override;

public slots:
    // Repairs the owning line edit's text when it is not acceptable.
    void check();
};
