/*
 * Builds one property page per structural type, fills the fields with start values and turns the
 * fields of a chosen type into a new material. The type number ties the parts together: it is the
 * page's place in the stack, the argument of showPage and the case chosen in createMaterial. The
 * fields of all pages exist from the start, so a material can be built from any page, shown or
 * not. The masonry page also keeps an optional stress grid in stressGrid_, with gridIsNew_ telling
 * whether the widget still has to release it; the button edits the grid, createMaterial hands it
 * over and the destructor frees one that was never handed over.
 */
#include "zelk/gui/MaterialsStackWidget.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "clv/window/FormText.h"
#include "kernel/gui/DoubleValidator.h"
#include "kernelObj/UnitTable.h"
#include "obj/GridValues.h"
#include "zelk/MaterialHooks.h"
#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelk {

namespace {

// The unit that fixes each field's quantity.
constexpr int momentPerLengthUnit = 50; // kNm/m
// These numbers are passed to NumericEditor::setUnit. They have to agree with the placeholder in
// the field's label, such as #L for a length, or the label would name another unit than the field
// uses.
constexpr int degreesUnit = 30;
constexpr int forcePerVolumeUnit = 29; // kN/m³
constexpr int lengthUnit = 2;          // m
constexpr int stressUnit = 43;         // kN/m²

const clv::FormText materialsStackText("MaterialsStackWidget");

QLabel* fieldLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Makes a number field of one fixed size, so that the fields line up on all pages. The validator
// belongs to the inner line edit and goes with it. The angle fields are made here too, so they
// take no negative angle either.
clv::NumericEditor* field(const char* name, int unit, QWidget* parent)
{
    auto* editor = new clv::NumericEditor(parent, 1);
    editor->setObjectName(QLatin1String(name));
    editor->setFixedSize(75, 20);
    editor->setUnit(unit);
    // No negative number, at most three decimals.
    editor->setValidator(new DoubleValidator(0.0, 1e30, 3, editor->lineEdit()));
    return editor;
}

QGroupBox* groupBox(const char* name, QWidget* parent)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Serves the pages that stack boxes. The Von Mises page puts its fields straight into a grid, and
// the opening page has no layout.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    return layout;
}

// The page has no parent yet; it gets one when setupUi adds it to the stacked widget, which owns
// it from then on.
QWidget* page(const char* name)
{
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Label and field side by side in the next row of the grid.
void addRow(QGridLayout* grid, QLabel* label, QWidget* editor)
{
    // A new QGridLayout already counts one row, so the first pair goes to row 1, the next to row 2
    // and so on. Row 0 stays empty and takes no height.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
}

// The text is looked up with its placeholders still in it and the units are put in afterwards, so
// the text to look up does not depend on the units in use.
QString withUnits(const char* text)
{
    QString shown = materialsStackText(text);
    return clf::UnitTable::replacePlaceholders(shown);
}

} // namespace

// setupUi has to run first, since it creates the button that is connected here.
MaterialsStackWidget::MaterialsStackWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    connect(ui.pushButton, &QPushButton::clicked, this, &MaterialsStackWidget::changeOverridenStresses);
}

// Releases a grid that was created here and never went to a material. createMaterial clears
// gridIsNew_ when it passes the grid on, so a grid that a masonry material uses outlives this
// widget.
MaterialsStackWidget::~MaterialsStackWidget()
{
    if (ownsNewStressGrid())
        stressGrid_->deleteObject();
}

// Builds the pages one by one, puts them into the stack in type order and sets the texts at the
// end. Each field is a child of its box or page, which deletes it; the ui members only point to
// it.
void MaterialsStackWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MaterialsStackWidget"));
    resize(495, 271);
    ui.stackLayout = new QVBoxLayout(this);
    ui.stackLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    ui.stackLayout->setContentsMargins(0, 0, 0, 0);
    ui.stackedWidgetMaterialProperties = new QStackedWidget(this);
    ui.stackedWidgetMaterialProperties->setObjectName(QStringLiteral("stackedWidgetMaterialProperties"));
    ui.stackLayout->addWidget(ui.stackedWidgetMaterialProperties);

    // Page 0: two directions side by side, thickness and unit weight below.
    ui.MaterialSquareVoverCriterionPage = page("MaterialSquareVoverCriterionPage");
    {
        QWidget* p = ui.MaterialSquareVoverCriterionPage;
        auto* layout = pageLayout(p);
        auto* directions = new QHBoxLayout;
        ui.firstDirectionBox = groupBox("groupBox", p);
        ui.secondDirectionBox = groupBox("groupBox_2", p);
        // Each box has its own grid, so rows are counted separately and the two directions line up
        // when they hold the same number of rows.
        auto* first = new QGridLayout(ui.firstDirectionBox);
        auto* second = new QGridLayout(ui.secondDirectionBox);
        ui.textLabelMp1p = fieldLabel("textLabelMp1p", ui.firstDirectionBox);
        ui.lineEditMp1p = field("lineEditMp1p", momentPerLengthUnit, ui.firstDirectionBox);
        ui.textLabelMp1n = fieldLabel("textLabelMp1n", ui.firstDirectionBox);
        ui.lineEditMp1n = field("lineEditMp1n", momentPerLengthUnit, ui.firstDirectionBox);
        ui.textLabelAngle1 = fieldLabel("textLabelAngle1", ui.firstDirectionBox);
        ui.lineEditAngle1 = field("lineEditAngle1", degreesUnit, ui.firstDirectionBox);
        addRow(first, ui.textLabelMp1p, ui.lineEditMp1p);
        addRow(first, ui.textLabelMp1n, ui.lineEditMp1n);
        addRow(first, ui.textLabelAngle1, ui.lineEditAngle1);
        ui.textLabelMp2p = fieldLabel("textLabelMp2p", ui.secondDirectionBox);
        ui.lineEditMp2p = field("lineEditMp2p", momentPerLengthUnit, ui.secondDirectionBox);
        ui.textLabelMp2n = fieldLabel("textLabelMp2n", ui.secondDirectionBox);
        ui.lineEditMp2n = field("lineEditMp2n", momentPerLengthUnit, ui.secondDirectionBox);
        ui.textLabelAngle2 = fieldLabel("textLabelAngle2", ui.secondDirectionBox);
        ui.lineEditAngle2 = field("lineEditAngle2", degreesUnit, ui.secondDirectionBox);
        addRow(second, ui.textLabelMp2p, ui.lineEditMp2p);
        addRow(second, ui.textLabelMp2n, ui.lineEditMp2n);
        addRow(second, ui.textLabelAngle2, ui.lineEditAngle2);
        directions->addWidget(ui.firstDirectionBox);
        directions->addWidget(ui.secondDirectionBox);
        layout->addLayout(directions);
        ui.flexuralWeightBox = groupBox("groupBox_3", p);
        auto* common = new QGridLayout(ui.flexuralWeightBox);
        ui.textLabelThickness1 = fieldLabel("textLabelThickness1", ui.flexuralWeightBox);
        ui.lineEditThickness1 = field("lineEditThickness1", lengthUnit, ui.flexuralWeightBox);
        ui.textLabelUnitWeight1 = fieldLabel("textLabelUnitWeight1", ui.flexuralWeightBox);
        ui.lineEditUnitWeight1 = field("lineEditUnitWeight1", forcePerVolumeUnit, ui.flexuralWeightBox);
        addRow(common, ui.textLabelThickness1, ui.lineEditThickness1);
        addRow(common, ui.textLabelUnitWeight1, ui.lineEditUnitWeight1);
        layout->addWidget(ui.flexuralWeightBox);
        // The stretch takes the spare height, so the boxes stay at the top at their natural size.
        layout->addStretch();
    }

    // Page 1: thickness and unit weight.
    ui.RigidPage = page("RigidPage");
    {
        auto* layout = pageLayout(ui.RigidPage);
        ui.rigidWeightBox = groupBox("groupBox_8", ui.RigidPage);
        auto* grid = new QGridLayout(ui.rigidWeightBox);
        ui.textLabelThickness2 = fieldLabel("textLabelThickness2", ui.rigidWeightBox);
        ui.lineEditThickness2 = field("lineEditThickness2", lengthUnit, ui.rigidWeightBox);
        ui.textLabelUnitWeight2 = fieldLabel("textLabelUnitWeight2", ui.rigidWeightBox);
        ui.lineEditUnitWeight2 = field("lineEditUnitWeight2", forcePerVolumeUnit, ui.rigidWeightBox);
        addRow(grid, ui.textLabelThickness2, ui.lineEditThickness2);
        addRow(grid, ui.textLabelUnitWeight2, ui.lineEditUnitWeight2);
        layout->addWidget(ui.rigidWeightBox);
        layout->addStretch();
    }

    // Page 2: the two flexural tensile strengths, thickness and unit weight,
    // and the advanced stress settings.
    ui.MasonryPage = page("page_3");
    {
        QWidget* p = ui.MasonryPage;
        auto* layout = pageLayout(p);
        auto* directions = new QHBoxLayout;
        ui.masonryFirstDirectionBox = groupBox("groupBox_4", p);
        ui.masonrySecondDirectionBox = groupBox("groupBox_5", p);
        auto* first = new QGridLayout(ui.masonryFirstDirectionBox);
        auto* second = new QGridLayout(ui.masonrySecondDirectionBox);
        // Despite their Mp names, these two fields hold tensile strengths in the stress unit, not
        // moments; createMaterial passes them to the constructor of MaterialMasonry.
        ui.textLabelMp1p_2 = fieldLabel("textLabelMp1p_2", ui.masonryFirstDirectionBox);
        ui.lineEditMp1p_2 = field("lineEditMp1p_2", stressUnit, ui.masonryFirstDirectionBox);
        ui.textLabelMp2p_2 = fieldLabel("textLabelMp2p_2", ui.masonrySecondDirectionBox);
        ui.lineEditMp2p_2 = field("lineEditMp2p_2", stressUnit, ui.masonrySecondDirectionBox);
        addRow(first, ui.textLabelMp1p_2, ui.lineEditMp1p_2);
        addRow(second, ui.textLabelMp2p_2, ui.lineEditMp2p_2);
        directions->addWidget(ui.masonryFirstDirectionBox);
        directions->addWidget(ui.masonrySecondDirectionBox);
        layout->addLayout(directions);
        ui.masonryWeightBox = groupBox("groupBox_6", p);
        auto* common = new QGridLayout(ui.masonryWeightBox);
        ui.textLabelThickness1_3 = fieldLabel("textLabelThickness1_3", ui.masonryWeightBox);
        ui.lineEditThickness1_3 = field("lineEditThickness1_3", lengthUnit, ui.masonryWeightBox);
        ui.textLabelUnitWeight1_3 = fieldLabel("textLabelUnitWeight1_3", ui.masonryWeightBox);
        ui.lineEditUnitWeight1_3 = field("lineEditUnitWeight1_3", forcePerVolumeUnit, ui.masonryWeightBox);
        addRow(common, ui.textLabelThickness1_3, ui.lineEditThickness1_3);
        addRow(common, ui.textLabelUnitWeight1_3, ui.lineEditUnitWeight1_3);
        layout->addWidget(ui.masonryWeightBox);
        ui.advancedBox = groupBox("groupBox_7", p);
        auto* advanced = new QVBoxLayout(ui.advancedBox);
        ui.checkBox = new QCheckBox(ui.advancedBox);
        ui.checkBox->setObjectName(QStringLiteral("checkBox"));
        // The default is set here and not in setStartValues, so calling that again leaves the
        // user's choice alone.
        ui.checkBox->setChecked(true);
        advanced->addWidget(ui.checkBox);
        // The word override is special only after a member function's declarator, so it is a legal
        // variable name here.
        auto* override = new QHBoxLayout;
        ui.label = new QLabel(ui.advancedBox);
        ui.label->setObjectName(QStringLiteral("label"));
        ui.lineEdit = new QLineEdit(ui.advancedBox);
        ui.lineEdit->setObjectName(QStringLiteral("lineEdit"));
        // It tells whether a grid is kept; "Change..." changes it.
        ui.lineEdit->setReadOnly(true);
        ui.lineEdit->setMaximumWidth(75);
        ui.pushButton = new QPushButton(ui.advancedBox);
        ui.pushButton->setObjectName(QStringLiteral("pushButton"));
        override->addWidget(ui.label);
        override->addWidget(ui.lineEdit);
        override->addWidget(ui.pushButton);
        advanced->addLayout(override);
        layout->addWidget(ui.advancedBox);
        layout->addStretch();
    }

    // Openings have nothing to enter, but the empty page is needed: without it Von Mises would
    // move from index 4 to 3 and no longer match its type number.
    ui.OpeningPage = page("page_4");

    // Page 4: unit weight, thickness and the one moment capacity.
    ui.VonMisesPage = page("page_5");
    {
        auto* grid = new QGridLayout(ui.VonMisesPage);
        grid->setObjectName(QStringLiteral("gridLayout_2"));
        ui.textLabelUnitWeight5 = fieldLabel("textLabelUnitWeight5", ui.VonMisesPage);
        ui.lineEditUnitWeight5 = field("lineEditUnitWeight5", forcePerVolumeUnit, ui.VonMisesPage);
        ui.textLabelThickness5 = fieldLabel("textLabelThickness5", ui.VonMisesPage);
        ui.lineEditThickness5 = field("lineEditThickness5", lengthUnit, ui.VonMisesPage);
        ui.textLabelMp5 = fieldLabel("textLabelMp5", ui.VonMisesPage);
        ui.lineEditMp5 = field("lineEditMp5", momentPerLengthUnit, ui.VonMisesPage);
        addRow(grid, ui.textLabelUnitWeight5, ui.lineEditUnitWeight5);
        addRow(grid, ui.textLabelThickness5, ui.lineEditThickness5);
        addRow(grid, ui.textLabelMp5, ui.lineEditMp5);
        // After three rows the count is 4, so this stretches the unused row 4 below the fields. It
        // absorbs the spare height and keeps them at the top.
        grid->setRowStretch(grid->rowCount(), 1);
        // Column 2 lies to the right of the labels and fields and absorbs the spare width in the
        // same way.
        grid->setColumnStretch(2, 1);
    }

    // The order of this list sets the page numbers, which have to match both the type values and
    // the entries of the dialog's type box. A new type needs its place in all three.
    for (QWidget* p : {ui.MaterialSquareVoverCriterionPage, ui.RigidPage, ui.MasonryPage, ui.OpeningPage, ui.VonMisesPage})
        ui.stackedWidgetMaterialProperties->addWidget(p);
    ui.stackedWidgetMaterialProperties->setCurrentIndex(Flexural);
    retranslateUi();
}

// Sets texts only and leaves the entered values alone. It needs all pages to exist. Texts that
// several pages share are built once and given to each of their labels.
void MaterialsStackWidget::retranslateUi()
{
    setWindowTitle(materialsStackText("Form"));
    // QLabel recognises the tags as rich text and draws p as a subscript and the sign as a
    // superscript. The plus marks the sagging capacity and the minus below the hogging one, as
    // createMaterial reads them.
    const QString sagging = withUnits("<html>M<sub><span style=\" font-size:large;\">p</span></sub><sup><span "
                                      "style=\" font-size:large;\">+</span></sup> (#BM_L)</html>");
    const QString hogging = withUnits("<html>M<sub><span style=\" font-size:large;\">p</span></sub><sup><span "
                                      "style=\" font-size:large;\">\u2212</span></sup> (#BM_L)</html>");
    // The degree sign is part of the text, so there is no placeholder to fill in.
    const QString angle = materialsStackText("Angle \u03b2 (\u00b0)");
    const QString thickness = withUnits("Thickness, t (#L)");
    const QString unitWeight = withUnits("Unit weight, \u0263 (#F_V)");
    const QString strength = withUnits("<html>Flexural tensile strength<br>(#P)</html>");
    // The boxes for thickness and unit weight get no title; their labels say enough.
    ui.firstDirectionBox->setTitle(materialsStackText("First direction"));
    ui.secondDirectionBox->setTitle(materialsStackText("Second direction"));
    ui.masonryFirstDirectionBox->setTitle(materialsStackText("First direction"));
    ui.masonrySecondDirectionBox->setTitle(materialsStackText("Second direction"));
    ui.advancedBox->setTitle(materialsStackText("Advanced"));
    for (QLabel* label : {ui.textLabelMp1p, ui.textLabelMp2p})
        label->setText(sagging);
    for (QLabel* label : {ui.textLabelMp1n, ui.textLabelMp2n})
        label->setText(hogging);
    for (QLabel* label : {ui.textLabelAngle1, ui.textLabelAngle2})
        label->setText(angle);
    for (QLabel* label : {ui.textLabelThickness1, ui.textLabelThickness2, ui.textLabelThickness1_3,
                          ui.textLabelThickness5})
        label->setText(thickness);
    for (QLabel* label : {ui.textLabelUnitWeight1, ui.textLabelUnitWeight2, ui.textLabelUnitWeight1_3,
                          ui.textLabelUnitWeight5})
        label->setText(unitWeight);
    for (QLabel* label : {ui.textLabelMp1p_2, ui.textLabelMp2p_2})
        label->setText(strength);
    // Von Mises has a single capacity for both bending senses, so this label carries no sign.
    ui.textLabelMp5->setText(
        withUnits("<html>M<sub><span style=\" font-size:8pt;\">p</span></sub> (#BM_L)</html>"));
    ui.checkBox->setText(materialsStackText("Stress increase with depth"));
    ui.label->setText(materialsStackText("Override calculated normal stresses"));
    ui.pushButton->setText(materialsStackText("Change..."));
    // The True or False in the read-only field is a text as well, so it is written again along
    // with the others.
    showStressGridState();
}

// Only the visible page changes; the fields of the others keep their values. QStackedWidget
// ignores an index that has no page.
void MaterialsStackWidget::showPage(int type)
{
    ui.stackedWidgetMaterialProperties->setCurrentIndex(type);
}

// Fills the fields of all pages at once, so each type starts with usable numbers whichever is
// chosen first. The capacities, strengths and unit weights become 1; with a thickness of 0.25, all
// four thickness fields show that value. The check box and the stress grid are not touched.
void MaterialsStackWidget::setStartValues(double thickness)
{
    const int digits = 2;
    for (clv::NumericEditor* editor : {ui.lineEditMp1p, ui.lineEditMp1n, ui.lineEditMp2p, ui.lineEditMp2n,
                                       ui.lineEditMp5, ui.lineEditMp1p_2, ui.lineEditMp2p_2, ui.lineEditUnitWeight1,
                                       ui.lineEditUnitWeight2, ui.lineEditUnitWeight1_3, ui.lineEditUnitWeight5})
        editor->setValue(1.0, digits);
    // The two directions start at right angles to each other.
    ui.lineEditAngle1->setValue(0.0, digits);
    ui.lineEditAngle2->setValue(90.0, digits);
    for (clv::NumericEditor* editor :
         {ui.lineEditThickness1, ui.lineEditThickness2, ui.lineEditThickness1_3, ui.lineEditThickness5})
        editor->setValue(thickness, digits);
}

// The caller owns the result and must be ready for null, which an unknown type gives. The type
// comes from the caller and not from the visible page, so the two have to be kept in step outside.
// Each case creates the object and notes which thickness and unit weight fields belong to it; the
// shared lines at the end then read those two fields.
Material* MaterialsStackWidget::createMaterial(int type)
{
    Material* material = nullptr;
    const clv::NumericEditor* thickness = nullptr;
    const clv::NumericEditor* unitWeight = nullptr;
    switch (type) {
    case Flexural: {
        // The constructor's numbers are only a start: the setters below replace all six with the
        // values of the fields.
        auto* flexural = new MaterialSquareVoverCriterion(1.0, 1.0, 1.0, 1.0, 0.0, 90.0);
        flexural->setMomentCapacity1Sag(ui.lineEditMp1p->value());
        flexural->setMomentCapacity1Hog(ui.lineEditMp1n->value());
        flexural->setAngle1(ui.lineEditAngle1->value());
        flexural->setMomentCapacity2Sag(ui.lineEditMp2p->value());
        flexural->setMomentCapacity2Hog(ui.lineEditMp2n->value());
        flexural->setAngle2(ui.lineEditAngle2->value());
        material = flexural;
        thickness = ui.lineEditThickness1;
        unitWeight = ui.lineEditUnitWeight1;
        break;
    }
    case Rigid:
        // A rigid part needs nothing beyond thickness and unit weight, so the base class itself is
        // used.
        material = new Material;
        thickness = ui.lineEditThickness2;
        unitWeight = ui.lineEditUnitWeight2;
        break;
    case Masonry: {
        auto* masonry = new MaterialMasonry(ui.lineEditMp1p_2->value(), ui.lineEditMp2p_2->value());
        masonry->setStressIncreaseWithDepth(ui.checkBox->isChecked());
        // The grid may be null, which means that no stresses are overridden. Clearing the flag
        // afterwards gives up the widget's claim, so that its destructor does not delete a grid
        // the material now refers to.
        masonry->setOverridenStresses(stressGrid_);
        gridIsNew_ = false;
        material = masonry;
        thickness = ui.lineEditThickness1_3;
        unitWeight = ui.lineEditUnitWeight1_3;
        break;
    }
    case Opening:
        // Returns at once because an opening has no thickness or unit weight field; going on would
        // read through the two null pointers below.
        return new MaterialOpening;
    case VonMises:
        material = new MaterialVonMises(ui.lineEditMp5->value());
        thickness = ui.lineEditThickness5;
        unitWeight = ui.lineEditUnitWeight5;
        break;
    default:
        return nullptr;
    }
    // Each case that gets here has set all three pointers. A new case must do so too, or return by
    // itself.
    material->setThickness(thickness->value());
    material->setUnitWeight(unitWeight->value());
    return material;
}

// Edits the kept grid, or a fresh one when there is none. On the first click a grid is created and
// offered to the editor; if it is accepted and kept, stressGrid_ points to it and gridIsNew_
// becomes true, and if it is cancelled, the fresh grid is deleted and stressGrid_ stays null. A
// later click passes the same grid again, and cancelling then leaves the pointer as it was.
void MaterialsStackWidget::changeOverridenStresses()
{
    const bool isNew = stressGrid_ == nullptr;
    clf::GridValues* grid = isNew ? new clf::GridValues(true, 1.0) : stressGrid_;
    // Starts as the grid being edited, so an editor that does not change it keeps that grid; null
    // after acceptance means that no grid is kept.
    clf::GridValues* kept = grid;
    if (MaterialHooks::instance().editStressGrid(*grid, isNew, kept)) {
        // Only a grid created in this call changes the flag. For an older one the flag still tells
        // whether a material has taken it over.
        if (isNew)
            gridIsNew_ = kept != nullptr;
        stressGrid_ = kept;
    } else if (isNew) {
        delete grid;
    }
    showStressGridState();
}

// The shown word depends only on whether stressGrid_ is null, so this has to run after each change
// of that pointer.
void MaterialsStackWidget::showStressGridState()
{
    ui.lineEdit->setText(stressGrid_ ? materialsStackText("True") : materialsStackText("False"));
}

} // namespace zelk
