#pragma once

#include "kernel/gui/EventFilter.h"

#include <QList>

namespace clf {

// Calls back once a whole sequence of keys was pressed with exactly the given
// modifiers held. The keys that continue the sequence are consumed; any other
// press starts the match again and goes on to its widget.
class MultiKeyEventFilter : public EventFilter {
public:
    MultiKeyEventFilter(const Qt::KeyboardModifiers& modifiers, const QList<Qt::Key>& keys, Callback callback);

    const QList<Qt::Key>& keyList() const { return keys; }
    Qt::KeyboardModifiers modifierList() const { return modifiers; }

protected:
    bool keyPressed(QKeyEvent* event) override;

private:
    QList<Qt::Key> keys;
    Qt::KeyboardModifiers modifiers;
    // The number of keys of the sequence matched so far.
    int position = 0;
};

} // namespace clf
