#include "lo/gui/CopyLoadsDialog.h"

#include "clv/NumericEditor.h"
#include "kernel/gui/LabelUnits.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lo {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CopyLoadsBase", text);
}

} // namespace

CopyLoadsDialog::CopyLoadsDialog(int current, int count, QWidget* parent)
    : QDialog(parent)
{
    setupUi();
    for (clv::NumericEditor* editor : {ui.lineEditX, ui.lineEditY})
        editor->setValue(1.0, 2); // no dimension yet: the bare number 1
    for (auto [editor, label] : {std::pair{ui.lineEditX, ui.labelX}, std::pair{ui.lineEditY, ui.labelY}}) {
        editor->setUnit(2);
        clf::substituteLabelPlaceholders(label);
        editor->setTargetName(label->text());
    }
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
    auto editorRow = [this, offsets](const char* labelName, const char* editorName, int row, QLabel*& label,
                                     clv::NumericEditor*& editor) {
        label = new QLabel(ui.groupBox);
        label->setObjectName(QLatin1String(labelName));
        editor = new clv::NumericEditor(ui.groupBox, 1);
        editor->setObjectName(QLatin1String(editorName));
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        offsets->addWidget(label, row, 0);
        offsets->addWidget(editor, row, 1);
    };
    editorRow("labelX", "lineEditX", 0, ui.labelX, ui.lineEditX);
    editorRow("labelY", "lineEditY", 1, ui.labelY, ui.lineEditY);
    outer->addWidget(ui.groupBox);

    auto* copies = new QHBoxLayout;
    ui.label_5 = new QLabel(this);
    ui.label_5->setObjectName(QStringLiteral("label_5"));
    ui.spinBoxCopies = new QSpinBox(this);
    ui.spinBoxCopies->setObjectName(QStringLiteral("spinBoxCopies"));
    ui.spinBoxCopies->setMinimumWidth(40);
    ui.spinBoxCopies->setRange(1, 99);
    copies->addWidget(ui.label_5);
    copies->addWidget(ui.spinBoxCopies);
    outer->addLayout(copies);

    ui.copyExisting = new QGroupBox(this);
    ui.copyExisting->setObjectName(QStringLiteral("copyExisting"));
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
    ui.label_5->setText(translated("Number of copies"));
    ui.copyExisting->setTitle(translated("Copy to existing load case(s)"));
    ui.label->setText(translated("Starting load case"));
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

int CopyLoadsDialog::startingLoadCase() const
{
    return ui.spinBoxStart->value();
}

} // namespace lo
