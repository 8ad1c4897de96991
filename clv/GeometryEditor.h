#pragma once

#include "clv/ModelViewer.h"

#include <QDockWidget>

class QMainWindow;

namespace clf {
class Shape;
}

namespace clv {

// The dock with the coordinate table of the selected shape. Until its table
// lands it holds no pending edits.
class GeometryEditor : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    GeometryEditor(QMainWindow* window, Qt::DockWidgetArea area);

    void retranslate() override;
    void setShape(clf::Shape* shape) { shape_ = shape; }
    clf::Shape* shownShape() const { return shape_; }
    void clear() { shape_ = nullptr; }
    void detach();
    // Asks whether to apply edits not yet applied; nothing while there are none.
    void settlePendingEdits();
    bool hasPendingEdits() const { return pendingEdits_; }

private:
    clf::Shape* shape_ = nullptr;
    bool pendingEdits_ = false;
};

} // namespace clv
