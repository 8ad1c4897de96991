/*
 * Shows the project's scenarios and the report's section flags as widgets, and writes the answers
 * into the options object handed to the constructor. loadOptions() fills the form,
 * checkFreeBodiesCount() decides whether free-body diagrams can be picked, and applyChanges()
 * copies the form back and accepts. Scenario numbers are 1-based while combo box rows and window
 * tabs are 0-based, so each crossing adds or subtracts one. install() puts the dialog behind the
 * report hook, which learns from the result of exec() whether OK was pressed.
 */
#include "lo/gui/ReportOptionsDialog.h"

#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/QForm.h"
#include "kernel/Settings.h"
#include "lo/Project.h"
#include "lo/ReportHooks.h"
#include "lo/ReportOptionsData.h"
#include "lo/Scenario.h"
#include "ult/LoadCase.h"
#include "kernelObj/Product.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabBar>
#include <QVBoxLayout>

namespace lo {

namespace {

// Above it a report's free-body diagrams are not offered unless the
// preference allows them.
const unsigned int freeBodyNodeLimit = 500;

const clv::FormText reportOptionsText("ReportOptionsDialog");

// The project's scenario of that 1-based number; null outside the list.
Scenario* scenarioNumbered(Project* project, int number)
{
    // With three scenarios, 1 to 3 pass, while 0 and 4 give null. applyChanges() relies on the 0
    // case when no row is selected.
    if (!project || number < 1 || number > project->numLoadCases())
        return nullptr;
    // The cast also gives null for a load case that is not a Scenario.
    return dynamic_cast<Scenario*>(project->loadCase(number));
}

// The name becomes the object name as it stands; only the caption goes through the form's text
// lookup.
QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(reportOptionsText(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Options of another type come out of the cast as null. The form still works then, but each read
// or write of options_ is skipped. The options are not owned and must outlive the dialog.
ReportOptionsDialog::ReportOptionsDialog(clf::ReportOptionsData* options, QWidget* parent)
    : QDialog(parent)
    , options_(dynamic_cast<ReportOptionsData*>(options))
{
    setupUi();
    loadOptions();
    // Connected only after loadOptions(): adding the first row moves the combo box from row -1 to
    // row 0, and checkFreeBodiesCount() would then give options without a scenario the first one
    // before the current one is selected.
    connect(ui.buttonOk, &QPushButton::clicked, this, &ReportOptionsDialog::applyChanges);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &ReportOptionsDialog::cancelChanges);
    connect(ui._scenarioComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ReportOptionsDialog::checkFreeBodiesCount);
    // A box hidden for the product keeps its check state, and applyChanges() writes it back like
    // the others, so a hidden water flag passes through OK unchanged.
    const clf::Product& product = clf::product();
    ui._showWaterCheckBox->setVisible(product.reportWaterOption);
    if (product.reportLoadCasesOption)
        ui._showLoadsCheckBox->setText(reportOptionsText("Load Cases"));
    if (!product.reportFreeBodies)
        ui._showFreeBodyDiagramsCheckBox->hide();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

// The widgets are children of the dialog or of its group box, so Qt deletes them.
ReportOptionsDialog::~ReportOptionsDialog() = default;

void ReportOptionsDialog::install()
{
    // The dialog lives on the stack and exec() blocks, so the options reference stays valid
    // throughout. Without a current form the dialog has no parent.
    reportHooks().showOptionsDialog = [](ReportOptionsData& options) {
        ReportOptionsDialog dialog(&options, clv::Form::currentForm ? clv::Form::currentForm->window() : nullptr);
        return dialog.exec() == QDialog::Accepted;
    };
}

void ReportOptionsDialog::setupUi()
{
    setObjectName(QStringLiteral("ReportOptionsDialog"));
    setWindowTitle(reportOptionsText("Report Options"));
    setWindowModality(Qt::WindowModal);
    resize(306, 341);
    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(11, 11, 11, 11);

    auto* hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    ui._scenarioComboBox = new QComboBox(this);
    ui._scenarioComboBox->setObjectName(QStringLiteral("_scenarioComboBox"));
    hboxLayout->addWidget(ui._scenarioComboBox);
    verticalLayout_2->addLayout(hboxLayout);

    ui.groupBox = new QGroupBox(reportOptionsText("Sections to include:"), this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    // sizePolicy() returns a copy, so the changed policy has to be set again to take effect.
    QSizePolicy policy = ui.groupBox->sizePolicy();
    policy.setVerticalStretch(2);
    ui.groupBox->setSizePolicy(policy);
    auto* verticalLayout_4 = new QVBoxLayout(ui.groupBox);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(10);
    verticalLayout_4->setContentsMargins(10, 10, 10, 10);
    ui._showVerboseCheckBox = checkBox("_showVerboseCheckBox", "About", ui.groupBox);
    ui._showSummaryCheckBox = checkBox("_showSummaryCheckBox", "Summary", ui.groupBox);
    ui._showGeometryCheckBox = checkBox("_showGeometryCheckBox", "Geometry", ui.groupBox);
    ui._showWaterCheckBox = checkBox("_showWaterCheckBox", "Water", ui.groupBox);
    ui._showMaterialsCheckBox = checkBox("_showMaterialsCheckBox", "Materials", ui.groupBox);
    ui._showPartialFactorsCheckBox = checkBox("_showPartialFactorsCheckBox", "Partial Factors", ui.groupBox);
    ui._showLoadsCheckBox = checkBox("_showLoadsCheckBox", "Loads", ui.groupBox);
    ui._showFreeBodyDiagramsCheckBox = checkBox("_showFreeBodyDiagramsCheckBox", "Free-Body Diagrams", ui.groupBox);
    // The order of this list is the order of the boxes on screen.
    for (QCheckBox* box : {ui._showVerboseCheckBox, ui._showSummaryCheckBox, ui._showGeometryCheckBox,
                           ui._showWaterCheckBox, ui._showMaterialsCheckBox, ui._showPartialFactorsCheckBox,
                           ui._showLoadsCheckBox, ui._showFreeBodyDiagramsCheckBox})
        verticalLayout_4->addWidget(box);
    ui._comment = new QLabel(ui.groupBox);
    ui._comment->setObjectName(QStringLiteral("_comment"));
    ui._comment->setAlignment(Qt::AlignCenter);
    verticalLayout_4->addWidget(ui._comment);
    verticalLayout_2->addWidget(ui.groupBox);

    auto* hboxLayout1 = new QHBoxLayout;
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    // The expanding spacer takes the spare width and keeps both buttons at the right.
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.buttonOk = new QPushButton(reportOptionsText("&OK"), this);
    ui.buttonOk->setObjectName(QStringLiteral("buttonOk"));
    ui.buttonOk->setDefault(true);
    ui.buttonCancel = new QPushButton(reportOptionsText("&Cancel"), this);
    ui.buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    hboxLayout1->addWidget(ui.buttonOk);
    hboxLayout1->addWidget(ui.buttonCancel);
    verticalLayout_2->addLayout(hboxLayout1);
    setTabOrder(ui._scenarioComboBox, ui.buttonOk);
    setTabOrder(ui.buttonOk, ui.buttonCancel);
}

void ReportOptionsDialog::loadOptions()
{
    Project* project = Project::current();
    if (project) {
        const int current = project->currentLoadCaseNumber();
        const int critical = project->criticalLoadCaseIndex();
        // Each row carries its scenario number as data: number 1 is at row 0, number 2 at row 1. A
        // null load case still gets a row, with an empty name, so rows and numbers stay in step.
        for (int number = 1; number <= project->numLoadCases(); ++number) {
            ult::LoadCase* scenario = project->loadCase(number);
            // The "%1" inside the brackets takes the current mark or nothing: a critical current
            // scenario "A" reads "A (Critical - current)", any other non-critical one "A (Not
            // critical)".
            const QString mark = number == critical ? reportOptionsText(" (Critical%1)") : reportOptionsText(" (Not critical%1)");
            const QString name = scenario ? scenario->name().toQString() : QString();
            // arg() works on the mark alone, before the name is joined, so a "%1" within a
            // scenario's name is left as it is.
            ui._scenarioComboBox->addItem(name + mark.arg(number == current ? reportOptionsText(" - current") : QString()),
                                          number);
        }
        ui._scenarioComboBox->setCurrentIndex(current - 1);
    }
    if (options_) {
        ui._showVerboseCheckBox->setChecked(options_->about());
        ui._showSummaryCheckBox->setChecked(options_->summary());
        ui._showGeometryCheckBox->setChecked(options_->geometry());
        ui._showWaterCheckBox->setChecked(options_->water());
        ui._showMaterialsCheckBox->setChecked(options_->materials());
        ui._showPartialFactorsCheckBox->setChecked(options_->partialFactors());
        ui._showLoadsCheckBox->setChecked(options_->loads());
        ui._showFreeBodyDiagramsCheckBox->setChecked(options_->freeBodyDiagrams());
    }
    // Has to come last, since it sets the free-body box again whatever flag was loaded above.
    checkFreeBodiesCount();
}

// Runs once from loadOptions() and again at each change of scenario. Solve type and node count
// come from the project, not from the chosen row. Each run sets the check mark anew, so a choice
// made by hand lasts only until the next change of scenario.
void ReportOptionsDialog::checkFreeBodiesCount()
{
    Project* project = Project::current();
    // Options that come without a scenario take the selected one here, before OK. An empty combo
    // box has no valid data, so ok turns false and the scenario stays null.
    if (options_ && !options_->scenario()) {
        bool ok = false;
        const int number = ui._scenarioComboBox->currentData().toInt(&ok);
        options_->setScenario(ok ? scenarioNumbered(project, number) : nullptr);
    }

    QCheckBox* box = ui._showFreeBodyDiagramsCheckBox;
    clf::Settings* settings = clf::Settings::instance();
    const bool unlimited = settings && settings->allowUnlimitedFreeBodyDiagrams();
    const int solveType = project ? project->solveType() : 0;
    const unsigned int nodes = project ? project->refinement() : 0;
    bool footnote = false;
    // 500 nodes pass and 501 do not, unless the preference lifts the limit. Solve type 1 rules the
    // diagrams out whatever the preference says.
    if (solveType == 1 || (!unlimited && nodes > freeBodyNodeLimit)) {
        box->setText(reportOptionsText("Free-Body Diagrams*"));
        box->setChecked(false);
        box->setEnabled(false);
        footnote = true;
    } else if (project && project->useAdaptiveConnectionAdding()) {
        box->setText(reportOptionsText("Free-Body Diagrams"));
        box->setEnabled(true);
        // More than 500 nodes get here only with the preference set: at 800 the box can be ticked
        // but starts unticked, at 400 it starts ticked.
        box->setChecked(nodes <= freeBodyNodeLimit);
    } else {
        box->setText(reportOptionsText("Free-Body Diagrams**"));
        box->setChecked(false);
        box->setEnabled(false);
        footnote = true;
    }

    // Overrules the branches above, so it must follow them. A missing project ends here too, with
    // solve type and node count taken as 0.
    if (!project || !project->offersFreeBodyDiagrams()) {
        box->setChecked(false);
        box->setEnabled(false);
        ui._comment->hide();
    } else if (footnote) {
        ui._comment->setText(solveType == 1 ? reportOptionsText("* Not currently available in Factor Strength(s) mode")
                                            : reportOptionsText("* Disabled as >%1 target nodes").arg(freeBodyNodeLimit));
        ui._comment->setEnabled(false);
        ui._comment->show();
    } else {
        ui._comment->hide();
    }
}

// Moves the window's tab first, then fills the options, and accepts last, so the caller finds them
// complete when exec() returns.
void ReportOptionsDialog::applyChanges()
{
    const int index = ui._scenarioComboBox->currentIndex();
    // Row and tab share the same 0-based index. No selection (-1) or a row beyond the last tab
    // leaves the tabs alone.
    if (clv::Form::currentForm && index >= 0)
        if (QTabBar* tabs = clv::Form::currentForm->loadCaseTabBar())
            if (index < tabs->count())
                tabs->setCurrentIndex(index);
    if (options_) {
        // Row 1 becomes scenario number 2; no selection becomes 0, which gives a null scenario.
        options_->setScenario(scenarioNumbered(Project::current(), index + 1));
        options_->setAbout(ui._showVerboseCheckBox->isChecked());
        options_->setSummary(ui._showSummaryCheckBox->isChecked());
        options_->setGeometry(ui._showGeometryCheckBox->isChecked());
        options_->setWater(ui._showWaterCheckBox->isChecked());
        options_->setMaterials(ui._showMaterialsCheckBox->isChecked());
        options_->setPartialFactors(ui._showPartialFactorsCheckBox->isChecked());
        options_->setLoads(ui._showLoadsCheckBox->isChecked());
        // A disabled free-body box was unticked when it was disabled, so false is stored for it.
        options_->setFreeBodyDiagrams(ui._showFreeBodyDiagramsCheckBox->isChecked());
    }
    accept();
}

// Copies nothing from the check boxes; exec() returns Rejected and the hook reports false.
void ReportOptionsDialog::cancelChanges()
{
    reject();
}

} // namespace lo
