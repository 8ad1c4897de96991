/*
 * Turns picks into one set of selected objects, filed by type. A pick climbs level_ parents,
 * passes the type filters and is then recorded in the selected objects, the picks behind them, the
 * table of types with counts and the representatives. add and removePrivate keep these in step and
 * emit changed unless notices are held. Requests of the kernel arrive through the hooks that the
 * first instance() call installs.
 */
#include "kernel/Selection.h"

#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "shape/Shape.h"

#include "kernel/ViewerInterface.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"

#include <QSettings>

#include <cmath>

namespace clf {

bool Selection::noticesHeld_ = false;
Selection* Selection::instance_ = nullptr;

Selection::Selection() = default;

Selection::~Selection()
{
    if (instance_ == this)
        instance_ = nullptr;
}

Selection* Selection::instance()
{
    if (!instance_) {
        instance_ = new Selection;
        installHooks();
    }
    return instance_;
}

void Selection::installHooks()
{
    // The lambdas ask instance() at each call instead of holding a pointer, so they still work
    // after the selection was destroyed and made anew.
    KernelHooks& hooks = kernelHooks();
    hooks.select = [](Object* object) { return Selection::instance()->select(object); };
    hooks.deselect = [](Object* object) { return Selection::instance()->remove(object); };
}

bool Selection::passesFilters(Object* candidate) const
{
    // One enabled filter whose type and predicate both match is enough; with an empty list nothing
    // passes.
    for (const SelectionFilter& filter : filters_) {
        if (!candidate->isSelectionType(filter.type) || !filter.enabled)
            continue;
        if (!filter.predicate || (candidate->*filter.predicate)())
            return true;
    }
    return false;
}

bool Selection::select(Object* picked)
{
    Object* candidate = picked;
    // At level 2 the grandparent of the pick is selected; a pick with fewer ancestors selects
    // nothing.
    for (int i = 0; i < level_; ++i) {
        candidate = candidate ? candidate->parent() : nullptr;
        if (!candidate)
            return false;
    }
    if (!candidate)
        return false;
    if (!allTypesSelectable_ && !passesFilters(candidate))
        return false;
    return add(candidate, picked);
}

// The first match wins, so an object can be filed under a broader type selected before it.
int Selection::findEntry(const Object* object) const
{
    for (int i = 0; i < table_.size(); ++i)
        if (object->isSelectionType(table_.at(i).type))
            return i;
    return -1;
}

bool Selection::add(Object* object, Object* picked)
{
    selected_.append(object);
    picked_.append(picked);
    const int multiplicity = object->selectionMultiplicity();
    // An object of multiplicity above 1 represents itself; of the others, the one that opens a
    // type's entry stands for the rest. Three such objects of one type give a count of 3 and one
    // representative.
    if (multiplicity > 1)
        representatives_.append(object);

    const int index = findEntry(object);
    if (index >= 0) {
        Entry& entry = table_[index];
        ++entry.count;
        entry.objects.append(object);
    } else {
        Entry entry;
        entry.type = object->selectionTypeId();
        entry.count = 1;
        entry.objects.append(object);
        table_.append(entry);
        if (multiplicity <= 1)
            representatives_.append(object);
    }
    if (!noticesHeld_)
        emit changed();
    return true;
}

bool Selection::remove(Object* picked)
{
    Object* object = picked;
    for (int i = 0; i < level_; ++i) {
        object = object ? object->parent() : nullptr;
        if (!object)
            return false;
    }
    if (!object)
        return false;
    removePrivate(object, picked);
    return true;
}

void Selection::removePrivate(Object* object, Object* picked)
{
    selected_.removeAll(object);
    picked_.removeAll(picked);
    const bool multiple = object->selectionMultiplicity() > 1;
    if (multiple)
        representatives_.removeOne(object);

    const int index = findEntry(object);
    if (index < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("object type was not found in the selection table"));
        return;
    }
    Entry& entry = table_[index];
    --entry.count;
    entry.objects.removeAll(object);
    // The last object takes the entry with it, or types() would still report the type. The
    // reference entry must not be used after removeAt.
    if (entry.count <= 0) {
        table_.removeAt(index);
        representatives_.removeOne(object);
    } else if (!multiple && representatives_.removeOne(object)) {
        // Another selected object of the type stands for it from now on.
        if (!entry.objects.isEmpty())
            representatives_.append(entry.objects.first());
    }
    if (!noticesHeld_)
        emit changed();
}

void Selection::clear()
{
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->deselectAll();
    // One notice for the whole clearing: each deselect would otherwise have
    // every view rebuild for what is left, thousands of times over.
    const QList<Object*> pickedCopy = picked_;
    // A deselect may come back through the hook to remove, which changes picked_: hence the loop
    // over a copy, with the notices held.
    noticesHeld_ = true;
    for (Object* object : pickedCopy)
        object->deselect();
    selected_.clear();
    picked_.clear();
    table_.clear();
    representatives_.clear();
    // Emitted before the hold ends, so an update() called by a receiver adds no second notice.
    emit changed();
    noticesHeld_ = false;
}

void Selection::hasChanged()
{
    emit changed();
    noticesHeld_ = false;
}

void Selection::update()
{
    if (!noticesHeld_)
        emit changed();
}

void Selection::saveSelection()
{
    savedKeys_.clear();
    for (Object* object : selected_)
        savedKeys_.append(object->key());
}

// Adds to what is selected already. The keys are used up, so one save serves one load, and a key
// whose object is gone is skipped.
void Selection::loadSelection()
{
    const QList<int> keys = savedKeys_;
    savedKeys_.clear();
    for (int key : keys) {
        if (Object* object = List::instance().find(key))
            object->select();
    }
}

void Selection::setLevel(int level)
{
    // Clearing comes first because remove climbs by the current level: a pick made at level 0
    // would lead to another object at level 1.
    clear();
    level_ = level;
}

int Selection::count() const
{
    int total = 0;
    for (const Entry& entry : table_)
        total += entry.count;
    return total;
}

bool Selection::contains(const Object* object) const
{
    for (Object* selected : selected_)
        if (selected == object)
            return true;
    return false;
}

bool Selection::isProjectSelected() const
{
    Project* project = Application::exists() ? Application::instance()->currentProject() : nullptr;
    return project && count() == 1 && selected_.size() == 1
        && selected_.first() == static_cast<Object*>(project);
}

QList<Type> Selection::types() const
{
    QList<Type> kinds;
    for (const Entry& entry : table_)
        kinds.append(entry.type);
    return kinds;
}

// The pointer leads into the selection's own lists, so it must not be kept across a change of the
// selection.
const QList<Object*>* Selection::objectsOfType(const Type& type) const
{
    if (type == Type::undefined())
        return &selected_;
    for (const Entry& entry : table_)
        if (entry.type == type && entry.type.displayName() == type.displayName())
            return &entry.objects;
    return nullptr;
}

namespace {

// The shapes that represent a selected object: the object itself when it is
// a shape, else its own shape when it has one.
QList<Shape*> shapesOf(Object* object)
{
    if (auto* shape = dynamic_cast<Shape*>(object))
        return {shape};
    if (Shape* shape = object->shape())
        return {shape};
    return {};
}

// Reads the stored value, not Settings::pointSize, so a size set but not yet saved is not seen
// here.
double pointSize()
{
    QSettings* store = Settings::qSettings();
    return store ? store->value(QStringLiteral("/defaultOptions/pointSize"), 2.0).toDouble() : 2.0;
}

} // namespace

BoundingBox Selection::boundingBox() const
{
    BoundingBox box;
    Project* project = Application::exists() ? Application::instance()->currentProject() : nullptr;
    for (Object* object : selected_) {
        for (Shape* shape : shapesOf(object)) {
            BoundingBox shapeBox = shape->boundingBox();
            // An empty project box has no size to scale the margin by.
            if (shape->isPoint() && project && !project->boundingBox().isEmpty()) {
                const BoundingBox projectBox = project->boundingBox();
                const float dx = static_cast<float>(projectBox.sizeX());
                const float dy = static_cast<float>(projectBox.sizeY());
                // The margin is the point size times the project's diagonal in x and y: size 2.0
                // in a project of 3 by 4 gives 2.0 * 5 = 10 on each side, z included.
                const float margin = static_cast<float>(pointSize())
                    * std::sqrt(dx * dx + dy * dy);
                shapeBox = BoundingBox(shapeBox.minX() - margin, shapeBox.minY() - margin,
                                       shapeBox.minZ() - margin, shapeBox.maxX() + margin,
                                       shapeBox.maxY() + margin, shapeBox.maxZ() + margin);
            }
            box.extend(shapeBox);
        }
    }
    return box;
}

void Selection::addFilter(const SelectionFilter& filter)
{
    filters_.push_back(filter);
}

void Selection::removeFilter(const SelectionFilter& filter)
{
    for (auto it = filters_.begin(); it != filters_.end(); ++it) {
        // The comparison includes the enabled flag, so a filter switched by setFilterEnabled is
        // found only by a copy with the same flag.
        if (*it == filter) {
            filters_.erase(it);
            return;
        }
    }
}

void Selection::setFilterEnabled(int index, bool enabled)
{
    if (index >= 0 && static_cast<size_t>(index) < filters_.size())
        filters_[static_cast<size_t>(index)].enabled = enabled;
}

void Selection::clearFilters()
{
    filters_.clear();
    allTypesSelectable_ = true;
}

// Starts filtering with an empty list, so nothing can be selected until addFilter is called. One
// set is saved: a second call replaces it.
void Selection::saveFilters()
{
    savedFilters_ = filters_;
    filters_.clear();
    allTypesSelectable_ = false;
}

// The restored filters have no effect until setAllTypesSelectable(false), since select skips them
// while the flag is on.
void Selection::restoreFilters()
{
    allTypesSelectable_ = true;
    filters_ = savedFilters_;
}

QStringList Selection::commandTexts()
{
    return {tr("Save Selection"), tr("Load Selection"), tr("Clear All")};
}

QStringList Selection::commandHelpTexts()
{
    return {tr("Save the currently selected object(s)."), tr("Load a previous selection of object(s)."),
            tr("Deselect everything.")};
}

} // namespace clf
