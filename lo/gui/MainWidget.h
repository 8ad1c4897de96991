#pragma once

#include "clv/window/MainWidget.h"

#include <QPoint>

namespace clf {
class Shape;
}

namespace lo {

// The central widget of the layout-optimisation window: structural
// definitions dragged out of an objects view and dropped on a zone in the
// 3D view are assigned to it. The zone's edge or face under the cursor is
// highlighted while the drag passes over it.
class MainWidget : public clv::MainWidget {
    Q_OBJECT

public:
    explicit MainWidget(QMainWindow* window);

    // The shape highlighted under the drag; null outside a drag.
    clf::Shape* dropTarget() const { return dropTarget_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The shape of the 3D view under a position of this widget.
    clf::Shape* shapeAt(const QPoint& position) const;
    void unhighlightTarget();

    clf::Shape* dropTarget_ = nullptr;
};

} // namespace lo
