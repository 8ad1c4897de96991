#pragma once

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace clf {
class DefaultAction;
class GridValues;
class SpatialValues;
} // namespace clf

namespace clv {

class DoubleDelegate;
class SlowSpinBox;
class TableWidget;

// The modal editor of a grid of values: its origin (top left), spacings,
// numbers of points along x and y and one value per point in a table
// (columns along x, rows along y). While the user edits, a working copy of
// the grid is drawn in the 3D view; OK writes the table into the grid as
// one undo step "Change Grid". Origin and spacing show in the current
// length unit; in stress mode (kind 2, the only one the product uses) the
// cells show stresses in the current pressure unit, the grid keeping kN/m².
//
// A grid made for the dialog (created) is added to the current project on
// OK; on Cancel, or when OK writes nothing (a locked project left locked),
// it stays the opener's to delete. The undo step is committed when the
// dialog is destroyed: the opener takes the grid first.
class GridInterpolationDialog : public QDialog {
    Q_OBJECT

public:
    GridInterpolationDialog(QWidget* parent, clf::GridValues* grid, int kind, bool created);
    ~GridInterpolationDialog() override;

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* checkBoxEnableAll = nullptr;
        QGroupBox* groupBox = nullptr;
        QLabel* labelOriginX = nullptr;
        QLineEdit* lineEditOriginX = nullptr;
        QLabel* labelOriginY = nullptr;
        QLineEdit* lineEditOriginY = nullptr;
        QGroupBox* spacingBox = nullptr;
        QLabel* labelDX = nullptr;
        QLineEdit* lineEditDX = nullptr;
        QLabel* labelDY = nullptr;
        QLineEdit* lineEditDY = nullptr;
        QGroupBox* gridBox = nullptr;
        SlowSpinBox* spinBoxXDivs = nullptr;
        SlowSpinBox* spinBoxYDivs = nullptr;
        QLabel* labelX = nullptr;
        QLabel* labelY = nullptr;
        TableWidget* tableWidgetGrid = nullptr;
        QLabel* labelNote = nullptr;
        QLabel* labelUnit = nullptr;
        QCheckBox* checkBoxPreview = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    const Ui& form() const { return *ui; }
    clf::GridValues* editedGrid() const { return grid; }
    clf::GridValues* previewGrid() const { return workingCopy; }

    using QDialog::exec;

public slots:
    // Runs the dialog; accepted, the grid goes into spatialValues, else
    // spatialValues is left as it was.
    virtual int exec(clf::SpatialValues*& spatialValues);
    // Refuses a field or cell that is no number, or a spacing of 0, with a
    // message and the focus there; otherwise writes the grid and closes.
    void accept() override;
    void reject() override;
    void adjustNumCols(int newNumCols);
    void adjustNumRows(int newNumRows);

private slots:
    void preview();
    void disablePreview();
    void enablePreview();
    void previewClicked();

private:
    // Where a field or cell does not hold what can be written.
    struct Problem {
        QWidget* widget = nullptr;
        int row = -1;
        int column = -1;
        QString message;
    };

    void setupUi();
    void loadFields();
    void fillEmptyCells();
    // False, with the first problem, when the fields cannot be written.
    bool validate(Problem& problem) const;
    bool fieldsUnchanged(const clf::GridValues& target) const;
    // True when the target was written (changed fields on an unlocked
    // project); an undo point is recorded first.
    bool applyFields(clf::GridValues& target);
    // The fields into the target as they stand.
    void writeFields(clf::GridValues& target) const;
    void showWorkingCopy();

    QString lengthText(double metres) const;
    QString valueText(double value) const;
    double lengthOf(const QLineEdit* field) const;
    double cellValue(int row, int column) const;

    Ui* ui;
    clf::GridValues* grid;
    int kind;
    bool created;
    clf::DefaultAction* pendingUndo = nullptr;
    clf::GridValues* workingCopy = nullptr;
    DoubleDelegate* delegate = nullptr;
    bool previewSuppressed = false;
};

} // namespace clv
