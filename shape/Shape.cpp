/*
 * Holds the behaviour that shapes share: observer lists and lifetime, transformations, colours,
 * markers, position points per load case, and XML attributes. The moves, scalings and rotations
 * here all come down to the nine-argument transform(). A change is announced by update(), which
 * serves the observers first and the viewer last, or queues the work while updates are held back.
 * The scene object is made on demand by sceneObject(); code that must not create one asks
 * Object::sceneObject() instead. Colour texts are also kept in keptColors_, so that they survive
 * until a scene object exists.
 */
#include "shape/Shape.h"

#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/NodeList.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/PointMove.h"
#include "shape/PointPosition.h"
#include "shape/StraightLine.h"
#include "shape/scene/Annotation.h"
#include "shape/scene/Shape.h"

#include <QTextStream>

#include <algorithm>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Shape, Object)

namespace {

bool sameColor(const Color& a, const Color& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() && a.alpha() == b.alpha();
}

// The test is written so that a NaN coordinate fails as well. A coordinate of 1e30, the value that
// stands for an undefined centroid, is also refused.
bool isDefinedCentre(const geometry::Point& centre)
{
    for (double value : {centre.x(), centre.y(), centre.z()})
        if (!(value > -1e30 && value < 1e30))
            return false;
    return true;
}

// Colour kinds are 1 (display), 2 (select) and 4 (edge), kept in slots 0, 1 and 2. Any other kind
// falls into the edge slot.
int keptIndex(int kind)
{
    return kind == 1 ? 0 : kind == 2 ? 1 : 2;
}

bool isReadingFile()
{
    return kernelHooks().isReadingFile();
}

} // namespace

// Until setThisObject() or a file says otherwise, selecting the shape in the scene selects the
// shape itself.
Shape::Shape() : thisObject_(this) {}

Shape::Shape(PrototypeTag tag) : Object(tag) {}

Shape::~Shape()
{
    // No container of its part keeps a destroyed shape. A parent that is no
    // longer registered is gone (or the whole model is being released).
    Object* holder = parent();
    // The registry must be asked before the dynamic_cast: the cast reads the object, which is
    // undefined behaviour once the parent has been destroyed.
    if (holder && List::instance().keyOf(holder) != 0)
        if (auto* part = dynamic_cast<Part*>(holder))
            part->forgetShape(this);
    clearMarkers();
    // Slots can be null here, because positionPoints() grows the vector up to the index it is
    // asked for.
    for (Container<PointPosition>* list : positionPoints_) {
        deletePositionPoints(list);
        delete list;
    }
    positionPoints_.clear();
}

void Shape::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    auto* stat = new XmlAttribute<Shape, int>(&Shape::stat, &Shape::setStat, QStringLiteral("stat"));
    stat->setDefaultGetter(&Shape::defaultStat);
    sets.xml.append(stat);
    auto* display = new XmlAttribute<Shape, String>(&Shape::displayColorText, &Shape::setDisplayColorText,
                                                    QStringLiteral("dCol"));
    display->setDefaultGetter(&Shape::defaultColor);
    sets.xml.append(display);
    auto* select = new XmlAttribute<Shape, String>(&Shape::selectColorText, &Shape::setSelectColorText,
                                                   QStringLiteral("sCol"));
    select->setDefaultGetter(&Shape::defaultSelectColor);
    sets.xml.append(select);
    auto* edge = new XmlAttribute<Shape, String>(&Shape::edgeColorText, &Shape::setEdgeColorText,
                                                 QStringLiteral("eCol"));
    edge->setDefaultGetter(&Shape::defaultEdgeColor);
    sets.xml.append(edge);
    // This descriptor is bound to the field itself, so a value stored through it does not pass
    // through setThisObject(). The scene object gets it later, in adoptSceneObject().
    sets.xml.append(new XmlAttributePointerDirect<Shape, Object>(&Shape::thisObject_, QStringLiteral("thisObject")));
}

// ---- observers

BaseContainer<Shape>* Shape::observers()
{
    // The list is made at the first request, also through the const overload. Code that only wants
    // to look tests observers_ directly and so avoids creating an empty list.
    if (!observers_) {
        observers_ = std::make_unique<BaseContainer<Shape>>(String(QStringLiteral("BaseContainer")));
    }
    return observers_.get();
}

const BaseContainer<Shape>* Shape::observers() const
{
    return const_cast<Shape*>(this)->observers();
}

void Shape::addObserverShape(Shape* shape)
{
    // A shape is entered once however often it is added, so update() does not call the same
    // observer twice.
    if (shape && observers()->indexOf(shape) < 0)
        observers()->add(shape);
}

void Shape::removeObserverShape(Shape* shape)
{
    if (observers_)
        observers_->remove(shape);
}

StraightLine* Shape::sharedLine(Shape* other)
{
    if (!other || !hasObservers())
        return nullptr;
    // A line that joins two points observes both, so the search looks for a line present in both
    // lists. With L1 and L2 observing this shape and L2 and L3 observing the other, the answer is
    // L2. If several qualify, the first in this shape's list wins.
    for (int i = 0; i < observers_->count(); ++i) {
        auto* line = dynamic_cast<StraightLine*>(observers_->at(i));
        if (line && other->observers()->indexOf(line) >= 0)
            return line;
    }
    return nullptr;
}

bool Shape::deleteIfUnreferenced()
{
    // A parent, an observer or a hold each keeps the shape alive. After true the shape is gone, so
    // the caller must not use its pointer again.
    if (parent() || hasObservers() || holdCount_ != 0)
        return false;
    delete this;
    return true;
}

std::vector<Shape*> Shape::leaveObserved(XmlIOList* children)
{
    // Gathers what this shape uses, from observedShapes() and from the children, and takes this
    // shape off their observer lists. Nothing is deleted here: the caller receives the shapes and
    // decides which to release.
    std::vector<Shape*> used = observedShapes();
    if (children) {
        for (XmlIO* child : *children)
            if (auto* shape = dynamic_cast<Shape*>(child))
                used.push_back(shape);
        children->clear();
    }
    // Duplicates have to go because callers delete from the result: a point listed both as
    // observed and as child would otherwise be touched again after its deletion.
    std::vector<Shape*> unique;
    for (Shape* shape : used)
        if (shape && shape != this && std::find(unique.begin(), unique.end(), shape) == unique.end())
            unique.push_back(shape);
    for (Shape* shape : unique)
        shape->removeObserverShape(this);
    return unique;
}

void Shape::detachFromObserved()
{
    // By now this shape is off all the observer lists, so deleteIfUnreferenced() sees only the
    // other users. A point shared with another line therefore stays, while one used by this shape
    // alone goes.
    for (Shape* shape : leaveObserved())
        shape->deleteIfUnreferenced();
}

// ---- queries answered alike by every shape

int Shape::positionToLine(const Line& line) const
{
    const Point* first = line.firstPoint();
    const Point* last = line.lastPoint();
    return positionToSegment(first, last);
}

int Shape::positionToSegment(const geometry::Point*, const geometry::Point*) const
{
    return 0;
}

int Shape::positionToPoint(const geometry::Point& point) const
{
    // Forwards to the overload with three coordinates, so a shape that overrides only that one
    // answers both calls.
    return positionToPoint(point.x(), point.y(), point.z());
}

int Shape::positionToPoint(const double&, const double&, const double&) const
{
    return 0;
}

int Shape::crossingsWithLine(const Line& line) const
{
    const Point* first = line.firstPoint();
    const Point* last = line.lastPoint();
    return crossingsWithSegment(first, last);
}

int Shape::crossingsWithSegment(const geometry::Point*, const geometry::Point*) const
{
    return 0;
}

// ---- transformations

void Shape::translate(double dx, double dy, double dz)
{
    // The arguments are three shifts, three scale factors and three angles, with 0, 1 and 0 as the
    // values that change nothing.
    transform(dx, dy, dz, 1, 1, 1, 0, 0, 0);
}

void Shape::translateAlongAxis(int axis, double distance)
{
    // Axes are coded 1, 2 and 4 for x, y and z; any other value, 3 included, does nothing.
    if (axis == 1)
        transform(distance, 0, 0, 1, 1, 1, 0, 0, 0);
    else if (axis == 2)
        transform(0, distance, 0, 1, 1, 1, 0, 0, 0);
    else if (axis == 4)
        transform(0, 0, distance, 1, 1, 1, 0, 0, 0);
}

void Shape::translate(const geometry::Vector& vector)
{
    transform(vector.x(), vector.y(), vector.z(), 1, 1, 1, 0, 0, 0);
}

bool Shape::scaleAbout(double sx, double sy, double sz, const geometry::Point& centre)
{
    if (!isDefinedCentre(centre))
        return false;
    // Moves the centre to the origin, scales there and moves back; the order matters, since
    // scaling works from the origin. With centre x = 2 and factor 3, x = 5 becomes 3, then 9, then
    // 11, while x = 2 stays where it is.
    transform(-centre.x(), -centre.y(), -centre.z(), 1, 1, 1, 0, 0, 0);
    transform(0, 0, 0, sx, sy, sz, 0, 0, 0);
    transform(centre.x(), centre.y(), centre.z(), 1, 1, 1, 0, 0, 0);
    return true;
}

void Shape::scale(double sx, double sy, double sz)
{
    transform(0, 0, 0, sx, sy, sz, 0, 0, 0);
}

void Shape::scaleAlongAxis(int axis, double factor)
{
    if (axis == 1)
        transform(0, 0, 0, factor, 1, 1, 0, 0, 0);
    else if (axis == 2)
        transform(0, 0, 0, 1, factor, 1, 0, 0, 0);
    else if (axis == 4)
        transform(0, 0, 0, 1, 1, factor, 0, 0, 0);
}

void Shape::scaleAbout(double factor, const geometry::Point& centre)
{
    // Unlike the version with three factors, this one also does nothing during the pass after a
    // file is read, and the caller gets no sign that it was skipped.
    if (!isDefinedCentre(centre) || kernelHooks().isInitialisingAfterRead())
        return;
    transform(-centre.x(), -centre.y(), -centre.z(), 1, 1, 1, 0, 0, 0);
    transform(0, 0, 0, factor, factor, factor, 0, 0, 0);
    transform(centre.x(), centre.y(), centre.z(), 1, 1, 1, 0, 0, 0);
}

void Shape::scale(double factor)
{
    transform(0, 0, 0, factor, factor, factor, 0, 0, 0);
}

bool Shape::rotateAbout(const geometry::Point& centre, double rx, double ry, double rz)
{
    if (!isDefinedCentre(centre))
        return false;
    // The same three steps as for scaling about a centre, with the rotation in the middle.
    transform(-centre.x(), -centre.y(), -centre.z(), 1, 1, 1, 0, 0, 0);
    transform(0, 0, 0, 1, 1, 1, rx, ry, rz);
    transform(centre.x(), centre.y(), centre.z(), 1, 1, 1, 0, 0, 0);
    return true;
}

void Shape::rotateAbout(double rx, double ry, double rz, double cx, double cy, double cz)
{
    transform(-cx, -cy, -cz, 1, 1, 1, 0, 0, 0);
    transform(0, 0, 0, 1, 1, 1, rx, ry, rz);
    transform(cx, cy, cz, 1, 1, 1, 0, 0, 0);
}

void Shape::rotate(double rx, double ry, double rz)
{
    transform(0, 0, 0, 1, 1, 1, rx, ry, rz);
}

void Shape::rotateAboutAxis(int axis, double angle)
{
    if (axis == 1)
        transform(0, 0, 0, 1, 1, 1, angle, 0, 0);
    else if (axis == 2)
        transform(0, 0, 0, 1, 1, 1, 0, angle, 0);
    else if (axis == 4)
        transform(0, 0, 0, 1, 1, 1, 0, 0, angle);
}

void Shape::setDisplacement()
{
    updatePositionPoints(positionPoints(), nullptr);
}

// ---- points along the shape

bool Shape::isInternal(const geometry::Point&) const
{
    // The base versions of this and the next three methods only report an internal error; a shape
    // class on which they are called has to override them.
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet"));
    return false;
}

double Shape::fillPointsNumber(const geometry::Vector&) const
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet"));
    return 0.0;
}

void Shape::createInternalPoints(NodeList&, const geometry::Vector&, bool)
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet"));
}

void Shape::createAllInternalPoints(NodeList&, const geometry::Vector&)
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function does not work yet"));
}

bool Shape::potentialPoints(std::vector<geometry::Point>&, const geometry::Vector&)
{
    // The default reports success and adds no point.
    return true;
}

// ---- editing

void Shape::replacePoint(Point*, Point*) {}

void Shape::setThisObject(Object* object)
{
    thisObject_ = object;
    // Asks for an existing scene object only. One made later receives the target from thisObject_
    // in adoptSceneObject().
    if (auto* scene = dynamic_cast<so::Shape*>(Object::sceneObject()))
        scene->setSelectionTarget(object);
}

void Shape::setGeometryData(const QList<PointMove*>&) {}

QList<PointMove*> Shape::geometryData() const
{
    return {};
}

// ---- Object and interfaces

void Shape::deleteObject()
{
    // A held or observed shape stays, and the caller is not told.
    if (holdCount_ != 0 || hasObservers())
        return;
    // The parent must let go first, while this object is still whole.
    if (Object* holder = parent())
        holder->removeObject(this);
    Object::deleteObject();
}

void Shape::print(QTextStream& stream) const
{
    Object::print(stream);
    stream << className() << "\n";
}

so::Base* Shape::sceneObject()
{
    // Creation is put off until somebody asks, and is left out for key field -2 or when the hooks
    // have scene objects switched off. The result can therefore be null, and callers have to test
    // it.
    if (!hasSceneObject() && keyField() != -2 && kernelHooks().sceneObjectsEnabled())
        createSceneObject();
    return Object::sceneObject();
}

void Shape::makeSceneObject()
{
    if (hasSceneObject())
        return;
    if (so::Base* scene = kernelHooks().createSceneObject(this))
        adoptSceneObject(scene);
}

void Shape::adoptSceneObject(so::Base* scene)
{
    setSceneObjectPointer(scene);
    auto* sceneShape = dynamic_cast<so::Shape*>(scene);
    // A scene object of another kind has neither selection target nor colours to set, so it is
    // just updated.
    if (!sceneShape) {
        scene->update();
        return;
    }
    sceneShape->setSelectionTarget(thisObject_);
    // Colours applied while there was no scene object.
    for (int kind : {1, 2, 4}) {
        const QString& text = keptColors_[keptIndex(kind)];
        if (text.isEmpty())
            continue;
        Color color = sceneShape->color(kind);
        color.fromText(text);
        sceneShape->setColor(color, kind);
    }
    // One update after the loop covers all the colours.
    sceneShape->update();
}

void Shape::update()
{
    if (isReadingFile())
        return;
    // A queued update ends here: neither the observers nor the viewer hear of the change until the
    // queue is replayed.
    if (!updatesEnabled()) {
        queueUpdate();
        return;
    }
    // The loops run over a copy, so an observer that joins or leaves the list during its own
    // update does not disturb them.
    std::vector<Shape*> listed;
    if (observers_)
        for (int i = 0; i < observers_->count(); ++i)
            listed.push_back(observers_->at(i));
    if (!viewerUpdatesEnabled()) {
        // The queue is being replayed: the observers follow with the viewer queue.
        updateViewer();
        for (Shape* observer : listed)
            if (observer)
                observer->queueUpdateViewer();
        return;
    }
    // Observers that use this same method pass the update on to their own observers, so the whole
    // chain above has been served before this shape's viewer is refreshed.
    for (Shape* observer : listed)
        if (observer)
            observer->update();
    updateViewer();
}

// ---- colours

void Shape::setColor(const Color& color, int kind)
{
    if (kind == 1)
        setDisplayColorText(color.toText());
    else if (kind == 2)
        setSelectColorText(color.toText());
    else if (kind == 4)
        setEdgeColorText(color.toText());
    update();
}

String Shape::colorText(int kind) const
{
    // Returning early keeps the sceneObject() call below from creating a scene object in the
    // middle of a read. These texts hold no digit, so applyColorText() ignores them if they are
    // ever read back.
    if (isReadingFile() && kind == 4)
        return QStringLiteral("No color in Read Xml mode");
    if (isReadingFile() && kind == 2)
        return QStringLiteral("No color in read xml mode");
    auto* self = const_cast<Shape*>(this);
    so::Base* scene = self->sceneObject();
    auto* sceneShape = dynamic_cast<so::Shape*>(scene);
    const bool visible = scene && scene->isShown();
    const String fallback = kind == 1 ? defaultColor() : kind == 2 ? defaultSelectColor() : defaultEdgeColor();
    // Without a scene object the colour last applied stands for it, so that a
    // run without window writes back what it read.
    const QString& kept = keptColors_[keptIndex(kind)];
    if (!scene)
        return kept.isEmpty() ? fallback : String(kept);
    // The display colour comes from the scene object even while it is hidden, except for points,
    // which then give their default. The select and edge colours are taken from it only while it
    // is shown.
    if (kind == 1) {
        if (!visible && isA(Point::buildId()))
            return fallback;
        return sceneShape ? String(sceneShape->color(1).toText()) : fallback;
    }
    if (visible && sceneShape)
        return sceneShape->color(kind).toText();
    return fallback;
}

void Shape::applyColorText(int kind, const String& text)
{
    if (isReadingFile() && className() == QStringLiteral("clf::Point"))
        return;
    // Texts without a number (the "No color ..." texts of older files) carry no colour.
    const QString value = text.toQString();
    if (!std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); }))
        return;
    // Stored before the test for a scene object, so that adoptSceneObject() can apply the text
    // later and colorText() can return it meanwhile.
    keptColors_[keptIndex(kind)] = value;
    auto* sceneShape = dynamic_cast<so::Shape*>(Object::sceneObject());
    if (!sceneShape)
        return;
    Color color = sceneShape->color(kind);
    color.fromText(value);
    sceneShape->setColor(color, kind);
    // During a read update() would return at once anyway.
    if (!isReadingFile())
        update();
}

std::unique_ptr<std::vector<Color*>>& Shape::colorList(int kind)
{
    // Kinds other than 1 and 2 all share the main list.
    if (kind == 1)
        return normalColors_;
    if (kind == 2)
        return selectColors_;
    return mainColors_;
}

const std::vector<Color*>* Shape::colorList(int kind) const
{
    return const_cast<Shape*>(this)->colorList(kind).get();
}

void Shape::setFacetDefaultColor()
{
    if (auto* scene = dynamic_cast<so::Shape*>(sceneObject()))
        scene->setColor(kernelHooks().facetDefaultColor(), 1);
}

void Shape::setColorAt(Color* color, int index, int kind)
{
    if (!color)
        return;
    std::unique_ptr<std::vector<Color*>>& list = colorList(kind);
    if (!list)
        list = std::make_unique<std::vector<Color*>>();
    if (mainColors_)
        for (const Color* listed : *mainColors_)
            if (listed && sameColor(*listed, *color))
                return;
    // An index outside 0 to size appends. With three colours, index 3 inserts at the end and index
    // 4 or -1 appends, so the result is the same. The pointer itself is stored, so the colour must
    // live as long as its entry.
    if (index < 0 || index > static_cast<int>(list->size()))
        list->push_back(color);
    else
        list->insert(list->begin() + index, color);
    auto* scene = dynamic_cast<so::Shape*>(sceneObject());
    // The first colour of a facet's list also becomes its display colour.
    if (list->size() == 1 && isA(Facet::buildId()) && scene)
        scene->setColor(*color, 1);
    if (scene)
        scene->updateTexture();
}

bool Shape::removeColor(const Color& color, int kind)
{
    std::unique_ptr<std::vector<Color*>>& list = colorList(kind);
    if (!list) {
        CLF_INTERNAL_ERROR(QStringLiteral("The Colors vector isn't initialized!"));
        return false;
    }
    // Colours are matched by their four channels, not by address, and only the first match is
    // taken out.
    auto found = std::find_if(list->begin(), list->end(),
                              [&color](const Color* listed) { return listed && sameColor(*listed, color); });
    const bool removed = found != list->end();
    if (removed)
        list->erase(found);
    // A facet left with an empty list goes back to the default facet colour.
    if (list->empty() && isA(Facet::buildId()))
        setFacetDefaultColor();
    if (auto* scene = dynamic_cast<so::Shape*>(sceneObject()))
        scene->updateTexture();
    return removed;
}

void Shape::clearColors()
{
    // The lists are emptied but stay allocated, so colorsBegin() afterwards returns an empty list
    // and reports no error.
    for (auto* list : {&normalColors_, &selectColors_, &mainColors_})
        if (*list)
            (*list)->clear();
    if (mainColors_ && mainColors_->empty() && isA(Facet::buildId()))
        setFacetDefaultColor();
    if (so::Base* scene = sceneObject())
        scene->update();
}

const std::vector<Color*>& Shape::colorsBegin(int kind)
{
    // The static empty list gives the returned reference something that outlives the call.
    static const std::vector<Color*> none;
    const std::vector<Color*>* list = colorList(kind).get();
    if (!list) {
        CLF_INTERNAL_ERROR(QStringLiteral("The Colors vector isn't initialized!"));
        return none;
    }
    return *list;
}

int Shape::colorCount(int kind) const
{
    const std::vector<Color*>* list = colorList(kind);
    // A list that was never made counts as empty here, without the error that colorsBegin()
    // reports.
    return list ? static_cast<int>(list->size()) : 0;
}

// ---- markers and position points

void Shape::placeMarkers(const so::Annotation& markerTemplate, const Color& color, const geometry::Vector& offset)
{
    KernelHooks& hooks = kernelHooks();
    // The box has to be brought up to date before its diagonal is read. Markers stand a tenth of
    // it apart: a diagonal of 50 gives steps of 5, for a line (5, 0, 0).
    hooks.updateBoundingBox();
    const double s = 0.1 * hooks.boundingBoxDiagonal();
    geometry::Vector spacing(1, 1, 1);
    if (isLine())
        spacing = geometry::Vector(1, 0, 0);
    if (isFacet())
        spacing = geometry::Vector(1, 1, 0);
    if (isSolid())
        spacing = geometry::Vector(1, 1, 1);
    spacing *= s;
    if (isA(Facet::buildId()))
        return;
    NodeList nodes;
    createAllInternalPoints(nodes, spacing);
    for (Node* node : nodes) {
        if (!node)
            continue;
        // Each marker is a copy of the template that belongs to this shape until clearMarkers()
        // deletes it or removeMarker() lets it go. Repeated calls add to the markers already
        // there.
        so::Annotation* marker = markerTemplate.clone();
        if (!marker)
            continue;
        marker->setColor(color, 1);
        marker->point().setCoordinates(node->x() + offset.x(), node->y() + offset.y(), node->z() + offset.z());
        if (!markers_)
            markers_ = std::make_unique<std::vector<so::Annotation*>>();
        markers_->push_back(marker);
    }
}

void Shape::clearMarkers()
{
    if (!markers_)
        return;
    for (so::Annotation* marker : *markers_)
        delete marker;
    // Emptying the list prevents a second deletion at the next call or in the destructor.
    markers_->clear();
}

void Shape::removeMarker(so::Annotation* marker)
{
    // The marker is only forgotten, not deleted, so clearMarkers() will not delete it later.
    if (markers_)
        markers_->erase(std::remove(markers_->begin(), markers_->end(), marker), markers_->end());
}

Container<PointPosition>* Shape::positionPoints()
{
    const int index = currentLoadCaseIndex();
    // Without a current load case there is no container, and callers get null.
    if (index < 0)
        return nullptr;
    // Load cases can be asked for in any order: index 3 on a vector of one slot grows it to four
    // and leaves slots 1 and 2 null until their turn.
    if (static_cast<int>(positionPoints_.size()) <= index)
        positionPoints_.resize(index + 1, nullptr);
    if (!positionPoints_[index])
        positionPoints_[index] = createPositionPoints(this);
    return positionPoints_[index];
}

// ---- element input and output

QDomElement Shape::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    // A disabled class writes nothing and returns a null element.
    if (!isClassEnabled())
        return QDomElement();
    // A derived level passes its own element, so that the attributes of all levels end up in one.
    // The call to Object::writeXml() below does the same with true.
    if (!useGivenElement)
        element = document.createElement(QStringLiteral("clf_Shape"));
    writeLevelAttributes(element, levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    Object::writeXml(document, element, true);
    return element;
}

bool Shape::readXml(const QDomElement& element, bool reportUnrecognised)
{
    // The element also carries the Object level's attributes: one reader
    // stores them all and checks them against every level's descriptors.
    levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes());
    return Object::readXml(element, reportUnrecognised);
}

bool Shape::readAttributes()
{
    // This level's values are applied before those of the Object level.
    applyLevelAttributes(levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    return Object::readAttributes();
}

void Shape::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    Object::applyPropertyOverrides();
}

} // namespace clf
