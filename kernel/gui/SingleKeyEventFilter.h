#pragma once

#include "kernel/gui/EventFilter.h"

#include <QList>

namespace clf {

// Calls back on every press of one of its keys, whatever the modifiers, and
// always lets the press through.
class SingleKeyEventFilter : public EventFilter {
public:
    SingleKeyEventFilter(const QList<Qt::Key>& keys, Callback callback);

    const QList<Qt::Key>& keyList() const { return keys; }

protected:
    bool keyPressed(QKeyEvent* event) override;

private:
    QList<Qt::Key> keys;
};

} // namespace clf
