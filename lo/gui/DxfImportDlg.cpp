/*
 * Asks how a DXF drawing is to be imported: which layers, whether closed loops become solids, and
 * what translation and scale to apply. The caller feeds it through setDxfUnits, setLayers and
 * setBoundingBox, and reads the choices back through the getters. setBoundingBox proposes a
 * translation that moves the box's minimum corner to the origin, and checkGeometry decides whether
 * the drawing looks odd enough to warn and switch editing on. The edit box's toggled signal leads
 * to enableEdit, which fills in the proposal or zeroes the translation. Box values and
 * translations are held in base units and converted only for display and typing.
 */
#include "lo/gui/DxfImportDlg.h"

#include "clv/window/FormText.h"
#include "dxf/UnitName.h"
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lo {

namespace {

const int lengthDimension = 0;
// Bounds both translations and, with more decimals, the scale factor.
const double translationLimit = 10000000.0;

// The limits of a plausible drawing for the running application: its
// largest and its smallest size.
struct SizeLimits {
    double largest;
    double smallest;
};

SizeLimits sizeLimits()
{
    return {clf::product().drawingLargestSize, clf::product().drawingSmallestSize};
}

const clv::FormText dxfImportText("lo::DxfImportDlg");

// Hands the widget back, so that creating, naming and storing it fit into one expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The caption is translated while it still holds "#L", since that is the key to look up; the unit
// is put in afterwards.
QString withUnits(const char* caption)
{
    QString text = dxfImportText(caption);
    return clf::UnitTable::replacePlaceholders(text);
}

} // namespace

DxfImportDlg::DxfImportDlg(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    setupUi();
    ui->listLayers->setSpacing(3);
    ui->listLayers->setAlternatingRowColors(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Hiding the bounding box group also hides the warning label, which is its child, so such a
    // product shows no geometry warning even if checkGeometry finds one.
    if (!clf::product().drawingUnitsAndBox) {
        ui->groupBoxUnits->hide();
        ui->groupBoxBox->hide();
    }
    ui->translateX->setValidator(new QDoubleValidator(-translationLimit, translationLimit, 3, this));
    ui->translateY->setValidator(new QDoubleValidator(-translationLimit, translationLimit, 3, this));
    ui->scale->setValidator(new QDoubleValidator(-translationLimit, translationLimit, 6, this));
    ui->warning->setTextFormat(Qt::RichText);
    ui->warning->setWordWrap(true);
    // Connected after setupUi, so the checking done there does not reach enableEdit.
    connect(ui->EditGeometry, &QGroupBox::toggled, this, &DxfImportDlg::enableEdit);
}

DxfImportDlg::~DxfImportDlg()
{
    // Frees just the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void DxfImportDlg::setupUi()
{
    setObjectName(QStringLiteral("DxfImportDlg"));
    setWindowTitle(dxfImportText("Dxf Import"));
    setWindowModality(Qt::ApplicationModal);
    resize(475, 625);
    auto* layout = new QVBoxLayout(this);

    ui->groupBoxUnits = named(new QGroupBox(dxfImportText("Units"), this), "groupBoxUnits");
    auto* unitsLayout = new QVBoxLayout(ui->groupBoxUnits);
    ui->unitLabel = named(new QLabel(dxfImportText("Units used in DXF file"), ui->groupBoxUnits), "unitLabel");
    unitsLayout->addWidget(ui->unitLabel);
    layout->addWidget(ui->groupBoxUnits);

    ui->groupBoxBox = named(new QGroupBox(dxfImportText("Bounding box:"), this), "groupBoxBox");
    auto* boxLayout = new QVBoxLayout(ui->groupBoxBox);
    auto* grid = new QGridLayout;
    boxLayout->addLayout(grid);
    // Each row holds the address of a ui member, so the loop can create the widget and store it.
    // Labels sit in columns 0 and 3 with their fields one to the right, which leaves column 2 as a
    // gap.
    const struct {
        QLabel** label;
        const char* labelName;
        const char* caption;
        QLineEdit** field;
        const char* fieldName;
        int row;
        int column;
    } limits[] = {
        {&ui->minX_label, "minX_label", "Min X (#L)", &ui->minX, "minX", 0, 0},
        {&ui->maxX_label, "maxX_label", "Max X (#L)", &ui->maxX, "maxX", 0, 3},
        {&ui->minY_label, "minY_label", "Min Y (#L)", &ui->minY, "minY", 1, 0},
        {&ui->maxY_label, "maxY_label", "Max Y (#L)", &ui->maxY, "maxY", 1, 3},
    };
    for (const auto& limit : limits) {
        *limit.label = named(new QLabel(dxfImportText(limit.caption), ui->groupBoxBox), limit.labelName);
        *limit.field = named(new QLineEdit(ui->groupBoxBox), limit.fieldName);
        (*limit.field)->setReadOnly(true);
        grid->addWidget(*limit.label, limit.row, limit.column);
        grid->addWidget(*limit.field, limit.row, limit.column + 1);
    }
    grid->setColumnMinimumWidth(2, 12);
    // Below the limits across the box's width: a wrapped label spanning grid
    // columns is given too little height.
    ui->warning = named(new QLabel(dxfImportText("WARNING!"), ui->groupBoxBox), "warning");
    boxLayout->addWidget(ui->warning);
    layout->addWidget(ui->groupBoxBox);

    ui->EditGeometry = named(new QGroupBox(dxfImportText("Edit geometry"), this), "EditGeometry");
    ui->EditGeometry->setCheckable(true);
    // On from the start; checkGeometry switches it off for a drawing of plausible size and place.
    ui->EditGeometry->setChecked(true);
    auto* editLayout = new QVBoxLayout(ui->EditGeometry);
    auto* fields = new QFormLayout;
    ui->translateXlabel
        = named(new QLabel(dxfImportText("Translate (x-coordinate #L) "), ui->EditGeometry), "translateXlabel");
    ui->translateX = named(new QLineEdit(QStringLiteral("0.0"), ui->EditGeometry), "translateX");
    ui->translateYlabel
        = named(new QLabel(dxfImportText("Translate (y-coordinate #L) "), ui->EditGeometry), "translateYlabel");
    ui->translateY = named(new QLineEdit(QStringLiteral("0.0"), ui->EditGeometry), "translateY");
    ui->scaleLabel = named(new QLabel(dxfImportText("Scale factor "), ui->EditGeometry), "scaleLabel");
    ui->scale = named(new QLineEdit(QStringLiteral("1.0"), ui->EditGeometry), "scale");
    fields->addRow(ui->translateXlabel, ui->translateX);
    fields->addRow(ui->translateYlabel, ui->translateY);
    fields->addRow(ui->scaleLabel, ui->scale);
    editLayout->addLayout(fields);
    // The order matters to the result: with a translation of -100 and a scale of 2, a point at 150
    // goes to (150 - 100) * 2 = 100, whereas scaling first would give 200.
    ui->translationWarning
        = named(new QLabel(dxfImportText("* Translation applied before scaling."), ui->EditGeometry), "warning_2");
    ui->translationWarning->setWordWrap(true);
    ui->translationWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editLayout->addWidget(ui->translationWarning);
    layout->addWidget(ui->EditGeometry);

    ui->groupBoxLinesFormingClosedLoops =
        named(new QGroupBox(dxfImportText("Lines forming closed loops"), this), "groupBoxLinesFormingClosedLoops");
    auto* loopsLayout = new QVBoxLayout(ui->groupBoxLinesFormingClosedLoops);
    ui->solidsRadioButton = named(new QRadioButton(dxfImportText("Import as solid geometry objects"),
                                             ui->groupBoxLinesFormingClosedLoops),
                            "radioButton");
    // One choice is set from the start, and radio buttons of one parent exclude each other, so one
    // of the two import getters is true and the other false.
    ui->solidsRadioButton->setChecked(true);
    ui->constructionLinesRadioButton =
        named(new QRadioButton(dxfImportText("Import as construction lines"), ui->groupBoxLinesFormingClosedLoops),
              "radioButton_2");
    loopsLayout->addWidget(ui->solidsRadioButton);
    loopsLayout->addWidget(ui->constructionLinesRadioButton);
    layout->addWidget(ui->groupBoxLinesFormingClosedLoops);

    ui->groupBox = named(new QGroupBox(dxfImportText("Layers to import"), this), "groupBox");
    auto* layersLayout = new QVBoxLayout(ui->groupBox);
    ui->listLayers = named(new QListWidget(ui->groupBox), "listLayers");
    layersLayout->addWidget(ui->listLayers);
    // The stretch of 1 gives spare height to the layer list, as the other groups have none.
    layout->addWidget(ui->groupBox, 1);

    ui->buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this),
                          "buttonBox");
    layout->addWidget(ui->buttonBox);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Code 0 stands for a file without units; the text then names feet or metres after the
// application's own setting, and metres when there are no settings. This sets the label only.
void DxfImportDlg::setDxfUnits(int unitsCode)
{
    if (unitsCode != 0) {
        ui->unitLabel->setText(dxfImportText("Unit used in DXF file is %1.").arg(dxf::unitName(unitsCode)));
        return;
    }
    clf::Settings* settings = clf::Settings::instance();
    const bool imperial = settings && settings->isImperialUnits();
    ui->unitLabel->setText(dxfImportText("The DXF file is unitless, %1 will be used by default.")
                               .arg(imperial ? QStringLiteral("feet") : QStringLiteral("metres")));
}

// Rows are added to those already listed, so a second call extends the list.
void DxfImportDlg::setLayers(const QStringList& layers)
{
    for (const QString& layer : layers) {
        const QString shown = layer.trimmed();
        auto* item = new QListWidgetItem(shown.isEmpty() ? dxfImportText("Unnamed Layer") : shown, ui->listLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The untrimmed name is kept beside the shown one, because selectedLayers must return what
        // the file uses: a layer named with a single blank shows as "Unnamed Layer" but is
        // returned as that blank.
        item->setData(Qt::UserRole, layer);
    }
}

// Stores the box first, since the checks and the translation getters read it later, then fills the
// fields and labels in the display unit.
void DxfImportDlg::setBoundingBox(const clf::BoundingBox& box)
{
    dxfBox = box;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const auto shown = [&units](double value) { return units.formatValue(value, lengthDimension, 1.0, 'g', 9); };
    ui->maxX->setText(shown(box.maxX()));
    ui->minX->setText(shown(box.minX()));
    ui->maxY->setText(shown(box.maxY()));
    ui->minY->setText(shown(box.minY()));
    ui->maxX_label->setText(withUnits("Max X (#L)"));
    ui->minX_label->setText(withUnits("Min X (#L)"));
    ui->maxY_label->setText(withUnits("Max Y (#L)"));
    ui->minY_label->setText(withUnits("Min Y (#L)"));
    ui->translateXlabel->setText(withUnits("Translate (x-coordinate #L) "));
    ui->translateYlabel->setText(withUnits("Translate (y-coordinate #L) "));
    // The proposal is shown in the unit the labels name; translateX and
    // translateY answer it in metres, exactly while it stands.
    defaultTranslateX = shown(-box.minX());
    defaultTranslateY = shown(-box.minY());
    ui->translateX->setText(defaultTranslateX);
    ui->translateY->setText(defaultTranslateY);
    // Comes last, because it can call enableEdit, which needs both proposals in place.
    checkGeometry();
}

// Tests size and place apart. With limits of 1000 and 0.1, a box from 5000 to 5010 in x and 0 to 8
// in y has fitting sizes of 10 and 8, but its minimum lies beyond 1000, so the warning names the
// origin alone.
void DxfImportDlg::checkGeometry()
{
    const SizeLimits limits = sizeLimits();
    const double largest = limits.largest;
    const double smallest = limits.smallest;
    const double sizeX = dxfBox.maxX() - dxfBox.minX();
    const double sizeY = dxfBox.maxY() - dxfBox.minY();
    // One side out of range is enough: a drawing of a single horizontal line has a height of 0 and
    // is reported for any positive lower limit.
    const bool dimensions = sizeX > largest || sizeY > largest || sizeX < smallest || sizeY < smallest;
    // The origin is doubtful only if the whole box lies beyond the limit on some side; a box that
    // merely reaches across it passes here.
    const bool origin = dxfBox.minX() > largest || dxfBox.minY() > largest || dxfBox.maxX() < -largest ||
                        dxfBox.maxY() < -largest;
    if (!dimensions && !origin) {
        // If the box was checked, this fires toggled, and enableEdit(false) sets the translations
        // to zero, so a plausible drawing stays where it is.
        ui->EditGeometry->setChecked(false);
        ui->warning->hide();
        return;
    }
    const QString word = dimensions && origin ? dxfImportText("dimensions and origin")
                         : dimensions         ? dxfImportText("dimensions")
                                              : dxfImportText("origin");
    const QString message = dxfImportText("Detected possible issues with problem geometry, please check %1.").arg(word);
    ui->warning->setText(QStringLiteral("<html><head/><body><br><b>%1</b><br></body></html>").arg(message));
    // The dialog's layout gives a wrapped label the height of a wider one: its
    // height is asked for the narrowest width the dialog's first size leaves it.
    ui->warning->setMinimumHeight(ui->warning->heightForWidth(std::max(ui->warning->width(), 400)));
    ui->warning->show();
    // Checking again puts the proposal back, should the box have unchecked it before.
    if (ui->EditGeometry->isChecked())
        enableEdit(true);
    else
        ui->EditGeometry->setChecked(true);
}

// Switching either way overwrites typed translations, while the scale field keeps its text. Before
// a bounding box is set the proposals are empty and 0.0 stands in for them.
void DxfImportDlg::enableEdit(bool value)
{
    if (value) {
        ui->translateX->setText(defaultTranslateX.isEmpty() ? QStringLiteral("0.0") : defaultTranslateX);
        ui->translateY->setText(defaultTranslateY.isEmpty() ? QStringLiteral("0.0") : defaultTranslateY);
    } else {
        ui->translateX->setText(QStringLiteral("0.0"));
        ui->translateY->setText(QStringLiteral("0.0"));
    }
}

bool DxfImportDlg::editGeometry() const
{
    return ui->EditGeometry->isChecked();
}

// While the field still shows the proposal, the answer comes from the stored minimum, not from the
// text, which is rounded to 9 significant digits. With metres shown, a minimum of 1234567.8912 is
// proposed as -1234567.89, yet -1234567.8912 is returned. An edited text is read in the user's
// locale and converted to base units; one that is not a number counts as no translation.
double DxfImportDlg::translation(const QLineEdit* field, const QString& proposal, double minimum) const
{
    if (!proposal.isEmpty() && field->text() == proposal)
        return -minimum;
    bool ok = false;
    const double value = QLocale().toDouble(field->text(), &ok);
    return ok ? clf::UnitTable::instance().toBase(value, lengthDimension) : 0.0;
}

double DxfImportDlg::translateX() const
{
    return translation(ui->translateX, defaultTranslateX, dxfBox.minX());
}

double DxfImportDlg::translateY() const
{
    return translation(ui->translateY, defaultTranslateY, dxfBox.minY());
}

// A plain ratio without unit conversion. Text that cannot be read gives 0, which a caller has to
// tell apart from a usable factor.
double DxfImportDlg::scaleFactor() const
{
    bool ok = false;
    const double value = QLocale().toDouble(ui->scale->text(), &ok);
    return ok ? value : 0.0;
}

// Names come back in list order, in the file's own spelling; with no box checked the list is
// empty.
QStringList DxfImportDlg::selectedLayers() const
{
    QStringList names;
    for (int row = 0; row < ui->listLayers->count(); ++row) {
        const QListWidgetItem* item = ui->listLayers->item(row);
        if (item->checkState() == Qt::Checked)
            names << item->data(Qt::UserRole).toString();
    }
    return names;
}

bool DxfImportDlg::importLoopsAsSolids() const
{
    return ui->solidsRadioButton->isChecked();
}

bool DxfImportDlg::importLoopsAsConstructionLines() const
{
    return ui->constructionLinesRadioButton->isChecked();
}

} // namespace lo
