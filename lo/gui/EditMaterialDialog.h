#pragma once

#include "kernelObj/Type.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QListWidget;

namespace eng {
class PhysicalDefinition;
class Zone;
}

namespace lo {

// "Edit Structural Definition(s)": one check box per definition the zones
// may hold, checked when every zone holds it, unchecked when none does and
// partially checked otherwise. OK applies what changed to every zone in one
// undo step; a box left partially checked changes nothing.
class EditMaterialDialog : public QDialog {
    Q_OBJECT

public:
    // The zones are not owned. Kind 0 is the zones' own definitions, the
    // only kind this system assigns; single choice lets one box be checked
    // at a time, as the product's one-definition mode always does.
    EditMaterialDialog(QWidget* parent, const QList<eng::Zone*>& zones, const clf::Type& definitionType, int kind = 0,
                       bool singleChoice = false);
    ~EditMaterialDialog() override;

    // Makes a zone's "Change..." open this dialog, parented to the main
    // window, on the zones the property editor shows.
    static void install();

    // The widgets, by their object names.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QListWidget* listWidget = nullptr;
        QButtonGroup* buttonGroup = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return ui; }

protected slots:
    void applyChanges();
    void cancelChanges();
    void checkBoxClicked(int id);

private:
    void setupUi();
    void fillCheckBoxes();
    // The definitions the boxes stand for, in box order.
    QList<eng::PhysicalDefinition*> offeredDefinitions() const;
    bool anyBoxChanged() const;
    void closeAndRefresh();

    Ui ui;
    QList<eng::Zone*> zones_;
    clf::Type definitionType_;
    int kind_;
    bool exclusive_;
    bool singleChoice_;
    QList<Qt::CheckState> initialStates_;
};

} // namespace lo
