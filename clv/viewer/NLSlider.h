#pragma once

#include <QSlider>

namespace clv {

// A slider whose value grows with a power of its position (2 at start), so
// that small magnifications can be set finely; its tool tip shows the value
// as a percentage.
class NLSlider : public QSlider {
    Q_OBJECT

public:
    NLSlider(Qt::Orientation orientation, QWidget* parent);

    virtual void setLabel(const QString& text) { label_ = text; }
    virtual void setPower(const int& power) { power_ = power; }
    // The position raised to the power, truncated.
    virtual int nonLinearValue() const;
    QString label() const { return label_; }
    int power() const { return power_; }
    // maximum − minimum + 1.
    int stepCount() const { return maximum() - minimum() + 1; }
    // The label, a blank, the value and "%".
    QString toolTipText() const;

protected:
    bool event(QEvent* event) override;

private:
    int power_ = 2;
    QString label_;
};

} // namespace clv
