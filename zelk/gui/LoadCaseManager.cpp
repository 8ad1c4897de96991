/*
 * Keeps one record per scenario tab in step with a single shared table: records_[i] belongs to tab
 * i, and the last tab, "New...", has no record. Switching tabs saves the table into the record
 * named by shownIndex_ and then fills it from the next one. Each save builds fresh loads, which
 * the manager holds in adopted_ and deletes once no record uses them. Applying rebuilds all
 * records through the table, checks them, then replaces the project's scenarios and hands the
 * loads over. An embedded manager has no tabs for its scenarios until reloadFromProject is called.
 */
#include "zelk/gui/LoadCaseManager.h"

#include "zelk/Scenario.h"
#include "zelk/gui/LoadCaseTab.h"
#include "zelk/gui/PSFCombo.h"
#include "zelk/gui/PositionLineEditSolids.h"

#include "clv/dialogs/MessageDialog.h"
#include "clv/window/Form.h"
#include "clv/window/ScenarioTabsFreeze.h"
#include "eng/Load.h"
#include "eng/UniqueLoads.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "lo/Scenario.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelk {

namespace {

ult::Project* project()
{
    return clf::Application::exists() ? dynamic_cast<ult::Project*>(clf::Application::instance()->currentProject())
                                      : nullptr;
}

clv::Form* mainForm()
{
    return clf::Application::exists() ? dynamic_cast<clv::Form*>(clf::Application::instance()->form()) : nullptr;
}

QString text(const char* source) { return QCoreApplication::translate("LoadCaseManagerBase", source); }

} // namespace

// The widgets are built as children of uiHost, not of this object, which stays hidden. setupUi has
// to fill ui before the table is made from it. The tab signals are connected after "New..." is in,
// because setCurrentTab would take an earlier change to it for a click and add a scenario.
LoadCaseManager::LoadCaseManager(QWidget* uiHost, QWidget* window)
    : QWidget(uiHost)
    , uiHost_(uiHost)
    , window_(window)
    , embedded_(uiHost != window)
{
    hide();
    if (!embedded_)
        mirror_ = std::make_unique<clv::ScenarioTabsFreeze>();
    setupUi();
    uiHost_->setWindowTitle(clv::Form::scenarioManagerTitle);
    tabs_ = new QTabBar();
    tabs_->addTab(tr("New..."));
    tabs_->setTabsClosable(true);
    tabs_->setExpanding(false);
    // "New..." must not be closable. The style decides on which side the close button sits, so
    // both sides are asked and the button found is shrunk to nothing.
    for (QTabBar::ButtonPosition side : {QTabBar::RightSide, QTabBar::LeftSide})
        if (QWidget* button = tabs_->tabButton(0, side))
            button->resize(0, 0);
    ui.tabLayout->insertWidget(0, tabs_);
    table_ = new LoadCaseTab(this, ui);
    setFramed(true);
    ui.managerFrame->show();
    current_ = this;
    connect(tabs_, &QTabBar::currentChanged, this, &LoadCaseManager::setCurrentTab);
    connect(tabs_, &QTabBar::tabCloseRequested, this, &LoadCaseManager::closeTab);
    connect(ui.factorsButton, &QPushButton::clicked, ui.factorsCombo, &PSFCombo::showDetails);
    if (embedded_)
        return;
    connect(ui.okButton, &QPushButton::clicked, this, &LoadCaseManager::applySettings);
    if (auto* dialog = qobject_cast<QDialog*>(window_)) {
        connect(ui.cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
        connect(dialog, &QDialog::rejected, this, &LoadCaseManager::cancelDialog);
    }
    connect(ui.helpButton, &QPushButton::clicked, this, &LoadCaseManager::help);
    reloadFromProject();
}

LoadCaseManager::~LoadCaseManager()
{
    // A manager made later may have taken over instance(), and then it stays.
    if (current_ == this)
        current_ = nullptr;
    delete table_;
    table_ = nullptr;
    mirror_.reset();
    // With no records left nothing counts as used, so releaseUnused deletes all loads still
    // adopted. Loads handed to a scenario have left adopted_ and survive.
    records_.clear();
    releaseUnused();
}

void LoadCaseManager::setupUi()
{
    QWidget* host = uiHost_;
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("LoadCaseManagerBase"));
    host->resize(700, 529);
    auto named = [](auto* object, const char* name) {
        object->setObjectName(QLatin1String(name));
        return object;
    };
    ui.hostLayout = named(new QVBoxLayout(host), "verticalLayout_2");
    ui.hostLayout->setSpacing(0);
    ui.hostLayout->setContentsMargins(0, 0, 0, 0);
    ui.managerFrame = named(new QFrame(host), "frame");
    ui.managerFrame->setFrameShape(QFrame::StyledPanel);
    ui.managerFrame->setFrameShadow(QFrame::Raised);
    ui.managerFrame->setLineWidth(0);
    ui.frameLayout = named(new QVBoxLayout(ui.managerFrame), "verticalLayout");
    ui.frameLayout->setSpacing(0);
    ui.tabLayout = named(new QVBoxLayout(), "tabLayout");
    ui.tabLayout->setSpacing(0);
    ui.mainTab = named(new QGroupBox(ui.managerFrame), "mainTab");
    ui.mainTab->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    ui.mainTabLayout = named(new QGridLayout(ui.mainTab), "gridLayout_3");
    ui.factorsRowLayout = named(new QHBoxLayout(), "horizontalLayout");
    ui.groupBoxPSF = named(new QGroupBox(ui.mainTab), "groupBoxPSF");
    ui.factorsLayout = named(new QGridLayout(ui.groupBoxPSF), "gridLayout_2");
    ui.factorsCombo = named(new PSFCombo(ui.groupBoxPSF), "comboBox");
    ui.factorsCombo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    ui.factorsLayout->addWidget(ui.factorsCombo, 0, 0);
    ui.factorsButton = named(new QPushButton(ui.groupBoxPSF), "pushButton");
    ui.factorsLayout->addWidget(ui.factorsButton, 0, 1);
    ui.factorsRowLayout->addWidget(ui.groupBoxPSF, 1);
    ui.factorsRowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.factorsRowLayout->setStretch(1, 1);
    ui.mainTabLayout->addLayout(ui.factorsRowLayout, 0, 0);
    ui.groupBoxLoads = named(new QGroupBox(ui.mainTab), "groupBoxLoads");
    ui.groupBoxLoads->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    ui.loadsLayout = named(new QVBoxLayout(ui.groupBoxLoads), "verticalLayout_3");
    ui.loadsTree = named(new QTreeWidget(ui.groupBoxLoads), "treeWidget");
    ui.loadsTree->setAlternatingRowColors(true);
    ui.loadsTree->setIndentation(10);
    ui.loadsLayout->addWidget(ui.loadsTree, 1);
    ui.horizontalLayoutLoads = named(new QHBoxLayout(), "horizontalLayoutLoads");
    ui.loadsButton = named(new QPushButton(ui.groupBoxLoads), "loadsButton");
    ui.loadsButton->setMinimumWidth(150);
    ui.horizontalLayoutLoads->addWidget(ui.loadsButton);
    ui.horizontalLayoutLoads->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.comboBoxAction = named(new QComboBox(ui.groupBoxLoads), "comboBoxAction");
    ui.comboBoxAction->setMinimumWidth(75);
    // LoadCaseTab::selectAction goes by these positions: 0 is the heading, 1 copies and 2 deletes.
    ui.comboBoxAction->addItems({text("Action"), text("Copy"), text("Delete")});
    ui.horizontalLayoutLoads->addWidget(ui.comboBoxAction);
    ui.loadsLayout->addLayout(ui.horizontalLayoutLoads);
    ui.loadsLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    ui.mainTabLayout->addWidget(ui.groupBoxLoads, 1, 0);
    ui.mainTabLayout->setRowStretch(1, 1);
    ui.mainTabLayout->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 0);
    ui.tabLayout->addWidget(ui.mainTab);
    ui.frameLayout->addLayout(ui.tabLayout);
    ui.buttonsLayout = named(new QHBoxLayout(), "buttonsLayout");
    ui.helpButton = named(new QPushButton(ui.managerFrame), "helpButton");
    ui.helpButton->setShortcut(QKeySequence(QStringLiteral("F1")));
    ui.helpButton->setDefault(true);
    ui.buttonsLayout->addWidget(ui.helpButton);
    ui.buttonsLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.okButton = named(new QPushButton(ui.managerFrame), "okButton");
    ui.okButton->setDefault(true);
    ui.buttonsLayout->addWidget(ui.okButton);
    ui.cancelButton = named(new QPushButton(ui.managerFrame), "cancelButton");
    ui.buttonsLayout->addWidget(ui.cancelButton);
    ui.frameLayout->addLayout(ui.buttonsLayout);
    ui.hostLayout->addWidget(ui.managerFrame);

    host->setWindowTitle(text("Scenario Manager"));
    ui.groupBoxPSF->setTitle(text("Partial safety factors"));
    ui.factorsButton->setText(text("Details..."));
    ui.groupBoxLoads->setTitle(text("Loads"));
    ui.loadsButton->setText(text("Loads Database"));
    ui.helpButton->setText(text("Help"));
    ui.okButton->setText(text("OK"));
    ui.cancelButton->setText(text("Cancel"));
}

// Drops the tabs and records and builds them again in the order of the project's load cases. Edits
// not yet applied are lost.
void LoadCaseManager::reloadFromProject()
{
    records_.clear();
    // With the slot connected, a removal that ends on "New..." would add a scenario in the middle
    // of the clearing. Tabs go from the front, so "New...", the last one, remains.
    disconnect(tabs_, &QTabBar::currentChanged, this, &LoadCaseManager::setCurrentTab);
    while (tabs_->count() > 1)
        tabs_->removeTab(0);
    connect(tabs_, &QTabBar::currentChanged, this, &LoadCaseManager::setCurrentTab);
    shownIndex_ = -1;
    // While this is set, tab changes show a record without saving the one before, so the records
    // keep the loads read from the project. In the dialog each switch saves, which replaces them
    // by loads the table has built.
    if (embedded_)
        suppressSave_ = true;
    if (ult::Project* current = project())
        for (int i = 0; i < current->numLoadCases(); ++i)
            addScenarioTab(dynamic_cast<lo::Scenario*>(current->loadCases()->at(i)));
    // Apply needs a scenario to build: a project without one starts with one.
    if (records_.isEmpty())
        addScenarioTab();
    if (embedded_)
        suppressSave_ = false;
    tabs_->setCurrentIndex(0);
    releaseUnused();
}

// The record is added before its tab, because making the tab current runs setCurrentTab, which
// reads the record of the same index. A record read from a scenario points at the project's own
// loads; these are not adopted, so releaseUnused leaves them alone.
void LoadCaseManager::addScenarioTab(lo::Scenario* scenario)
{
    QString name;
    LoadCaseRecord record;
    if (scenario) {
        name = scenario->name().toQString();
        record.psfIndex = static_cast<int>(scenario->psfIndex());
        if (Container<eng::Load>* loads = scenario->loads())
            for (int i = 0; i < loads->count(); ++i)
                record.loads << loads->at(i);
    } else {
        // Numbers continue after the project's load cases: with 2 in the project the first new tab
        // gets 3 and the next 4. Closing a tab does not lower the count.
        ++createdCount_;
        const ult::Project* current = project();
        name = ult::LoadCase::numberedName(
            static_cast<unsigned int>(createdCount_ + (current ? current->numLoadCases() : 0)));
        record.psfIndex = qMax(0, ui.factorsCombo->currentIndex());
    }
    records_ << record;
    // The count includes "New...": with two scenarios it is 3, the new tab goes in at 2 and
    // "New..." moves to 3.
    const int count = tabs_->count();
    insertTab(count - 1, name);
    tabs_->setCurrentIndex(count - 1);
}

void LoadCaseManager::insertTab(int index, const QString& name)
{
    tabs_->insertTab(index, name);
    // The new tab's close button can be told only by the class name Qt gives it, so the tool tip
    // is simply set on all of them again.
    for (QAbstractButton* button : tabs_->findChildren<QAbstractButton*>())
        if (button->inherits("CloseButton"))
            button->setToolTip(tr("Delete Scenario"));
    if (mirror_)
        mirror_->insertTab(index, name);
}

// One entry per tab, so a set used twice appears twice. A choice just made in the shown tab counts
// only after that tab is saved.
QList<int> LoadCaseManager::usedPsfIndices() const
{
    QList<int> used;
    for (const LoadCaseRecord& record : records_)
        used << record.psfIndex;
    return used;
}

int LoadCaseManager::currentTabIndex() const
{
    return tabs_->currentIndex();
}

// Null while "New..." or no tab is current. The pointer leads into records_, so use it before
// records are added or removed.
LoadCaseRecord* LoadCaseManager::currentRecord()
{
    const int index = currentTabIndex();
    return index >= 0 && index < records_.size() ? &records_[index] : nullptr;
}

void LoadCaseManager::hideDialogButtons()
{
    for (QPushButton* button : {ui.okButton, ui.cancelButton, ui.helpButton})
        button->hide();
}

void LoadCaseManager::setFramed(bool framed)
{
    const int margin = framed ? 3 : 0;
    ui.frameLayout->setContentsMargins(margin, margin, margin, margin);
    ui.tabLayout->setContentsMargins(margin, margin, margin, margin);
}

void LoadCaseManager::adopt(eng::Load* load)
{
    if (load)
        adopted_.insert(load);
}

void LoadCaseManager::disown(eng::Load* load)
{
    adopted_.erase(load);
}

// A load survives as long as a single record refers to it. Loads read from the project are not in
// adopted_ and so are not candidates. Saving a tab with two point loads, for example, puts two new
// loads in its record, and the two built by the save before are deleted here.
void LoadCaseManager::releaseUnused()
{
    std::set<eng::Load*> used;
    for (const LoadCaseRecord& record : records_)
        for (eng::Load* load : record.loads)
            used.insert(load);
    for (auto it = adopted_.begin(); it != adopted_.end();) {
        if (used.count(*it)) {
            ++it;
            continue;
        }
        delete *it;
        it = adopted_.erase(it);
    }
}

// Takes effect with the click on the check box, even if the deletion is then declined. The flag is
// static, so it holds for later managers too.
void LoadCaseManager::donotShowDeleteLoadCaseDialog(bool skip)
{
    skipDeleteQuestion_ = skip;
}

// Records name their set by position, so removing a set shifts those behind it. With set 2
// deleted, positions 0, 2 and 3 become 0, 0 and 2: a scenario that lost its set falls back to the
// first.
void LoadCaseManager::deletePSFfromAllLoadCases(uint id)
{
    const int deleted = static_cast<int>(id);
    for (LoadCaseRecord& record : records_) {
        if (record.psfIndex == deleted)
            record.psfIndex = 0;
        else if (record.psfIndex > deleted)
            --record.psfIndex;
    }
}

// Runs when the current tab changes and is also called directly by applySettings. Saving comes
// first, since loadTab overwrites the table and moves shownIndex_, which until then names the
// record the table belongs to.
void LoadCaseManager::setCurrentTab(int tabIndex)
{
    if (!suppressSave_ && shownIndex_ >= 0 && shownIndex_ < records_.size()) {
        records_[shownIndex_].psfIndex = qMax(0, ui.factorsCombo->currentIndex());
        table_->saveToRecord(records_[shownIndex_]);
        releaseUnused();
    }
    if (tabIndex < 0)
        return;
    if (tabIndex < tabs_->count() - 1) {
        loadTab(tabIndex);
        return;
    }
    // The index of the last tab means "New...". The shown tab was saved above, and addScenarioTab
    // comes back into this method through setCurrentIndex, so a second save is held off.
    suppressSave_ = true;
    addScenarioTab();
    suppressSave_ = false;
}

// shownIndex_ changes only after the table is filled; from then on saves go to this record.
// "New..." has no record and fails the range test.
void LoadCaseManager::loadTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= records_.size())
        return;
    ui.factorsCombo->selectSet(records_[tabIndex].psfIndex, tabs_->tabText(tabIndex));
    table_->showRecord(records_[tabIndex]);
    shownIndex_ = tabIndex;
    if (mirror_)
        mirror_->setCurrent(tabIndex);
}

// Closes a scenario's tab and shows its left neighbour, or the new first tab when the first was
// closed. The project does not change until applySettings.
void LoadCaseManager::closeTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= records_.size())
        return;
    // Two tabs are one scenario and "New...".
    if (tabs_->count() <= 2) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(tr("You need to keep at least one load case!"),
                                                     clf::Application::Critical, clf::Application::Ok);
        return;
    }
    if (!skipDeleteQuestion_) {
        clv::MessageDialog question(parentWidget(), 1);
        question.setTitle(tr("Delete Load Case"));
        question.setCheckBoxEnabled(true);
        question.setCheckBoxChecked(false);
        question.setMessage(tr("Are you sure you want to delete load case %1?").arg(tabs_->tabText(tabIndex)));
        connect(&question, &clv::MessageDialog::checkBoxClicked, this,
                &LoadCaseManager::donotShowDeleteLoadCaseDialog);
        if (question.exec() != 1)
            return;
    }
    // The shown tab keeps what was typed into it, whichever tab goes.
    if (shownIndex_ >= 0 && shownIndex_ < records_.size() && shownIndex_ != tabIndex) {
        records_[shownIndex_].psfIndex = qMax(0, ui.factorsCombo->currentIndex());
        table_->saveToRecord(records_[shownIndex_]);
    }
    // The last scenario's tab is left while its record still exists: three scenarios make 4 tabs,
    // and closing tab 2 first moves to tab 1.
    if (tabs_->count() == tabIndex + 2)
        tabs_->setCurrentIndex(tabIndex - 1);
    records_.removeAt(tabIndex);
    // The shown record moves down when one before it goes: shown 3 becomes 2 after tab 1 is
    // closed. If the shown record itself went, the table belongs to none.
    if (shownIndex_ > tabIndex)
        --shownIndex_;
    else if (shownIndex_ == tabIndex)
        shownIndex_ = -1;
    // Records and tabs are out of step until removeTab, and the table's contents are already saved
    // or given up, so the switches below must not save. Position tabIndex - 1 lies before the gap
    // and names the same scenario in both lists.
    suppressSave_ = true;
    tabs_->setCurrentIndex(tabIndex > 0 ? tabIndex - 1 : 0);
    tabs_->removeTab(tabIndex);
    if (mirror_)
        mirror_->removeTab(tabIndex);
    suppressSave_ = false;
    releaseUnused();
}

// Saves all tabs, has them checked, then replaces the project's scenarios. The tests that return
// false stand before the undo step begins, so a refusal leaves the scenarios as they were and no
// step open.
bool LoadCaseManager::applySettings()
{
    ult::Project* current = project();
    if (!current || records_.isEmpty())
        return false;
    int shown = currentTabIndex();
    if (shown < 0 || shown >= records_.size())
        shown = qBound(0, shownIndex_, records_.size() - 1);
    records_[shown].psfIndex = qMax(0, ui.factorsCombo->currentIndex());
    // Each record goes through the table once, without moving the tab bar. Afterwards the records
    // hold loads the table has built and no longer the pointers read from the project, whose
    // scenarios are removed below.
    for (int i = 0; i < records_.size(); ++i) {
        setCurrentTab(i);
        table_->saveToRecord(records_[i]);
    }
    setCurrentTab(shown);
    releaseUnused();
    if (!checkSelfWeightAndPressure())
        return false;

    clf::DefaultAction* transaction = nullptr;
    if (!embedded_)
        clf::startDefaultAction(transaction, clf::String(tr("Edit Scenarios")));
    // The factor sets are applied before the scenarios that refer to them by position are built.
    ui.factorsCombo->applySettings();
    current->setLoadCaseCount(0);
    ult::LoadCase::nextTakesBaseProblem = true;
    bool skipped = false;
    for (int i = 0; i < records_.size(); ++i) {
        auto* scenario = new Scenario;
        scenario->setPsfIndex(records_[i].psfIndex);
        scenario->setName(tabs_->tabText(i));
        for (eng::Load* load : records_[i].loads) {
            // A load without a solid gets this far when the check was answered with neither Fix
            // nor Cancel. It stays adopted, so the manager deletes it.
            if (LoadCaseTab::lacksSolid(load)) {
                skipped = true;
                continue;
            }
            scenario->loads()->add(load);
            // The scenario has the load now. Left in adopted_, it would be deleted as soon as no
            // record refers to it.
            adopted_.erase(load);
        }
        current->loadCases()->add(scenario);
        scenario->hideVisual();
    }
    if (skipped && clf::Application::exists())
        clf::Application::instance()->messageBox(
            tr("Detected self-weight / pressure load(s) without associated solid zones. These have been removed!!"),
            clf::Application::Critical, clf::Application::Ok);
    if (current->numLoadCases() > 0)
        current->loadCase(1)->activate();
    if (clv::Form* form = mainForm())
        form->updateLoadCaseSpin();
    if (!embedded_) {
        clf::endDefaultAction(transaction);
        // Deleted later, because this may be running inside the click of a button in that window.
        if (window_)
            window_->deleteLater();
    }
    return true;
}

// Looks in each record for loads without a solid and for loads that UniqueLoads takes as equal.
// Three loads with solids, two of them equal, give present 3 and size 2, so there is a duplicate.
// Only Cancel returns false; Fix drops the loads found and returns true.
bool LoadCaseManager::checkSelfWeightAndPressure()
{
    bool missing = false;
    bool duplicated = false;
    for (const LoadCaseRecord& record : records_) {
        eng::UniqueLoads unique;
        int present = 0;
        for (eng::Load* load : record.loads) {
            if (LoadCaseTab::lacksSolid(load)) {
                missing = true;
                continue;
            }
            ++present;
            unique.add(load);
        }
        duplicated = duplicated || unique.size() < present;
        if (missing && duplicated)
            break;
    }
    if (!missing && !duplicated)
        return true;
    QString message = tr("Detected issues with self-weight / pressure loading:\n\n");
    if (missing)
        message += tr(" - Load(s) without an associated solid\n");
    if (duplicated)
        message += tr(" - Load(s) duplicated in the same solid\n\n");
    message += tr("Click 'Fix' to fix automatically or 'Cancel' to fix manually.");
    // Button 0 is Fix and 1 is Cancel. Without an application there is nobody to ask, and the
    // records are fixed.
    const int answer = clf::Application::exists()
                           ? clf::Application::instance()->messageBoxButtons(message.trimmed(), clf::Application::Warning,
                                                                             tr("Fix"), tr("Cancel"), QString(), 0, 1)
                           : 0;
    if (answer == 1)
        return false;
    if (answer != 0)
        return true;
    for (LoadCaseRecord& record : records_) {
        eng::UniqueLoads unique;
        QList<eng::Load*> kept;
        // A load equal to one already taken is refused, so the first of them stays and the order
        // is kept.
        for (eng::Load* load : record.loads)
            if (!LoadCaseTab::lacksSolid(load) && unique.add(load))
                kept << load;
        record.loads = kept;
    }
    // The table keeps showing the shown tab's record.
    if (shownIndex_ >= 0 && shownIndex_ < records_.size())
        table_->showRecord(records_[shownIndex_]);
    releaseUnused();
    return true;
}

// The project's scenarios are not touched while editing, so only the main window's tabs have to be
// put back.
void LoadCaseManager::cancelDialog()
{
    if (mirror_)
        mirror_->restore();
    if (window_ && !embedded_)
        window_->deleteLater();
}

void LoadCaseManager::help()
{
    if (clv::Form* form = mainForm())
        form->showHelp(QStringLiteral("sec:loadCaseManager"));
}

void LoadCaseManager::cancelSelection()
{
    if (window_)
        window_->show();
}

// A field of another type gets no solids, but the window comes back all the same.
void LoadCaseManager::solidsSelected(const QList<eng::Zone*>& solids, const QString& labels, QWidget* positionField)
{
    if (auto* editor = dynamic_cast<PositionLineEditSolids*>(positionField))
        editor->setSolids(solids, labels);
    if (window_)
        window_->show();
}

void LoadCaseManager::selectionStarted(QWidget* positionField)
{
    // What was picked before must not mix with the solids the editor selects.
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    if (auto* editor = dynamic_cast<PositionLineEditSolids*>(positionField))
        editor->selectSolidsInViewer();
}

} // namespace zelk
