/*
 * Collects the settings for copying loads: an x and y offset, a number of copies and an optional
 * starting load case. The constructor builds the form through setupUi, then attaches a range
 * validator to both offset fields, sets their unit and limits the starting case to those that
 * exist. On OK, accept brings the offsets into range before the dialog closes, so a caller should
 * read the getters after that. The getters read the widgets directly; no copy of the values is
 * kept.
 */
#include "lo/gui/CopyLoadsDialog.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "kernel/gui/DoubleValidator.h"
#include "kernel/gui/LabelUnits.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace lo {

namespace {

// Bounds both offsets on either side of zero, so negative offsets are allowed.
const double offsetLimit = 1000000.0;

// The context equals the form's object name. A text not found under it comes back from Qt
// untranslated, so the two must match the translation files.
QString translated(const char* text)
{
    return QCoreApplication::translate("CopyLoadsBase", text);
}

} // namespace

CopyLoadsDialog::CopyLoadsDialog(int current, int count, QWidget* parent)
    : QDialog(parent)
{
    setupUi();
    clv::NumericEditor* const editors[] = {ui.lineEditX, ui.lineEditY};
    for (int axis = 0; axis < 2; ++axis) {
        editors[axis]->setValue(1.0, 2); // no dimension yet: the bare number 1
        validators[axis] = new DoubleValidator(-offsetLimit, offsetLimit, 3, editors[axis]->lineEdit());
        editors[axis]->setValidator(validators[axis]);
    }
    // The label's placeholder is replaced first, because the finished label text then becomes the
    // editor's target name; the other way round the name would still hold "#L".
    for (auto [editor, label] : {std::pair{ui.lineEditX, ui.labelX}, std::pair{ui.lineEditY, ui.labelY}}) {
        editor->setUnit(2);
        clf::substituteLabelPlaceholders(label);
        editor->setTargetName(label->text());
    }
    // The maximum is set before the value, since a spin box cuts values to its range, which ends
    // at 99 by default: with 150 cases and current 120, the value 121 would otherwise become 99.
    // The proposal is the case after the current one, 3 for current 2 of 5, and the last case
    // proposes itself, 5 for 5 of 5.
    ui.spinBoxStart->setMaximum(count);
    ui.spinBoxStart->setValue(current < count ? current + 1 : current);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

CopyLoadsDialog::~CopyLoadsDialog() = default;

void CopyLoadsDialog::setupUi()
{
    setObjectName(QStringLiteral("CopyLoadsBase"));
    resize(232, 207);
    auto* outer = new QVBoxLayout(this);

    ui.groupBox = new QGroupBox(this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* offsets = new QGridLayout(ui.groupBox);
    // Builds one label and editor pair in the given grid row and stores both through the
    // references, so that the ui members are set before the constructor uses them.
    auto editorRow = [this, offsets](const char* labelName, const char* editorName, int row, QLabel*& label,
                                     clv::NumericEditor*& editor) {
        label = new QLabel(ui.groupBox);
        label->setObjectName(QLatin1String(labelName));
        editor = new clv::NumericEditor(ui.groupBox, 1);
        editor->setObjectName(QLatin1String(editorName));
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A form-mode field is fixed at 75 pixels; here it fills its row.
        editor->lineEdit()->setMaximumWidth(QWIDGETSIZE_MAX);
        editor->lineEdit()->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        offsets->addWidget(label, row, 0);
        offsets->addWidget(editor, row, 1);
    };
    editorRow("labelX", "lineEditX", 0, ui.labelX, ui.lineEditX);
    editorRow("labelY", "lineEditY", 1, ui.labelY, ui.lineEditY);
    outer->addWidget(ui.groupBox);

    auto* copies = new QHBoxLayout;
    ui.copiesLabel = new QLabel(this);
    ui.copiesLabel->setObjectName(QStringLiteral("label_5"));
    ui.spinBoxCopies = new QSpinBox(this);
    ui.spinBoxCopies->setObjectName(QStringLiteral("spinBoxCopies"));
    ui.spinBoxCopies->setMinimumWidth(40);
    // At least one copy is made, so a caller need not handle zero.
    ui.spinBoxCopies->setRange(1, 99);
    copies->addWidget(ui.copiesLabel);
    copies->addWidget(ui.spinBoxCopies);
    outer->addLayout(copies);

    ui.copyExisting = new QGroupBox(this);
    ui.copyExisting->setObjectName(QStringLiteral("copyExisting"));
    // The check box in the title is the option itself; while it is off, Qt disables the spin box
    // inside, and copyToExisting() reads the same state.
    ui.copyExisting->setCheckable(true);
    ui.copyExisting->setChecked(false);
    auto* existing = new QHBoxLayout(ui.copyExisting);
    ui.label = new QLabel(ui.copyExisting);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.spinBoxStart = new QSpinBox(ui.copyExisting);
    ui.spinBoxStart->setObjectName(QStringLiteral("spinBoxStart"));
    ui.spinBoxStart->setMinimumWidth(40);
    ui.spinBoxStart->setMinimum(1);
    existing->addWidget(ui.label);
    existing->addWidget(ui.spinBoxStart);
    outer->addWidget(ui.copyExisting);

    ui.buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ui.buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(ui.buttonBox);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    retranslateUi();
}

void CopyLoadsDialog::retranslateUi()
{
    setWindowTitle(translated("Copy Loads"));
    ui.groupBox->setTitle(translated("Offest"));
    ui.labelX->setText(translated("x (#L)"));
    ui.labelY->setText(translated("y (#L)"));
    ui.copiesLabel->setText(translated("Number of copies"));
    ui.copyExisting->setTitle(translated("Copy to existing load case(s)"));
    ui.label->setText(translated("Starting load case"));
}

void CopyLoadsDialog::accept()
{
    // Typing can leave a number beyond the range standing, and the
    // calculator writes its result unchecked: both are brought into range.
    for (DoubleValidator* validator : validators)
        validator->check();
    QDialog::accept();
}

double CopyLoadsDialog::offsetX() const
{
    return ui.lineEditX->value();
}

double CopyLoadsDialog::offsetY() const
{
    return ui.lineEditY->value();
}

int CopyLoadsDialog::numberOfCopies() const
{
    return ui.spinBoxCopies->value();
}

bool CopyLoadsDialog::copyToExisting() const
{
    return ui.copyExisting->isChecked();
}

// Holds a number even while the group is unchecked, so it has a meaning only when copyToExisting()
// is true.
int CopyLoadsDialog::startingLoadCase() const
{
    return ui.spinBoxStart->value();
}

} // namespace lo
