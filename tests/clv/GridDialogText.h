#pragma once

// What the grid interpolation dialog's table and fields show, as texts.
#include "clv/dialogs/GridInterpolationDialog.h"
#include "clv/properties/TableWidget.h"

#include <QLineEdit>
#include <QStringList>

namespace griddialog {

// One "a|b|c" per row; "<none>" for a cell without an item.
inline QStringList cells(const clv::GridInterpolationDialog& dialog)
{
    const clv::TableWidget* table = dialog.form().tableWidgetGrid;
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < table->columnCount(); ++c)
            values << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

inline QStringList headers(const clv::GridInterpolationDialog& dialog, Qt::Orientation orientation)
{
    const clv::TableWidget* table = dialog.form().tableWidgetGrid;
    const bool columns = orientation == Qt::Horizontal;
    QStringList labels;
    for (int i = 0; i < (columns ? table->columnCount() : table->rowCount()); ++i) {
        const QTableWidgetItem* item = columns ? table->horizontalHeaderItem(i) : table->verticalHeaderItem(i);
        labels << (item ? item->text() : QString());
    }
    return labels;
}

// Types into a field and leaves it, as the user does.
inline void type(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

} // namespace griddialog
