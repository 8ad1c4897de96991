#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace eng {
class Zone;
}

namespace lo {

// Whoever starts a picking of solids through the solid selection tool tip
// (lo::AddPressureToolTipDialog) and is told how it ended.
class SelectorToolTipOwner {
public:
    // A picking still running for this owner ends without telling it.
    virtual ~SelectorToolTipOwner();

    // The picking was left with Escape or Cancel; not called when the start
    // asked for a silent cancel.
    virtual void cancelSelection() = 0;
    // The picking was confirmed with Enter or OK: the selected solids in
    // selection order, their labels joined by ", " (e.g. "S1, S2"), and the
    // position field given at the start (may be null). An empty list is
    // possible.
    virtual void solidsSelected(const QList<eng::Zone*>& solids, const QString& labels,
                                QWidget* positionField) = 0;
    // The picking starts, for the position field given (may be null).
    virtual void selectionStarted(QWidget* positionField) = 0;
};

} // namespace lo
