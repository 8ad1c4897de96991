#pragma once

#include <QSpinBox>

namespace clv {

// A spin box that steps once per click or key press: an arrow held down does
// not repeat, since every step rebuilds what the box drives (a grid table).
class SlowSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit SlowSpinBox(QWidget* parent = nullptr);

protected:
    // The spin box repeats its steps from timers: they are swallowed.
    void timerEvent(QTimerEvent* event) override;
    // A held key repeats through the window system's repeated presses: the
    // repeats of the step keys are swallowed.
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace clv
