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
    // Takes the shown shape's current state (a polygon gaining vertices).
    void refresh() override;
    void update() override {}
    bool isVisible() const override { return QDockWidget::isVisible(); }
    // Shows the shape (enabling the editor).
    void setShape(clf::Shape* shape);
    clf::Shape* shownShape() const { return shape_; }
    // Of a shape being drawn: 2 rectangle (completed from two corners), 4 free polygon.
    void setShapeKind(int kind) { shapeKind_ = kind; }
    int shapeKind() const { return shapeKind_; }
    // A second kind the drawing viewer hands over: 2 rectangle, 0 free polygon.
    void setDrawKind(int kind) { drawKind_ = kind; }
    int drawKind() const { return drawKind_; }
    // False while a new shape is being created.
    void setEditingExisting(bool existing) { editingExisting_ = existing; }
    bool isEditingExisting() const { return editingExisting_; }
    // Forgets the shape and disables the editor.
    void clear();
    // Forgets the shape, clears and hides the editor.
    void detach();
    // Asks whether to apply edits not yet applied; nothing while there are none.
    void settlePendingEdits();
    bool hasPendingEdits() const { return pendingEdits_; }

private:
    clf::Shape* shape_ = nullptr;
    bool pendingEdits_ = false;
    int shapeKind_ = 0;
    int drawKind_ = 0;
    bool editingExisting_ = true;
};

} // namespace clv
