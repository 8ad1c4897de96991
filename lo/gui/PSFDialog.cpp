/*
 * Builds the form for a set of partial safety factors and moves values between its fields and the
 * dialog's own set. The constructor lays out the widgets, connects them, copies the given set and
 * only then fills the controls, since filling reads the copy. Until Save, typing changes the
 * fields alone: Save accepts the dialog, and the accepted signal runs applySettings, which reads
 * them back. Whether the unfavourable and favourable columns show is decided in one place,
 * showsVarying. For a read-only set the name field and vary box are deleted and their pointers set
 * to null, so code that uses them must rule that case out first.
 */
#include "lo/gui/PSFDialog.h"

#include "clv/window/FormText.h"
#include "kernel/gui/DoubleValidator.h"

#include "eng/PartialSafetyFactors.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <initializer_list>

namespace lo {

namespace {

// Looks up the form's texts under the context "PSFDialog".
const clv::FormText factorsText("PSFDialog");

// The object name is what findChild and style sheets go by; the width limit keeps the three factor
// columns narrow.
QLineEdit* factorField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(80);
    return field;
}

QLabel* label(const char* name, const QString& text, Qt::Alignment alignment, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setAlignment(alignment);
    return made;
}

QString shown(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// The field's validator repairs the text first ("150" becomes 100), so that
// what is stored is what the field then shows.
double read(QLineEdit* field)
{
    // The validator is found as a child of the field, which works because prepareControls makes
    // the field its parent.
    if (auto* validator = field->findChild<DoubleValidator*>())
        validator->check();
    return QLocale().toDouble(field->text());
}

} // namespace

PSFDialog::PSFDialog(QWidget* parent, const eng::PartialSafetyFactors* set)
    : QDialog(parent)
    , factors_(std::make_unique<eng::PartialSafetyFactors>(QStringLiteral("User"), 1.0, 1.0, 1.0))
{
    setupUi();
    // Connected after setupUi, as the widgets must exist, and before prepareControls, which may
    // delete the box; Qt drops the connection with it.
    connect(ui.checkBox, &QCheckBox::stateChanged, this, &PSFDialog::setVaryFavUnfav);
    connect(ui.pushButtonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel emits rejected instead, so the fields are then never read.
    connect(this, &QDialog::accepted, this, &PSFDialog::applySettings);
    // A copy by value: later edits touch only this object and not the caller's. Without a set, the
    // "User" set from the initialiser list stays.
    if (set)
        *factors_ = *set;
    prepareControls();
}

// Defined here because the header only forward-declares PartialSafetyFactors, and unique_ptr needs
// the complete type to delete it.
PSFDialog::~PSFDialog() = default;

void PSFDialog::setupUi()
{
    setObjectName(QStringLiteral("PSFDialog"));
    resize(350, 319);
    setWindowTitle(factorsText("Partial Safety Factors"));
    auto* outer = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    ui.labelName = label("labelName", factorsText("Name"), Qt::AlignLeft | Qt::AlignVCenter, this);
    ui.lineEditName = new QLineEdit(this);
    ui.lineEditName->setObjectName(QStringLiteral("lineEditName"));
    ui.lineEditName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameRow->addWidget(ui.labelName);
    nameRow->addWidget(ui.lineEditName);
    outer->addLayout(nameRow);

    ui.groupBox = new QGroupBox(factorsText("Loads"), this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* loads = new QVBoxLayout(ui.groupBox);
    ui.checkBox = new QCheckBox(factorsText("Vary unfavourable/favourable actions"), ui.groupBox);
    ui.checkBox->setObjectName(QStringLiteral("checkBox"));
    loads->addWidget(ui.checkBox);
    auto* grid = new QGridLayout;
    ui.label1 = label("label1", factorsText("<strong>Neutral</strong>"), Qt::AlignCenter, ui.groupBox);
    ui.label2 = label("label2", factorsText("<strong>Unfavourable</strong>"), Qt::AlignCenter, ui.groupBox);
    ui.label3 = label("label3", factorsText("<strong>Favourable</strong>"), Qt::AlignCenter, ui.groupBox);
    // The headings start in column 1, as column 0 holds the row labels.
    grid->addWidget(ui.label1, 0, 1);
    grid->addWidget(ui.label2, 0, 2);
    grid->addWidget(ui.label3, 0, 3);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(label("label_4", factorsText("Permanent"), right, ui.groupBox), 1, 0);
    grid->addWidget(label("label_5", factorsText("Variable"), right, ui.groupBox), 2, 0);
    grid->addWidget(label("label_6", factorsText("Accidental"), right, ui.groupBox), 3, 0);
    ui.lineEditPN = factorField("lineEditPN", ui.groupBox);
    ui.lineEditPU = factorField("lineEditPU", ui.groupBox);
    ui.lineEditPF = factorField("lineEditPF", ui.groupBox);
    ui.lineEditVN = factorField("lineEditVN", ui.groupBox);
    ui.lineEditVU = factorField("lineEditVU", ui.groupBox);
    ui.lineEditVF = factorField("lineEditVF", ui.groupBox);
    ui.lineEditAN = factorField("lineEditAN", ui.groupBox);
    ui.lineEditAU = factorField("lineEditAU", ui.groupBox);
    ui.lineEditAF = factorField("lineEditAF", ui.groupBox);
    // Rows are permanent, variable, accidental; columns are neutral, unfavourable, favourable.
    // Both indices move by one past the headings and row labels: rows[1][1], lineEditVU, lands at
    // grid row 2, column 2, beside "Variable" and below "Unfavourable".
    QLineEdit* const rows[3][3] = {{ui.lineEditPN, ui.lineEditPU, ui.lineEditPF},
                                   {ui.lineEditVN, ui.lineEditVU, ui.lineEditVF},
                                   {ui.lineEditAN, ui.lineEditAU, ui.lineEditAF}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grid->addWidget(rows[row][column], row + 1, column + 1);
    loads->addLayout(grid);
    outer->addWidget(ui.groupBox);

    ui.groupBoxMaterials = new QGroupBox(factorsText("Materials"), this);
    ui.groupBoxMaterials->setObjectName(QStringLiteral("groupBox_PSFMaterials"));
    auto* materials = new QHBoxLayout(ui.groupBoxMaterials);
    materials->addWidget(label("label_PSFOnMp", factorsText("Factor on M<sub>p</sub>"), right, ui.groupBoxMaterials));
    ui.lineEditPSFOnMp = factorField("lineEdit_PSFOnMp", ui.groupBoxMaterials);
    materials->addWidget(ui.lineEditPSFOnMp);
    outer->addWidget(ui.groupBoxMaterials);

    auto* buttons = new QHBoxLayout;
    // The expanding spacer takes the free width and pushes both buttons to the right.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.pushButtonSave = new QPushButton(factorsText("Save"), this);
    ui.pushButtonSave->setObjectName(QStringLiteral("pushButtonSave"));
    ui.pushButtonCancel = new QPushButton(factorsText("Cancel"), this);
    ui.pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    buttons->addWidget(ui.pushButtonSave);
    buttons->addWidget(ui.pushButtonCancel);
    outer->addLayout(buttons);
}

// Runs once, at the end of the constructor. It first settles which widgets remain, then which
// columns show, and last fills the ten fields.
void PSFDialog::prepareControls()
{
    const eng::PartialSafetyFactors& set = *factors_;
    // The order must match values[] below, since the two are paired by index: index 4 is
    // lineEditVU and unfavourableVariable, index 9 the material factor.
    QLineEdit* fields[] = {ui.lineEditPN, ui.lineEditPU, ui.lineEditPF, ui.lineEditVN, ui.lineEditVU,
                           ui.lineEditVF, ui.lineEditAN, ui.lineEditAU, ui.lineEditAF, ui.lineEditPSFOnMp};
    if (set.readOnly()) {
        ui.groupBox->setTitle(factorsText("Details: %1").arg(set.name().toQString()));
        // Deleting a widget also takes it out of its layout, so the name row leaves no gap. The
        // set's name moves into the group title instead.
        delete ui.labelName;
        delete ui.lineEditName;
        delete ui.checkBox;
        // The pointers are reset because showsVarying tests the box for null, and form() hands
        // them to callers.
        ui.labelName = nullptr;
        ui.lineEditName = nullptr;
        ui.checkBox = nullptr;
        for (QLineEdit* field : fields)
            field->setReadOnly(true);
    } else {
        ui.lineEditName->setText(set.name().toQString());
        // Without the blocker, ticking the box would run setVaryFavUnfav through its signal. The
        // call below does that once, and also when the state did not change and no signal would
        // come.
        const QSignalBlocker quiet(ui.checkBox);
        ui.checkBox->setChecked(set.varyFavUnfav());
    }
    setVaryFavUnfav();
    const double values[] = {set.neutralPermanent(),   set.unfavourablePermanent(),  set.favourablePermanent(),
                             set.neutralVariable(),    set.unfavourableVariable(),   set.favourableVariable(),
                             set.neutralAccidental(),  set.unfavourableAccidental(), set.favourableAccidental(),
                             set.material()};
    for (int index = 0; index < 10; ++index) {
        fields[index]->setText(shown(values[index]));
        // Limits each factor to 0 to 100 with 2 decimals. The field owns its validator, so the two
        // go together.
        fields[index]->setValidator(new DoubleValidator(0.0, 100.0, 2, fields[index]));
    }
    // Removes only the "?" button from the title bar and keeps the other flags. Changing window
    // flags hides a visible window, which does not matter here before the first show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

bool PSFDialog::showsVarying() const
{
    // A read-only set has no box, so its own flag answers; the flag of an editable set may lag
    // behind the box until Save.
    if (factors_->readOnly())
        return factors_->varyFavUnfav();
    return ui.checkBox && ui.checkBox->isChecked();
}

void PSFDialog::setVaryFavUnfav()
{
    const bool shown = showsVarying();
    // The neutral fields are not in the list and remain visible, but their heading is, as a single
    // column needs none.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.label1, ui.label2, ui.label3, ui.lineEditPU,
                                                           ui.lineEditPF, ui.lineEditVU, ui.lineEditVF,
                                                           ui.lineEditAU, ui.lineEditAF})
        widget->setVisible(shown);
    resize(10, 10);
}

void PSFDialog::applySettings()
{
    eng::PartialSafetyFactors& set = *factors_;
    // Must come before the first field access: a read-only set has neither name field nor box, and
    // both pointers are null.
    if (set.readOnly())
        return;
    set.setName(clf::String(ui.lineEditName->text()));
    // Stored ahead of the factors because the test below reads this flag back from the set. With
    // the box unticked, text left in the hidden fields is not read.
    set.setVaryFavUnfav(ui.checkBox->isChecked());
    set.setNeutralPermanent(read(ui.lineEditPN));
    set.setNeutralVariable(read(ui.lineEditVN));
    set.setNeutralAccidental(read(ui.lineEditAN));
    if (set.varyFavUnfav()) {
        set.unfavourablePermanent(read(ui.lineEditPU));
        set.unfavourableVariable(read(ui.lineEditVU));
        set.unfavourableAccidental(read(ui.lineEditAU));
        set.favourablePermanent(read(ui.lineEditPF));
        set.favourableVariable(read(ui.lineEditVF));
        set.favourableAccidental(read(ui.lineEditAF));
    }
    set.setMaterial(read(ui.lineEditPSFOnMp));
}

} // namespace lo
