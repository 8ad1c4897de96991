#pragma once

#include <QAbstractItemDelegate>
#include <QTreeView>

namespace clf {
class Object;
}

namespace clv {

class ObjectsViewer;

// The property editor's list: a row opens and closes by a click on the
// expand icon its delegate draws at the label's end.
class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent);

    // Shows the view again with its alternating rows.
    virtual void redraw();
    ObjectsViewer* subViewer() const { return subViewer_; }

public slots:
    void toggleExpanded(const QModelIndex& index);
    void updateSubViewer(clf::Object* obj);

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void linkExpansion(bool on);

    ObjectsViewer* subViewer_ = nullptr;
};

} // namespace clv
