#pragma once

#include <QSpinBox>

namespace clv {

// The 1-based number of the current scenario, shown as "Load Case 2 of 5";
// only the number inside the sentence can be edited.
class LoadCaseSpin : public QSpinBox {
    Q_OBJECT

public:
    explicit LoadCaseSpin(QWidget* parent);

    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    // Keys with the cursor in "Load Case " or in the tail after the number
    // are refused, and so is a number part that is no integer (the last
    // digit cannot be deleted). Never intermediate.
    QValidator::State validate(QString& text, int& position) const override;

private:
    // The text between the prefix and the first following space.
    static QString numberPart(const QString& text);
};

} // namespace clv
