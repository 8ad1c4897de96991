#include "kernel/gui/SingleKeyEventFilter.h"

#include <QKeyEvent>

#include <utility>

namespace clf {

SingleKeyEventFilter::SingleKeyEventFilter(const QList<Qt::Key>& keys, Callback callback)
    : EventFilter(std::move(callback))
    , keys(keys)
{
}

bool SingleKeyEventFilter::keyPressed(QKeyEvent* event)
{
    // A key listed twice calls back twice.
    for (Qt::Key key : keys)
        if (key == event->key())
            call();
    return false;
}

} // namespace clf
