#include "kernel/gui/MultiKeyEventFilter.h"

#include <QKeyEvent>

#include <utility>

namespace clf {

MultiKeyEventFilter::MultiKeyEventFilter(const Qt::KeyboardModifiers& modifiers, const QList<Qt::Key>& keys,
                                         Callback callback)
    : EventFilter(std::move(callback))
    , keys(keys)
    , modifiers(modifiers)
{
}

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

bool MultiKeyEventFilter::keyPressed(QKeyEvent* event)
{
    // Pressing Shift again while typing the sequence holds no place in it.
    if (!keys.isEmpty() && isModifierKey(event->key()) && event->key() != keys.value(position))
        return false;
    bool consumed = false;
    // An empty sequence has no key to match: it is complete at every press.
    if (position < keys.size() && event->modifiers() == modifiers && event->key() == keys.at(position)) {
        ++position;
        consumed = true;
    } else {
        // The press that broke the sequence does not start a new one.
        position = 0;
    }
    if (position == keys.size()) {
        position = 0;
        call();
    }
    return consumed;
}

} // namespace clf
