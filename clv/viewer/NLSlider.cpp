/*
 * Derives the non-linear value from the plain slider position whenever it is asked for, so the
 * tool tip, built on Qt's request, matches the current position and power.
 */
#include "clv/viewer/NLSlider.h"

#include <QHelpEvent>
#include <QToolTip>

#include <cmath>

namespace clv {

NLSlider::NLSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    // A click beside the handle does not move it.
    setPageStep(0);
}

int NLSlider::nonLinearValue() const
{
    const int position = value();
    // Position 15 gives 225 in integer arithmetic; other powers go through double.
    if (power_ == 2)
        return position * position;
    return static_cast<int>(std::pow(static_cast<double>(position), power_));
}

QString NLSlider::toolTipText() const
{
    return label_ + QLatin1Char(' ') + QString::number(nonLinearValue()) + QLatin1Char('%');
}

bool NLSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
        return true;
    }
    return QSlider::event(event);
}

} // namespace clv
