#pragma once

#include "clv/properties/TableView.h"

namespace clv {

class GeometryEditor;

// The coordinates table: its context menu offers only "Copy" (a block,
// every line ended by a line feed) and "Paste" (numbers into the block from
// the selected cell to the table's end, growing the table for more lines).
class GeometryEditorTableView : public TableView {
    Q_OBJECT

public:
    // The most lines a paste adds rows for.
    static constexpr int maximumPastedLines = 10000;

    explicit GeometryEditorTableView(GeometryEditor* editor);

    void retranslate() override;
    void setModel(QAbstractItemModel* model) override;

signals:
    void valueChanged();

public slots:
    void copyData();
    void pasteData();

protected slots:
    void paste() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Selects the bounding rectangle of the selection; false when empty.
    bool makeSelectionRectangular();

    QAction* blockCopyAction_;
    QAction* blockPasteAction_;
    GeometryEditor* editor_;
};

} // namespace clv
