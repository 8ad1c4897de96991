/*
 * Edits a grid of values through a form and a table, drawing a working copy of it as edits are
 * finished. The constructor loads the grid into the fields before it connects them to preview(),
 * so loading draws nothing. A preview checks the fields, writes them into the working copy and
 * redraws that; accept() applies the same check and the same writing to the real grid, which stays
 * untouched until then. Both share one pending undo action, ended in the destructor, and the flag
 * previewSuppressed, which keeps changes made by code and losses of focus from starting further
 * previews.
 */
#include "clv/dialogs/GridInterpolationDialog.h"

#include "clv/properties/DoubleDelegate.h"
#include "clv/properties/NumericEditor.h"
#include "clv/properties/SlowSpinBox.h"
#include "clv/properties/TableWidget.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"
#include "so/ColouredGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace clv {

namespace {

// Dimension numbers for the unit table, and the kind whose cells hold stresses; with another kind,
// cell values are shown and stored without conversion.
constexpr int lengthDimension = 0;
constexpr int pressureDimension = 8;
constexpr int stressKind = 2;
constexpr int displayDigits = 2;

// A finite number in the default locale; "1,5" is no number, however the
// locale groups its digits.
bool parseNumber(const QString& text, double& value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    value = locale.toDouble(text.trimmed(), &ok);
    // Qt also converts "inf" and "nan" with ok set; the finiteness test keeps them out of the
    // grid.
    return ok && std::isfinite(value);
}

// What a field reads as: 0 when it is no number.
double numberOf(const QString& text)
{
    double value = 0.0;
    return parseNumber(text, value) ? value : 0.0;
}

} // namespace

GridInterpolationDialog::GridInterpolationDialog(QWidget* parent, clf::GridValues* grid, int kind, bool created)
    : QDialog(parent)
    , ui(new Ui)
    , grid(grid)
    , kind(kind)
    , created(created)
{
    setupUi();
    setWindowTitle(QStringLiteral("Grid Interpolation"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Connected before loadFields(), whose setValue() calls size the table through these slots,
    // and before the preview connections below: Qt calls slots in the order of connection, and a
    // preview must read the table at its new size.
    connect(ui->spinBoxYDivs, qOverload<int>(&QSpinBox::valueChanged), this, &GridInterpolationDialog::adjustNumRows);
    connect(ui->spinBoxXDivs, qOverload<int>(&QSpinBox::valueChanged), this, &GridInterpolationDialog::adjustNumCols);
    TableWidget* table = ui->tableWidgetGrid;
    for (QLineEdit* field : {ui->lineEditOriginY, ui->lineEditDY})
        connect(field, &QLineEdit::textChanged, table, &TableWidget::updateRowHeaders);
    for (QLineEdit* field : {ui->lineEditOriginX, ui->lineEditDX})
        connect(field, &QLineEdit::textChanged, table, &TableWidget::updateColHeaders);
    connect(ui->checkBoxPreview, &QCheckBox::clicked, this, &GridInterpolationDialog::previewClicked);
    table->updateColHeaders();
    table->updateRowHeaders();

    loadFields();
    // Set only now, so that a grid of fewer points is shown, then made 2.
    ui->spinBoxXDivs->setMinimum(2);
    ui->spinBoxYDivs->setMinimum(2);

    delegate = new DoubleDelegate(this, true);
    table->setItemDelegate(delegate);

    if (kind == stressKind) {
        ui->checkBoxEnableAll->setTitle(QStringLiteral("Override Override strength?"));
        ui->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }
    const auto unitLabel = [](QLabel* label, const char* source) {
        QString text = tr(source);
        label->setText(clf::UnitTable::replacePlaceholders(text));
    };
    unitLabel(ui->labelOriginX, "x<sub>O</sub> (#L)");
    unitLabel(ui->labelOriginY, "y<sub>O</sub> (#L)");
    unitLabel(ui->labelDX, "dx (#L)");
    unitLabel(ui->labelDY, "dy (#L)");
    unitLabel(ui->labelX, "x (#L)");
    unitLabel(ui->labelY, "y (#L)");
    unitLabel(ui->labelUnit, "Units: #P");

    // Connected after the loading and the raised minimums have filled the table. The text fields
    // preview when their editing is finished, so a half-typed number is not judged.
    for (SlowSpinBox* spin : {ui->spinBoxYDivs, ui->spinBoxXDivs})
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &GridInterpolationDialog::preview);
    for (QLineEdit* field : {ui->lineEditOriginY, ui->lineEditOriginX, ui->lineEditDY, ui->lineEditDX})
        connect(field, &QLineEdit::editingFinished, this, &GridInterpolationDialog::preview);
    connect(table, &QTableWidget::itemChanged, this, &GridInterpolationDialog::preview);
    connect(table, &TableWidget::pasteStarted, this, &GridInterpolationDialog::disablePreview);
    connect(table, &TableWidget::pasteFinished, this, &GridInterpolationDialog::enablePreview);

    // Drawn with the project's scene, but in none of its containers.
    if (grid) {
        // Previews write here and not into the grid, so Cancel has nothing to take back in the
        // grid. Without a grid there is no copy, and preview() returns at once.
        workingCopy = new clf::GridValues(*grid);
        workingCopy->setParent(clf::Project::current());
        showWorkingCopy();
    }
}

GridInterpolationDialog::~GridInterpolationDialog()
{
    // Hiding the dialog below (QDialog's destructor) ends the editing of
    // the focused field, whose signal would reach this dialog when it is no
    // longer one: its widgets let go of it first.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Recorded when the dialog last wrote; enters the undo stack unless the
    // stack moved meanwhile.
    if (pendingUndo)
        clf::endDefaultAction(pendingUndo);
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
    ui = nullptr;
    delete workingCopy;
    workingCopy = nullptr;
}

// Builds the widgets without units or values: the constructor adds the unit labels, loadFields()
// the values. Captions are looked up in the base form's translation context, apart from the texts
// that go through tr().
void GridInterpolationDialog::setupUi()
{
    const auto text = [](const char* source) {
        return QCoreApplication::translate("GridInterpolationDialogBase", source);
    };
    setObjectName(QStringLiteral("GridInterpolationDialogBase"));
    resize(508, 502);

    auto* dialogLayout = new QVBoxLayout(this);
    dialogLayout->setObjectName(QStringLiteral("vboxLayout"));

    ui->checkBoxEnableAll = new QGroupBox(this);
    ui->checkBoxEnableAll->setObjectName(QStringLiteral("checkBoxEnableAll"));
    ui->checkBoxEnableAll->setCheckable(false);
    auto* enableLayout = new QVBoxLayout(ui->checkBoxEnableAll);
    enableLayout->setContentsMargins(6, 6, 6, 6);
    enableLayout->setSpacing(4);

    // A group of two labelled fields.
    const auto fieldGroup = [this, &text](QGroupBox*& group, const char* name, const char* title, QLabel*& firstLabel,
                                          QLineEdit*& first, const char* firstName, QLabel*& secondLabel,
                                          QLineEdit*& second, const char* secondName) {
        // The parent matters: checkBoxEnableAll also holds gridBox and so is the table's parent's
        // parent, where the table looks for these fields. An extra widget in between would break
        // that search.
        group = new QGroupBox(text(title), ui->checkBoxEnableAll);
        group->setObjectName(QLatin1String(name));
        auto* layout = new QGridLayout(group);
        layout->setContentsMargins(6, 4, 6, 4);
        layout->setVerticalSpacing(2);
        firstLabel = new QLabel(group);
        first = new QLineEdit(group);
        first->setObjectName(QLatin1String(firstName));
        secondLabel = new QLabel(group);
        second = new QLineEdit(group);
        second->setObjectName(QLatin1String(secondName));
        layout->addWidget(firstLabel, 0, 0);
        layout->addWidget(first, 0, 1);
        layout->addWidget(secondLabel, 1, 0);
        layout->addWidget(second, 1, 1);
    };
    auto* fieldsLayout = new QHBoxLayout;
    fieldGroup(ui->groupBox, "groupBox", "Origin (top left)", ui->labelOriginX, ui->lineEditOriginX, "lineEditOriginX",
               ui->labelOriginY, ui->lineEditOriginY, "lineEditOriginY");
    fieldGroup(ui->spacingBox, "groupBox_2", "Spacing", ui->labelDX, ui->lineEditDX, "lineEditDX", ui->labelDY,
               ui->lineEditDY, "lineEditDY");
    fieldsLayout->addWidget(ui->groupBox);
    fieldsLayout->addWidget(ui->spacingBox);
    enableLayout->addLayout(fieldsLayout);

    ui->gridBox = new QGroupBox(text("Grid"), ui->checkBoxEnableAll);
    ui->gridBox->setObjectName(QStringLiteral("groupBox_3"));
    auto* gridLayout = new QVBoxLayout(ui->gridBox);
    // The table takes what the fields leave.
    gridLayout->setContentsMargins(6, 4, 6, 4);
    gridLayout->setSpacing(2);
    auto* divisions = new QHBoxLayout;
    ui->spinBoxXDivs = new SlowSpinBox(ui->gridBox);
    ui->spinBoxXDivs->setObjectName(QStringLiteral("spinBoxXDivs"));
    ui->spinBoxYDivs = new SlowSpinBox(ui->gridBox);
    ui->spinBoxYDivs->setObjectName(QStringLiteral("spinBoxYDivs"));
    for (SlowSpinBox* spin : {ui->spinBoxXDivs, ui->spinBoxYDivs}) {
        spin->setMinimum(0);
        spin->setMaximum(999);
    }
    divisions->addWidget(new QLabel(text("No. of x-divisions"), ui->gridBox));
    divisions->addWidget(ui->spinBoxXDivs);
    divisions->addWidget(new QLabel(text("No. of y-divisions"), ui->gridBox));
    divisions->addWidget(ui->spinBoxYDivs);
    divisions->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(divisions);

    ui->labelX = new QLabel(ui->gridBox);
    ui->labelX->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(ui->labelX);
    auto* tableRow = new QHBoxLayout;
    ui->labelY = new QLabel(ui->gridBox);
    tableRow->addWidget(ui->labelY);
    // The table finds the origin and spacing fields from its parent's parent.
    ui->tableWidgetGrid = new TableWidget(ui->gridBox);
    TableWidget* table = ui->tableWidgetGrid;
    table->setObjectName(QStringLiteral("tableWidgetGrid"));
    table->setAlternatingRowColors(true);
    table->setCornerButtonEnabled(true);
    table->setDragDropMode(QAbstractItemView::DropOnly);
    table->setDefaultDropAction(Qt::CopyAction);
    table->setDragEnabled(false);
    table->setDragDropOverwriteMode(false);
    table->setAutoScrollMargin(16);
    table->setLayoutDirection(Qt::LeftToRight);
    table->horizontalHeader()->setDefaultSectionSize(50);
    tableRow->addWidget(table);
    gridLayout->addLayout(tableRow, 1);

    ui->labelNote = new QLabel(text("Note that values outside the grid domain boundaries are undefined."),
                               ui->gridBox);
    ui->labelNote->setAlignment(Qt::AlignCenter);
    // Wrapped rather than widening the dialog in a large font.
    ui->labelNote->setWordWrap(true);
    gridLayout->addWidget(ui->labelNote);
    ui->labelUnit = new QLabel(ui->gridBox);
    ui->labelUnit->setObjectName(QStringLiteral("labelUnit"));
    ui->labelUnit->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(ui->labelUnit);
    ui->checkBoxPreview = new QCheckBox(text("Update graphical view on value change"), ui->gridBox);
    ui->checkBoxPreview->setObjectName(QStringLiteral("checkBoxPreview"));
    ui->checkBoxPreview->setChecked(true);
    gridLayout->addWidget(ui->checkBoxPreview);
    enableLayout->addWidget(ui->gridBox);
    dialogLayout->addWidget(ui->checkBoxEnableAll);

    ui->buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    ui->buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialogLayout->addWidget(ui->buttonBox);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &GridInterpolationDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &GridInterpolationDialog::reject);
}

QString GridInterpolationDialog::lengthText(double metres) const
{
    return NumericEditor::valueText(metres, clf::UnitTable::instance().currentUnitId(lengthDimension), displayDigits);
}

QString GridInterpolationDialog::valueText(double value) const
{
    // -1 takes the place of a unit id when the cells are not stresses; cellValue() matches this by
    // leaving out the conversion back, so the two must change together.
    const int unit = kind == stressKind ? clf::UnitTable::instance().currentUnitId(pressureDimension) : -1;
    return NumericEditor::valueText(value, unit, displayDigits);
}

// Text that is no number counts as 0 here, so a caller that must tell the two apart runs
// validate() first.
double GridInterpolationDialog::lengthOf(const QLineEdit* field) const
{
    return clf::UnitTable::instance().toBase(numberOf(field->text()), lengthDimension);
}

double GridInterpolationDialog::cellValue(int row, int column) const
{
    // item() is null for a cell without an item and also for a row or column outside the table, so
    // both read as 0.
    const QTableWidgetItem* item = ui->tableWidgetGrid->item(row, column);
    if (!item)
        return 0.0;
    const double shown = numberOf(item->text());
    return kind == stressKind ? clf::UnitTable::instance().toBase(shown, pressureDimension) : shown;
}

// Sizes come first: the spin boxes' slots give the table its rows and columns and put "0" into new
// cells, and a cell the grid has no value for keeps it. Values set before the sizing would fall
// outside the table and be skipped. A grid with nx 3 and ny 2 shows 2 rows of 3 columns.
void GridInterpolationDialog::loadFields()
{
    if (!grid)
        return;
    previewSuppressed = true;
    ui->spinBoxYDivs->setValue(grid->ny());
    ui->spinBoxXDivs->setValue(grid->nx());
    ui->lineEditOriginX->setText(lengthText(grid->xOrigin()));
    ui->lineEditOriginY->setText(lengthText(grid->yOrigin()));
    ui->lineEditDX->setText(lengthText(grid->dx()));
    ui->lineEditDY->setText(lengthText(grid->dy()));
    TableWidget* table = ui->tableWidgetGrid;
    for (int i = 0; grid->gridValues() && i < grid->gridValues()->count(); ++i) {
        const clf::GridValue* value = grid->gridValues()->at(i);
        // A value of a damaged file with no cell is not shown.
        if (value && value->rowIndex() >= 0 && value->rowIndex() < table->rowCount() && value->columnIndex() >= 0 &&
            value->columnIndex() < table->columnCount())
            table->setItem(value->rowIndex(), value->columnIndex(), new QTableWidgetItem(valueText(value->value())));
    }
    previewSuppressed = false;
    // Does nothing while the constructor runs, as there is no working copy yet.
    preview();
}

// Needed after the table grows, because validate() refuses an empty text as no number. A cell the
// user has emptied also gets its "0" at the next change of size.
void GridInterpolationDialog::fillEmptyCells()
{
    TableWidget* table = ui->tableWidgetGrid;
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, column);
            if (!item)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("0")));
            else if (item->text().isEmpty())
                item->setText(QStringLiteral("0"));
        }
}

void GridInterpolationDialog::adjustNumCols(int newNumCols)
{
    ui->tableWidgetGrid->adjustNumCols(newNumCols);
    fillEmptyCells();
}

void GridInterpolationDialog::adjustNumRows(int newNumRows)
{
    ui->tableWidgetGrid->adjustNumRows(newNumRows);
    fillEmptyCells();
}

// Stops at the first problem, in the order fields, cells, spacing. The row stays -1 for a field,
// which tells accept() that there is no cell to select.
bool GridInterpolationDialog::validate(Problem& problem) const
{
    const QString notANumber = tr("%1 is not a number.");
    const auto quoted = [](const QString& text) { return QStringLiteral("\"%1\"").arg(text); };
    double value = 0.0;
    for (QLineEdit* field : {ui->lineEditOriginX, ui->lineEditOriginY, ui->lineEditDX, ui->lineEditDY})
        if (!parseNumber(field->text(), value)) {
            problem.widget = field;
            problem.message = notANumber.arg(quoted(field->text()));
            return false;
        }
    const TableWidget* table = ui->tableWidgetGrid;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item && !parseNumber(item->text(), value)) {
                problem.widget = ui->tableWidgetGrid;
                problem.row = row;
                problem.column = column;
                problem.message = notANumber.arg(quoted(item->text()));
                return false;
            }
        }
    // Must follow the number checks: lengthOf() turns unreadable text into 0, so a typing error
    // would otherwise be reported as a zero spacing. Negative spacings pass.
    for (QLineEdit* field : {ui->lineEditDX, ui->lineEditDY})
        if (lengthOf(field) == 0.0) {
            problem.widget = field;
            problem.message = tr("The spacing dx and dy must not be 0.");
            return false;
        }
    return true;
}

// Decides whether applyFields() writes at all. Since isChecked() is false here, an enabled target
// counts as changed at once, and the comparisons after it matter only for a disabled one.
bool GridInterpolationDialog::fieldsUnchanged(const clf::GridValues& target) const
{
    // The group box is not checkable and reads as unchecked.
    if (ui->checkBoxEnableAll->isChecked() != target.isEnabled())
        return false;
    if (ui->spinBoxYDivs->value() != target.ny() || ui->spinBoxXDivs->value() != target.nx())
        return false;
    const QLocale locale;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const struct {
        const QLineEdit* field;
        double metres;
    } fields[] = {{ui->lineEditOriginX, target.xOrigin()},
                  {ui->lineEditOriginY, target.yOrigin()},
                  {ui->lineEditDX, target.dx()},
                  {ui->lineEditDY, target.dy()}};
    // Compared as text with up to six significant digits: with metres as the current unit, 2.5
    // gives "2.5", so a field reading "2.50" counts as changed.
    for (const auto& entry : fields)
        if (entry.field->text() != locale.toString(units.fromBase(entry.metres, lengthDimension), 'g', 6))
            return false;
    for (int i = 0; target.gridValues() && i < target.gridValues()->count(); ++i) {
        const clf::GridValue* value = target.gridValues()->at(i);
        if (!value || cellValue(value->rowIndex(), value->columnIndex()) != value->value())
            return false;
    }
    return true;
}

// Called by preview() for the working copy and by accept() for the grid. The order counts:
// unchanged fields raise no question about the lock, and the undo action starts before the first
// write, because the old state is gone afterwards. It is not ended here but in the destructor.
bool GridInterpolationDialog::applyFields(clf::GridValues& target)
{
    if (fieldsUnchanged(target))
        return false;
    clf::Project* project = clf::Project::current();
    if (project && project->askToUnlock())
        return false;
    clf::startDefaultAction(pendingUndo, clf::String(QStringLiteral("Change Grid")));
    writeFields(target);
    return true;
}

// Checks nothing: text that is no number is written as 0, so validate() has to come first.
// preview() also runs it on a scratch copy, so it must not touch the lock or the undo action.
void GridInterpolationDialog::writeFields(clf::GridValues& target) const
{
    const bool checkable = ui->checkBoxEnableAll->isVisible() && ui->checkBoxEnableAll->isCheckable();
    target.setEnabled(checkable ? ui->checkBoxEnableAll->isChecked() : true);
    const TableWidget* table = ui->tableWidgetGrid;
    // Columns run along x: 3 columns and 2 rows give nx 3 and ny 2. The counts come from the table
    // itself, so they agree with the values written from its cells below.
    target.setNx(table->columnCount());
    target.setNy(table->rowCount());
    target.setXOrigin(lengthOf(ui->lineEditOriginX));
    target.setYOrigin(lengthOf(ui->lineEditOriginY));
    target.setDx(lengthOf(ui->lineEditDX));
    target.setDy(lengthOf(ui->lineEditDY));

    Container<clf::GridValue>* values = target.gridValues();
    if (!values)
        return;
    // The values are replaced, not updated, so a GridValue pointer taken from the target earlier
    // must not be used after this. With 3 rows, the value of row 1 in column 2 lands at index 2 *
    // 3 + 1 = 7.
    values->deleteAll();
    // Column by column: row r of column c at c * rows + r.
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            values->add(new clf::GridValue(row, column, cellValue(row, column)));
}

void GridInterpolationDialog::showWorkingCopy()
{
    if (!workingCopy)
        return;
    if (auto* drawing = dynamic_cast<so::ColouredGrid*>(workingCopy->sceneObject())) {
        drawing->update();
        drawing->showGridPoints();
    }
}

// Writes twice: first into a scratch copy, to find out whether anything would change, then through
// applyFields() into the working copy, which may ask to unlock the project and records the undo
// point.
void GridInterpolationDialog::preview()
{
    if (previewSuppressed || !ui->checkBoxPreview->isChecked() || !workingCopy)
        return;
    // The unlock question takes the focus from a field, whose finished
    // editing would preview again inside this one.
    const QScopedValueRollback<bool> busy(previewSuppressed, true);
    // What cannot be written is not drawn: the working copy stays as it was.
    Problem problem;
    if (!validate(problem))
        return;
    // A preview that would draw the same grid records no undo step and asks
    // nothing of a locked project (leaving a field previews, Cancel too).
    clf::GridValues edited(*workingCopy);
    writeFields(edited);
    if (edited == *workingCopy && edited.isEnabled() == workingCopy->isEnabled())
        return;
    // applyFields() can decline when the project stays locked; comparing with this copy shows it,
    // and the unchanged grid is not redrawn.
    const clf::GridValues before(*workingCopy);
    applyFields(*workingCopy);
    if (before != *workingCopy || before.isEnabled() != workingCopy->isEnabled())
        showWorkingCopy();
}

void GridInterpolationDialog::disablePreview()
{
    previewSuppressed = true;
}

void GridInterpolationDialog::enablePreview()
{
    // The flag is no counter: the first call ends the suppression, and a call with none in force
    // previews nothing.
    if (!previewSuppressed)
        return;
    previewSuppressed = false;
    preview();
}

void GridInterpolationDialog::previewClicked()
{
    // Switching on catches up with edits made meanwhile; switching off leaves the last drawing as
    // it is.
    if (ui->checkBoxPreview->isChecked())
        preview();
}

int GridInterpolationDialog::exec(clf::SpatialValues*& spatialValues)
{
    const int result = QDialog::exec();
    if (result == QDialog::Accepted)
        spatialValues = grid;
    return result;
}

// The wait cursor, the disabled form and previewSuppressed are undone on both ways out after they
// are set. A new return there must do the same, or the application keeps its wait cursor.
void GridInterpolationDialog::accept()
{
    Problem problem;
    if (!validate(problem)) {
        QMessageBox::warning(this, QStringLiteral("Grid Interpolation"), problem.message);
        if (problem.row >= 0)
            ui->tableWidgetGrid->setCurrentCell(problem.row, problem.column);
        problem.widget->setFocus();
        return;
    }
    // What happens to the focus from here on previews nothing.
    previewSuppressed = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled before the events are processed, so that a second click on OK waiting in the queue
    // cannot enter this method again.
    setEnabled(false);
    QApplication::processEvents();

    // Nothing written (a project left locked): as Cancel.
    if (!grid || !applyFields(*grid)) {
        // Fields that equal the grid's values end here too: exec() then returns Rejected and
        // leaves the caller's pointer alone.
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        QDialog::reject();
        previewSuppressed = false;
        return;
    }
    const bool shown = grid->isVisualShown();
    if (created)
        if (clf::Project* project = clf::Project::current())
            project->spatialValues()->add(grid);
    if (so::Base* drawing = grid->sceneObject())
        drawing->update();
    // A grid that is new or was shown before ends up hidden; another one is left as it was.
    if (shown || created)
        grid->hideVisual();
    setEnabled(true);
    QDialog::accept();
    QApplication::restoreOverrideCursor();
    previewSuppressed = false;
}

void GridInterpolationDialog::reject()
{
    // A grid made for the dialog is not deleted here: its opener keeps it.
    // Closing ends the editing of a field, which previews nothing now.
    previewSuppressed = true;
    // Escape and the window's close button arrive here as well, as QDialog sends both to reject().
    // Previews wrote only to the working copy, so the grid needs no restoring.
    QDialog::reject();
    previewSuppressed = false;
}

} // namespace clv
