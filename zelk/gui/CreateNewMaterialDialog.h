#pragma once

#include <QDialog>

namespace zelk {

class MaterialDialogBase;

// "Create New Structural Definition": the structural-definition form over
// the project. "&OK" refuses a name another definition's material already
// has (exactly: case and blanks count) and leaves everything as typed;
// otherwise it adds a definition of the chosen type, made from that type's
// page, in one undo step, and closes. Cancel, Escape and the title bar's
// close create nothing.
class CreateNewMaterialDialog : public QDialog {
    Q_OBJECT

public:
    explicit CreateNewMaterialDialog(QWidget* parent);
    ~CreateNewMaterialDialog() override;

    MaterialDialogBase* form() const { return form_; }

    // Runs a fresh dialog modally over the parent and destroys it.
    static void run(QWidget* parent);

private slots:
    void cancel();
    void ok();

private:
    MaterialDialogBase* form_;
};

} // namespace zelk
