#pragma once

#include <QItemDelegate>

namespace clv {

struct PartialFactorDataSet;

// Edits one factor of the factors tree (the rows under the first top-level
// item, column 1 on) and writes it into the data set shown, which it does
// not own. A locked set opens no editor: itemIsLocked says so instead.
class ScenarioManagerDelegate : public QItemDelegate {
    Q_OBJECT

public:
    ScenarioManagerDelegate(bool locked, PartialFactorDataSet* dataSet, QObject* parent);

    void setLocked(bool locked) { locked_ = locked; }
    bool isLocked() const { return locked_; }
    void setDataSet(PartialFactorDataSet* dataSet) { dataSet_ = dataSet; }
    PartialFactorDataSet* dataSet() const { return dataSet_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void itemIsLocked(const QModelIndex& index) const;
    void itemIsUpdated(const QModelIndex& index) const;
    // Before an editor opens: the manager may give the delegate another set
    // (a new one, when the shown set is shared) and unlock it.
    void tryToUpdateUnLocked(const QModelIndex& index) const;

private:
    bool locked_;
    PartialFactorDataSet* dataSet_;
};

} // namespace clv
