/*
 * Shows one record's loads as rows of a tree and builds loads back from the rows. Each of the four
 * groups, one per kind, ends in an add row; picking a definition there makes a load and enters it
 * in the table. Rows hold no load pointers: showRecord copies a load's settings into widgets and
 * saveToRecord makes new loads from them, so an edit reaches the record only with a save. The
 * manager owns the new loads until a scenario takes them. comboRegistry lists the definition
 * boxes, those of the add rows first.
 */
#include "zelk/gui/LoadCaseTab.h"

#include "zelk/ProductConstants.h"
#include "zelk/gui/PositionLineEditLine.h"
#include "zelk/gui/PositionLineEditPoint.h"
#include "zelk/gui/PositionLineEditSolids.h"
#include "zelk/gui/QCheckBoxCentre.h"

#include "eng/LineLoad.h"
#include "eng/LoadInfo.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/Project.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "lo/gui/CopyLoadsDialog.h"
#include "lo/gui/ItemDelegateHeight.h"
#include "lo/gui/LoadsExplorerDialog.h"
#include "shape/Point.h"

#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace zelk {

namespace {

QString selfWeightEntry() { return LoadCaseTab::tr("Self-weight Load"); }

const QString comboStyle = QStringLiteral("margin:3px 5px 0px 0px; padding-left:3px");

eng::Project* project()
{
    return clf::Application::exists() ? dynamic_cast<eng::Project*>(clf::Application::instance()->currentProject())
                                      : nullptr;
}

// An entry carries its definition as a pointer in the item data. Entries without data, such as the
// select label, give null, as does a box with nothing chosen.
eng::LoadInfo* infoOf(const QComboBox* box)
{
    return box && box->currentIndex() >= 0 ? static_cast<eng::LoadInfo*>(box->currentData().value<void*>())
                                           : nullptr;
}

// The list runs Neutral, Unfavourable, Favourable while the codes run the other way: code 2 gives
// entry 0, code 1 entry 1 and code 0 entry 2. Other codes give Neutral.
int entryOfDirection(int code)
{
    return code >= 0 && code <= 2 ? 2 - code : 0;
}

// The unit of the load's own quantity: force, force per length, pressure.
int valueDimension(int kind)
{
    return kind == LoadCaseTab::PointKind ? 6 : kind == LoadCaseTab::LineKind ? 7 : 8;
}

void message(const QString& text, int type)
{
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text, type, clf::Application::Ok);
}

} // namespace

LoadCaseTab::LoadCaseTab(LoadCaseManager* manager, const LoadCaseManager::Ui& form)
    : manager(manager)
    , form(form)
{
    QTreeWidget* tree = form.loadsTree;
    tree->setColumnCount(4);
    // Five labels raise the column count to five; the last column holds the tick boxes. The 45
    // blanks keep the first column wide when it is sized to its contents.
    tree->setHeaderLabels({QString(45, QLatin1Char(' ')), tr("Action Type"), tr("Adequacy"), tr("Position"),
                           tr("Select")});
    QHeaderView* header = tree->header();
    // This sets the mode of all columns, so the exceptions have to follow it.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignHCenter);
    tree->setSelectionBehavior(QAbstractItemView::SelectItems);
    tree->setUniformRowHeights(true);
    tree->setItemDelegate(new ItemDelegateHeight(tree));
    connect(form.comboBoxAction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LoadCaseTab::selectAction);
    connect(form.loadsButton, &QPushButton::clicked, this, &LoadCaseTab::showLoadsDB);
    resetTree();
}

LoadCaseTab::~LoadCaseTab() = default;

QTreeWidgetItem* LoadCaseTab::group(int kind) const
{
    switch (kind) {
    case PointKind:
        return pointGroup;
    case LineKind:
        return lineGroup;
    case PressureKind:
        return pressureGroup;
    case SelfWeightKind:
        return selfWeightGroup;
    default:
        return nullptr;
    }
}

// The last child of a group is its add row and is left out: a group with three children has two
// load rows.
QList<QTreeWidgetItem*> LoadCaseTab::loadRows(int kind) const
{
    QList<QTreeWidgetItem*> rows;
    if (QTreeWidgetItem* parent = group(kind))
        for (int i = 0; i + 1 < parent->childCount(); ++i)
            rows << parent->child(i);
    return rows;
}

QComboBox* LoadCaseTab::definitionBox(QTreeWidgetItem* row) const
{
    return row ? qobject_cast<QComboBox*>(form.loadsTree->itemWidget(row, 0)) : nullptr;
}

// The first cast that fits decides. A null load fits none and gives Other, which addLoad ignores.
int LoadCaseTab::kindOf(const eng::Load* load)
{
    if (dynamic_cast<const eng::SelfWeightLoad*>(load))
        return SelfWeightKind;
    if (dynamic_cast<const eng::PressureLoad*>(load))
        return PressureKind;
    if (dynamic_cast<const eng::LineLoad*>(load))
        return LineKind;
    if (dynamic_cast<const eng::FreeLoad*>(load))
        return PointKind;
    return Other;
}

// Point and line loads need no solid; a null load counts as lacking one.
bool LoadCaseTab::lacksSolid(const eng::Load* load)
{
    if (auto* pressure = dynamic_cast<const eng::PressureLoad*>(load))
        return !pressure->affectedZone();
    if (auto* selfWeight = dynamic_cast<const eng::SelfWeightLoad*>(load))
        return !selfWeight->affectedZone();
    return !load;
}

// Clearing the tree destroys the boxes, so the registry is emptied with it. The add rows are built
// before there are load rows, which puts their boxes at registry positions 0 to 3; comboChanged
// tells add rows from load rows by that.
void LoadCaseTab::resetTree()
{
    QTreeWidget* tree = form.loadsTree;
    tree->clear();
    comboRegistry.clear();
    selfWeightGroup = new QTreeWidgetItem(tree);
    pressureGroup = new QTreeWidgetItem(tree);
    lineGroup = new QTreeWidgetItem(tree);
    pointGroup = new QTreeWidgetItem(tree);
    for (int kind : {SelfWeightKind, PressureKind, LineKind, PointKind}) {
        auto* addRow = new QTreeWidgetItem(group(kind));
        buildDefinitionCombo(addRow, ProductConstants::newRowLabel(), kind);
        group(kind)->setExpanded(true);
    }
    updateGroupTexts();
    resizeColumns();
}

void LoadCaseTab::resizeColumns()
{
    QTreeWidget* tree = form.loadsTree;
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}

QComboBox* LoadCaseTab::buildDefinitionCombo(QTreeWidgetItem* row, const QString& text, int kind)
{
    auto* box = new QComboBox();
    form.loadsTree->setItemWidget(row, 0, box);
    fillDefinitionCombo(box, text, kind);
    box->setFixedHeight(22);
    box->setMaximumWidth(250);
    box->setStyleSheet(comboStyle);
    comboRegistry << box;
    // The activated signal comes from the user's choice alone, so filling a box or setting its
    // index in code does not run comboChanged.
    connect(box, QOverload<int>::of(&QComboBox::activated), this, &LoadCaseTab::comboChanged);
    return box;
}

// Refills a box and selects what it showed before. An empty text stands for the text shown until
// now, and kind Other for the kind of the group the box sits in, so the box must then be in the
// tree already. An add row goes back to its select label.
void LoadCaseTab::fillDefinitionCombo(QComboBox* box, QString text, int kind)
{
    const QString noted = box->currentText();
    // A load row keeps its definition, whatever it is called now.
    eng::LoadInfo* kept = infoOf(box);
    const bool addRow = box->count() > 0 && box->itemText(0) == ProductConstants::selectLabel();
    box->clear();
    if (text == ProductConstants::newRowLabel() || addRow) {
        box->addItem(ProductConstants::selectLabel());
        text = ProductConstants::selectLabel();
        kept = nullptr;
    }
    if (text.isEmpty())
        text = noted;
    if (kind == Other)
        kind = kindOfCombo(box);
    int wanted = -1;
    if (eng::Project* current = project())
        if (Container<eng::LoadInfo>* infos = current->loadInfos())
            for (int i = 0; i < infos->count(); ++i) {
                eng::LoadInfo* info = infos->at(i);
                if (!info || info->shape() != kind)
                    continue;
                box->addItem(info->name().toQString(), QVariant::fromValue(static_cast<void*>(info)));
                // Matching by pointer keeps a renamed definition selected. The old pointer is only
                // compared, never read, so the definition may be gone from the project; then the
                // old text is looked for, and without a match nothing is selected.
                if (kept && info == kept)
                    wanted = box->count() - 1;
            }
    box->addItem(kind == SelfWeightKind ? selfWeightEntry() : ProductConstants::addNewLabel());
    box->setCurrentIndex(wanted >= 0 ? wanted : box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QTreeWidgetItem* LoadCaseTab::rowOf(const QComboBox* box) const
{
    for (int kind : {SelfWeightKind, PressureKind, LineKind, PointKind})
        for (int i = 0; i < group(kind)->childCount(); ++i)
            if (definitionBox(group(kind)->child(i)) == box)
                return group(kind)->child(i);
    return nullptr;
}

int LoadCaseTab::kindOfCombo(const QComboBox* box) const
{
    QTreeWidgetItem* row = rowOf(box);
    QTreeWidgetItem* parent = row ? row->parent() : nullptr;
    for (int kind : {PointKind, LineKind, PressureKind, SelfWeightKind})
        if (parent && parent == group(kind))
            return kind;
    return Other;
}

void LoadCaseTab::showRecord(const LoadCaseRecord& record)
{
    resetTree();
    for (eng::Load* load : record.loads)
        addLoad(load, true);
}

// A pressure or self-weight load joins a row with the same definition, direction and adequacy, so
// one pressure saved as three loads on three solids comes back as one row with three solids. With
// keepEmpty a load without a solid gets a row of its own instead.
void LoadCaseTab::addLoad(eng::Load* load, bool keepEmpty)
{
    const int kind = kindOf(load);
    if (kind == Other)
        return;
    if ((kind == PressureKind || kind == SelfWeightKind) && !(keepEmpty && lacksSolid(load))) {
        if (PositionLineEditSolids* editor = findMergeableSolidsEditor(load, kind)) {
            editor->addSolid(kind == PressureKind ? static_cast<eng::PressureLoad*>(load)->affectedZone()
                                                  : static_cast<eng::SelfWeightLoad*>(load)->affectedZone());
            return;
        }
    }
    addLoadRow(load, kind);
}

PositionLineEditSolids* LoadCaseTab::findMergeableSolidsEditor(const eng::Load* load, int kind) const
{
    for (QTreeWidgetItem* row : loadRows(kind)) {
        auto* editor = dynamic_cast<PositionLineEditSolids*>(form.loadsTree->itemWidget(row, 3));
        auto* action = qobject_cast<QComboBox*>(form.loadsTree->itemWidget(row, 1));
        auto* adequacy = qobject_cast<QComboBox*>(form.loadsTree->itemWidget(row, 2));
        // The row's widgets are compared, so changes the user made in them count. Entry 0 of the
        // adequacy box is True.
        if (editor && action && adequacy && infoOf(definitionBox(row)) == load->info()
            && directionOfEntry(action->currentIndex()) == load->direction()
            && (adequacy->currentIndex() == 0) == load->adequacy())
            return editor;
    }
    return nullptr;
}

void LoadCaseTab::addLoadRow(eng::Load* load, int kind)
{
    QTreeWidget* tree = form.loadsTree;
    QTreeWidgetItem* parent = group(kind);
    auto* row = new QTreeWidgetItem();
    // The new row goes in front of the add row, which has to stay last: loadRows and deleteRow
    // recognise it by its place.
    parent->insertChild(parent->childCount() - 1, row);
    const QString text = kind == SelfWeightKind ? selfWeightEntry()
                         : load->info()          ? load->info()->name().toQString()
                                                 : load->name().toQString();
    QComboBox* definition = buildDefinitionCombo(row, text, kind);
    // Two definitions may share a name, so the load's own is found by its pointer after the first
    // choice by text.
    if (load->info()) {
        const int own = definition->findData(QVariant::fromValue(static_cast<void*>(load->info())));
        if (own >= 0)
            definition->setCurrentIndex(own);
    }
    QWidget* window = manager->hostWindow();
    QWidget* position = nullptr;
    if (kind == PointKind)
        position = new PositionLineEditPoint(window, load->locationText());
    else if (kind == LineKind)
        position = new PositionLineEditLine(window, load->locationText());
    else
        position = new PositionLineEditSolids(manager, kind == PressureKind
                                                           ? static_cast<eng::PressureLoad*>(load)->affectedZone()
                                                           : static_cast<eng::SelfWeightLoad*>(load)->affectedZone());
    tree->setItemWidget(row, 3, position);
    auto* action = new QComboBox();
    action->addItems({tr("Neutral"), tr("Unfavourable"), tr("Favourable")});
    action->setFixedHeight(22);
    action->setMinimumWidth(50);
    action->setMaximumWidth(250);
    action->setStyleSheet(comboStyle);
    action->setCurrentIndex(entryOfDirection(load->direction()));
    tree->setItemWidget(row, 1, action);
    auto* adequacy = new QComboBox();
    adequacy->addItems({tr("True"), tr("False")});
    adequacy->setFixedHeight(22);
    adequacy->setStyleSheet(comboStyle);
    adequacy->setCurrentIndex(load->adequacy() ? 0 : 1);
    tree->setItemWidget(row, 2, adequacy);
    tree->setItemWidget(row, 4, new QCheckBoxCentre());
    // The tool tip gives the downward value in the display unit with two significant digits, so
    // 12.34 shows as 12. Self-weight rows get none.
    if (kind != SelfWeightKind) {
        const clf::UnitTable& units = clf::UnitTable::instance();
        const int dimension = valueDimension(kind);
        row->setToolTip(0, tr("%1 %2 %3 load")
                               .arg(QLocale().toString(units.fromBase(load->fzDownward(), dimension), 'g', 2),
                                    units.unitText(dimension), eng::Load::categoryName(load->category())));
    }
    updateGroupTexts();
    resizeColumns();
}

void LoadCaseTab::updateGroupTexts()
{
    const QLocale locale;
    selfWeightGroup->setText(0, tr("Self-Weight Loads"));
    pressureGroup->setText(0, tr("Pressure Loads") + QStringLiteral(" (%1)").arg(locale.toString(loadRows(PressureKind).size())));
    lineGroup->setText(0, tr("Line Loads") + QStringLiteral(" (%1)").arg(locale.toString(loadRows(LineKind).size())));
    pointGroup->setText(0, tr("Point Loads") + QStringLiteral(" (%1)").arg(locale.toString(loadRows(PointKind).size())));
}

// Makes a load and gives it to the manager at once, so that it is deleted if no record takes it.
// Point and line loads start at the origin; loadsFromRow then sets their location from the row's
// text. Kind Other gives null.
eng::Load* LoadCaseTab::newLoad(int kind, eng::LoadInfo* info, eng::Zone* solid)
{
    eng::Load* load = nullptr;
    const geometry::Point origin(0.0, 0.0, 0.0);
    switch (kind) {
    case PointKind:
        load = new eng::PointLoad(info, origin);
        break;
    case LineKind:
        load = new eng::LineLoad(info, origin, origin);
        break;
    case PressureKind:
        load = new eng::PressureLoad(info, solid);
        break;
    case SelfWeightKind:
        load = new eng::SelfWeightLoad(info, solid);
        break;
    default:
        return nullptr;
    }
    manager->adopt(load);
    return load;
}

void LoadCaseTab::comboChanged(int index)
{
    auto* box = qobject_cast<QComboBox*>(sender());
    if (!box)
        return;
    // The explorer opens on this box's kind, and the boxes are refilled only if it is accepted.
    if (box->currentText() == ProductConstants::addNewLabel()) {
        lo::LoadsExplorerDialog database(kindOfCombo(box));
        if (database.exec() == QDialog::Accepted)
            refreshDefinitionCombos();
        box->setCurrentIndex(0);
        return;
    }
    // The first four boxes belong to the add rows. A choice in a load row needs nothing here, as
    // loadsFromRow reads it at the next save.
    const int addRow = comboRegistry.indexOf(box);
    if (addRow < 0 || addRow >= 4)
        return;
    if (index != 0) {
        const int kind = kindOfCombo(box);
        // The definition is null for the plain self-weight entry, and the load has no solid yet.
        // It serves to fill the row; the next save builds another from the row.
        eng::Load* load = newLoad(kind, infoOf(box), nullptr);
        if (load) {
            load->setAdequacy(kind != SelfWeightKind);
            addLoad(load);
        }
    }
    box->setCurrentIndex(0);
}

// Builds new loads from the row's widgets at each call: one for a point or line, one per solid for
// pressure and self-weight. Three solids give three loads with the same definition, direction and
// adequacy. Both saving and copying use it.
QList<eng::Load*> LoadCaseTab::loadsFromRow(QTreeWidgetItem* row, int kind)
{
    QTreeWidget* tree = form.loadsTree;
    eng::LoadInfo* info = infoOf(definitionBox(row));
    auto* action = qobject_cast<QComboBox*>(tree->itemWidget(row, 1));
    auto* adequacy = qobject_cast<QComboBox*>(tree->itemWidget(row, 2));
    const int code = directionOfEntry(action ? action->currentIndex() : 0);
    const bool adequate = adequacy && adequacy->currentText() == tr("True");
    QList<eng::Load*> loads;
    if (kind == PointKind || kind == LineKind) {
        eng::Load* load = newLoad(kind, info, nullptr);
        if (auto* editor = qobject_cast<PositionLineEdit*>(tree->itemWidget(row, 3))) {
            if (kind == PointKind)
                static_cast<eng::PointLoad*>(load)->setLocationText(editor->positionText());
            else
                static_cast<eng::LineLoad*>(load)->setLocationText(editor->positionText());
        }
        loads << load;
    } else {
        auto* editor = dynamic_cast<PositionLineEditSolids*>(tree->itemWidget(row, 3));
        const QList<eng::Zone*> solids = editor ? editor->solids() : QList<eng::Zone*>();
        for (eng::Zone* solid : solids)
            loads << newLoad(kind, info, solid);
        // One load without a solid stands for a row that names none, so the row is there again
        // when the record is shown.
        if (solids.isEmpty())
            loads << newLoad(kind, info, nullptr);
    }
    for (eng::Load* load : loads)
        if (load) {
            load->setDirection(code);
            load->setAdequacy(adequate);
        }
    return loads;
}

// Replaces the record's loads by new ones, in the order point, line, pressure, self-weight. The
// record must be the one the table shows. Its earlier loads are not deleted here; they wait for
// the manager's releaseUnused.
void LoadCaseTab::saveToRecord(LoadCaseRecord& record)
{
    record.loads.clear();
    for (int kind : {PointKind, LineKind, PressureKind, SelfWeightKind})
        for (QTreeWidgetItem* row : loadRows(kind))
            record.loads << loadsFromRow(row, kind);
}

QList<QTreeWidgetItem*> LoadCaseTab::tickedRows(int kind) const
{
    QList<QTreeWidgetItem*> ticked;
    for (QTreeWidgetItem* row : loadRows(kind))
        if (auto* box = dynamic_cast<QCheckBoxCentre*>(form.loadsTree->itemWidget(row, 4)))
            if (box->isChecked())
                ticked << row;
    return ticked;
}

void LoadCaseTab::forget(QTreeWidgetItem* row)
{
    // The box is found through the row, so it leaves the registry first. A pointer left behind
    // would be used by the next refreshDefinitionCombos after the box is gone.
    comboRegistry.removeAll(definitionBox(row));
    delete row;
}

void LoadCaseTab::selectAction(int index)
{
    // Entry 0 is the heading. Ignoring it also ends the call that setCurrentIndex(0) below sets
    // off, since this slot listens to currentIndexChanged.
    if (index == 0)
        return;
    int ticked = 0;
    for (int kind : {PointKind, LineKind, PressureKind, SelfWeightKind})
        ticked += tickedRows(kind).size();
    if (ticked == 0)
        message(tr("Please select loads first"), clf::Application::Warning);
    else if (index == 1)
        copyCheckedLoads();
    else if (index == 2) {
        // tickedRows returns a finished list, so deleting its rows does not disturb the loop.
        for (int kind : {PointKind, LineKind, PressureKind, SelfWeightKind})
            for (QTreeWidgetItem* row : tickedRows(kind))
                forget(row);
        updateGroupTexts();
    }
    form.comboBoxAction->setCurrentIndex(0);
}

// Works in three stages: build all copies, add the tabs they need, then move the copies and append
// them to their records. The copies come first because a new tab becomes current and refills the
// table, which loses the ticks.
void LoadCaseTab::copyCheckedLoads()
{
    const int count = manager->records().size();
    const int current = manager->currentTabIndex();
    lo::CopyLoadsDialog dialog(current + 1, count, manager);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double dx = dialog.offsetX();
    const double dy = dialog.offsetY();
    const bool existing = dialog.copyToExisting();
    const int copies = dialog.numberOfCopies();
    const int start = dialog.startingLoadCase();
    if (copies < 1)
        return;
    QList<QList<eng::Load*>> built;
    bool unmoved = false;
    for (int m = 0; m < copies; ++m) {
        QList<eng::Load*> copy;
        for (int kind : {PointKind, LineKind, PressureKind, SelfWeightKind})
            for (QTreeWidgetItem* row : tickedRows(kind))
                for (eng::Load* load : loadsFromRow(row, kind)) {
                    // A row without a solid has nothing to copy.
                    if (lacksSolid(load))
                        continue;
                    unmoved = unmoved || kind == PressureKind || kind == SelfWeightKind;
                    // The new tabs below save the table; the copies wait.
                    manager->disown(load);
                    copy << load;
                }
        built << copy;
    }
    // Load cases count from 1 here. With 4 tabs, a start of 3 and 4 copies, the targets are 3 to 6
    // and two tabs are added. Without existing targets the first is 5 and each copy gets a new
    // tab.
    const int first = existing ? qBound(1, start, count) : count + 1;
    const int needed = existing ? qMax(0, first + copies - 1 - count) : copies;
    for (int i = 0; i < needed; ++i)
        manager->addScenarioTab();
    // The table may hold unsaved edits. They go into the record now, because copies may be
    // appended to this same record and the table is redrawn from it at the end.
    if (LoadCaseRecord* record = manager->currentRecord())
        saveToRecord(*record);
    QList<LoadCaseRecord>& records = manager->records();
    for (int m = 0; m < copies; ++m) {
        const int target = first - 1 + m;
        // These copies are out of the manager's care, so without a target they have to be deleted
        // here.
        if (target < 0 || target >= records.size()) {
            qDeleteAll(built.at(m));
            continue;
        }
        // Each copy lies one step further: with dx 2 and dy 0.5 the third copy, m = 2, moves by 6
        // and 1.5.
        const geometry::Vector offset((m + 1) * dx, (m + 1) * dy, 0.0);
        for (eng::Load* load : built.at(m)) {
            manager->adopt(load);
            if (auto* point = dynamic_cast<eng::PointLoad*>(load)) {
                if (point->point())
                    point->point()->translate(offset);
            } else if (auto* line = dynamic_cast<eng::LineLoad*>(load)) {
                for (clf::Point* end : {line->point1(), line->point2()})
                    if (end)
                        end->translate(offset);
            }
            records[target].loads << load;
        }
    }
    // Without this, a copy added to the shown tab would be missing from the table, and the next
    // save would drop it from the record.
    if (LoadCaseRecord* record = manager->currentRecord())
        showRecord(*record);
    if (unmoved)
        message(tr("Note that self-weight and pressure loads do not offset."), clf::Application::Warning);
}

void LoadCaseTab::showLoadsDB()
{
    lo::LoadsExplorerDialog database(0);
    if (database.exec() == QDialog::Accepted)
        refreshDefinitionCombos();
}

// An empty text and kind Other make each box keep its own choice and look up its own kind.
void LoadCaseTab::refreshDefinitionCombos()
{
    for (QComboBox* box : comboRegistry)
        fillDefinitionCombo(box, QString(), Other);
}

// Takes the row under the mouse pointer, not the selected one. Group titles, which have no parent,
// and the add row at the end of a group are left alone.
void LoadCaseTab::deleteRow()
{
    QTreeWidget* tree = form.loadsTree;
    QTreeWidgetItem* row = tree->itemAt(tree->viewport()->mapFromGlobal(QCursor::pos()));
    if (!row || !row->parent() || row == row->parent()->child(row->parent()->childCount() - 1))
        return;
    forget(row);
    updateGroupTexts();
}

} // namespace zelk
