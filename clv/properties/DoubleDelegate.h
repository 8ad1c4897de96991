#pragma once

#include <QItemDelegate>

namespace clv {

// The cell delegate of a table of numbers: a cell is edited in a line that
// takes numbers from -1,000,000 (0 when negatives are not allowed) to
// 1,000,000 with up to 3 decimals.
class DoubleDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit DoubleDelegate(QObject* parent = nullptr, bool allowNegative = true);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    bool allowNegative = true;
};

} // namespace clv
