#pragma once

#include <QLineEdit>
#include <QPersistentModelIndex>

namespace clv {

class GeometryEditor;
class GeometryEditorTableModel;

// The cell editor of the coordinates table: any key that changes the shown
// text enables the geometry editor's "Apply".
class GeometryEditorLineEdit : public QLineEdit {
public:
    GeometryEditorLineEdit(QWidget* parent, GeometryEditorTableModel* model, const QModelIndex& index,
                           GeometryEditor* editor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    GeometryEditorTableModel* model_;
    QPersistentModelIndex index_;
    GeometryEditor* editor_;
};

} // namespace clv
