#pragma once

#include "clfbase/Variant.h"

#include <QItemDelegate>
#include <QPointer>

#include <memory>

namespace clf {
class Object;
class PEAttrib;
}

namespace clv {

class ListItem;
class ListView;

// Paints the property rows (rich-text labels, grid lines, expand icons,
// greyed read-only values, colour swatches) and edits a value in place:
// a choice list for yes/no and choices, the numeric editor for numbers, a
// line for texts and a button for actions. A commit hands the value to the
// row, which writes every object of it as one undo step.
class ListDelegate : public QItemDelegate {
    Q_OBJECT

public:
    ListDelegate();
    ~ListDelegate() override;

    void setView(ListView* view);
    ListView* view() const { return view_; }
    ListItem* currentItem() const { return currentItem_; }
    QWidget* currentEditor() const { return currentEditor_; }
    // Commits the open editor, if any.
    void commitCurrent();
    // Closes the open editor, if any.
    void closeCurrent();

    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void startEdit(const QModelIndex& index);
    void valueChanged();
    void closeEditorLocally();

public slots:
    void editorClosed();

private slots:
    void comboItemChanged(const QString& text);

private:
    ListItem* rowOf(const QModelIndex& index) const;
    void fillChoices(QWidget* editor, ListItem* item, const QModelIndex& index) const;
    void commitNumber(QWidget* editor, ListItem* item) const;
    // Gives the first object back the value the choice list opened with.
    void endPreview() const;

    ListView* view_ = nullptr;
    mutable clf::Variant currentValue_;
    mutable ListItem* currentItem_ = nullptr;
    mutable QPointer<QWidget> currentEditor_;
    // A choice picked in the open list shows at once on the row's first
    // object; it is undone unless a commit writes it for real.
    mutable clf::Object* previewObject_ = nullptr;
    mutable std::unique_ptr<clf::PEAttrib> previewAttribute_;
    mutable clf::Variant previewStart_;
    mutable bool previewing_ = false;
    mutable bool committing_ = false;
};

} // namespace clv
