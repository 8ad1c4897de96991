/*
 * Offers partial safety factor sets in a combo box whose first entries also include commands such
 * as "<New...>". Each item has a set at the same position in sets_, and load cases refer to sets
 * by that position, so items and sets_ must change together. Picking an entry runs updateType(),
 * which either remembers the set's name in currentSetName_ or carries out the command and returns
 * to the remembered set. Edits stay in the combo's own copies until applySettings() renumbers the
 * project's load cases and replaces its user sets.
 */
#include "zelk/gui/PSFCombo.h"

#include "zelk/PartialFactorCsvFile.h"
#include "zelk/gui/LoadCaseManager.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/dialogs/ManageDataSetDialog.h"
#include "eng/PartialSafetyFactors.h"
#include "kernel/Application.h"
#include "kernelObj/Container.h"
#include "lo/Project.h"
#include "lo/Scenario.h"
#include "lo/gui/PSFDialog.h"

#include <QInputDialog>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>

namespace zelk {

namespace {

// updateType() picks the action by position, not by text, so the set list has to carry these
// entries at positions 1 to 5 in this order.
const char* const commandNames[] = {"<New...>", "<Delete...>", "{Export...}", "{Import...}", "{Manage...}"};

lo::Project* project() { return lo::Project::current(); }

int messageBox(const QString& text, int type)
{
    return clf::Application::exists()
               ? clf::Application::instance()->messageBox(text, type, clf::Application::Ok)
               : 0;
}

} // namespace

PSFCombo::PSFCombo(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(25);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PSFCombo::updateType);
    if (lo::Project* current = project())
        loadSets(current->partialSafetyFactors());
}

PSFCombo::~PSFCombo() = default;

void PSFCombo::addSet(const eng::PartialSafetyFactors& set)
{
    auto copy = std::make_unique<eng::PartialSafetyFactors>();
    *copy = set;
    // The set is stored before the item is added because the first item of an empty combo becomes
    // current at once, and updateType() then looks it up in sets_.
    sets_.push_back(std::move(copy));
    addItem(set.name().toQString());
    setItemData(count() - 1, detailsText(set), Qt::ToolTipRole);
}

void PSFCombo::loadSets(const Container<eng::PartialSafetyFactors>* sets)
{
    QList<const eng::PartialSafetyFactors*> list;
    for (int i = 0; sets && i < sets->count(); ++i)
        list << sets->at(i);
    setSets(list);
}

void PSFCombo::setSets(const QList<const eng::PartialSafetyFactors*>& sets)
{
    // updateType() is cut off while clear() empties the combo, so currentSetName_ survives that
    // step. It is connected again before the sets are added, so the first one sets the name and
    // tooltip.
    disconnect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PSFCombo::updateType);
    clear();
    sets_.clear();
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PSFCombo::updateType);
    for (const eng::PartialSafetyFactors* set : sets)
        if (set)
            addSet(*set);
}

const eng::PartialSafetyFactors* PSFCombo::set(int position) const
{
    // Gives null for -1, the index of a combo without a current item, and for positions past the
    // end.
    return position >= 0 && position < setCount() ? sets_[static_cast<std::size_t>(position)].get() : nullptr;
}

QString PSFCombo::detailsText(const eng::PartialSafetyFactors& set)
{
    const QLocale locale;
    auto n = [&](double value) { return locale.toString(value, 'g', 6); };
    // The nine texts go into one arg() call, which fills all the places in a single pass. Numbers
    // have up to six significant digits and the locale's decimal sign, so 1.35 may read "1,35".
    if (set.varyFavUnfav())
        return tr("Neutral Permanent = %1, Unfavourable Permanent = %2, Favourable Permanent = %3, Neutral "
                  "Variable = %4, Unfavourable Variable = %5, Favourable Variable = %6, Neutral Accidental = %7, "
                  "Unfavourable Accidental = %8, Favourable Accidental = %9")
            .arg(n(set.neutralPermanent()), n(set.unfavourablePermanent()), n(set.favourablePermanent()),
                 n(set.neutralVariable()), n(set.unfavourableVariable()), n(set.favourableVariable()),
                 n(set.neutralAccidental()), n(set.unfavourableAccidental()), n(set.favourableAccidental()));
    return tr("Permanent = %1, Variable = %2, Accidental = %3")
        .arg(n(set.neutralPermanent()), n(set.neutralVariable()), n(set.neutralAccidental()));
}

bool PSFCombo::isCommand(int position) const
{
    // Both position and text must match. Position 0 is therefore always a plain set, and so is a
    // user set that happens to be named "<New...>".
    if (position < 1 || position >= builtInSetCount || position >= count())
        return false;
    const QString text = itemText(position);
    for (const char* name : commandNames)
        if (text == QLatin1String(name))
            return true;
    return false;
}

int PSFCombo::findSet(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (!isCommand(i) && itemText(i) == name)
            return i;
    return -1;
}

void PSFCombo::selectSet(int position, const QString& loadCase)
{
    if (count() == 0)
        return;
    // A command position is refused like one out of range, since making it current would run the
    // command.
    if (position < 0 || position >= count() || isCommand(position)) {
        if (clf::Application::exists())
            clf::Application::instance()->output(
                tr("Load case %1 names partial safety factor set %2, which does not exist: \"%3\" is used.")
                    .arg(loadCase)
                    .arg(position)
                    .arg(itemText(0)));
        position = 0;
    }
    setCurrentIndex(position);
    // Set here as well because setCurrentIndex() emits nothing when the position is already
    // current.
    currentSetName_ = currentText();
}

void PSFCombo::reselect()
{
    const int found = findSet(currentSetName_);
    // A remembered set that has been deleted gives -1, which falls back to position 0. The change
    // runs updateType() again, but never on a command, so it does not loop.
    setCurrentIndex(found > 0 ? found : 0);
    currentSetName_ = currentText();
}

void PSFCombo::updateType()
{
    const int position = currentIndex();
    if (position < 0) {
        setToolTip(QString());
        return;
    }
    // A picked command is the current item for a moment. currentSetName_ still names the set
    // chosen before it, because only the else branch changes it, and reselect() uses that name to
    // go back. newPSF() sees to the selection itself, as it may move on to the new set.
    if (isCommand(position)) {
        switch (position) {
        case 1:
            newPSF();
            break;
        case 2:
            delPSF();
            reselect();
            break;
        case 3:
            exportPSF();
            reselect();
            break;
        case 4:
            importPSF();
            reselect();
            break;
        default:
            managePSF();
            reselect();
            break;
        }
    } else
        currentSetName_ = currentText();
    // The index is read afresh because a command has moved the selection since position was taken.
    const eng::PartialSafetyFactors* shown = set(currentIndex());
    setToolTip(shown ? detailsText(*shown) : QString());
}

void PSFCombo::newPSF()
{
    lo::PSFDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        addSet(dialog.factors());
        setCurrentIndex(count() - 1);
        currentSetName_ = currentText();
    } else
        reselect();
}

QStringList PSFCombo::userSetNames() const
{
    QStringList names;
    for (int i = builtInSetCount; i < count(); ++i)
        names << itemText(i);
    return names;
}

void PSFCombo::delPSF()
{
    const QStringList names = userSetNames();
    if (names.isEmpty()) {
        messageBox(tr("There is no user-defined Partial Safety Factor set to delete!"), clf::Application::Warning);
        reselect();
        return;
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, tr("Delete Partial Safety Factor Set"),
                                                 tr("Deleting this Partial Safety Factor set will remove it from all "
                                                    "load cases."),
                                                 names, 0, false, &ok);
    if (!ok)
        return;
    for (int i = builtInSetCount; i < count(); ++i)
        if (itemText(i) == chosen) {
            deleteSetAt(i);
            return;
        }
}

void PSFCombo::deleteSetAt(int position)
{
    if (position < builtInSetCount || position >= count())
        return;
    {
        // Removing the current item would run updateType() while sets_ still holds the deleted
        // set, with items and sets out of step.
        const QSignalBlocker blocker(this);
        removeItem(position);
    }
    sets_.erase(sets_.begin() + position);
    // Each position is recorded as it stood at that deletion, after earlier ones had closed up the
    // list. applySettings() relies on this order.
    deletedPositions_ << position;
    if (LoadCaseManager* manager = LoadCaseManager::instance())
        manager->deletePSFfromAllLoadCases(static_cast<uint>(position));
}

std::vector<const eng::PartialSafetyFactors*> PSFCombo::allSets() const
{
    std::vector<const eng::PartialSafetyFactors*> all;
    // The pointers remain owned by sets_; adding sets leaves them valid, deleting a set ends its
    // pointer.
    for (const auto& each : sets_)
        all.push_back(each.get());
    return all;
}

void PSFCombo::exportPSF()
{
    clv::FileDialog dialog(nullptr, "Export Partial Safety Factor sets", "CSV comma delimited (*.csv)", nullptr);
    const QString path = dialog.getSaveFileName();
    if (!path.isEmpty())
        PartialFactorCsvFile::write(path, allSets());
}

void PSFCombo::importPSF()
{
    clv::FileDialog dialog(nullptr, "Import Partial Safety Factor sets", "CSV comma delimited(*.csv)", nullptr);
    const QString path = dialog.getOpenFileName();
    if (path.isEmpty())
        return;
    const QString text = PartialFactorCsvFile::load(path);
    // A null text ends the import without a message, while an empty one is still read and its
    // count reported, even if zero.
    if (text.isNull())
        return;
    const PartialFactorCsvFile::Sets read = PartialFactorCsvFile::read(text, allSets());
    {
        const QSignalBlocker blocker(this);
        for (const auto& each : read)
            addSet(*each);
    }
    messageBox(PartialFactorCsvFile::importMessage(static_cast<int>(read.size())), clf::Application::Information);
}

void PSFCombo::managePSF()
{
    QList<int> inUse;
    // The load case manager, when there is one, is asked before the project.
    if (LoadCaseManager* manager = LoadCaseManager::instance())
        inUse = manager->usedPsfIndices();
    else if (lo::Project* current = project())
        inUse = current->partialFactorSetsInUse();
    QStringList inUseNames;
    for (int position : inUse)
        if (position >= 0 && position < count())
            inUseNames << itemText(position);
    const QStringList names = userSetNames();
    clv::ManageDataSetDialog dialog(this, names, inUseNames, currentSetName_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QList<int> doomed;
    QListWidget* list = dialog.listWidget();
    // Rows match names by index, because the dialog's deleted rows are read as hidden ones, still
    // in place. Renames are done first, while row plus builtInSetCount is still the right
    // position.
    for (int row = 0; row < list->count() && row < names.size(); ++row) {
        QListWidgetItem* item = list->item(row);
        const int position = builtInSetCount + row;
        if (item->isHidden()) {
            doomed << position;
            continue;
        }
        if (item->text() == names.at(row))
            continue;
        setItemText(position, item->text());
        sets_[static_cast<std::size_t>(position)]->setName(clf::String(item->text()));
        // The remembered name follows the rename, or reselect() would not find the set and would
        // fall back to position 0.
        if (currentSetName_ == names.at(row))
            currentSetName_ = item->text();
    }
    // By position, so that a set renamed to a deleted one's name stays.
    int removed = 0;
    // Each deletion moves the later sets down by one: for 7 and 9, the calls are deleteSetAt(7)
    // and deleteSetAt(8).
    for (int position : doomed)
        deleteSetAt(position - removed++);
}

void PSFCombo::showDetails()
{
    const int position = currentIndex();
    const eng::PartialSafetyFactors* shown = set(position);
    if (!shown || isCommand(position))
        return;
    lo::PSFDialog dialog(this, shown);
    if (dialog.exec() != QDialog::Accepted)
        return;
    *sets_[static_cast<std::size_t>(position)] = dialog.factors();
    const QString name = sets_[static_cast<std::size_t>(position)]->name().toQString();
    if (itemText(position) != name)
        setItemText(position, name);
    setItemData(position, detailsText(*sets_[static_cast<std::size_t>(position)]), Qt::ToolTipRole);
    // Changing an item's text or data does not change the index, so the tooltip and the remembered
    // name are brought up to date by this call.
    updateType();
}

void PSFCombo::applySettings()
{
    lo::Project* current = project();
    if (!current)
        return;
    for (int number = 1; number <= current->numLoadCases(); ++number) {
        auto* scenario = dynamic_cast<lo::Scenario*>(current->loadCase(number));
        if (!scenario)
            continue;
        int index = static_cast<int>(scenario->psfIndex());
        // Replays the deletions in order on the project's stored index. With 7 and then 8
        // recorded, index 10 becomes 9 and then 8, while index 9 becomes 8, matches the second
        // deletion and falls back to 0.
        for (int deleted : deletedPositions_) {
            if (index == deleted) {
                index = 0;
                break;
            }
            if (index > deleted)
                --index;
        }
        scenario->setPsfIndex(index);
    }
    current->removeUserPartialSafetyFactorSets();
    for (int i = builtInSetCount; i < setCount(); ++i) {
        auto* copy = new eng::PartialSafetyFactors();
        *copy = *sets_[static_cast<std::size_t>(i)];
        // A copy the project does not accept is deleted here; an accepted one is left to the
        // project.
        if (!current->addPartialSafetyFactorSet(copy))
            delete copy;
    }
}

} // namespace zelk
