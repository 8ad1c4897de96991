#include "kernel/gui/EventFilter.h"

#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace clf {

EventFilter::EventFilter(Callback callback)
    : callback(std::move(callback))
{
}

bool EventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && event->spontaneous()) {
        const bool repeated = isSameDelivery(watched, event);
        lastEvent = event;
        lastReceiver = watched;
        if (!repeated && keyPressed(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void EventFilter::call()
{
    ++callCount;
    if (callback)
        callback();
}

bool EventFilter::isSameDelivery(QObject* watched, const QEvent* event) const
{
    // A new key press may reuse the address of the last one (both on the
    // stack): it is the same press only while it walks on from where the
    // last delivery went.
    if (event != lastEvent || !lastReceiver || !watched->isWidgetType())
        return false;
    if (!lastReceiver->isWidgetType())
        return true;   // from the window to its widget
    return watched == static_cast<QWidget*>(lastReceiver.data())->parentWidget();
}

} // namespace clf
