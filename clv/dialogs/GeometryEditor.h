#pragma once

#include "clv/viewer/ModelViewer.h"
#include "shape/PointMove.h"

#include <QDockWidget>
#include <QList>

class QMainWindow;
class QPushButton;

namespace clf {
class DefaultAction;
class Object;
class Shape;
}

namespace clv {

class GeometryEditorTableModel;
class GeometryEditorTableView;

// The dock "Geometry Editor": the plan coordinates of the edited object's
// points, one row each in the current length unit, and "Apply". In object
// mode Apply moves the points as one undo step "Edit Coordinates" that the
// geometry manager may refuse (every point then goes back and no step is
// recorded). In drawing mode the design viewer's new shape takes the typed
// rows (a rectangle's two corners make four) and the design viewer finishes
// it; the selection does not replace that shape while the drawing lasts.
class GeometryEditor : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    enum Mode { DrawingMode = 0, ObjectMode = 1 };
    // The draw kind of a rectangle given by two opposite corners.
    static constexpr int RectangleDrawKind = 2;

    GeometryEditor(QMainWindow* window, Qt::DockWidgetArea area);
    ~GeometryEditor() override;

    QSize sizeHint() const override { return QSize(300, 125); }

    // clv::ModelViewer: the texts; the selection loaded again; the table filled.
    void retranslate() override;
    void update() override { updateView(); }
    bool isVisible() const override { return QDockWidget::isVisible(); }
    void updateView();

    void createModel();
    GeometryEditorTableModel* tableModel() const { return model_; }
    GeometryEditorTableView* tableView() const { return table_; }
    QPushButton* applyButton() const { return applyButton_; }
    const QList<clf::PointMove>& rows() const { return rows_; }

    // Offers unapplied changes ("Changes have not been applied. ..."); Yes
    // applies them. "Apply" is disabled afterwards either way.
    void askToApply();
    // The same for the window's editor when one object is selected: run
    // before a click in a view may change the selection.
    static void askToApplyBeforePick();
    // Empties the table and the rows and forgets the edited object.
    void clear();
    // The same, and hides the dock: the drawing of the shape it held ended.
    void clearAndHide();
    clf::Object* editedObject() const { return editedObject_; }
    void setMode(int mode) { mode_ = mode; }
    int mode() const { return mode_; }
    void setDrawKind(int kind) { drawKind_ = kind; }
    int drawKind() const { return drawKind_; }
    // Blank rows shown in drawing mode; 0: a free number of points.
    void setDrawRowCount(int count) { drawRowCount_ = count; }
    int drawRowCount() const { return drawRowCount_; }
    // The design viewer's new shape: kept as the edited object, its rows shown.
    void showShape(clf::Shape* shape);
    virtual void reload();

signals:
    void valueChanged();

public slots:
    void updateSelection();
    void applyData();
    void enableApply();
    void refresh() override { updateSelection(); }

private:
    void applyToObject(clf::Shape* shape);
    void applyToDrawnShape(clf::Shape* shape);
    void loadRows(clf::Shape* shape);
    void refreshWindow();

    GeometryEditorTableView* table_;
    QPushButton* applyButton_;
    GeometryEditorTableModel* model_ = nullptr;
    clf::Object* editedObject_ = nullptr;
    int editedKey_ = 0;
    QList<clf::PointMove> rows_;
    int drawRowCount_ = 0;
    int mode_ = ObjectMode;
    int drawKind_ = 0;
    clf::DefaultAction* undoStep_ = nullptr;
};

} // namespace clv
