/*
 * Lets the user give the slab an existing structural definition or describe a new one. defaults
 * fills the list and the fields from the current project, and the radio buttons decide which half
 * of the form is enabled. validateInput only checks that a new name is free; apply creates the new
 * definition if one is wanted and then assigns the chosen one by its name. That name is the sole
 * link between the form and the project's definitions.
 */
#include "zelk/gui/WizardMaterialsTab.h"

#include "clfbase/Color.h"
#include "clv/window/FormText.h"
#include "clv/window/TabWidget.h"
#include "kernel/Application.h"
#include "kernelObj/Container.h"
#include "zelk/Material.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/ColorSwatch.h"
#include "zelk/gui/MaterialsStackWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelk {

namespace {

const clv::FormText materialsTabText("WizardMaterialsTab");

} // namespace

WizardMaterialsTab::WizardMaterialsTab(QWidget* parent)
    : clv::WizardTabs(parent)
{
    setupUi();
    // Connected after setupUi, so the setChecked(true) made there does not reach these slots; the
    // matching enabled states are set by hand in setupUi. From here on, choosing "existing"
    // enables the list and disables both groups, and choosing "new" does the reverse.
    connect(ui.radioButtonUseExisting, &QRadioButton::toggled, ui.comboBoxExisting, &QWidget::setEnabled);
    connect(ui.radioButtonUseExisting, &QRadioButton::toggled, ui.groupBoxAttributes, &QWidget::setDisabled);
    connect(ui.radioButtonUseExisting, &QRadioButton::toggled, ui.groupProperties, &QWidget::setDisabled);
    connect(ui.PushButtonColor, &QPushButton::clicked, this, &WizardMaterialsTab::showColorsDialog);
}

void WizardMaterialsTab::setupUi()
{
    setObjectName(QStringLiteral("WizardMaterialsTab"));
    resize(613, 246);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(0, 0, 0, 0);
    ui.generalTabWidget = new clv::TabWidget(this);
    ui.generalTabWidget->setObjectName(QStringLiteral("generalTabWidget"));
    outer->addWidget(ui.generalTabWidget);
    pageTabBar = ui.generalTabWidget->tabBar();
    ui.definitionTab = new QWidget;
    ui.definitionTab->setObjectName(QStringLiteral("tab_11"));
    ui.generalTabWidget->addTab(ui.definitionTab, QString());

    // The choice and the attributes above, the properties below at the page's
    // full width: side by side, the wizard's 840 px cut the property fields and
    // the combo covered its own radio button.
    auto* tab = new QVBoxLayout(ui.definitionTab);
    tab->setSpacing(6);
    tab->setContentsMargins(11, 11, 11, 11);
    auto* top = new QHBoxLayout;
    auto* choice = new QVBoxLayout;
    choice->setSpacing(6);
    ui.radioButtonUseExisting = new QRadioButton(ui.definitionTab);
    ui.radioButtonUseExisting->setObjectName(QStringLiteral("radioButtonUseExisting"));
    // The two radio buttons share a parent, so Qt makes them exclusive: checking one unchecks the
    // other and emits the toggled signal the constructor connects to.
    ui.radioButtonUseExisting->setChecked(true);
    ui.comboBoxExisting = new QComboBox(ui.definitionTab);
    ui.comboBoxExisting->setObjectName(QStringLiteral("comboBoxExisting"));
    ui.radioButtonCreateNew = new QRadioButton(ui.definitionTab);
    ui.radioButtonCreateNew->setObjectName(QStringLiteral("radioButton_2"));
    // The width follows the minimum length of 20 characters set below and not the longest
    // definition name, so a long name cannot widen the page.
    ui.comboBoxExisting->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui.comboBoxExisting->setMinimumContentsLength(20);
    auto* existingRow = new QHBoxLayout;
    existingRow->addSpacing(20);
    existingRow->addWidget(ui.comboBoxExisting, 1);
    choice->addWidget(ui.radioButtonUseExisting);
    choice->addLayout(existingRow);
    choice->addWidget(ui.radioButtonCreateNew);
    choice->addStretch();
    top->addLayout(choice, 1);

    ui.groupBoxAttributes = new QGroupBox(ui.definitionTab);
    ui.groupBoxAttributes->setObjectName(QStringLiteral("groupBoxAttributes"));
    // Matches the initially checked "existing" choice, as does the disabled properties group
    // further down. If the initial choice changes, both must change with it.
    ui.groupBoxAttributes->setEnabled(false);
    auto* attributes = new QVBoxLayout(ui.groupBoxAttributes);
    attributes->setSpacing(6);
    attributes->setContentsMargins(11, 11, 11, 11);
    auto* nameRow = new QHBoxLayout;
    ui.textLabelSoilName = new QLabel(ui.groupBoxAttributes);
    ui.textLabelSoilName->setObjectName(QStringLiteral("textLabelSoilName"));
    ui.textLabelSoilName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.textLabelSoilName->setWordWrap(true);
    ui.lineEditName = new QLineEdit(ui.groupBoxAttributes);
    ui.lineEditName->setObjectName(QStringLiteral("lineEditName"));
    ui.lineEditName->setMinimumWidth(100);
    nameRow->addWidget(ui.textLabelSoilName);
    nameRow->addWidget(ui.lineEditName);
    attributes->addLayout(nameRow);
    auto* colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(3, 3, 3, 3);
    colorRow->addStretch();
    // Fills the button and swatch members, which the swatch painting below and the constructor's
    // connect both need.
    addColorButton(ui.groupBoxAttributes, colorRow, ui.PushButtonColor, ui.colorLabel);
    attributes->addLayout(colorRow);
    top->addWidget(ui.groupBoxAttributes, 1);
    tab->addLayout(top);

    ui.groupProperties = new QGroupBox(ui.definitionTab);
    ui.groupProperties->setObjectName(QStringLiteral("groupProperties"));
    ui.groupProperties->setEnabled(false);
    auto* properties = new QVBoxLayout(ui.groupProperties);
    ui.stackMatProps = new MaterialsStackWidget(ui.groupProperties);
    ui.stackMatProps->setObjectName(QStringLiteral("stackMatProps"));
    properties->addWidget(ui.stackMatProps);
    tab->addWidget(ui.groupProperties, 1);
    paintSwatch(ui.colorLabel, color_);
    retranslateUi();
}

void WizardMaterialsTab::retranslateUi()
{
    setWindowTitle(materialsTabText("MaterialsTab"));
    ui.generalTabWidget->setTabText(0, materialsTabText("Structural Definition"));
    ui.radioButtonUseExisting->setText(materialsTabText("Use existing structural definition"));
    ui.radioButtonCreateNew->setText(materialsTabText("Create new structural definition"));
    ui.groupBoxAttributes->setTitle(materialsTabText("Attributes"));
    ui.textLabelSoilName->setText(materialsTabText("Structural definition name"));
    ui.PushButtonColor->setText(materialsTabText("Color"));
    ui.groupProperties->setTitle(materialsTabText("Properties"));
}

void WizardMaterialsTab::defaults()
{
    Project* project = Project::current();
    // Cleared first so that a repeated call does not list the definitions twice.
    ui.comboBoxExisting->clear();
    const Container<eng::PhysicalDefinition>* definitions = project ? project->defaultPhysicalDefinitions() : nullptr;
    // Empty entries are skipped, so an item's index in the list may differ from its position in
    // the project; apply therefore goes by the text.
    for (int i = 0; definitions && i < definitions->count(); ++i)
        if (definitions->at(i))
            ui.comboBoxExisting->addItem(definitions->at(i)->name().toQString());
    ui.comboBoxExisting->setCurrentIndex(ui.comboBoxExisting->count() > 0 ? 0 : -1);
    // Nothing to use: the slab gets a new definition.
    const bool anyToUse = ui.comboBoxExisting->count() > 0;
    // Checking this button unchecks the other, whose signal then enables the attributes and
    // properties. When there are definitions to use, the current choice is left alone.
    if (!anyToUse)
        ui.radioButtonCreateNew->setChecked(true);
    ui.radioButtonUseExisting->setEnabled(anyToUse);

    // Proposes a name from the project; the user may edit it, which is why validateInput looks it
    // up again.
    ui.lineEditName->setText(project ? project->newPhysicalDefinitionName() : QString());
    ui.stackMatProps->setStartValues(1.0);
    color_ = QColor(232, 229, 243, 255);
    paintSwatch(ui.colorLabel, color_);
    // The same page that apply passes to createMaterial, so the values the user sees are the ones
    // the material is made from.
    ui.stackMatProps->showPage(MaterialsStackWidget::Flexural);
}

bool WizardMaterialsTab::validateInput()
{
    // An existing definition is meant to have a known name, so only a new one is looked up.
    // Without a project there is nothing to clash with.
    if (ui.radioButtonUseExisting->isChecked())
        return true;
    Project* project = Project::current();
    if (!project || !project->physicalDefinitionByMaterialName(ui.lineEditName->text()))
        return true;
    clf::Application::instance()->messageBox(
        materialsTabText("The chosen material name is already being used - please amend."), clf::Application::Warning,
        clf::Application::Ok);
    return false;
}

void WizardMaterialsTab::apply()
{
    Project* project = Project::current();
    if (!project)
        return;
    if (ui.radioButtonUseExisting->isChecked()) {
        chosenName_ = ui.comboBoxExisting->currentText();
    } else {
        chosenName_ = ui.lineEditName->text();
        // The name goes on the material, and it is by material name that validateInput searches
        // for a clash.
        Material* material = ui.stackMatProps->createMaterial(MaterialsStackWidget::Flexural);
        material->setName(clf::String(chosenName_));
        auto* definition = new PhysicalDefinition(material);
        definition->setColor(new clf::Color(color_.red(), color_.green(), color_.blue(), color_.alpha()));
        project->addDefaultPhysicalDefinition(definition);
    }
    // Runs after a new definition has been added, so its name is already among the project's
    // definitions when it is assigned.
    assignWizardDefinition(chosenName_);
}

void WizardMaterialsTab::showColorsDialog()
{
    // Passes the stored color and its swatch together, because apply takes the definition's color
    // from color_ and not from the label.
    chooseSwatchColor(color_, ui.colorLabel);
}

} // namespace zelk
