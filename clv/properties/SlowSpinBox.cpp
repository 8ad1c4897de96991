/*
 * Limits a spin box to one step per click or key press by accepting, without passing them to
 * QSpinBox, the timer events behind a held arrow and the auto-repeated presses of the step keys.
 */
#include "clv/properties/SlowSpinBox.h"

#include <QKeyEvent>
#include <QTimerEvent>

namespace clv {

SlowSpinBox::SlowSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
}

void SlowSpinBox::timerEvent(QTimerEvent* event)
{
    event->accept();
}

void SlowSpinBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool step = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (step && event->isAutoRepeat()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace clv
