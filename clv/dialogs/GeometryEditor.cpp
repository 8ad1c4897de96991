/*
 * Lets the user type point coordinates and puts them either into the points of a selected object
 * or into a shape still being drawn. The table model works directly on rows_, so a typed value is
 * there before Apply, and the enabled Apply button is the mark for unapplied changes.
 * updateSelection() and showShape() set the edited object and load its records; applyData() checks
 * the lock, the object and the rows, then takes the path of the current mode. showShape() and
 * reload() call askToApply() first, while the old object is still known.
 */
#include "clv/dialogs/GeometryEditor.h"

#include "clfbase/InternalError.h"
#include "clv/dialogs/GeometryEditorTableDelegate.h"
#include "clv/dialogs/GeometryEditorTableModel.h"
#include "clv/dialogs/GeometryEditorTableView.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/UnitTable.h"
#include "obj/GeometryManager.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Shape.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QSplitter>

#include <memory>
#include <vector>

namespace clv {

namespace {

const int lengthDimension = 0;

} // namespace

GeometryEditor::GeometryEditor(QMainWindow* window, Qt::DockWidgetArea area)
    : QDockWidget(window)
{
    setWindowTitle(tr("Geometry Editor"));
    setObjectName(QStringLiteral("GeometryEditor"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    table_ = new GeometryEditorTableView(this);
    table_->setParent(splitter);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    applyButton_ = new QPushButton(splitter);
    applyButton_->setObjectName(QStringLiteral("applyButton"));
    applyButton_->setMaximumHeight(22);
    applyButton_->setEnabled(false);
    splitter->addWidget(table_);
    splitter->addWidget(applyButton_);
    setWidget(splitter);
    auto* delegate = new GeometryEditorTableDelegate(table_, this);
    table_->setItemDelegate(delegate);

    connect(applyButton_, &QPushButton::clicked, this, &GeometryEditor::applyData);
    // Changes seen by the table and by the delegate meet in the editor's own valueChanged(), which
    // enables Apply, so a listener can follow that one signal.
    connect(table_, &GeometryEditorTableView::valueChanged, this, &GeometryEditor::valueChanged);
    connect(this, &GeometryEditor::valueChanged, this, &GeometryEditor::enableApply);
    connect(delegate, &GeometryEditorTableDelegate::valueChanged, this, &GeometryEditor::valueChanged);
    connect(delegate, &GeometryEditorTableDelegate::startEdit, this, &GeometryEditor::enableApply);
    retranslate();
    // Without a window no model is made here, hence the null checks on model_ in the other
    // methods.
    if (window) {
        window->addDockWidget(area, this);
        createModel();
    }
}

GeometryEditor::~GeometryEditor()
{
    clf::cancelDefaultAction(undoStep_);
}

// Does nothing when the model exists, so it may be called again. The model keeps the address of
// rows_: it sees a cleared or refilled list at once, but the number of table rows follows only
// through updateView().
void GeometryEditor::createModel()
{
    if (model_)
        return;
    model_ = new GeometryEditorTableModel(1, 2, this);
    model_->setRecords(&rows_);
    const QString unit = clf::UnitTable::instance().unitLabel(lengthDimension);
    model_->setHorizontalHeaderLabels({tr("x %1").arg(unit), tr("y %1").arg(unit)});
    table_->setModel(model_);
}

void GeometryEditor::retranslate()
{
    applyButton_->setText(tr("Apply"));
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(applyButton_->sizePolicy().hasHeightForWidth());
    applyButton_->setSizePolicy(policy);
    applyButton_->setMinimumWidth(table_->columnWidth(1));
    table_->retranslate();
}

void GeometryEditor::enableApply()
{
    applyButton_->setEnabled(true);
}

// Replaces rows_ with copies of the shape's records; a null shape leaves it empty. The table is
// not touched, so updateView() has to follow.
void GeometryEditor::loadRows(clf::Shape* shape)
{
    rows_.clear();
    if (!shape)
        return;
    // The shape hands over records it made for us.
    for (clf::PointMove* row : shape->geometryData()) {
        if (row)
            rows_.append(*row);
        delete row;
    }
}

void GeometryEditor::updateSelection()
{
    // A shape being drawn stays the edited object until the drawing ends.
    if (mode_ == DrawingMode && editedObject_)
        return;
    editedObject_ = nullptr;
    editedKey_ = 0;
    clf::Selection* selection = clf::Selection::instance();
    if (!selection || selection->isEmpty())
        return;
    // With several objects selected, the first one is edited.
    clf::Object* object = selection->selected().first();
    if (!object)
        return;
    editedObject_ = object;
    // The key lets applyData() find out later whether the object still exists.
    editedKey_ = clf::List::instance().keyOf(object);
    loadRows(object->shape());
    updateView();
}

void GeometryEditor::updateView()
{
    if (!model_)
        return;
    // In object mode the records give the number of rows. While drawing, rows are offered before
    // there are records: loaded records decide first, then the preset count, and with neither
    // there are 4 rows to type into.
    if (mode_ == ObjectMode)
        model_->fillRows();
    else
        model_->fillBlankRows(!rows_.isEmpty() ? rows_.size() : (drawRowCount_ != 0 ? drawRowCount_ : 4));
    table_->show();
    // The rows have just been removed and inserted again, so their heights must be set anew.
    for (int row = 0; row < model_->rowCount(); ++row)
        table_->setRowHeight(row, 19);
}

void GeometryEditor::clear()
{
    if (model_)
        model_->clearRows();
    editedObject_ = nullptr;
    editedKey_ = 0;
    applyButton_->setEnabled(false);
    rows_.clear();
    // Runs with an empty rows_: in object mode the table stays empty, in drawing mode the blank
    // rows come back.
    updateView();
}

void GeometryEditor::clearAndHide()
{
    editedObject_ = nullptr;
    editedKey_ = 0;
    // The rows belonged to the drawing that ended: nothing is left to apply.
    applyButton_->setEnabled(false);
    rows_.clear();
    hide();
    // The table's show() in updateView() does not bring the dock back, because a child stays
    // unseen while its parent is hidden.
    updateView();
}

void GeometryEditor::showShape(clf::Shape* shape)
{
    // Must come first: afterwards editedObject_ and rows_ belong to the new shape, and the old
    // values could no longer be applied to their object.
    askToApply();
    editedObject_ = shape;
    editedKey_ = shape ? clf::List::instance().keyOf(shape) : 0;
    loadRows(shape);
    applyButton_->setEnabled(false);
    updateView();
}

void GeometryEditor::reload()
{
    askToApply();
    updateSelection();
    // With nothing selected, updateSelection() returns before it loads anything and leaves the old
    // rows in place, so they are emptied here.
    if (!editedObject_) {
        if (model_)
            model_->clearRows();
        applyButton_->setEnabled(false);
        rows_.clear();
    }
    updateView();
}

void GeometryEditor::askToApply()
{
    if (!applyButton_->isEnabled())
        return;
    if (!editedObject_) {
        applyButton_->setEnabled(false);
        return;
    }
    const int answer = clf::kernelHooks().messageBoxButtons(
        0, tr("Changes have not been applied. Do you want to apply your changes?"), {tr("Yes"), tr("No")});
    // The answer is the index of the button, 0 for Yes. Any other answer skips applyData(), and
    // the changes no longer count as unapplied.
    if (answer == 0)
        applyData();
    applyButton_->setEnabled(false);
}

void GeometryEditor::askToApplyBeforePick()
{
    clf::Selection* selection = clf::Selection::instance();
    if (Form::currentForm && selection && selection->count() == 1)
        if (GeometryEditor* editor = Form::currentForm->geometryEditor())
            editor->askToApply();
}

void GeometryEditor::refreshWindow()
{
    if (Form::currentForm)
        Form::currentForm->refresh();
}

// The order of the checks matters. The lock comes first, because a refusal must leave the points
// alone; then the object is looked up by its key, comparing pointers only, so that a deleted one
// is forgotten before shape() is called on it. A key of 0 or less skips that lookup.
void GeometryEditor::applyData()
{
    if (clf::Project* project = clf::Project::current(); project && project->askToUnlock()) {
        // Kept locked: the typed values are dropped.
        updateSelection();
        return;
    }
    applyButton_->setEnabled(false);
    // An object deleted meanwhile (an undo re-opens the project) is gone.
    if (editedObject_ && editedKey_ > 0 && clf::List::instance().find(editedKey_) != editedObject_) {
        editedObject_ = nullptr;
        editedKey_ = 0;
    }
    if (!editedObject_) {
        CLF_INTERNAL_ERROR(QStringLiteral("You must select an object to apply data to."));
        return;
    }
    if (rows_.isEmpty()) {
        CLF_INTERNAL_ERROR(QStringLiteral("There is no data."));
        return;
    }
    clf::Shape* shape = editedObject_->shape();
    if (!shape) {
        CLF_INTERNAL_ERROR(QStringLiteral("cannot apply data for this object"));
        refreshWindow();
        return;
    }
    if (mode_ == ObjectMode)
        applyToObject(shape);
    else
        applyToDrawnShape(shape);
    refreshWindow();
}

void GeometryEditor::applyToObject(clf::Shape* shape)
{
    // The moves run on a copy. The pointers in moved aim into records, so this list must not grow
    // or shrink before the last undo() below.
    QList<clf::PointMove> records = rows_;
    // Opened before the first redo(), so that the moves fall inside the step.
    clf::startDefaultAction(undoStep_, clf::String(tr("Edit Coordinates")));
    QList<clf::PointMove*> moved;
    std::vector<clf::Point*> points;
    for (clf::PointMove& record : records) {
        // A record whose redo() answers 0 counts as not moved: its point is not checked and it is
        // not undone later.
        if (record.redo() == 0)
            continue;
        moved.append(&record);
        if (clf::Point* point = record.point())
            points.push_back(point);
    }
    if (auto* line = dynamic_cast<clf::ConstructionLine*>(shape)) {
        // Construction lines are not validated.
        line->fitToView();
        clf::endDefaultAction(undoStep_);
    } else {
        bool unchanged = false;
        clf::GeometryManager* manager = clf::GeometryManager::instance();
        // Without a geometry manager the change counts as refused.
        const bool accepted = manager && manager->addPolygonChecked(points, unchanged);
        if (accepted && !moved.isEmpty()) {
            clf::endDefaultAction(undoStep_);
        } else {
            // Refused, or nothing moved: no step is recorded.
            for (clf::PointMove* record : moved)
                record->undo();
            clf::cancelDefaultAction(undoStep_);
        }
    }
    rows_ = records;
    // Accepted or refused, a record with a point is built again from that point, so the move just
    // handled does not stay in rows_ for the next Apply.
    for (clf::PointMove& row : rows_)
        if (clf::Point* point = row.point())
            row = clf::PointMove(point);
    if (Form::currentForm)
        if (Viewer* viewer = Form::currentForm->viewer())
            viewer->refreshScene();
}

void GeometryEditor::applyToDrawnShape(clf::Shape* shape)
{
    if (drawKind_ == RectangleDrawKind && rows_.size() >= 2) {
        // Both corners are read before the inserts, since the first insert shifts the second
        // corner to index 2. Corners (0, 0) and (4, 3) become (0, 0), (4, 0), (4, 3), (0, 3), in
        // order around the rectangle.
        const double x0 = rows_.at(0).newX(), y0 = rows_.at(0).newY();
        const double x1 = rows_.at(1).newX(), y1 = rows_.at(1).newY();
        rows_.insert(1, clf::PointMove(x1, y0));
        rows_.insert(3, clf::PointMove(x0, y1));
    }
    // The pointers are taken after the inserts, which may move the elements of rows_.
    QList<clf::PointMove*> geometry;
    for (clf::PointMove& row : rows_)
        geometry.append(&row);
    shape->setGeometryData(geometry);
    if (Form::currentForm)
        if (Viewer* viewer = Form::currentForm->viewer())
            if (BaseViewer* design = viewer->examinerViewer())
                design->commitDrawnObject();
}

} // namespace clv
