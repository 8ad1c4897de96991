#pragma once

#include <QColor>
#include <QObject>

class QComboBox;
class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zelk {

class MaterialsStackWidget;

// The form of a new structural definition, laid out in the dialog that is
// its parent: the type, the name (the project's next free default name),
// the colour and the type's property pages. It writes nothing: "&OK" and
// "&Cancel" only emit accepted() and rejected(), and the host reads the
// widgets. Values typed on one type's page stay when another type is shown.
class MaterialDialogBase : public QObject {
    Q_OBJECT

public:
    // The parent is the dialog to lay the form out in.
    explicit MaterialDialogBase(QDialog* parent);

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QVBoxLayout* hostLayout = nullptr;
        QHBoxLayout* hboxLayout = nullptr;
        QLabel* typeLabel = nullptr;
        QComboBox* typeComboBox = nullptr;
        QGroupBox* groupBoxMaterialAttributes = nullptr;
        QLabel* textLabelSoilName = nullptr;
        QLineEdit* lineEditName = nullptr;
        QPushButton* PushButtonColor = nullptr;
        QLabel* colorLabel = nullptr;
        QGroupBox* groupBoxSoilProperties = nullptr;
        MaterialsStackWidget* stackMatProps = nullptr;
        QPushButton* buttonOk = nullptr;
        QPushButton* buttonCancel = nullptr;
    };
    const Ui& form() const { return ui; }
    MaterialsStackWidget* pages() const { return ui.stackMatProps; }
    QColor color() const { return color_; }

signals:
    void accepted();
    void rejected();

private slots:
    void ok();
    void cancel();
    // The colour dialog from the current colour; a chosen colour repaints
    // the swatch, a cancelled one changes nothing.
    void showColorsDialog();
    // Nothing to show for a new definition.
    void showDiagramsDialog();
    void typeChanged(int index);

private:
    void setupUi(QDialog* host);
    void retranslateUi(QDialog* host);

    Ui ui;
    QColor color_{232, 229, 243, 255};
};

} // namespace zelk
