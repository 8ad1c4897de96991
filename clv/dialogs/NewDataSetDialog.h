#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;

namespace clv {

// "Create New Partial Factor Set": the new set's name, proposed as the base
// name and the first number no existing set uses ("New 3" beside "New 1"
// and "New 2"), and the set whose factors it starts from. The caller
// connects the button box's accepted() and rejected() and checks the name.
class NewDataSetDialog : public QDialog {
    Q_OBJECT

public:
    // names: the existing sets, in the order the chooser lists them.
    NewDataSetDialog(const QStringList& names, QWidget* parent, const QString& baseName);

    QString name() const;
    int copyFromIndex() const;
    // The chooser's index of that exact name, -1 when it lists none.
    int findSet(const QString& setName) const;
    void setCopyFromIndex(int index);
    QDialogButtonBox* buttonBox() const { return buttons; }

    QLineEdit* nameField() const { return nameEdit; }
    QComboBox* setChooser() const { return chooser; }
    const QString& baseName() const { return base; }

private:
    QString base;
    QLineEdit* nameEdit = nullptr;
    QComboBox* chooser = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace clv
