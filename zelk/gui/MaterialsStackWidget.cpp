#include "zelk/gui/MaterialsStackWidget.h"

#include "clv/Editor.h"
#include "clv/NumericEditor.h"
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
constexpr int degreesUnit = 30;
constexpr int forcePerVolumeUnit = 29; // kN/m³
constexpr int lengthUnit = 2;          // m
constexpr int stressUnit = 43;         // kN/m²

QString formText(const char* text)
{
    return QCoreApplication::translate("MaterialsStackWidget", text);
}

QLabel* fieldLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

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

QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    return layout;
}

QWidget* page(const char* name)
{
    auto* widget = new QWidget;
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Label and field side by side in the next row of the grid.
void addRow(QGridLayout* grid, QLabel* label, QWidget* editor)
{
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
}

QString withUnits(const char* text)
{
    QString shown = formText(text);
    return clf::UnitTable::replacePlaceholders(shown);
}

} // namespace

MaterialsStackWidget::MaterialsStackWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    connect(ui.pushButton, &QPushButton::clicked, this, &MaterialsStackWidget::changeOverridenStresses);
}

MaterialsStackWidget::~MaterialsStackWidget()
{
    if (ownsNewStressGrid())
        stressGrid_->deleteObject();
}

void MaterialsStackWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MaterialsStackWidget"));
    resize(495, 271);
    ui.verticalLayout_4 = new QVBoxLayout(this);
    ui.verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    ui.verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    ui.stackedWidgetMaterialProperties = new QStackedWidget(this);
    ui.stackedWidgetMaterialProperties->setObjectName(QStringLiteral("stackedWidgetMaterialProperties"));
    ui.verticalLayout_4->addWidget(ui.stackedWidgetMaterialProperties);

    // Page 0: two directions side by side, thickness and unit weight below.
    ui.MaterialSquareVoverCriterionPage = page("MaterialSquareVoverCriterionPage");
    {
        QWidget* p = ui.MaterialSquareVoverCriterionPage;
        auto* layout = pageLayout(p);
        auto* directions = new QHBoxLayout;
        ui.groupBox = groupBox("groupBox", p);
        ui.groupBox_2 = groupBox("groupBox_2", p);
        auto* first = new QGridLayout(ui.groupBox);
        auto* second = new QGridLayout(ui.groupBox_2);
        ui.textLabelMp1p = fieldLabel("textLabelMp1p", ui.groupBox);
        ui.lineEditMp1p = field("lineEditMp1p", momentPerLengthUnit, ui.groupBox);
        ui.textLabelMp1n = fieldLabel("textLabelMp1n", ui.groupBox);
        ui.lineEditMp1n = field("lineEditMp1n", momentPerLengthUnit, ui.groupBox);
        ui.textLabelAngle1 = fieldLabel("textLabelAngle1", ui.groupBox);
        ui.lineEditAngle1 = field("lineEditAngle1", degreesUnit, ui.groupBox);
        addRow(first, ui.textLabelMp1p, ui.lineEditMp1p);
        addRow(first, ui.textLabelMp1n, ui.lineEditMp1n);
        addRow(first, ui.textLabelAngle1, ui.lineEditAngle1);
        ui.textLabelMp2p = fieldLabel("textLabelMp2p", ui.groupBox_2);
        ui.lineEditMp2p = field("lineEditMp2p", momentPerLengthUnit, ui.groupBox_2);
        ui.textLabelMp2n = fieldLabel("textLabelMp2n", ui.groupBox_2);
        ui.lineEditMp2n = field("lineEditMp2n", momentPerLengthUnit, ui.groupBox_2);
        ui.textLabelAngle2 = fieldLabel("textLabelAngle2", ui.groupBox_2);
        ui.lineEditAngle2 = field("lineEditAngle2", degreesUnit, ui.groupBox_2);
        addRow(second, ui.textLabelMp2p, ui.lineEditMp2p);
        addRow(second, ui.textLabelMp2n, ui.lineEditMp2n);
        addRow(second, ui.textLabelAngle2, ui.lineEditAngle2);
        directions->addWidget(ui.groupBox);
        directions->addWidget(ui.groupBox_2);
        layout->addLayout(directions);
        ui.groupBox_3 = groupBox("groupBox_3", p);
        auto* common = new QGridLayout(ui.groupBox_3);
        ui.textLabelThickness1 = fieldLabel("textLabelThickness1", ui.groupBox_3);
        ui.lineEditThickness1 = field("lineEditThickness1", lengthUnit, ui.groupBox_3);
        ui.textLabelUnitWeight1 = fieldLabel("textLabelUnitWeight1", ui.groupBox_3);
        ui.lineEditUnitWeight1 = field("lineEditUnitWeight1", forcePerVolumeUnit, ui.groupBox_3);
        addRow(common, ui.textLabelThickness1, ui.lineEditThickness1);
        addRow(common, ui.textLabelUnitWeight1, ui.lineEditUnitWeight1);
        layout->addWidget(ui.groupBox_3);
        layout->addStretch();
    }

    // Page 1: thickness and unit weight.
    ui.RigidPage = page("RigidPage");
    {
        auto* layout = pageLayout(ui.RigidPage);
        ui.groupBox_8 = groupBox("groupBox_8", ui.RigidPage);
        auto* grid = new QGridLayout(ui.groupBox_8);
        ui.textLabelThickness2 = fieldLabel("textLabelThickness2", ui.groupBox_8);
        ui.lineEditThickness2 = field("lineEditThickness2", lengthUnit, ui.groupBox_8);
        ui.textLabelUnitWeight2 = fieldLabel("textLabelUnitWeight2", ui.groupBox_8);
        ui.lineEditUnitWeight2 = field("lineEditUnitWeight2", forcePerVolumeUnit, ui.groupBox_8);
        addRow(grid, ui.textLabelThickness2, ui.lineEditThickness2);
        addRow(grid, ui.textLabelUnitWeight2, ui.lineEditUnitWeight2);
        layout->addWidget(ui.groupBox_8);
        layout->addStretch();
    }

    // Page 2: the two flexural tensile strengths, thickness and unit weight,
    // and the advanced stress settings.
    ui.page_3 = page("page_3");
    {
        QWidget* p = ui.page_3;
        auto* layout = pageLayout(p);
        auto* directions = new QHBoxLayout;
        ui.groupBox_4 = groupBox("groupBox_4", p);
        ui.groupBox_5 = groupBox("groupBox_5", p);
        auto* first = new QGridLayout(ui.groupBox_4);
        auto* second = new QGridLayout(ui.groupBox_5);
        ui.textLabelMp1p_2 = fieldLabel("textLabelMp1p_2", ui.groupBox_4);
        ui.lineEditMp1p_2 = field("lineEditMp1p_2", stressUnit, ui.groupBox_4);
        ui.textLabelMp2p_2 = fieldLabel("textLabelMp2p_2", ui.groupBox_5);
        ui.lineEditMp2p_2 = field("lineEditMp2p_2", stressUnit, ui.groupBox_5);
        addRow(first, ui.textLabelMp1p_2, ui.lineEditMp1p_2);
        addRow(second, ui.textLabelMp2p_2, ui.lineEditMp2p_2);
        directions->addWidget(ui.groupBox_4);
        directions->addWidget(ui.groupBox_5);
        layout->addLayout(directions);
        ui.groupBox_6 = groupBox("groupBox_6", p);
        auto* common = new QGridLayout(ui.groupBox_6);
        ui.textLabelThickness1_3 = fieldLabel("textLabelThickness1_3", ui.groupBox_6);
        ui.lineEditThickness1_3 = field("lineEditThickness1_3", lengthUnit, ui.groupBox_6);
        ui.textLabelUnitWeight1_3 = fieldLabel("textLabelUnitWeight1_3", ui.groupBox_6);
        ui.lineEditUnitWeight1_3 = field("lineEditUnitWeight1_3", forcePerVolumeUnit, ui.groupBox_6);
        addRow(common, ui.textLabelThickness1_3, ui.lineEditThickness1_3);
        addRow(common, ui.textLabelUnitWeight1_3, ui.lineEditUnitWeight1_3);
        layout->addWidget(ui.groupBox_6);
        ui.groupBox_7 = groupBox("groupBox_7", p);
        auto* advanced = new QVBoxLayout(ui.groupBox_7);
        ui.checkBox = new QCheckBox(ui.groupBox_7);
        ui.checkBox->setObjectName(QStringLiteral("checkBox"));
        ui.checkBox->setChecked(true);
        advanced->addWidget(ui.checkBox);
        auto* override = new QHBoxLayout;
        ui.label = new QLabel(ui.groupBox_7);
        ui.label->setObjectName(QStringLiteral("label"));
        ui.lineEdit = new QLineEdit(ui.groupBox_7);
        ui.lineEdit->setObjectName(QStringLiteral("lineEdit"));
        // It tells whether a grid is kept; "Change..." changes it.
        ui.lineEdit->setReadOnly(true);
        ui.lineEdit->setMaximumWidth(75);
        ui.pushButton = new QPushButton(ui.groupBox_7);
        ui.pushButton->setObjectName(QStringLiteral("pushButton"));
        override->addWidget(ui.label);
        override->addWidget(ui.lineEdit);
        override->addWidget(ui.pushButton);
        advanced->addLayout(override);
        layout->addWidget(ui.groupBox_7);
        layout->addStretch();
    }

    ui.page_4 = page("page_4");

    // Page 4: unit weight, thickness and the one moment capacity.
    ui.page_5 = page("page_5");
    {
        auto* grid = new QGridLayout(ui.page_5);
        grid->setObjectName(QStringLiteral("gridLayout_2"));
        ui.textLabelUnitWeight5 = fieldLabel("textLabelUnitWeight5", ui.page_5);
        ui.lineEditUnitWeight5 = field("lineEditUnitWeight5", forcePerVolumeUnit, ui.page_5);
        ui.textLabelThickness5 = fieldLabel("textLabelThickness5", ui.page_5);
        ui.lineEditThickness5 = field("lineEditThickness5", lengthUnit, ui.page_5);
        ui.textLabelMp5 = fieldLabel("textLabelMp5", ui.page_5);
        ui.lineEditMp5 = field("lineEditMp5", momentPerLengthUnit, ui.page_5);
        addRow(grid, ui.textLabelUnitWeight5, ui.lineEditUnitWeight5);
        addRow(grid, ui.textLabelThickness5, ui.lineEditThickness5);
        addRow(grid, ui.textLabelMp5, ui.lineEditMp5);
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(2, 1);
    }

    for (QWidget* p : {ui.MaterialSquareVoverCriterionPage, ui.RigidPage, ui.page_3, ui.page_4, ui.page_5})
        ui.stackedWidgetMaterialProperties->addWidget(p);
    ui.stackedWidgetMaterialProperties->setCurrentIndex(Flexural);
    retranslateUi();
}

void MaterialsStackWidget::retranslateUi()
{
    setWindowTitle(formText("Form"));
    const QString sagging = withUnits("<html>M<sub><span style=\" font-size:large;\">p</span></sub><sup><span "
                                      "style=\" font-size:large;\">+</span></sup> (#BM_L)</html>");
    const QString hogging = withUnits("<html>M<sub><span style=\" font-size:large;\">p</span></sub><sup><span "
                                      "style=\" font-size:large;\">\u2212</span></sup> (#BM_L)</html>");
    const QString angle = formText("Angle \u03b2 (\u00b0)");
    const QString thickness = withUnits("Thickness, t (#L)");
    const QString unitWeight = withUnits("Unit weight, \u0263 (#F_V)");
    const QString strength = withUnits("<html>Flexural tensile strength<br>(#P)</html>");
    ui.groupBox->setTitle(formText("First direction"));
    ui.groupBox_2->setTitle(formText("Second direction"));
    ui.groupBox_4->setTitle(formText("First direction"));
    ui.groupBox_5->setTitle(formText("Second direction"));
    ui.groupBox_7->setTitle(formText("Advanced"));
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
    ui.textLabelMp5->setText(
        withUnits("<html>M<sub><span style=\" font-size:8pt;\">p</span></sub> (#BM_L)</html>"));
    ui.checkBox->setText(formText("Stress increase with depth"));
    ui.label->setText(formText("Override calculated normal stresses"));
    ui.pushButton->setText(formText("Change..."));
    showStressGridState();
}

void MaterialsStackWidget::showPage(int type)
{
    ui.stackedWidgetMaterialProperties->setCurrentIndex(type);
}

void MaterialsStackWidget::setStartValues(double thickness)
{
    const int digits = 2;
    for (clv::NumericEditor* editor : {ui.lineEditMp1p, ui.lineEditMp1n, ui.lineEditMp2p, ui.lineEditMp2n,
                                       ui.lineEditMp5, ui.lineEditMp1p_2, ui.lineEditMp2p_2, ui.lineEditUnitWeight1,
                                       ui.lineEditUnitWeight2, ui.lineEditUnitWeight1_3, ui.lineEditUnitWeight5})
        editor->setValue(1.0, digits);
    ui.lineEditAngle1->setValue(0.0, digits);
    ui.lineEditAngle2->setValue(90.0, digits);
    for (clv::NumericEditor* editor :
         {ui.lineEditThickness1, ui.lineEditThickness2, ui.lineEditThickness1_3, ui.lineEditThickness5})
        editor->setValue(thickness, digits);
}

Material* MaterialsStackWidget::createMaterial(int type)
{
    Material* material = nullptr;
    const clv::NumericEditor* thickness = nullptr;
    const clv::NumericEditor* unitWeight = nullptr;
    switch (type) {
    case Flexural: {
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
        material = new Material;
        thickness = ui.lineEditThickness2;
        unitWeight = ui.lineEditUnitWeight2;
        break;
    case Masonry: {
        auto* masonry = new MaterialMasonry(ui.lineEditMp1p_2->value(), ui.lineEditMp2p_2->value());
        masonry->setStressIncreaseWithDepth(ui.checkBox->isChecked());
        masonry->setOverridenStresses(stressGrid_);
        gridIsNew_ = false;
        material = masonry;
        thickness = ui.lineEditThickness1_3;
        unitWeight = ui.lineEditUnitWeight1_3;
        break;
    }
    case Opening:
        return new MaterialOpening;
    case VonMises:
        material = new MaterialVonMises(ui.lineEditMp5->value());
        thickness = ui.lineEditThickness5;
        unitWeight = ui.lineEditUnitWeight5;
        break;
    default:
        return nullptr;
    }
    material->setThickness(thickness->value());
    material->setUnitWeight(unitWeight->value());
    return material;
}

void MaterialsStackWidget::changeOverridenStresses()
{
    const bool isNew = stressGrid_ == nullptr;
    clf::GridValues* grid = isNew ? new clf::GridValues(true, 1.0) : stressGrid_;
    clf::GridValues* kept = grid;
    if (MaterialHooks::instance().editStressGrid(*grid, isNew, kept)) {
        if (isNew)
            gridIsNew_ = kept != nullptr;
        stressGrid_ = kept;
    } else if (isNew) {
        delete grid;
    }
    showStressGridState();
}

void MaterialsStackWidget::showStressGridState()
{
    ui.lineEdit->setText(stressGrid_ ? formText("True") : formText("False"));
}

} // namespace zelk
