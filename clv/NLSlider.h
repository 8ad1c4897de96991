#pragma once

#include <QSlider>

namespace clv {

// A slider whose effective value grows with a power of its position (2 at
// start), so that small magnifications can be set finely.
class NLSlider : public QSlider {
    Q_OBJECT

public:
    NLSlider(Qt::Orientation orientation, QWidget* parent);

    void setPower(int power) { power_ = power; }
    int power() const { return power_; }
    void setLabelText(const QString& text) { labelText_ = text; }
    QString labelText() const { return labelText_; }
    // The position raised to the power.
    int effectiveValue() const;
    // maximum − minimum + 1.
    int numberOfPositions() const { return maximum() - minimum() + 1; }

private:
    int power_ = 2;
    QString labelText_;
};

} // namespace clv
