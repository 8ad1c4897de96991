#pragma once

#include <QTableView>

class QAction;

namespace clv {

// A table with row operations in its context menu ("Delete row", "Insert
// row below"; never on the last row, nor with fixed rows) and a clipboard of
// tab-separated lines on Ctrl+C and Ctrl+V.
class TableView : public QTableView {
    Q_OBJECT

public:
    explicit TableView(QWidget* parent = nullptr);

    virtual void retranslate();
    virtual bool fixedRows() const { return fixedRows_; }
    virtual void setFixedRows(bool fixed) { fixedRows_ = fixed; }
    virtual bool isReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    virtual bool growOnPaste() const { return growOnPaste_; }
    virtual void setGrowOnPaste(bool grow) { growOnPaste_ = grow; }

    // The row operations as the context menu would offer them now.
    bool canDeleteRow() const;
    bool canInsertRow() const;

signals:
    void rowInserted(int row);
    void contextMenuPop(int row);

protected slots:
    virtual void removeRow();
    virtual void insertRowBelow();
    virtual void copy();
    virtual void paste();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

    QAction* deleteRowAction_;
    QAction* insertRowAction_;
    QAction* copyAction_;
    QAction* pasteAction_;

private:
    bool fixedRows_ = false;
    bool readOnly_ = false;
    bool growOnPaste_ = false;
};

} // namespace clv
