/*
 * Holds a tree of parts whose shapes are sorted by kind into containers, and takes care of their
 * release, visits, bounding box, and XML reading and writing. For reading, readXml gathers
 * attribute texts and child objects, and readAttributes must follow it to apply the texts and
 * settle parents; the init and finish walks are separate steps. Release relies on the parent link:
 * a holder deletes the shapes that name it as their parent, so reading hands stray shapes to the
 * part that holds them.
 */
#include "shape/Part.h"

#include "att/PEAttrib.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Solid.h"

#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Part, Object)

namespace {
const QString partClassName = QStringLiteral("clf::Part");
const QString partTag = QStringLiteral("clf_Part");
}

// Returns a reference to one static value, so a caller that assigns through it changes the index
// for the whole program. It starts at 0.
int& currentLoadCaseIndex()
{
    static int index = 0;
    return index;
}

// One stream pointer shared by the export methods below, null until somebody assigns it through
// the reference.
QTextStream*& exportStream()
{
    static QTextStream* stream = nullptr;
    return stream;
}

Part::Part()
{
    createContainers();
}

Part::Part(PrototypeTag tag) : Object(tag)
{
    createContainers();
}

// Both constructors come here, so a prototype part has its containers too and the other methods
// can use them without a null test.
void Part::createContainers()
{
    boundingBox_ = new BoundingBox;
    parts_ = new Container<Part>(this, QStringLiteral("parts"), true);
    lines_ = new Container<Shape>(this, QStringLiteral("lines"), true);
    facets_ = new Container<Shape>(this, QStringLiteral("facets"), true);
    points_ = new Container<Shape>(this, QStringLiteral("points"), true);
    solids_ = new Container<Shape>(this, QStringLiteral("solids"), true);
    shapes_ = new Container<Shape>(this, QStringLiteral("shapes"), true);
    allShapes_ = new ContainerOfContainers<Shape>(QStringLiteral("BaseContainer"));
    // The qualified add files the container itself as a member of the combined list. The order
    // given here is the order in which shape visits go: points, lines, facets, solids, then other
    // shapes.
    for (BaseContainer<Shape>* member : {points_, lines_, facets_, solids_, shapes_})
        allShapes_->BaseBaseContainer<BaseContainer<Shape>*>::add(member);
    allParts_ = new ContainerOfContainers<Part>(QStringLiteral("BaseContainer"));
}

Part::~Part()
{
    deleteXmlChildren();
    // The combined lists are emptied first, before the containers they refer to lose their
    // contents and are deleted.
    allShapes_->removeAll();
    allParts_->removeAll();
    // The shapes go while the containers still exist, because releaseShapes reads and clears them.
    // Sub-parts follow, and then the containers themselves.
    releaseShapes(this, {facets_, solids_, lines_, shapes_, points_});
    parts_->deleteAll();
    delete shapes_;
    delete lines_;
    delete facets_;
    delete solids_;
    delete points_;
    delete boundingBox_;
    delete allShapes_;
    delete allParts_;
    delete parts_;
    deleteOwnedObjects();
    // Emptied before the base destructor runs, so that it finds no pointer to a container deleted
    // above.
    containers_.clear();
}

void releaseShapes(Object* owner, std::initializer_list<Container<Shape>*> holders)
{
    // Containers first, so that no list keeps a deleted shape; then by kind,
    // facets and solids before the lines they use, lines before their points.
    std::vector<Shape*> byKind[3];
    for (Container<Shape>* holder : holders) {
        if (!holder)
            continue;
        for (int i = 0; i < holder->count(); ++i) {
            Shape* shape = holder->at(i);
            // A shape filed here under another parent is dropped from the list but not deleted:
            // its own parent releases it.
            if (!shape || shape->parent() != owner)
                continue;
            // Facets and solids get 0, points 2, and the rest, lines among them, 1. The loop below
            // releases in that order.
            const int kind = shape->isFacet() || shape->isSolid() ? 0 : shape->isPoint() ? 2 : 1;
            // A shape listed in two holders, or twice in one, is collected once, so it is not
            // released again after it may have been deleted.
            if (std::find(byKind[kind].begin(), byKind[kind].end(), shape) == byKind[kind].end())
                byKind[kind].push_back(shape);
        }
        holder->clear();
    }
    for (const std::vector<Shape*>& shapes : byKind)
        for (Shape* shape : shapes) {
            // Still used elsewhere: it goes when the last user lets it go.
            shape->clearParent();
            shape->deleteIfUnreferenced();
        }
}

namespace {

// Whether the object holds the shape in one of its containers: those are what
// a part or a shape releases when it goes.
bool holdsShape(Object* object, Shape* shape)
{
    const XmlIOList* containers = object->containers();
    if (!containers)
        return false;
    // Containers of points and of lines are separate types from containers of shapes, so the shape
    // is cast once to each kind and compared with whichever container type matches.
    auto* point = dynamic_cast<Point*>(shape);
    auto* line = dynamic_cast<Line*>(shape);
    for (XmlIO* container : *containers) {
        if (auto* shapes = dynamic_cast<BaseContainer<Shape>*>(container)) {
            if (shapes->indexOf(shape) >= 0)
                return true;
        } else if (auto* points = dynamic_cast<BaseContainer<Point>*>(container)) {
            if (point && points->indexOf(point) >= 0)
                return true;
        } else if (auto* lines = dynamic_cast<BaseContainer<Line>*>(container)) {
            if (line && lines->indexOf(line) >= 0)
                return true;
        }
    }
    return false;
}

} // namespace

// Moves a shape to the owner when its present parent does not hold it. A null shape, one without a
// parent, one that already has this owner and one its parent really holds are left as they are.
void adoptUnheldShape(Object* owner, Shape* shape)
{
    Object* parent = shape ? shape->parent() : nullptr;
    if (!parent || parent == owner || holdsShape(parent, shape))
        return;
    // The old link is cut before the new one is made.
    shape->clearParent();
    shape->setParent(owner);
}

// Only what this part's reading made, and never a part: showing a part files
// it with its parent, which then deletes it.
void Part::deleteXmlChildren()
{
    xmlChildren_.clear();
    // The set is copied and the member cleared before the first delete, so that neither member
    // names a child while it is being destroyed.
    const QSet<XmlIO*> owned = ownedXmlChildren_;
    ownedXmlChildren_.clear();
    for (XmlIO* child : owned)
        delete child;
}

void Part::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    auto* delIfEmpty = new XmlAttributeDirect<Part, bool>(&Part::delIfEmpty_, QStringLiteral("delIfEmpty"), -1);
    // Gives readAttributes a value to set when the file has no such attribute: the part then stays
    // when it becomes empty.
    delIfEmpty->setDefaultVariant(Variant(false));
    sets.xml.append(delIfEmpty);
    sets.pe.append(new PEAttributeReadOnly<Part, unsigned int>(
        &Part::containedObjectNumber, QStringLiteral("containedObjectNumber"),
        QStringLiteral("containedObjectNumber"), QStringLiteral("Number of contained objects"), -1));
}

// ---- contents

Part* Part::addPart(Part* part)
{
    // No test for a part already listed is made here; show looks for one before it calls this.
    parts_->add(part);
    return part;
}

Shape* Part::addShape(Object* object)
{
    if (!object)
        return nullptr;
    Container<Shape>* target = nullptr;
    // The kinds are tested before the general Shape, because points, lines, facets and solids are
    // shapes too and would otherwise all land in shapes_.
    if (object->isA(Point::buildId()))
        target = points_;
    else if (object->isA(Line::buildId()))
        target = lines_;
    else if (object->isA(Facet::buildId()))
        target = facets_;
    else if (object->isA(Solid::buildId()))
        target = solids_;
    else if (object->isA(Shape::buildId()))
        target = shapes_;
    Shape* shape = dynamic_cast<Shape*>(object);
    // Anything that is not a shape, a part for instance, is not filed, and the caller gets null.
    if (!target || !shape)
        return nullptr;
    target->add(shape);
    return shape;
}

// Repeats the order of tests in addShape, so that the object is looked for in the container where
// addShape would have put it.
void Part::removeObject(Object* object)
{
    if (!object)
        return;
    Object* removed = nullptr;
    if (object->isA(Part::buildId())) {
        removed = parts_->remove(dynamic_cast<Part*>(object));
    } else {
        Container<Shape>* source = nullptr;
        if (object->isA(Point::buildId()))
            source = points_;
        else if (object->isA(Line::buildId()))
            source = lines_;
        else if (object->isA(Facet::buildId()))
            source = facets_;
        else if (object->isA(Solid::buildId()))
            source = solids_;
        else if (object->isA(Shape::buildId()))
            source = shapes_;
        if (source)
            removed = source->remove(dynamic_cast<Shape*>(object));
    }
    // An object that was not found does not set this off. A part with delIfEmpty_ and one line
    // goes from 1 to 0 entries and deletes itself, so a caller must not rely on the part after
    // this call.
    if (removed && delIfEmpty_ && containedObjectNumber() == 0)
        deleteSelfWhenEmpty(removed);
}

void Part::forgetShape(const Shape* shape)
{
    for (Container<Shape>* holder : {points_, lines_, facets_, solids_, shapes_})
        if (holder)
            while (holder->remove(const_cast<Shape*>(shape))) {
            }
}

void Part::deleteSelfWhenEmpty(Object* removed)
{
    // An object filed here under another parent keeps that parent.
    if (removed->parent() == this)
        removed->clearParent();
    deleteObject();
}

// Counts direct entries: two lines, four points and one sub-part give 7, whatever the sub-part
// holds.
unsigned int Part::containedObjectNumber() const
{
    return static_cast<unsigned int>(shapes_->count() + solids_->count() + facets_->count()
                                     + lines_->count() + points_->count() + parts_->count());
}

void Part::deleteOwnedObjects()
{
    if (!ownedObjects_)
        return;
    for (Object* object : *ownedObjects_)
        delete object;
    delete ownedObjects_;
    // Set to null so that a second call does nothing.
    ownedObjects_ = nullptr;
}

// ---- visits

bool Part::forAllParts(bool (Part::*predicate)(int), int argument)
{
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        if (!(it.current()->*predicate)(argument))
            return false;
    return true;
}

bool Part::forAllParts(bool (Part::*predicate)(double), double argument)
{
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        if (!(it.current()->*predicate)(argument))
            return false;
    return true;
}

bool Part::forAllParts(bool (Part::*predicate)(int, int), int first, int second)
{
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        if (!(it.current()->*predicate)(first, second))
            return false;
    return true;
}

bool Part::forAllPartsRecursive(bool (Part::*predicate)())
{
    // This part is asked first; if it answers false, the parts below are not visited.
    if (!(this->*predicate)())
        return false;
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        if (!it.current()->forAllPartsRecursive(predicate))
            return false;
    return true;
}

void Part::forEachPartRecursive(void (Part::*function)())
{
    (this->*function)();
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachPartRecursive(function);
}

void Part::forEachShapeOfTypeRecursive(void (Shape::*function)(), const Type& type)
{
    // The shapes of this part come before those of the parts below it.
    forEachShapeOfType(function, type);
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachShapeOfTypeRecursive(function, type);
}

void Part::forEachShapeRecursive(void (Object::*function)())
{
    forEachShape(function);
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachShapeRecursive(function);
}

void Part::forEachShapeRecursive(void (Shape::*function)())
{
    forEachShape(function);
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachShapeRecursive(function);
}

void Part::forEachShapeOfType(void (Shape::*function)(), const Type& type)
{
    for (IteratorOfIterators<Shape> it = allShapes_->begin(); it != allShapes_->end(); it.next()) {
        Shape* shape = it.current();
        if (shape->isA(type))
            (shape->*function)();
    }
}

void Part::forEachShape(void (Object::*function)())
{
    for (IteratorOfIterators<Shape> it = allShapes_->begin(); it != allShapes_->end(); it.next())
        (it.current()->*function)();
}

void Part::forEachShape(void (Shape::*function)())
{
    for (IteratorOfIterators<Shape> it = allShapes_->begin(); it != allShapes_->end(); it.next())
        (it.current()->*function)();
}

so::Base* Part::sceneObject()
{
    // Made at first use. createSceneObject may decline, so asking does not guarantee that one was
    // made.
    if (!hasSceneObject())
        createSceneObject();
    return Object::sceneObject();
}

void Part::createSceneObject()
{
    const KernelHooks& hooks = kernelHooks();
    // The tests run from left to right, so sceneObjectsEnabled is called just when
    // applicationExists holds. A part with key field -2 gets no scene object.
    if (hasSceneObject() || keyField() == -2 || !hooks.applicationExists || !hooks.sceneObjectsEnabled())
        return;
    setSceneObjectPointer(hooks.createPartSceneObject(this));
}

void Part::forEachSceneObject(void (*function)(so::Base*, bool), bool argument)
{
    // Goes through sceneObject, so the visit also creates scene objects that are not there yet.
    function(sceneObject(), argument);
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachSceneObject(function, argument);
}

void Part::forEachSceneObject(void (*function)(so::Base*))
{
    function(sceneObject());
    for (IteratorOfIterators<Part> it = allParts_->begin(); it != allParts_->end(); it.next())
        it.current()->forEachSceneObject(function);
}

// Takes no arguments so that it fits forEachPartRecursive; the stream comes from exportStream
// instead, and without one nothing is written. The three methods below work the same way.
void Part::exportCsvToStream()
{
    if (exportStream())
        exportCsv(*exportStream());
}

void Part::exportGsaToStream()
{
    if (exportStream())
        exportGsa(*exportStream());
}

void Part::exportScriptCylinderToStream()
{
    if (exportStream())
        exportScriptCylinder(*exportStream());
}

void Part::exportScriptLineToStream()
{
    if (exportStream())
        exportScriptLine(*exportStream());
}

// ---- geometry

void Part::updateBoundingBox()
{
    *boundingBox_ = BoundingBox();
    // The part's own box was reset above and is built anew from its shapes, so it can shrink.
    // Boxes of parts listed below this one are not looked at.
    for (IteratorOfIterators<Shape> it = allShapes_->begin(); it != allShapes_->end(); it.next())
        boundingBox_->extend(it.current()->boundingBox());
    // A damaged file can make a part its own ancestor: each part is grown once.
    std::vector<const Object*> visited{this};
    for (Object* ancestor = parent(); ancestor && ancestor->isA(Part::buildId()); ancestor = ancestor->parent()) {
        if (std::find(visited.begin(), visited.end(), ancestor) != visited.end())
            break;
        visited.push_back(ancestor);
        // Ancestors are extended, not recomputed: a parent reaching to z = 5 keeps that height
        // even if this part now ends at 3.
        if (auto* part = dynamic_cast<Part*>(ancestor))
            part->boundingBox_->extend(*boundingBox_);
    }
}

bool Part::is2d()
{
    updateBoundingBox();
    // True for a part lying exactly in the plane z = 0. One that is flat at z = 2 fails, and so
    // does one with the slightest thickness, since no tolerance is used. The update before this
    // also extends the boxes of the ancestors.
    return boundingBox_->minZ() == boundingBox_->maxZ() && boundingBox_->minZ() == 0.0;
}

// ---- visibility

// A holder deletes every entry of its parts once per entry, so a part is
// appended only when its holder does not hold it yet.
void Part::show()
{
    Object* holder = parent();
    auto* holderPart = dynamic_cast<Part*>(holder);
    if (holderPart) {
        // Only a damaged file makes a part its own ancestor; holding it then
        // would make the parts delete each other.
        if (!isAncestorOf(holderPart) && holderPart->parts()->indexOf(this) < 0)
            holderPart->addPart(this);
    } else if (holder) {
        // The project's hook appends only when its parts lack the part.
        kernelHooks().addPartToProject(holder, this);
    }
    Object::show();
}

// Starts with the object itself, so a part counts as its own ancestor, which also keeps show from
// filing it in itself. A null object gives false.
bool Part::isAncestorOf(const Object* object) const
{
    std::vector<const Object*> visited;
    for (; object; object = object->parent()) {
        if (object == this)
            return true;
        // The parent links form a loop that does not pass through this part; without this test the
        // walk would not end.
        if (std::find(visited.begin(), visited.end(), object) != visited.end())
            return false;
        visited.push_back(object);
    }
    return false;
}

void Part::hide()
{
    Object* holder = parent();
    if (auto* holderPart = dynamic_cast<Part*>(holder))
        holderPart->removeObject(this);
    else if (holder)
        kernelHooks().removePartFromProject(holder, this);
    Object::hide();
}

void Part::update()
{
    // While a file is being read the part may be incomplete, so the update is skipped.
    if (kernelHooks().isReadingFile())
        return;
    Object::update();
}

void Part::deleteObject()
{
    // Taken out of the project before the base deletes it, so that the project does not keep a
    // pointer to it.
    if (kernelHooks().hasCurrentProject())
        kernelHooks().removePartFromCurrentProject(this);
    Object::deleteObject();
}

void Part::print(QTextStream& stream) const
{
    Object::print(stream);
    stream << className() << "\n";
}

// ---- element input and output

QDomElement Part::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    if (!isClassEnabled())
        return QDomElement();
    // The object level becomes the first child of the part's element, followed by the containers
    // and then the further children. readXml depends on that first place.
    QDomElement objectElement = Object::writeXml(document, element, false);
    // The object level wrote nothing, so its empty element is passed on and no part element is
    // made around it.
    if (objectElement.tagName().isEmpty())
        return objectElement;
    QDomElement partElement = document.createElement(partTag);
    partElement.appendChild(objectElement);
    writeLevelAttributes(partElement, levelAttributes(partClassName, *classXmlAttributes()));
    for (XmlIO* container : containers_) {
        if (!container || (container->omitWhenEmpty() && container->isEmpty()))
            continue;
        partElement.appendChild(container->writeXml(document, element, false));
    }
    for (XmlIO* child : xmlChildren_)
        if (child)
            partElement.appendChild(child->writeXml(document, element, false));
    return partElement;
}

bool Part::readXml(const QDomElement& start, bool reportUnrecognised)
{
    Q_UNUSED(reportUnrecognised)
    prepareReadAll();
    const QDomElement element = findElement(partTag, start);
    if (element.isNull())
        return false;

    // Texts of an earlier read must not show through where the new element lacks an attribute.
    partAttributeTexts_.clear();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        QString name = attribute.name();
        const AttributeRename* rename = findAttributeRename(partTag, name);
        if (rename)
            name = rename->newName();
        // Several old attributes may be renamed to one new name. In mode 1 their values are
        // joined, "a" and "b" becoming "a,b"; otherwise the later one replaces the earlier.
        if (rename && rename->mode() == 1 && partAttributeTexts_.contains(name))
            partAttributeTexts_[name] += QStringLiteral(",") + attribute.value();
        else
            partAttributeTexts_[name] = attribute.value();
    }

    bool wasListed = false;
    const XmlAttributes descriptors = levelAttributes(partClassName, *classXmlAttributes(), &wasListed);
    // Unknown attributes are recorded under the class name, and just when levelAttributes has not
    // set wasListed.
    if (!wasListed) {
        const QString typeName = buildId().name().isEmpty() ? partClassName : buildId().name();
        for (auto it = partAttributeTexts_.cbegin(); it != partAttributeTexts_.cend(); ++it)
            if (!descriptors.find(it.key()))
                recordUnrecognizedProperty(typeName, it.key(), it.value());
    }

    // The object level's element comes first; without it the rest is still read.
    QDomElement objectElement = element.firstChildElement();
    QDomElement firstChild = objectElement.nextSiblingElement();
    if (objectElement.tagName() != QLatin1String("clf_Object")) {
        // At the last level the object element written back would nest one
        // level too deep, and the model could never be saved: skipped.
        int depth = 0;
        // Counts the element itself and its ancestors up to the document: a part directly under
        // the root element has depth 2.
        for (QDomNode node = element; !node.isNull() && !node.isDocument(); node = node.parentNode())
            ++depth;
        if (depth >= maximumElementDepth)
            return false;
        recordDamagedElement(DamagedElement::MissingBase, partTag + QStringLiteral(" without clf_Object"));
        // The first child is real content here, so reading starts with it, and the object level is
        // given a null element.
        firstChild = objectElement;
        objectElement = QDomElement();
    }
    const bool result = Object::readXml(objectElement, true);

    // Children made by an earlier read go first, so that reading a part again does not double
    // them.
    deleteXmlChildren();
    for (QDomElement child = firstChild; !child.isNull(); child = child.nextSiblingElement()) {
        // A child whose tag names a container is read into that container. Any other is made into
        // an object of its own and kept in xmlChildren_, so that writeXml can write it back.
        if (XmlIO* container = findContainer(&containers_, child.tagName())) {
            container->readXml(child, true);
            continue;
        }
        Object* object = readElementObject(child, partTag);
        if (!object)
            continue;
        if (!object->isA(Part::buildId()))
            ownedXmlChildren_.insert(object);
        xmlChildren_.append(object);
    }
    // Tells how the object level fared; a child that could not be made does not change it.
    return result;
}

bool Part::readAttributes()
{
    for (XmlAttrib* descriptor : levelAttributes(partClassName, *classXmlAttributes())) {
        // Works on the texts stored by readXml. A missing attribute and an empty one look the same
        // here: both get the default, or keep the present value if there is none.
        const QString text = partAttributeTexts_.value(descriptor->name().toQString());
        if (!text.isEmpty())
            descriptor->setXmlVal(this, Variant(text), false);
        else if (descriptor->hasDefault())
            descriptor->setXmlDefaultVal(this, false);
    }
    const bool result = Object::readAttributes();
    for (XmlIO* container : containers_)
        if (container)
            container->readAttributes();
    // Placed after the containers have read their attributes, because it judges the objects by the
    // parents they name by then.
    adoptSubPartsOfOtherParents();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->readAttributes();
    addObserver();
    return result;
}

// A damaged file can file a part under one holder while its parent key names
// another object. Showing it would then make two holders delete it, so the
// holder that reads it becomes its parent; so does a holder of objects
// without a parent, and of shapes whose parent key names an object that
// does not hold them (a part read with the same key, a line), which nobody
// would release.
void Part::adoptSubPartsOfOtherParents()
{
    // Takes over sub-parts that name another parent. Those without any parent are passed over here
    // and given to this part by the last loop.
    for (int i = 0; i < parts_->count(); ++i) {
        Part* part = parts_->at(i);
        if (!part || !part->parent() || part->parent() == this)
            continue;
        // Reported before the link is changed, since the message needs the key of the former
        // parent.
        CLF_INTERNAL_ERROR(QStringLiteral("Part %1 is read inside part %2 but names %3 as its parent; "
                                          "it is given to part %2")
                               .arg(part->key())
                               .arg(key())
                               .arg(part->parent()->key()));
        part->clearParent();
        part->setParent(this);
    }
    // An object read without a parent key (its file lost it, or this part's
    // own key) belongs to the part that holds it, as an added one would.
    for (Container<Shape>* holder : {points_, lines_, facets_, solids_, shapes_})
        for (int i = 0; i < holder->count(); ++i)
            if (Shape* shape = holder->at(i); shape && !shape->parent())
                shape->setParent(this);
            else
                adoptUnheldShape(this, shape);
    for (int i = 0; i < parts_->count(); ++i)
        if (Part* part = parts_->at(i); part && !part->parent())
            part->setParent(this);
}

void Part::applyPropertyOverrides()
{
    for (XmlAttrib* descriptor : levelAttributes(partClassName, *classXmlAttributes())) {
        // An empty text means that there is no override, so the present value stays; an override
        // therefore cannot set an attribute to empty.
        const QString value = propertyOverride(this, descriptor->name().toQString());
        if (!value.isEmpty())
            descriptor->setXmlVal(this, Variant(value), false);
    }
    Object::applyPropertyOverrides();
    for (XmlIO* container : containers_)
        if (container)
            container->applyPropertyOverrides();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->applyPropertyOverrides();
}

bool Part::prepareWriteAll()
{
    // The part prepares itself before its containers and further children, and the walks after
    // reading keep the same order.
    prepareWrite();
    for (XmlIO* container : containers_)
        if (container)
            container->prepareWriteAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareWriteAll();
    return true;
}

void Part::initAfterReadAll()
{
    initAfterRead();
    for (XmlIO* container : containers_)
        if (container)
            container->initAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->initAfterReadAll();
}

void Part::finishAfterReadAll()
{
    // Runs the finishing step as a walk of its own, so that a caller can let initAfterReadAll go
    // through the whole tree first.
    finishAfterRead();
    for (XmlIO* container : containers_)
        if (container)
            container->finishAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->finishAfterReadAll();
}

void Part::prepareReadAll()
{
    // Calls prepareRead, not prepareReadAll, on the entries, so this walk does not go deeper by
    // itself. A nested part runs its own at the start of its readXml.
    prepareRead();
    for (XmlIO* container : containers_)
        if (container)
            container->prepareRead();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareRead();
}

} // namespace clf
