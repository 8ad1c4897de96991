/*
 * Lets the user choose a nodal density preset or type a custom number, and passes the resulting
 * target number to the current project. Each combo entry carries its number as item data, with 0
 * marking "Custom", and that value decides whether the field is enabled and which source saveData
 * reads. Nothing reaches the project until apply, which calls saveData first.
 */
#include "zelk/gui/WizardAnalysisTab.h"

#include "clv/window/FormText.h"
#include "clv/window/TabWidget.h"
#include "kernel/Application.h"
#include "kernel/gui/IntValidator.h"
#include "lo/Project.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zelk {

namespace {

const clv::FormText analysisTabText("WizardAnalysisTab");

// Group separators are left out so that the field shows 10000 rather than 10,000, in the
// digits-only form the user types. Writing and reading the field both use this locale.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The preset list ends with "Custom", whose number the field gives.
bool isCustom(std::size_t position)
{
    // Adding 1 to the position avoids subtracting from an unsigned size, which would wrap round
    // for an empty list.
    return position + 1 == lo::Project::nodalDensityPresets().size();
}

} // namespace

WizardAnalysisTab::WizardAnalysisTab(QWidget* parent)
    : clv::WizardTabs(parent)
{
    // This must come first: it creates the widgets and fills the combo that the next lines read.
    setupUi();
    // "Medium", chosen before the signal is connected: the field stays disabled.
    ui.nodesCombo->setCurrentIndex(1);
    ui.editCustomNodalDensity->setText(numberLocale().toString(ui.nodesCombo->currentData().toInt()));
    // The field owns the validator, and saveData finds it again there to correct the number.
    ui.editCustomNodalDensity->setValidator(new IntValidator(50, 10000, ui.editCustomNodalDensity));
    connect(ui.nodesCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WizardAnalysisTab::nodesComboIndexChanged);
}

void WizardAnalysisTab::setupUi()
{
    setObjectName(QStringLiteral("WizardAnalysisTab"));
    resize(608, 378);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    outer->setContentsMargins(0, 0, 0, 0);
    ui.tabWidgetAnalysis = new clv::TabWidget(this);
    ui.tabWidgetAnalysis->setObjectName(QStringLiteral("tabWidgetAnalysis"));
    ui.tabWidgetAnalysis->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(ui.tabWidgetAnalysis, 0, 0);
    pageTabBar = ui.tabWidgetAnalysis->tabBar();
    ui.tab = new QWidget;
    ui.tab->setObjectName(QStringLiteral("tab"));
    ui.tabWidgetAnalysis->addTab(ui.tab, QString());

    auto* column = new QVBoxLayout(ui.tab);
    ui.groupBox = new QGroupBox(ui.tab);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* rows = new QVBoxLayout(ui.groupBox);
    // Adds one right-aligned line with a label and its field. The label pointer is passed by
    // reference because the label is created here and retranslateUi needs it later.
    auto row = [this, rows](QLabel*& label, const char* name, QWidget* field) {
        auto* line = new QHBoxLayout;
        line->addStretch();
        label = new QLabel(ui.groupBox);
        label->setObjectName(QString::fromLatin1(name));
        line->addWidget(label);
        field->setMinimumSize(100, 20);
        field->setMaximumSize(200, 20);
        line->addWidget(field);
        rows->addLayout(line);
    };
    ui.nodesCombo = new QComboBox(ui.groupBox);
    ui.nodesCombo->setObjectName(QStringLiteral("nodesCombo"));
    row(ui.label, "label", ui.nodesCombo);
    ui.editCustomNodalDensity = new QLineEdit(ui.groupBox);
    ui.editCustomNodalDensity->setObjectName(QStringLiteral("editCustomNodalDensity"));
    ui.editCustomNodalDensity->setEnabled(false);
    row(ui.targetNumberLabel, "label_2", ui.editCustomNodalDensity);
    rows->addLayout(new QHBoxLayout);
    column->addWidget(ui.groupBox);
    column->addItem(new QSpacerItem(17, 151, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Texts are set last, once every widget they belong to exists; this also fills the combo for
    // the first time.
    retranslateUi();
}

void WizardAnalysisTab::retranslateUi()
{
    setWindowTitle(analysisTabText("Analysis"));
    ui.tabWidgetAnalysis->setTabText(0, analysisTabText("Analysis"));
    ui.groupBox->setTitle(analysisTabText("Nodes"));
    ui.label->setText(analysisTabText("Nodal Density"));
    ui.targetNumberLabel->setText(analysisTabText("Target Number"));
    fillPresets();
}

void WizardAnalysisTab::fillPresets()
{
    // Refilled quietly: a language change keeps the choice and the field.
    const QSignalBlocker quiet(ui.nodesCombo);
    // The choice is read before clear, which resets it. It is -1 on the first fill, when the combo
    // is still empty, and then the first entry stays current.
    const int chosen = ui.nodesCombo->currentIndex();
    ui.nodesCombo->clear();
    const auto& presets = lo::Project::nodalDensityPresets();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        // The byte array is kept in a variable so that the pointer passed on the next line stays
        // valid during the call.
        const QByteArray name = presets[i].first.toLatin1();
        // The custom entry always stores 0, whatever number the preset list gives it, since 0 is
        // the mark the other methods test.
        ui.nodesCombo->addItem(analysisTabText(name.constData()),
                               isCustom(i) ? 0 : static_cast<int>(presets[i].second));
    }
    if (chosen >= 0)
        ui.nodesCombo->setCurrentIndex(chosen);
}

void WizardAnalysisTab::nodesComboIndexChanged(int index)
{
    const int number = ui.nodesCombo->itemData(index).toInt();
    // Choosing "Custom" leaves the previous preset's number in the field as a starting value:
    // after a preset of 500 the field still shows 500, now editable.
    if (number != 0)
        ui.editCustomNodalDensity->setText(numberLocale().toString(number));
    ui.editCustomNodalDensity->setEnabled(number == 0);
}

void WizardAnalysisTab::saveData()
{
    targetNumber_ = ui.nodesCombo->currentData().toInt();
    if (targetNumber_ != 0)
        return;
    // A number the validator let through unfinished (20000 has no more
    // digits than 10000) is brought into range, as leaving the field does;
    // an empty field stays empty and gives 0.
    QLineEdit* field = ui.editCustomNodalDensity;
    // The line edit returns its validator as const, but check is not const, so the cast is needed.
    // It must run before the text is read below, so that the corrected number is the one stored.
    if (!field->text().trimmed().isEmpty())
        if (auto* validator = qobject_cast<IntValidator*>(const_cast<QValidator*>(field->validator())))
            validator->check();
    // Text that is not a number gives 0, as toInt does on failure.
    targetNumber_ = numberLocale().toInt(field->text());
}

void WizardAnalysisTab::apply()
{
    saveData();
    // The application is tested before its instance is requested. Without a current project, or
    // with one of another type, the number stays in targetNumber_ and no project changes.
    auto* project =
        dynamic_cast<lo::Project*>(clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr);
    if (project)
        project->setTargetNumber(targetNumber_);
}

} // namespace zelk
