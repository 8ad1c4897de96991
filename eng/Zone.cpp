/*
 * Turns shapes into numbered vertices, boundaries and solids that carry a support, loads and
 * definitions, and keeps their drawing and file form in step. A shape enters through addShape, or
 * is gathered again by initAfterRead once a file was read; both fill region_, on whose shapes the
 * drawing and the geometry tests work. Neighbours are held in adjacentBodies_. classifyKind turns
 * them and the support into a stored kind and flags, which variableMask and sharedBoundary read,
 * so it has to run before them. highlight makes the edge lists and unhighlight deletes them.
 */
#include "eng/Zone.h"

#include "att/PEAttrib.h"
#include "clfbase/FileWriter.h"
#include "eng/AttachedLoad.h"
#include "eng/EngineHooks.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PhysicalDefinitionSpacer.h"
#include "eng/Project.h"
#include "geometry/Polygon.h"
#include "geometry/StraightLine.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/RunModes.h"
#include "kernel/Selection.h"
#include "clfbase/Color.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "obj/BaseSupport.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/Region.h"
#include "shape/StraightLine.h"
#include "shape/scene/Arrow.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(Zone, clf::Part)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Zone, clf::Part)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Zone, clf::Part)

namespace {

// A static inside a function is set up on first use, and the reference lets getter and setter work
// on the same value. It is shared by all zones and starts off.
bool& boundaryNamesSwitch()
{
    static bool on = false;
    return on;
}

// "clf::BaseSupport" is written as "clf_BaseSupport".
QString elementTag(const clf::Object* object)
{
    return object->className().toQString().replace(QLatin1String("::"), QLatin1String("_"));
}

QString address(const void* object)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(object), 16);
}

// flowBoundaryType_ counts from 1 in this order: 1 is "Insulated", 3 is "Const". Moving or
// inserting a text would change what the stored numbers mean.
const QStringList& flowTexts()
{
    static const QStringList texts{QStringLiteral("Insulated"), QStringLiteral("Flux"), QStringLiteral("Const"),
                                   QStringLiteral("Zero diffusive flux")};
    return texts;
}

// Rows in choice order: (0 "Favourable"), (2 "Neutral"), (1 "Unfavourable").
const QVector<QPair<int, QString>>& directionTable()
{
    // Filled on the first call, so the translations are those in force at that moment; a language
    // installed later does not change them.
    static const QVector<QPair<int, QString>> table{
        {0, Zone::tr("Favourable")}, {2, Zone::tr("Neutral")}, {1, Zone::tr("Unfavourable")}};
    return table;
}

bool same(const geometry::Point& a, const geometry::Point& b)
{
    return a == b;
}

} // namespace

// loads_ is also entered in level_'s containers, which initAfterReadAll walks, so the destructor
// must empty that list before it deletes loads_. The support takes the zone as its parent.
Zone::Zone(PhysicalDefinition* definition)
{
    adjacentBodies_ = new BaseContainer<clf::Part>(clf::String(QStringLiteral("adjacentBodies")));
    physicalDefinitions_ = new Container<PhysicalDefinition>(this, "Physical Definitions", false);
    loads_ = new Container<AttachedLoad>(this, "Loads", false);
    level_.containers().append(loads_);
    if (definition)
        physicalDefinitions_->BaseBaseContainer<PhysicalDefinition*>::add(definition);
    support_ = new clf::BaseSupport;
    support_->setParent(this);
    setDelIfEmpty(true);
}

// Makes no list and no support, so methods that use support_ or adjacentBodies_ without a test,
// such as addShape and hasAdjacentOpening, are not for an object made this way.
Zone::Zone(clf::PrototypeTag tag) : Part(tag) {}

Zone::~Zone()
{
    forgetAmbiguousZone(this);
    // The arrows on the shapes are copies of the loads' own: they go first,
    // while their loads still know them (a load deletes the copies it knows).
    if (region_)
        for (clf::Shape* shape : regionShapes())
            if (shape)
                shape->clearMarkers();
    if (loads_) {
        // level_ still names loads_, so that entry goes before the list is deleted further down.
        // The loads are deleted while the region's shapes still exist, and clear then drops the
        // entries they leave behind.
        level_.containers().clear();
        // No load may keep pointing at a shape the part is about to release.
        const int count = loads_->count();
        for (int i = 0; i < count; ++i)
            delete loads_->slot(i);
        loads_->clear();
    }
    if (isSelected())
        deselect();
    // The list can name both support_ and region_. setRegion takes out the region alone, so
    // without this the support would stay listed after its deletion.
    level_.xmlChildren().clear();
    setRegion(nullptr);
    clearEdges();
    delete support_;
    support_ = nullptr;
    delete loads_;
    loads_ = nullptr;
    delete physicalDefinitions_;
    physicalDefinitions_ = nullptr;
    delete adjacentBodies_;
    adjacentBodies_ = nullptr;
}

// Looks texts up under the context "Zone", without the namespace; a translation under another
// context is not found and the text comes back as it is.
QString Zone::tr(const char* text)
{
    return QCoreApplication::translate("Zone", text);
}

bool Zone::distinguishBoundaryNames()
{
    return boundaryNamesSwitch();
}

void Zone::setDistinguishBoundaryNames(bool on)
{
    boundaryNamesSwitch() = on;
}

// The place of a text in this list is not the stored value: "Neutral" is at index 1 but stands for
// 2. setLoadingDirectionText turns a text into its value.
QStringList Zone::loadingDirectionChoices()
{
    QStringList texts;
    for (const auto& row : directionTable())
        texts << row.second;
    return texts;
}

QStringList Zone::flowBoundaryChoiceTexts()
{
    return flowTexts();
}

// ---- labels

QString Zone::shortLabel() const
{
    return kindInitial() + QString::number(zoneCounter_);
}

QString Zone::fullLabel() const
{
    return kindName_ + QLatin1Char(' ') + shortLabel();
}

QString Zone::zoneLine(const Zone* zone)
{
    return QStringLiteral("This zone ") + address(zone);
}

// ---- attaching shapes

clf::Shape* Zone::addShape(clf::Shape* shape, bool makesPoints)
{
    // Takes a shape into the part, then into the region, then names it and hands it to the loads
    // and the support. A shape that already has a parent is reported and refused with null.
    if (!shape)
        return nullptr;
    if (shape->parent()) {
        CLF_INTERNAL_ERROR(QStringLiteral("This shape ") + address(shape) + QStringLiteral(" was not added to this Zone ") +
                           address(this));
        shapesChanged();
        return nullptr;
    }
    Part::addShape(shape);
    if (region_) {
        region_->add(shape, makesPoints);
        // Spacing and number are set while the region holds just this shape. A second line added
        // later shares both and uses up no boundary number.
        if (region_->numShapes() == 1) {
            if (dynamic_cast<clf::Point*>(shape)) {
                region_->setResolution(geometry::Vector(1.0, 0.0, 0.0));
                initDefault0D();
            } else if (dynamic_cast<clf::Line*>(shape)) {
                region_->setResolution(geometry::Vector(0.5, 0.0, 0.0));
                initDefault1D();
            } else if (dynamic_cast<clf::Facet*>(shape)) {
                region_->setResolution(geometry::Vector(1.0, 1.0, 0.0));
                initDefault2D();
            }
        }
    }
    // The name set below is fullLabel, which needs the kind name from here and the number drawn
    // above, so neither may move behind setName.
    updateKindName();
    // Loads attached earlier follow the newest shape; initAfterRead points them at the region's
    // first one.
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->setLoadedObject(shape);
    support_->setShape(shape);
    shape->setThisObject(this);
    shape->setName(fullLabel());
    shapesChanged();
    return shape;
}

// ---- iteration

std::vector<Zone*> Zone::subZones() const
{
    // Copies the pointers, so a caller's loop does not depend on the part lists staying unchanged;
    // a zone deleted meanwhile would still leave a dangling entry. Parts that are no zones are
    // left out.
    std::vector<Zone*> zones;
    ContainerOfContainers<clf::Part>* all = allParts();
    if (!all)
        return zones;
    for (IteratorOfIterators<clf::Part> it = all->begin(); it != all->end(); it.next())
        if (auto* zone = dynamic_cast<Zone*>(it.current()))
            zones.push_back(zone);
    return zones;
}

bool Zone::forAllZones(ZonePredicate predicate) const
{
    if (!(this->*predicate)())
        return false;
    for (const Zone* zone : subZones())
        if (!zone->forAllZones(predicate))
            return false;
    return true;
}

bool Zone::forAllZones(ZonePredicate predicate)
{
    // The cast picks the const overload; a plain call here would pick this one again and recurse
    // without end.
    return static_cast<const Zone*>(this)->forAllZones(predicate);
}

void Zone::forEachZone(void (Zone::*action)() const) const
{
    (this->*action)();
    for (const Zone* zone : subZones())
        zone->forEachZone(action);
}

void Zone::forEachZone(ZoneAction action)
{
    (this->*action)();
    // The sub-zones are collected after the action ran on this zone, so they reflect what it
    // changed.
    for (Zone* zone : subZones())
        zone->forEachZone(action);
}

int Zone::sumOverZones(ZoneIntFunction function) const
{
    int sum = (this->*function)();
    for (const Zone* zone : subZones())
        sum += zone->sumOverZones(function);
    return sum;
}

double Zone::sumOverZones(ZoneDoubleFunction function) const
{
    double sum = (this->*function)();
    for (const Zone* zone : subZones())
        sum += zone->sumOverZones(function);
    return sum;
}

// ---- predicates

bool Zone::allPhysicalDefinitionsAreMaterials() const
{
    // No definition means false, not the true that an empty loop would give; isOpening keeps the
    // same rule.
    if (hasNoPhysicalDefinition())
        return false;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i)
        if (!physicalDefinitions_->at(i)->hasMaterial())
            return false;
    return true;
}

bool Zone::isOpening() const
{
    if (hasNoPhysicalDefinition())
        return false;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i)
        if (!physicalDefinitions_->at(i)->isOpening())
            return false;
    return true;
}

bool Zone::allowsRotation() const
{
    // Types 1, 3, 4, 7 and 8 rule rotation out whatever directions they fix. With the other types
    // one fixed direction of x, y or z is enough to forbid it.
    switch (support_->type()) {
    case 1:
    case 3:
    case 4:
    case 7:
    case 8:
        return false;
    default:
        return !support_->isXFixed() && !support_->isYFixed() && !support_->isZFixed();
    }
}

// The common filter of the load tests, texts and markers: a null entry and a load without force
// are passed over. Callers use the load without a further null test once this is true.
bool Zone::counts(const AttachedLoad* load) const
{
    return load && !load->isZeroForce();
}

bool Zone::hasNoAdequacyLoad() const
{
    // The zone's own flag decides first; after that, an adequacy load without force does not
    // count.
    if (adequacy_)
        return false;
    for (int i = 0; i < numberOfLoads(); ++i)
        if (counts(loads_->at(i)) && loads_->at(i)->adequacy())
            return false;
    return true;
}

bool Zone::hasNonZeroLoad() const
{
    for (int i = 0; i < numberOfLoads(); ++i)
        if (counts(loads_->at(i)))
            return true;
    return false;
}

// ---- kinds and classification

bool Zone::regionAll(bool (clf::Shape::*test)() const) const
{
    // An empty region fails the test instead of passing it by default, and so does a member that
    // is not a Shape.
    if (!region_ || region_->numShapes() == 0)
        return false;
    for (const auto& member : region_->members()) {
        const auto* shape = dynamic_cast<const clf::Shape*>(member.object);
        if (!shape || !(shape->*test)())
            return false;
    }
    return true;
}

bool Zone::isOpeningSolid() const
{
    return isSolid() && isOpening();
}

// One opening among a neighbour's definitions is enough here, while isOpening asks it of the whole
// list.
bool Zone::hasAdjacentOpening() const
{
    for (int i = 0; i < adjacentBodies_->count(); ++i) {
        const auto* zone = dynamic_cast<const Zone*>(adjacentBodies_->at(i));
        if (!zone)
            continue;
        for (int k = 0; k < zone->numberOfPhysicalDefinitions(); ++k)
            if (zone->physicalDefinitions_->at(k)->isOpening())
                return true;
    }
    return false;
}

// A neighbour with several definitions must have openings throughout. A solid with no definition
// makes the result false, while a boundary with none is passed over. With no neighbours at all the
// result is true.
bool Zone::isSurroundedByOpenings() const
{
    for (int i = 0; i < adjacentBodies_->count(); ++i) {
        const auto* zone = dynamic_cast<const Zone*>(adjacentBodies_->at(i));
        if (!zone)
            continue;
        if (zone->isSolid() && zone->hasNoPhysicalDefinition())
            return false;
        for (int k = 0; k < zone->numberOfPhysicalDefinitions(); ++k)
            if (!zone->physicalDefinitions_->at(k)->isOpening())
                return false;
    }
    return true;
}

bool Zone::isFreeBoundary() const
{
    if (!isBoundary())
        return false;
    // Two neighbours close the boundary in unless one of them has an opening. With one neighbour,
    // or a count other than two, it is free. isInternalBoundary is the exact opposite for
    // boundaries.
    if (adjacentBodies_->count() == 2)
        return hasAdjacentOpening();
    return true;
}

bool Zone::isInternalBoundary() const
{
    return isBoundary() && adjacentBodies_->count() == 2 && !hasAdjacentOpening();
}

bool Zone::isLoadableFreeEdge() const
{
    // Codes 0 and 6 are the support types treated as free here and in classifyKind; keep both
    // places alike.
    const int code = support_->type();
    return isFreeBoundary() && (code == 0 || code == 6);
}

// Stores what the live tests answer now, for code that reads the fields later. It has to run again
// after the neighbours, their definitions or the support changed, since the setters here do not
// call it.
void Zone::classifyKind()
{
    if (isVertex())
        kind_ = 1;
    else if (isBoundary())
        kind_ = 2;
    else if (isSolid())
        kind_ = 3;
    else if (is3D())
        kind_ = 4;
    onFreeBoundary_ = isFreeBoundary();
    isFree_ = false;
    isSymmetry_ = false;
    isSimple_ = false;
    if (!support_)
        return;
    const int code = support_->type();
    // A free support type needs a free boundary as well, but an evolving vertex is free whatever
    // its support. So a vertex with support type 1 can be free and symmetric at once, and
    // variableMask then lets free win.
    isFree_ = ((code == 0 || code == 6) && onFreeBoundary_) || (kind_ == 1 && isEvolving());
    isSymmetry_ = code == 1;
    isSimple_ = code == 3;
}

void Zone::reset()
{
    // The per-load-case display parts stay referenced: the part deletes them,
    // and dropping the pointer here would leak them.
    if (region_)
        region_->clearPoints();
    onFreeBoundary_ = false;
    // With kind_ 0 sharedBoundary passes this zone over until classifyKind has run again.
    kind_ = 0;
}

void Zone::updateKindName()
{
    selectionMultiplicity_ = 1;
    if (isVertex()) {
        kindName_ = QStringLiteral("Vertex");
    } else if (isBoundary()) {
        if (distinguishBoundaryNames())
            updateBoundaryKindName();
        else
            kindName_ = QStringLiteral("Boundary");
        selectionMultiplicity_ = 3;
    } else if (isSolid()) {
        kindName_ = QStringLiteral("Solid");
    }
}

void Zone::updateBoundaryKindName()
{
    if (!distinguishBoundaryNames())
        return;
    // The name depends on the neighbours: with one solid beside it the boundary is external, with
    // a second one and no openings internal. That is why addAdjacentBody calls this again.
    kindName_ = isFreeBoundary() ? QStringLiteral("External Boundary") : QStringLiteral("Internal Boundary");
}

// ---- support

QString Zone::supportType() const
{
    return support_->typeText();
}

void Zone::setSupportType(const QString& name)
{
    support_->setTypeText(name);
    if (region_)
        updateSupportDisplay();
}

void Zone::setSupportTypeIndex(int code)
{
    support_->setType(code);
    updateSupportDisplay();
}

int Zone::supportTypeIndex() const
{
    return support_->type();
}

// Opens the support dialog for "Customized" and refreshes the editor when the text differs from
// the current type; the type itself is not set here. A text holding a comma and a blank causes no
// refresh.
void Zone::supportTypeAction(const QString& text)
{
    if (text == QLatin1String("Customized")) {
        if (clf::FormInterface* form = clf::FormInterface::existing())
            form->openSupportDialog(support_);
        updateSupportDisplay();
    }
    if (text != supportType() && !text.contains(QLatin1String(", "))) {
        if (clf::FormInterface* form = clf::FormInterface::existing())
            form->refreshPropertyEditor();
        // Lets the editor finish redrawing before the value changes under it.
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
}

// Needs classifyKind to have run. The flags are tried in the order free, symmetry, simple, and the
// first that holds decides alone. Otherwise the bits of all definitions are joined: masks 1 and 4
// give 5, and no definition gives 0.
int Zone::variableMask(bool flag) const
{
    if (isFree_)
        return freeVariableMask();
    if (isSymmetry_)
        return symmetryVariableMask();
    if (isSimple_)
        return simpleVariableMask();
    int mask = 0;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i)
        mask |= physicalDefinitions_->at(i)->materialProperty(this, flag);
    return mask;
}

// ---- loads

void Zone::load(AttachedLoad* load)
{
    // The zone takes the load over: its destructor deletes it. The load is not pointed at a shape
    // here; addShape does that for the loads present when a shape comes in.
    if (!load) {
        CLF_INTERNAL_ERROR(QStringLiteral("aLoad is NULL"));
        return;
    }
    loads_->add(load);
}

AttachedLoad* Zone::load(int index) const
{
    return loads_->at(index);
}

const AttachedLoad* Zone::firstLoad() const
{
    return loads_->at(0);
}

AttachedLoad* Zone::firstLoad()
{
    return loads_->at(0);
}

int Zone::numberOfLoadsShown() const
{
    const int count = numberOfLoads();
    // A limit of 0 or below means no limit. Five loads count as 3 under a limit of 3 and as 5
    // under 0.
    const int limit = clf::product().loadsShownPerZone;
    if (limit > 0 && count > limit)
        return limit;
    return count;
}

// With loads "A" and "B", the second without force, and no limit, this gives "1/2 loads used
// (A)...": first the loads that count, then those shown. With no loads it reads "0/0 load
// used...".
QString Zone::loadsText() const
{
    int used = 0;
    QStringList names;
    for (int i = 0; i < numberOfLoads(); ++i) {
        const AttachedLoad* load = loads_->at(i);
        if (!counts(load))
            continue;
        ++used;
        names << load->name().toQString();
    }
    QString joined = names.join(QStringLiteral(", "));
    if (!joined.isEmpty())
        joined = QStringLiteral(" (") + joined + QLatin1Char(')');
    const int shown = numberOfLoadsShown();
    const QString word = shown < 2 ? tr("load") : tr("loads");
    return QStringLiteral("%1/%2 %3").arg(used).arg(shown).arg(word) + QStringLiteral(" used%1...").arg(joined);
}

void Zone::clearLoads()
{
    // Calls clear on the loads themselves and does not empty loads_, as the destructor does.
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->clear();
    if (isBoundary() && distinguishBoundaryNames())
        updateBoundaryKindName();
}

void Zone::hideLoads()
{
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->hide();
}

bool Zone::showLoads()
{
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->show();
    return false;
}

QString Zone::loadingTypeText() const
{
    if (!isLoadableFreeEdge())
        return QStringLiteral("-");
    QStringList names;
    for (int i = 0; i < numberOfLoads(); ++i)
        if (counts(loads_->at(i)))
            names << loads_->at(i)->name().toQString();
    return names.isEmpty() ? QStringLiteral("-") : names.join(QStringLiteral(", "));
}

QString Zone::adequacyText() const
{
    // Filters the loads just as loadingTypeText does, so the two texts match entry by entry:
    // "Dead, Live" beside "false, true".
    if (!isLoadableFreeEdge())
        return QStringLiteral("-");
    QStringList flags;
    for (int i = 0; i < numberOfLoads(); ++i)
        if (counts(loads_->at(i)))
            flags << (loads_->at(i)->adequacy() ? QStringLiteral("true") : QStringLiteral("false"));
    return flags.isEmpty() ? QStringLiteral("-") : flags.join(QStringLiteral(", "));
}

// ---- definitions

void Zone::addPhysicalDefinition(PhysicalDefinition* definition)
{
    if (!definition || physicalDefinitions_->indexOf(definition) >= 0)
        return;
    physicalDefinitions_->BaseBaseContainer<PhysicalDefinition*>::add(definition);
}

void Zone::removePhysicalDefinition(PhysicalDefinition* definition)
{
    // A definition the zone does not hold ends here, before a colour is taken off the shapes.
    if (!definition || !physicalDefinitions_->remove(definition))
        return;
    if (!region_ || !definition->color())
        return;
    // A shape is given its colours when the zone is first shown
    // (updateColor); one never shown has none to take off.
    for (clf::Shape* shape : regionShapes())
        if (shape && (shape->isFacet() || shape->isLine()) && shape->colorCount(0) > 0)
            shape->removeColor(*definition->color(), 0);
}

void Zone::clearPhysicalDefinitions()
{
    while (physicalDefinitions_->count() > 0)
        physicalDefinitions_->remove(physicalDefinitions_->at(0));
    if (!region_)
        return;
    for (clf::Shape* shape : regionShapes())
        if (shape && (shape->isFacet() || shape->isLine()))
            shape->clearColors();
}

// Writes the list entry by entry: index 0 empties it first, another index just appends, whatever
// its value. So indices 0, 1 and 2 in turn replace the list by three entries. A null definition
// returns before the clearing, and the old list stays.
void Zone::physicalDefinition(PhysicalDefinition* definition, int index)
{
    if (!definition) {
        // A key of a command-line override that names no definition is the
        // user's: the run names the override, in the user's words.
        const QString noun = clf::product().structuralDefinitions ? QStringLiteral("structural definition")
                                                                  : QStringLiteral("material");
        if (!clf::RunModes::overrideNamesNothing(this, QStringLiteral("physicalDefinitions"), index, noun))
            CLF_INTERNAL_ERROR(QStringLiteral("aPhysicalDefinition is NULL"));
        return;
    }
    if (index == 0)
        physicalDefinitions_->clear();
    physicalDefinitions_->BaseBaseContainer<PhysicalDefinition*>::add(definition);
}

PhysicalDefinition* Zone::physicalDefinition(int index) const
{
    return physicalDefinitions_->at(index);
}

PhysicalDefinition* Zone::physicalDefinitionOfType(int index, const clf::Type& type) const
{
    if (type == clf::Type::root())
        return physicalDefinition(index);
    // seen moves on at matching definitions only, since the right side of the test is not
    // evaluated for the others. With types A, B, A, index 1 of A is the third entry; too high an
    // index gives null.
    int seen = 0;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i) {
        PhysicalDefinition* definition = physicalDefinitions_->at(i);
        if (definition->id().inherits(type) && seen++ == index)
            return definition;
    }
    return nullptr;
}

int Zone::numberOfPhysicalDefinitionsOfType(const clf::Type& type) const
{
    if (type == clf::Type::root())
        return numberOfPhysicalDefinitions();
    int count = 0;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i)
        if (physicalDefinitions_->at(i)->id().inherits(type))
            ++count;
    return count;
}

QString Zone::assignedCountText(int count) const
{
    QString noun;
    if (clf::product().structuralDefinitions)
        noun = count == 1 ? QStringLiteral("structural definition") : QStringLiteral("structural definitions");
    else
        noun = count == 1 ? QStringLiteral("material") : QStringLiteral("materials");
    return QString::number(count) + QLatin1Char(' ') + noun + QStringLiteral(" assigned...");
}

QString Zone::physicalDefinitionsText() const
{
    return assignedCountText(numberOfPhysicalDefinitions());
}

QString Zone::edge1DefinitionsText() const
{
    return assignedCountText(numberOfEdge1Definitions());
}

QString Zone::edge2DefinitionsText() const
{
    return assignedCountText(numberOfEdge2Definitions());
}

QString Zone::engineeredElementsText() const
{
    return assignedCountText(numberOfEngineeredElements());
}

Container<PhysicalDefinition>* Zone::defaultPhysicalDefinitions() const
{
    if (Project* project = Project::current())
        return project->defaultPhysicalDefinitions();
    // Without an engine project: an empty list, so callers need no test.
    static auto* none = new Container<PhysicalDefinition>(nullptr, "defaultPhysicalDefinitions", false);
    // One list for all zones, made once and kept until the program ends; a caller that added to it
    // would change what later calls get.
    return none;
}

QString Zone::physicalDefinitionNames() const
{
    QStringList names;
    for (int i = 0; i < numberOfPhysicalDefinitions(); ++i)
        names << physicalDefinitions_->at(i)->name().toQString();
    return names.join(QStringLiteral(", "));
}

// The new definition gets the zone as parent but is not entered in physicalDefinitions_ by this
// method; addPhysicalDefinition is a step of its own.
PhysicalDefinition* Zone::createPhysicalDefinition()
{
    auto* definition = new PhysicalDefinition;
    // Made with the current project as parent; the zone takes its place.
    definition->clearParent();
    definition->setParent(this);
    return definition;
}

int Zone::definitionSupportKind() const
{
    // split keeps its -1 unless usesEdgeDefinitions sets it, and a split outside the list gives 0.
    // Without edge definitions the first entry is asked.
    int split = -1;
    const int index = usesEdgeDefinitions(&split) ? split : 0;
    if (index < 0 || index >= numberOfPhysicalDefinitions())
        return 0;
    return physicalDefinitions_->at(index)->supportKind();
}

int Zone::definitionSupportCount() const
{
    int split = -1;
    const int index = usesEdgeDefinitions(&split) ? split : 0;
    if (index < 0 || index >= numberOfPhysicalDefinitions())
        return 0;
    return physicalDefinitions_->at(index)->supportCount();
}

// ---- edges, assignment, adjacency

bool Zone::usesEdgeDefinitions(int* splitIndex) const
{
    // splitIndex is left untouched here, so callers must give it a value beforehand.
    Q_UNUSED(splitIndex)
    return false;
}

bool Zone::showsMaterials() const
{
    return !isVertex() && (isSolid() || !usesEdgeDefinitions());
}

bool Zone::showsEdgeDefinitions() const
{
    return isBoundary() && usesEdgeDefinitions();
}

// Edge 1 is the top or right side, while the lists go by the left and right of the line as drawn.
// A line drawn left to right has its left side on top, so edge 1 is the left list; drawn right to
// left it is reversed and the right list is taken. The result is null while no edge lists exist.
BaseContainer<PhysicalDefinition>* Zone::edge1Definitions() const
{
    bool horizontal = false;
    bool reversed = false;
    edgeOrientation(horizontal, reversed);
    return reversed ? rightSideDefinitions_ : leftSideDefinitions_;
}

BaseContainer<PhysicalDefinition>* Zone::edge2Definitions() const
{
    bool horizontal = false;
    bool reversed = false;
    edgeOrientation(horizontal, reversed);
    return reversed ? leftSideDefinitions_ : rightSideDefinitions_;
}

namespace {

PhysicalDefinition* entryOf(const BaseContainer<PhysicalDefinition>* list, int index)
{
    // A missing list throws just as a bad index does. countOf gives 0 for it, so a loop up to the
    // count does not get here with one.
    if (!list || index < 0 || index >= list->count())
        throw clf::Exception("Index out of range\n", -1, 0);
    return list->at(index);
}

int countOf(const BaseContainer<PhysicalDefinition>* list)
{
    return list ? list->count() : 0;
}

} // namespace

PhysicalDefinition* Zone::edge1Definition(int index) const
{
    return entryOf(edge1Definitions(), index);
}

PhysicalDefinition* Zone::edge2Definition(int index) const
{
    return entryOf(edge2Definitions(), index);
}

PhysicalDefinition* Zone::engineeredElement(int index) const
{
    return entryOf(engineeredList_, index);
}

int Zone::numberOfEdge1Definitions() const
{
    return countOf(edge1Definitions());
}

int Zone::numberOfEdge2Definitions() const
{
    return countOf(edge2Definitions());
}

int Zone::numberOfEngineeredElements() const
{
    return countOf(engineeredList_);
}

// Judges an assignment and assigns nothing. 0 lets it pass, 1 means already held, 2 the wrong sort
// of definition for the mode, and 4 asks whether to replace or add. message is set for 1 and 4
// alone. The wrong sort is answered ahead of the other two.
int Zone::assignMaterial(PhysicalDefinition* definition, QString& message, int mode)
{
    const bool held = physicalDefinitions_->indexOf(definition) >= 0;
    if (usesEdgeDefinitions() && definition) {
        if ((mode == 1 || mode == 2) && definition->isEngineeredElement())
            return 2;
        if (mode == 3 && !definition->isEngineeredElement())
            return 2;
    }
    if (held) {
        message = tr("Object already contains this property!");
        return 1;
    }
    if (numberOfPhysicalDefinitions() > 0 && definition) {
        message = tr("This object already contains one or more materials. Do you want to replace the existing "
                     "material(s) or add to it to create a <a href=\"sec:theoryMaterialsCombined\">combined "
                     "material</a>?)");
        return 4;
    }
    return 0;
}

void Zone::setupEdges()
{
    if (!isBoundary())
        return;
    // The rows are the class's: every zone shows the labels of the boundary
    // highlighted last.
    for (clf::PEAttrib* row : classAttributes().dynamicPe) {
        if (row->name().toQString() == QLatin1String("Edge 1"))
            row->setLabel(edgeLabel(1));
        else if (row->name().toQString() == QLatin1String("Edge 2"))
            row->setLabel(edgeLabel(2));
    }
    // Frees the lists of an earlier highlight, which would leak when a zone is highlighted twice
    // in a row. The new lists start empty.
    clearEdges();
    leftSideDefinitions_ = new BaseContainer<PhysicalDefinition>(clf::String(QStringLiteral("leftSideDefinitions")));
    rightSideDefinitions_ = new BaseContainer<PhysicalDefinition>(clf::String(QStringLiteral("rightSideDefinitions")));
    engineeredList_ = new BaseContainer<PhysicalDefinition>(clf::String(QStringLiteral("engineeredList")));
}

void Zone::clearEdges()
{
    delete leftSideDefinitions_;
    delete rightSideDefinitions_;
    delete engineeredList_;
    // Null reads as no entries in countOf, and it lets this method run twice, since deleting null
    // does nothing.
    leftSideDefinitions_ = nullptr;
    rightSideDefinitions_ = nullptr;
    engineeredList_ = nullptr;
}

QString Zone::edgeLabel(int edge) const
{
    bool horizontal = false;
    bool reversed = false;
    edgeOrientation(horizontal, reversed);
    // The label stands for the whole selection: a horizontal and a vertical boundary selected
    // together give "Top/Right" and "Bottom/Left". A selected zone that is no boundary counts as
    // not horizontal, as edgeOrientation answers for it.
    const QList<clf::Object*> selected =
        clf::Selection::instance() ? clf::Selection::instance()->selected() : QList<clf::Object*>();
    if (selected.size() > 1)
        for (const clf::Object* object : selected) {
            const auto* zone = dynamic_cast<const Zone*>(object);
            if (!zone)
                continue;
            bool otherHorizontal = false;
            bool otherReversed = false;
            zone->edgeOrientation(otherHorizontal, otherReversed);
            if (otherHorizontal != horizontal)
                return edge == 1 ? QStringLiteral("Top/Right") : QStringLiteral("Bottom/Left");
        }
    if (horizontal)
        return edge == 1 ? QStringLiteral("Top") : QStringLiteral("Bottom");
    return edge == 1 ? QStringLiteral("Right") : QStringLiteral("Left");
}

Zone* Zone::adjacent1DZone(const geometry::Point& a, const geometry::Point& b) const
{
    if (!isSolid())
        throw clf::Exception("adjacent1DZone called with 1D or 0D zone", -1, 0);
    // matchesShape takes a line in either direction, so the order of a and b does not matter.
    const geometry::StraightLine line(a, b);
    const auto* polygon = dynamic_cast<const clf::Polygon*>(region_->shape(0));
    if (!polygon)
        return nullptr;
    for (clf::Line* edge : polygon->lines()) {
        auto* zone = edge ? dynamic_cast<Zone*>(edge->parent()) : nullptr;
        if (zone && zone->matchesShape(line))
            return zone;
    }
    return nullptr;
}

bool Zone::isAdjacentBody(const clf::Object* object) const
{
    for (int i = 0; i < adjacentBodies_->count(); ++i)
        if (adjacentBodies_->at(i) == object)
            return true;
    return false;
}

void Zone::addAdjacentBody(Zone* zone)
{
    if (!zone)
        return;
    // Enters one direction alone: the neighbour's own list is not touched and needs a call of its
    // own.
    adjacentBodies_->add(zone);
    if (isBoundary() && distinguishBoundaryNames())
        updateBoundaryKindName();
}

void Zone::removeAdjacentBody(Zone* zone)
{
    adjacentBodies_->remove(zone);
}

void Zone::clearAdjacentBodies()
{
    adjacentBodies_->clear();
}

bool Zone::sharedBoundary(const Zone* other, const clf::Object* third, Zone** found) const
{
    // Looks for a boundary that both zones list as a neighbour and, with third given, one that
    // also lists third. kind_ must be 2, so an unclassified boundary is not found. found is
    // written on success alone.
    if (!other)
        return false;
    const auto tryList = [&](const BaseContainer<clf::Part>* list) {
        for (int i = 0; i < list->count(); ++i) {
            auto* candidate = dynamic_cast<Zone*>(list->at(i));
            if (!candidate || candidate->kind_ != 2 || !isAdjacentBody(candidate) || !other->isAdjacentBody(candidate))
                continue;
            if (third && !candidate->isAdjacentBody(third))
                continue;
            if (found)
                *found = candidate;
            return true;
        }
        return false;
    };
    return tryList(adjacentBodies_) || tryList(other->adjacentBodies_);
}

// ---- geometry

const clf::StraightLine* Zone::straightLine() const
{
    if (!region_ || region_->numShapes() == 0)
        return nullptr;
    return dynamic_cast<const clf::StraightLine*>(region_->shape(0));
}

const clf::Polygon* Zone::firstPolygonOf(const clf::Part* part) const
{
    const auto* zone = dynamic_cast<const Zone*>(part);
    if (!zone || !zone->region_ || zone->region_->numShapes() == 0)
        return nullptr;
    return dynamic_cast<const clf::Polygon*>(zone->region_->shape(0));
}

// Compares by place, not by identity: a point must be equal, a line may run either way, and a
// polygon may start at another corner and run either way round. A shape of a kind the zone is not
// gives false.
bool Zone::matchesShape(const geometry::Shape& shape) const
{
    if (const auto* point = dynamic_cast<const geometry::Point*>(&shape)) {
        if (!isVertex())
            return false;
        const auto* own = dynamic_cast<const clf::Point*>(region_->shape(0));
        return own && same(*own, *point);
    }
    if (const auto* line = dynamic_cast<const geometry::StraightLine*>(&shape)) {
        const clf::StraightLine* own = isBoundary() ? straightLine() : nullptr;
        if (!own || !own->firstPoint() || !own->lastPoint() || !line->firstPoint() || !line->lastPoint())
            return false;
        const geometry::Point& a = *own->firstPoint();
        const geometry::Point& b = *own->lastPoint();
        return (same(a, *line->firstPoint()) && same(b, *line->lastPoint())) ||
               (same(a, *line->lastPoint()) && same(b, *line->firstPoint()));
    }
    if (const auto* polygon = dynamic_cast<const geometry::Polygon*>(&shape)) {
        const clf::Polygon* own = isSolid() ? firstPolygonOf(this) : nullptr;
        if (!own)
            return false;
        const int n = own->numPoints();
        const std::vector<geometry::Point*>& given = polygon->points();
        if (n == 0 || static_cast<int>(given.size()) != n)
            return false;
        // With own corners A, B, C, D and given C, B, A, D, the start is 2. Corner 3 is D and not
        // B, so step becomes -1, and corners 1, 0 and 3 then match B, A and D.
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i)
            if (same(*own->points()[i], *given[0]))
                start = i;
        if (start < 0)
            return false;
        // The added n brings a negative index back into range, as % keeps the sign: with n = 4, -1
        // becomes 3.
        const auto at = [&](int i) -> const geometry::Point& { return *own->points()[((i % n) + n) % n]; };
        const int step = n > 1 && same(at(start + 1), *given[1]) ? 1 : -1;
        for (int k = 1; k < n; ++k)
            if (!same(at(start + step * k), *given[k]))
                return false;
        return true;
    }
    return false;
}

double Zone::x() const
{
    if (!isVertex())
        throw clf::Exception("Zone::x must be used for 0D zones only", -1, 0);
    return dynamic_cast<const clf::Point*>(region_->shape(0))->x();
}

double Zone::y() const
{
    if (!isVertex())
        throw clf::Exception("Zone::y must be used for 0D zones only", -1, 0);
    return dynamic_cast<const clf::Point*>(region_->shape(0))->y();
}

// horizontal tells whether the line lies within 45 degrees of the x axis; reversed tells that edge
// 1, the top or right side, is on the right of the line as drawn. Without a line reversed keeps
// the caller's value, so callers set it to false first.
void Zone::edgeOrientation(bool& horizontal, bool& reversed) const
{
    const clf::StraightLine* line = isBoundary() ? straightLine() : nullptr;
    if (!line || !line->firstPoint() || !line->lastPoint()) {
        horizontal = false;
        return;
    }
    const double x1 = line->firstPoint()->x();
    const double y1 = line->firstPoint()->y();
    const double x2 = line->lastPoint()->x();
    const double y2 = line->lastPoint()->y();
    // The angle is folded into 0 to pi, so the drawing direction drops out. From (0,0) to (4,1)
    // atan2(-1,-4) is about -2.90; adding 2 pi gives 3.39 and taking off pi leaves 0.245, below
    // pi/4: horizontal, not reversed. From (0,0) to (0,3) it ends at pi/2: vertical and reversed.
    double a = std::atan2(y1 - y2, x1 - x2);
    if (a < 0.0)
        a += 2.0 * M_PI;
    if (a > M_PI)
        a -= M_PI;
    if (a < M_PI / 4.0 || a > 3.0 * M_PI / 4.0) {
        horizontal = true;
        reversed = x2 - x1 < 0.0;
    } else {
        horizontal = false;
        reversed = y2 - y1 > 0.0;
    }
}

bool Zone::isSolidAbove() const
{
    if (!isSolid())
        return false;
    const clf::Polygon* polygon = firstPolygonOf(this);
    if (!polygon) {
        CLF_INTERNAL_ERROR(zoneLine(this) + QStringLiteral(" does not have a valid polygon!"));
        return false;
    }
    return polygon->area() < 0.0;
}

Zone* Zone::solidAbove() const
{
    const clf::StraightLine* line = isBoundary() ? straightLine() : nullptr;
    if (!line || !line->firstPoint() || !line->lastPoint())
        return nullptr;
    // A point just above the middle of the line: for (0,2) to (4,2) it is (2, 2.00001). The first
    // neighbouring solid whose polygon contains it is the answer.
    const geometry::Point probe((line->firstPoint()->x() + line->lastPoint()->x()) / 2.0,
                                (line->firstPoint()->y() + line->lastPoint()->y()) / 2.0 + 1e-5, 0.0);
    for (int i = 0; i < adjacentBodies_->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(adjacentBodies_->at(i));
        const clf::Polygon* polygon = zone && zone->isSolid() ? firstPolygonOf(zone) : nullptr;
        if (polygon && polygon->containsPoint(probe))
            return zone;
    }
    return nullptr;
}

geometry::Vector Zone::inwardNormal() const
{
    const clf::StraightLine* line = straightLine();
    if (!line || !line->firstPoint() || !line->lastPoint())
        return geometry::Vector(0.0, 0.0, 0.0);
    const clf::Point* p = line->firstPoint();
    const clf::Point* q = line->lastPoint();
    bool flag = false;
    if (adjacentBodies_->count() > 0)
        if (const clf::Polygon* polygon = firstPolygonOf(adjacentBodies_->at(0))) {
            // The sign of the area tells which way the neighbour's corners run, and the flag is
            // turned again if the polygon has no edge from p to q, so that the line's own drawing
            // direction cancels out. The first neighbour alone is looked at.
            flag = polygon->area() < 0.0;
            if (!polygon->hasEdge(p, q))
                flag = !flag;
        }
    return clf::unitNormal(*p, *q, flag) * -1.0;
}

bool Zone::hasCoarseBoundarySpacing() const
{
    if (!isBoundary())
        return false;
    const double spacing = xSpacing();
    for (int i = 0; i < adjacentBodies_->count(); ++i) {
        const auto* zone = dynamic_cast<const Zone*>(adjacentBodies_->at(i));
        if (!zone || !zone->isSolid())
            continue;
        // The limit is 0.55 of the geometric mean of the solid's spacings. With spacings of 1 and
        // 1 a boundary at 0.5 passes, and one at 0.6 is coarse.
        if (spacing > 0.55 * std::sqrt(zone->xSpacing() * zone->ySpacing()))
            return true;
    }
    return false;
}

double Zone::xSpacing() const
{
    return region_ ? region_->resX() : 0.0;
}

double Zone::ySpacing() const
{
    return region_ ? region_->resY() : 0.0;
}

void Zone::setXSpacing(double value)
{
    if (region_)
        region_->setResX(value);
}

void Zone::setYSpacing(double value)
{
    if (region_)
        region_->setResY(value);
}

double Zone::measure() const
{
    auto* region = dynamic_cast<clf::Region*>(region_);
    // The result is 0 when no nodes are needed or the region is not a clf::Region.
    return needsNodes() && region ? region->numPotentialPoints(false) : 0.0;
}

// ---- texts and values

QString Zone::loadingDirectionText() const
{
    for (const auto& row : directionTable())
        if (row.first == loadingDirection_)
            return row.second;
    return tr("Undefined loading direction");
}

void Zone::setLoadingDirectionText(const QString& text)
{
    // Compares with the translated texts and stores the row's number: "Neutral" stores 2. An
    // unknown text leaves the old value.
    for (const auto& row : directionTable())
        if (row.second == text) {
            loadingDirection_ = row.first;
            return;
        }
}

QString Zone::flowBoundaryTypeText() const
{
    // value gives an empty text for an index outside the list, so a type of 0 needs no test.
    return flowTexts().value(flowBoundaryType_ - 1);
}

bool Zone::setFlowBoundaryTypeText(const QString& text)
{
    const int index = flowTexts().indexOf(text);
    if (index < 0)
        return false;
    flowBoundaryType_ = index + 1;
    return true;
}

QString Zone::materialsLink() const
{
    const QString label = shortLabel();
    return QStringLiteral("<a href= ") + label + QLatin1Char('>') + label + QStringLiteral("</a>");
}

QString Zone::loadsLink() const
{
    return kindName_ + QLatin1Char(' ') + materialsLink();
}

// ---- numbering

int Zone::initDefault0D()
{
    // The project keeps one counter per kind, so a vertex and a solid may bear the same number.
    // Without a project this is reported and the old number stays; initDefault1D and initDefault2D
    // work alike.
    Project* project = Project::current();
    if (!project) {
        CLF_INTERNAL_ERROR(QStringLiteral("No current engine project to number the zone"));
        return zoneCounter();
    }
    zoneCounter_ = project->nextVertexNumber();
    return zoneCounter();
}

int Zone::initDefault1D()
{
    Project* project = Project::current();
    if (!project) {
        CLF_INTERNAL_ERROR(QStringLiteral("No current engine project to number the zone"));
        return zoneCounter();
    }
    zoneCounter_ = project->nextBoundaryNumber();
    return zoneCounter();
}

int Zone::initDefault2D()
{
    Project* project = Project::current();
    if (!project) {
        CLF_INTERNAL_ERROR(QStringLiteral("No current engine project to number the zone"));
        return zoneCounter();
    }
    zoneCounter_ = project->nextSolidNumber();
    return zoneCounter();
}

void Zone::initDefault3D()
{
    CLF_INTERNAL_ERROR(QStringLiteral("3D is not implemented yet."));
}

// ---- display

void Zone::refreshDisplay()
{
    if (!region_)
        return;
    updateColor();
    updateSupportDisplay();
    updateLoadDisplay();
}

void Zone::updateColor()
{
    // Clears the colours and builds them anew from the definitions, so repeated calls do not pile
    // them up. Spacers give no colour, and a definition without one is reported and skipped while
    // the rest still appear.
    if (!region_)
        return;
    int split = -1;
    const bool edges = usesEdgeDefinitions(&split);
    for (clf::Shape* shape : regionShapes()) {
        if (!shape)
            continue;
        shape->clearColors();
        for (int i = 0; i < numberOfPhysicalDefinitions(); ++i) {
            PhysicalDefinition* definition = physicalDefinitions_->at(i);
            if (dynamic_cast<PhysicalDefinitionSpacer*>(definition))
                continue;
            int target = 0;
            // With split 1 and three definitions, the first goes to target 1, the second to 0 and
            // the third to 2. Without edge definitions they share target 0.
            if (edges)
                target = i < split ? 1 : (i > split ? 2 : 0);
            if (!definition->color()) {
                CLF_INTERNAL_ERROR(QStringLiteral("This physicalDefinition ") + address(definition) +
                                   QStringLiteral(": ") + definition->name().toQString() +
                                   QStringLiteral(" does not have a color!"));
                continue;
            }
            shape->setColorAt(definition->color(), shape->colorCount(target), target);
        }
    }
}

void Zone::updateSupportDisplay()
{
    if (!region_)
        return;
    for (clf::Shape* shape : regionShapes()) {
        if (!shape)
            continue;
        if (auto* point = dynamic_cast<clf::Point*>(shape); point && shape->isPoint())
            engineHooks().showPointSupport(point, support_);
        else if (auto* line = dynamic_cast<clf::StraightLine*>(shape); line && shape->isLine())
            drawSupportSymbol(line, nullptr);
    }
}

// Draws the symbol through the engine's hook, or into writer alone when one is given. p and q are
// swapped locally to follow the first neighbour's corners; the line itself is not changed.
void Zone::drawSupportSymbol(clf::StraightLine* line, clf::FileWriter* writer)
{
    if (!line || !line->firstPoint() || !line->lastPoint())
        return;
    const bool single = adjacentBodies_->count() == 1;
    clf::Point* p = line->firstPoint();
    clf::Point* q = line->lastPoint();
    bool flag = false;
    if (adjacentBodies_->count() > 0)
        if (const clf::Polygon* polygon = firstPolygonOf(adjacentBodies_->at(0))) {
            const int a = polygon->indexOfPoint(p);
            const int b = polygon->indexOfPoint(q);
            const int m = polygon->numPoints();
            // Corner m - 1 followed by 0 is the closing edge, already in order although b is
            // smaller. In a square, ends at corners 3 and 0 stay, 0 and 3 are swapped, 2 and 1 are
            // swapped, 1 and 2 stay.
            if (!(a == m - 1 && b == 0)) {
                if (a != 0 && b < a)
                    std::swap(p, q);
                else if (a == 0 && b == m - 1)
                    std::swap(p, q);
            }
            flag = polygon->area() < 0.0;
        }
    geometry::Vector normal = clf::unitNormal(*p, *q, flag);
    if (writer) {
        // The writer gets the normal turned round unless there is exactly one neighbour; the hook
        // below gets it unturned, with single beside it.
        normal = normal * (single ? 1.0 : -1.0);
        writer->drawBoundary(*p, *q, normal, support_);
        return;
    }
    int style = 0;
    switch (flowBoundaryType_) {
    case 1:
        style = 1;
        break;
    case 2:
    case 4:
        style = 2;
        break;
    case 3:
        style = 3;
        break;
    default:
        break;
    }
    engineHooks().drawLineSupport(line, support_, style, *p, *q, normal, single);
}

void Zone::updateLoadDisplay()
{
    if (!region_)
        return;
    const clf::Color green(0, 255, 0, 255);
    const clf::Color red(255, 0, 0, 255);
    const bool furtherDown = clf::product().downwardLoadMarkersFurther;
    for (clf::Shape* shape : regionShapes()) {
        if (!shape)
            continue;
        shape->clearMarkers();
        geometry::Vector sum(0.0, 0.0, 0.0);
        // There are two passes: type 1 loads are placed in green at the shape while their forces
        // are summed, then type 2 loads in red. The red ones move aside only if the first pass
        // placed a marker, which this flag records.
        bool ordinary = false;
        for (int i = 0; i < numberOfLoads(); ++i) {
            AttachedLoad* load = loads_->at(i);
            if (!counts(load) || load->type() != 1)
                continue;
            sum = sum + geometry::Vector(load->fx(), load->fy(), load->fz());
            placeLoadMarker(shape, load, green, geometry::Vector(0.0, 0.0, 0.0));
            ordinary = true;
        }
        const double length = sum.length();
        // Made a unit vector so that the offset depends on the direction alone: forces (0,-3) and
        // (4,0) sum to length 5 and give (0.8,-0.6). Forces that cancel leave zero, and the test
        // avoids dividing by it.
        if (length > 0.0)
            sum = sum * (1.0 / length);
        for (int i = 0; i < numberOfLoads(); ++i) {
            AttachedLoad* load = loads_->at(i);
            if (!counts(load) || load->type() != 2)
                continue;
            geometry::Vector offset(0.0, 0.0, 0.0);
            if (ordinary) {
                geometry::Vector direction(0.0, 0.0, 0.0);
                if (auto* line = dynamic_cast<clf::StraightLine*>(shape)) {
                    if (line->firstPoint() && line->lastPoint()) {
                        clf::Point* first = line->firstPoint();
                        clf::Point* last = line->lastPoint();
                        bool negativeArea = false;
                        line->endPointsInFacetOrder(first, last, negativeArea);
                        direction = clf::unitNormal(*first, *last, negativeArea);
                    }
                } else if (dynamic_cast<clf::Point*>(shape)) {
                    // A point has no normal, so its red marker moves against the summed green
                    // loads.
                    direction = sum * -1.0;
                }
                const double arrowLength = so::Arrow::arrowLength();
                offset = direction * arrowLength;
                if (furtherDown && load->fy() < 0.0 && load->fx() == 0.0)
                    offset = offset + direction * arrowLength;
            }
            placeLoadMarker(shape, load, red, offset);
        }
    }
}

void Zone::placeLoadMarker(clf::Shape* shape, AttachedLoad* load, const clf::Color& color,
                           const geometry::Vector& offset)
{
    so::Base* scene = load->sceneObject();
    // Brought up to date first, as the marker is taken from it below.
    if (scene)
        scene->update();
    // Without a scene object of its own the load is marked by a plain arrow.
    const auto* arrow = dynamic_cast<const so::Annotation*>(scene);
    if (arrow)
        shape->placeMarkers(*arrow, color, offset);
    else
        shape->placeMarkers(so::Arrow(), color, offset);
}

// ---- region

clf::Object* Zone::region()
{
    return region_;
}

const clf::Object* Zone::region() const
{
    return region_;
}

void Zone::setRegion(clf::BaseRegion* region)
{
    // Setting the same region again must not delete it.
    if (region_ == region)
        return;
    if (region_) {
        // The zone owns its region. The old one leaves the list and lets go of its members before
        // it is deleted, so level_ keeps no pointer to it. The new one is not listed here;
        // ensureRegionLast does that.
        level_.xmlChildren().removeAll(region_);
        region_->clearMembers();
        delete region_;
    }
    region_ = region;
}

void Zone::createRegion()
{
    setRegion(new clf::Region(this, clf::String(QStringLiteral("clf_Region"))));
}

void Zone::ensureRegionLast()
{
    if (!region_)
        createRegion();
    // Removing before appending keeps the region listed once and at the end, also when it was
    // listed before.
    level_.xmlChildren().removeAll(region_);
    level_.xmlChildren().append(region_);
}

std::vector<clf::Shape*> Zone::regionShapes() const
{
    std::vector<clf::Shape*> shapes;
    if (!region_)
        return shapes;
    // A member that is no Shape enters as null, which is why callers test the entries.
    for (const auto& member : region_->members())
        shapes.push_back(dynamic_cast<clf::Shape*>(member.object));
    return shapes;
}

clf::Type Zone::selectionTypeId() const
{
    // Vertices, boundaries and solids are one class, so the kind name is added to tell them apart
    // in a selection.
    return clf::Type(id().typeInfo(), kindName_);
}

clf::Shape* Zone::regionShape()
{
    if (!region_ || region_->numShapes() == 0)
        return nullptr;
    return dynamic_cast<clf::Shape*>(region_->shape(0));
}

so::Base* Zone::pickSceneObject()
{
    clf::Shape* shape = regionShape();
    return shape ? shape->sceneObject() : nullptr;
}

void Zone::highlight()
{
    // Without a region nothing happens, and the edge lists are not made either. unhighlight undoes
    // the steps in the same order and deletes the lists.
    if (!region_)
        return;
    for (clf::Shape* shape : regionShapes())
        if (shape) {
            engineHooks().setHighlightedLook(shape, true);
            clf::kernelHooks().addToSelection(shape);
        }
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->highlight();
    setupEdges();
}

void Zone::unhighlight()
{
    if (!region_)
        return;
    for (clf::Shape* shape : regionShapes())
        if (shape) {
            engineHooks().setHighlightedLook(shape, false);
            engineHooks().removeFromSelection(shape);
        }
    for (int i = 0; i < numberOfLoads(); ++i)
        loads_->at(i)->unhighlight();
    clearEdges();
}

void Zone::showVisual()
{
    if (region_)
        region_->showVisual();
    forEachShapeRecursive(static_cast<void (clf::Object::*)()>(&clf::Object::showVisual));
}

void Zone::hideVisual()
{
    if (region_)
        region_->hideVisual();
    forEachShapeRecursive(static_cast<void (clf::Object::*)()>(&clf::Object::hideVisual));
}

void Zone::parentChanged()
{
    Part::parentChanged();
    parentAssigned();
    // An unset hook counts as not reading. During a read the region is left to readXml and
    // prepareRead, which call ensureRegionLast themselves.
    const auto& reading = clf::kernelHooks().isReadingFile;
    if (!(reading && reading()) && !region_)
        ensureRegionLast();
}

// ---- element input and output

QDomElement Zone::writeXml(QDomDocument& document, QDomElement element, bool)
{
    // A support that restrains nothing is taken out of the children before the level writes them,
    // so the list is changed by writing.
    placeSupportChild(support_ && support_->restrainsAnything());
    return level_.writeXml<clf::Part>(*this, document, element);
}

void Zone::placeSupportChild(bool written)
{
    clf::XmlIOList& children = level_.xmlChildren();
    // Taken out first so that it cannot be listed twice. It goes just before the region, which
    // keeps the region last as ensureRegionLast wants; without a listed region it goes to the end.
    children.removeAll(support_);
    if (!written || !support_)
        return;
    const int regionAt = region_ ? children.indexOf(region_) : -1;
    children.insert(regionAt < 0 ? children.size() : regionAt, support_);
}

bool Zone::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    // The loop below compares tags with region_, so the region has to exist by now.
    ensureRegionLast();
    // The first child element belongs to the Part level and the ones after it to the zone, so
    // their order in the file matters. The Part level alone decides the result; reading the loads,
    // support and region does not change it.
    const bool result = Part::readXml(element.firstChildElement(), reportUnrecognised);
    // The zone's own region, support and "Loads" read their elements; nothing else is made.
    for (QDomElement child = element.firstChildElement().nextSiblingElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (loads_ && child.tagName() == loads_->xmlTag()) {
            loads_->readXml(child, true);
        } else if (support_ && child.tagName() == elementTag(support_)) {
            // Older files have none: their supports stay free.
            placeSupportChild(true);
            support_->readXml(child, true);
        } else if (child.tagName() == elementTag(region_)) {
            region_->readXml(child, true);
        }
    }
    return result;
}

void Zone::prepareRead()
{
    ensureRegionLast();
}

void Zone::prepareReadAll()
{
    Part::prepareReadAll();
    // prepareRead makes and lists the region, so it has to come before the loop that prepares the
    // children.
    prepareRead();
    for (clf::XmlIO* child : level_.xmlChildren())
        if (child)
            child->prepareRead();
}

void Zone::initAfterRead()
{
    if (!region_)
        return;
    // The members are gathered again from the part's own lists; clearing first keeps a second call
    // from building on the old members.
    region_->clearMembers();
    for (Container<clf::Shape>* list : {points(), lines(), facets()})
        for (int i = 0; list && i < list->count(); ++i) {
            clf::Shape* shape = list->at(i);
            // A damaged "thisObject" key left the shape standing for nothing:
            // it stands for its zone again, as when it was added, and is
            // saved as the reopened file will read it.
            if (shape && !shape->thisObject())
                shape->setThisObject(this);
            region_->add(shape, true);
            clf::kernelHooks().updateObjectDisplay(shape);
        }
    updateKindName();
    if (region_->numShapes() > 0)
        for (int i = 0; i < numberOfLoads(); ++i)
            loads_->at(i)->setLoadedObject(region_->shape(0));
}

void Zone::initAfterReadAll()
{
    Part::initAfterReadAll();
    // Gives the loads their shape and the region its members before the two loops below let the
    // loads and the region finish their own reading.
    initAfterRead();
    for (clf::XmlIO* child : level_.containers())
        if (child)
            child->initAfterReadAll();
    for (clf::XmlIO* child : level_.xmlChildren())
        if (child)
            child->initAfterReadAll();
}

} // namespace eng
