/*
 * Edits the current project's load definitions through tree rows that act as a draft. A row
 * carries the address of the definition it shows, or zero if it was added here, while its cell
 * widgets hold the value and load type being edited. Deleting a row only queues its definition. On
 * OK, applySettings checks the names, asks for the unlock, writes the rows back, appends new
 * definitions, destroys the queued ones and refreshes the loads dock, in that order.
 */
#include "lo/gui/LoadsExplorerDialog.h"

#include "clv/explorer/LoadsExplorer.h"
#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/QForm.h"
#include "eng/LoadInfo.h"
#include "eng/Project.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "lo/gui/ItemDelegateHeight.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace lo {

QSet<QString> LoadsExplorerDialog::usedLoadNames;

namespace {

// Holds the definition's address as a quintptr in column 0. The row does not own the definition,
// and zero means that none is stored yet.
constexpr int definitionRole = Qt::UserRole;
// Marks the rows that show a definition (the groups and "Add" rows have none).
constexpr int isDefinitionRole = Qt::UserRole + 1;
// The value text a row showed when it was made.
const char* const shownValueProperty = "shownValue";

constexpr int valueColumn = 1;
constexpr int unitColumn = 2;
constexpr int typeColumn = 3;
constexpr int deleteColumn = 4;

const clv::FormText loadsExplorerText("LoadsExplorerBase");

QWidget* mainWindow()
{
    return clv::Form::currentForm ? clv::Form::currentForm->window() : nullptr;
}

int kindOfGroup(const QTreeWidgetItem* group)
{
    // Group rows keep their kind under the role after isDefinitionRole. A row without that data
    // gives an invalid QVariant, which toInt() turns into 0, the same answer as for null.
    return group ? group->data(0, isDefinitionRole + 1).toInt() : 0;
}

bool isDefinitionRow(const QTreeWidgetItem* item)
{
    return item && item->data(0, isDefinitionRole).toBool();
}

} // namespace

LoadsExplorerDialog::LoadsExplorerDialog(int kind)
    : QDialog(mainWindow())
{
    setObjectName(QStringLiteral("LoadsExplorerBase"));
    setWindowTitle(loadsExplorerText("Loads Database"));
    resize(520, 320);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    treeWidget = new QTreeWidget(this);
    treeWidget->setObjectName(QStringLiteral("tree"));
    verticalLayout->addWidget(treeWidget);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoadsExplorerDialog::applySettings);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    treeWidget->setColumnCount(5);
    treeWidget->setHeaderLabels({QString(), loadsExplorerText("Value"), QString(), loadsExplorerText("Load Type"),
                                 loadsExplorerText("Delete")});
    QHeaderView* header = treeWidget->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    treeWidget->setColumnWidth(0, 100);
    treeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    treeWidget->setUniformRowHeights(true);
    treeWidget->setAlternatingRowColors(true);
    treeWidget->setIndentation(10);
    // A view does not take ownership of its delegate, so the tree is also made its parent and
    // deletes it.
    treeWidget->setItemDelegate(new ItemDelegateHeight(treeWidget));

    // Each group is appended to the tree, so this order is the one on screen: pressure, line,
    // point. All three must exist before updateGroupTexts and readProject run, because the text
    // update reads every group pointer.
    addGroup(3);
    addGroup(2);
    addGroup(1);
    updateGroupTexts();
    resizeColumns();
    readProject();
    connect(treeWidget, &QTreeWidget::itemDoubleClicked, this, &LoadsExplorerDialog::onItemDoubleClicked);

    if (kind >= 1 && kind <= 3) {
        group(kind)->setExpanded(true);
        QTreeWidgetItem* row = addNewRow(kind);
        treeWidget->setCurrentItem(row, 0);
        // Tree items are not editable by default, so the flag has to be set before editItem can
        // open the name editor.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        treeWidget->editItem(row, 0);
    } else {
        treeWidget->expandAll();
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

LoadsExplorerDialog::~LoadsExplorerDialog() = default;

QTreeWidgetItem* LoadsExplorerDialog::group(int kind) const
{
    switch (kind) {
    case 1:
        return pointGroup;
    case 2:
        return lineGroup;
    case 3:
        return pressureGroup;
    default:
        return nullptr;
    }
}

eng::LoadInfo* LoadsExplorerDialog::definitionOf(const QTreeWidgetItem* row)
{
    if (!row)
        return nullptr;
    // A row without this data, such as a group or "Add" row, converts to 0 and so to null, just
    // like a row added in the dialog. Use isDefinitionRow to tell these cases apart.
    return reinterpret_cast<eng::LoadInfo*>(row->data(0, definitionRole).value<quintptr>());
}

void LoadsExplorerDialog::addGroup(int kind)
{
    auto* made = new QTreeWidgetItem(treeWidget);
    made->setData(0, isDefinitionRole + 1, kind);
    // The group's name and count are never cut short by the value columns.
    made->setFirstColumnSpanned(true);
    // The "Add" row is made together with its group and must stay its last child: addRow inserts
    // in front of it and updateGroupTexts leaves it out of the count.
    auto* addRow = new QTreeWidgetItem(made);
    auto* button = new QPushButton(QIcon(QStringLiteral(":/icons/AddLoad.png")), loadsExplorerText("Add"));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left"));
    button->setObjectName(QStringLiteral("addButton%1").arg(kind));
    treeWidget->setItemWidget(addRow, 0, button);
    if (kind == 1) {
        pointGroup = made;
        connect(button, &QPushButton::released, this, &LoadsExplorerDialog::addPointRow);
    } else if (kind == 2) {
        lineGroup = made;
        connect(button, &QPushButton::released, this, &LoadsExplorerDialog::addLineRow);
    } else {
        pressureGroup = made;
        connect(button, &QPushButton::released, this, &LoadsExplorerDialog::addPressureRow);
    }
}

void LoadsExplorerDialog::updateGroupTexts()
{
    const struct {
        QTreeWidgetItem* item;
        const char* name;
    } groups[] = {{pressureGroup, "Pressure Loads"}, {lineGroup, "Line Loads"}, {pointGroup, "Point Loads"}};
    for (const auto& entry : groups) {
        // The last child is the "Add" row.
        const int rows = entry.item->childCount() - 1;
        // A group with two definitions has three children, so its text ends in "(2)".
        entry.item->setText(0, loadsExplorerText(entry.name) + QStringLiteral(" (%1)").arg(QLocale().toString(rows)));
    }
}

void LoadsExplorerDialog::resizeColumns()
{
    for (int column = 0; column < treeWidget->columnCount(); ++column)
        treeWidget->resizeColumnToContents(column);
}

void LoadsExplorerDialog::readProject()
{
    eng::Project* project = eng::Project::current();
    if (!project || !project->loadInfos())
        return;
    // The same object is passed twice: first as the source of the shown texts, then as the
    // definition that OK will write to. Null entries get no row.
    for (eng::LoadInfo* definition : *project->loadInfos())
        if (definition)
            addRow(*definition, definition);
}

QTreeWidgetItem* LoadsExplorerDialog::addRow(const eng::LoadInfo& shown, eng::LoadInfo* stored)
{
    // The definition's shape picks the group; a shape outside 1 to 3 gets no row and null is
    // returned.
    QTreeWidgetItem* owner = group(shown.shape());
    if (!owner)
        return nullptr;
    auto* row = new QTreeWidgetItem;
    row->setData(0, definitionRole, QVariant::fromValue(reinterpret_cast<quintptr>(stored)));
    row->setData(0, isDefinitionRole, true);
    const QString name = shown.name().toQString();
    usedLoadNames.insert(name);
    // Inserting at childCount() - 1 puts the row just before "Add": with two definitions and "Add"
    // the count is 3 and the new row gets index 2. The row has to be in the tree before
    // setItemWidget can place widgets in its cells.
    owner->insertChild(owner->childCount() - 1, row);
    row->setText(unitColumn, QStringLiteral(" %1 ").arg(shown.unitText()));
    updateGroupTexts();
    row->setText(0, name);

    auto* value = new QLineEdit(shown.valueText());
    // Remembers the text as first shown, so that writeRow can tell a typed value from an untouched
    // one.
    value->setProperty(shownValueProperty, value->text());
    value->setFixedHeight(22);
    value->setMinimumWidth(50);
    value->setMaximumWidth(100);
    value->setStyleSheet(QStringLiteral("margin:3px 5px 0px 5px; padding-left:3px"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setValidator(new QDoubleValidator(-1e12, 1e12, 3, value));
    treeWidget->setItemWidget(row, valueColumn, value);

    auto* type = new QComboBox;
    type->addItems({loadsExplorerText("Permanent"), loadsExplorerText("Variable"), loadsExplorerText("Accidental")});
    // The list order must match the category numbers (0 Permanent, 1 Variable, 2 Accidental),
    // because writeRow stores the chosen index back as the category.
    type->setCurrentIndex(shown.category());
    type->setFixedHeight(22);
    type->setFixedWidth(100);
    type->setStyleSheet(QStringLiteral("margin:3px 5px 0px 0px; padding-left:3px"));
    treeWidget->setItemWidget(row, typeColumn, type);

    auto* remove = new QPushButton(QIcon(QStringLiteral(":/icons/dismiss.png")), QString());
    // A definition still used by loads gets a disabled, unconnected button, so it can't reach
    // deletedLoadInfos. A new row has no stored definition and can always be taken out.
    if (stored && stored->numberOfLoads() > 0) {
        remove->setEnabled(false);
    } else {
        remove->setFlat(true);
        connect(remove, &QPushButton::released, this, &LoadsExplorerDialog::deleteRow);
    }
    treeWidget->setItemWidget(row, deleteColumn, remove);
    resizeColumns();
    return row;
}

QTreeWidgetItem* LoadsExplorerDialog::addNewRow(int kind)
{
    // This temporary definition only supplies the default name, value, unit and category, and is
    // destroyed on return. The row is added with a null definition, so applySettings makes the
    // real one.
    const std::unique_ptr<eng::LoadInfo> shown(eng::LoadInfo::create(kind, QString()));
    if (!shown)
        return nullptr;
    const QString base = shown->name().toQString();
    QString candidate = base;
    // Numbering starts at 2: if the base name "Load" is taken, "Load 2" is tried, then "Load 3".
    // Deleting a row leaves its name in the set, so that default is not offered again.
    for (int number = 2; usedLoadNames.contains(candidate); ++number)
        candidate = base + QLatin1Char(' ') + QLocale().toString(number);
    shown->setName(clf::String(candidate));
    usedLoadNames.insert(candidate);
    return addRow(*shown, nullptr);
}

QTreeWidgetItem* LoadsExplorerDialog::addPointRow()
{
    return addNewRow(1);
}

QTreeWidgetItem* LoadsExplorerDialog::addLineRow()
{
    return addNewRow(2);
}

QTreeWidgetItem* LoadsExplorerDialog::addPressureRow()
{
    return addNewRow(3);
}

void LoadsExplorerDialog::deleteRow()
{
    // The row of the button pressed, whether by the mouse or the keyboard.
    const QObject* button = sender();
    for (QTreeWidgetItem* owner : {pressureGroup, lineGroup, pointGroup}) {
        for (int index = 0; index < owner->childCount(); ++index) {
            QTreeWidgetItem* row = owner->child(index);
            // The row is found by comparing its delete cell's widget with the signal's sender, so
            // the current selection plays no part.
            if (!isDefinitionRow(row) || treeWidget->itemWidget(row, deleteColumn) != button)
                continue;
            // The pointer is read before the row that carries it is destroyed. For a row added
            // here it is null, which applySettings skips.
            deletedLoadInfos.append(definitionOf(row));
            delete owner->takeChild(index);
            updateGroupTexts();
            return;
        }
    }
}

void LoadsExplorerDialog::onItemDoubleClicked(QTreeWidgetItem* item, int column)
{
    if (!item)
        return;
    // The double-click signal comes before the view tries to open an editor, so the flag set here
    // already counts for this click. Flags belong to the whole row, not to one column, so a double
    // click on the unit text has to clear the flag or that text would become editable.
    if (column == 0 && isDefinitionRow(item))
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    else
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

bool LoadsExplorerDialog::namesAreUnique(QTreeWidgetItem* owner) const
{
    QSet<QString> names;
    int rows = 0;
    for (int index = 0; index < owner->childCount(); ++index) {
        const QTreeWidgetItem* row = owner->child(index);
        if (!isDefinitionRow(row))
            continue;
        names.insert(row->text(0));
        ++rows;
    }
    // Equal names collapse in the set: rows A, B and A give two names for three rows, so the check
    // fails. The comparison is exact, including case, and an empty group passes.
    return names.size() == rows;
}

void LoadsExplorerDialog::writeRow(QTreeWidgetItem* row, eng::LoadInfo* definition) const
{
    const auto* value = qobject_cast<QLineEdit*>(treeWidget->itemWidget(row, valueColumn));
    const auto* type = qobject_cast<QComboBox*>(treeWidget->itemWidget(row, typeColumn));
    definition->setName(clf::String(row->text(0)));
    // An untouched value keeps its stored number: the shown text carries
    // only six digits of it in the current unit.
    const bool typed = !definitionOf(row) || value->text() != value->property(shownValueProperty).toString();
    // A new row has no stored number, so its text is always converted. The text is read in the
    // default locale, then turned into the base unit for the definition's shape.
    if (typed)
        definition->setValue(
            clf::UnitTable::instance().toBase(QLocale().toDouble(value->text()), definition->shapeType()));
    definition->setCategory(type->currentIndex());
}

void LoadsExplorerDialog::applySettings()
{
    // All groups are checked before anything is written, so a refusal leaves the project unchanged
    // and the dialog open for correction. A point load and a line load may share a name.
    for (QTreeWidgetItem* owner : {pressureGroup, lineGroup, pointGroup}) {
        if (!namesAreUnique(owner)) {
            if (clf::Application::exists())
                clf::Application::instance()->messageBox(
                    loadsExplorerText("Cannot assign the same name to two or more loads of the same type!"),
                    clf::Application::Critical, clf::Application::Ok);
            return;
        }
    }
    eng::Project* project = eng::Project::current();
    // With no project or no definition list there is nothing to write, so OK simply closes the
    // dialog.
    if (!project || !project->loadInfos()) {
        accept();
        return;
    }
    // A locked project that stays locked keeps its definitions.
    if (project->askToUnlock()) {
        reject();
        return;
    }
    Container<eng::LoadInfo>* definitions = project->loadInfos();
    for (QTreeWidgetItem* owner : {pressureGroup, lineGroup, pointGroup}) {
        for (int index = 0; index < owner->childCount(); ++index) {
            QTreeWidgetItem* row = owner->child(index);
            if (!isDefinitionRow(row))
                continue;
            // Stored definitions are changed in place, so their addresses stay the same. New ones
            // are filled in before they are appended.
            if (eng::LoadInfo* definition = definitionOf(row)) {
                writeRow(row, definition);
            } else if (eng::LoadInfo* made = eng::LoadInfo::create(kindOfGroup(owner), row->text(0))) {
                writeRow(row, made);
                definitions->add(made);
            }
        }
    }
    for (eng::LoadInfo* deleted : deletedLoadInfos) {
        if (!deleted)
            continue;
        // Repeating until remove() reports nothing left clears every entry of the pointer, so the
        // container holds no dangling one after the delete.
        while (definitions->remove(deleted)) {
        }
        // No load uses it (its delete button was enabled): nothing else holds it.
        delete deleted;
    }
    deletedLoadInfos.clear();
    project->setModified(true);
    // The dock is read again only after the additions and deletions, so it lists the final
    // definitions.
    if (clv::Form* form = clv::Form::currentForm) {
        form->modified(true);
        if (clv::LoadsExplorer* dock = form->loadsDock())
            dock->readProject();
    }
    accept();
}

void LoadsExplorerDialog::donotShowDeleteLoadDialog(bool show)
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    // The argument is stored unchanged as the do-not-show setting and saved at once.
    settings->setDeleteLoadDonotShowDialog(show);
    settings->saveDeleteLoadDonotShowDialog();
}

} // namespace lo
