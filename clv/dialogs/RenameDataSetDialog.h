#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace clv {

// "Rename Partial Factor Set": asks for a set's new name. It checks nothing:
// an empty name or one another set has is its caller's to refuse.
class RenameDataSetDialog : public QDialog {
    Q_OBJECT

public:
    RenameDataSetDialog(QWidget* parent, const QString& currentName);

    QString name() const;
    QLineEdit* nameField() const { return nameEdit; }
    QDialogButtonBox* buttonBox() const { return buttons; }

public slots:
    void applyChanges();
    void cancelChanges();

private:
    QLineEdit* nameEdit = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

} // namespace clv
