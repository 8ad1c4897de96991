#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QListWidget;

namespace clv {

// "Selection Filter": one box per filter entry of the selection and
// "Select all", the switch that lets every type be picked. Reads the
// selection when made and writes it back only on a valid OK.
class SelectionFilterDialog : public QDialog {
    Q_OBJECT

public:
    explicit SelectionFilterDialog(QWidget* parent);

    // The box of each filter entry, in the selection's order.
    const QList<QCheckBox*>& typeBoxes() const { return typeBoxes_; }
    QCheckBox* selectAllBox() const { return selectAll; }
    QListWidget* typeList() const { return list; }
    QDialogButtonBox* buttonBox() const { return buttons; }

protected slots:
    // Nothing changed: closes. No type left with "Select all" off: says so
    // and stays open. Otherwise writes the switch and every entry's flag.
    void ok();
    void cancel();
    // On: every box checked (their states kept), the list disabled; off:
    // the kept states back.
    void selectAllToggled();

private:
    void fillTypes();
    void readStates();

    QList<QCheckBox*> typeBoxes_;
    QList<bool> initialStates;
    QList<bool> savedStates;
    QGroupBox* group = nullptr;
    QListWidget* list = nullptr;
    QCheckBox* selectAll = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace clv
