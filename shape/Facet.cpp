/*
 * Keeps an outline as a list of vertices and a list of edges, where edge i is meant to join vertex
 * i to the next one and the last edge closes the ring. The editing methods change both lists and
 * register or remove the facet as observer of the shapes concerned. Vertex lookups go through a
 * table that pointsChanged() must invalidate at each change of points_. Filling the inside with
 * nodes is left to a concave handler, which has to be created from the outline first. Thickness
 * values are stored here but read from the scene object once there is one.
 */
#include "shape/Facet.h"

#include "att/PEAttribList.h"
#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "shape/Line.h"
#include "shape/NodeList.h"
#include "shape/Point.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/scene/Facet.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Facet, Shape)

namespace {

// Names this class's level in the calls of levelAttributes() below, so writing, reading and
// overriding must all use the same text.
const QString facetClassName = QStringLiteral("clf::Facet");

// Gives the first match or -1. Both sides are compared as Shape pointers, and a null shape finds
// the first null entry.
template <class T>
int indexIn(const std::vector<T*>& list, const Shape* shape)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<const Shape*>(list[i]) == shape)
            return static_cast<int>(i);
    return -1;
}

// The upper limit is the size itself, so that an insertion may append: in a list of 4, index 9
// becomes 4 and index -3 becomes 0.
template <class T>
int clamped(const std::vector<T*>& list, int index)
{
    return std::clamp(index, 0, static_cast<int>(list.size()));
}

// The limit applies to the squared length, so a vector up to 1e-5 long counts as zero.
bool isZeroSquared(const geometry::Vector& v)
{
    return v.dot(v) <= 1e-10;
}

} // namespace

Facet::Facet() = default;

Facet::Facet(PrototypeTag tag) : Shape(tag) {}

Facet::~Facet()
{
    detachFromObserved();
}

void Facet::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttribList<Facet, Point>(
        [](Facet& facet) { return facet.numPoints(); }, [](Facet& facet, int i) { return facet.point(i); },
        QStringLiteral("Points"), QStringLiteral("Points"), QString()));
    auto* ofPnts = new XmlAttribute<Facet, bool>(&Facet::ofPnts, &Facet::setOfPnts, QStringLiteral("ofPnts"));
    ofPnts->setDefaultGetter(&Facet::defaultOfPnts);
    sets.xml.append(ofPnts);
    auto* thk = new XmlAttribute<Facet, Variant>(&Facet::thickness, &Facet::setThickness, QStringLiteral("thk"));
    thk->setDefaultGetter(&Facet::defaultThk);
    sets.xml.append(thk);
    auto* thkF = new XmlAttribute<Facet, double>(&Facet::thicknessFactor, &Facet::setThicknessFactor,
                                                 QStringLiteral("thkF"));
    thkF->setDefaultGetter(&Facet::defaultThkF);
    sets.xml.append(thkF);
    sets.xml.append(new XmlAttributeObsolete<Facet>(QStringLiteral("clk")));
}

// Points come first, then lines; null entries and repeated shapes are passed on as they stand.
std::vector<Shape*> Facet::observedShapes() const
{
    std::vector<Shape*> list(points_.begin(), points_.end());
    list.insert(list.end(), lines_.begin(), lines_.end());
    return list;
}

// ---- the lists

Point* Facet::point(int index) const
{
    if (points_.empty())
        return nullptr;
    // An index outside the range gives the first vertex, so a walk round the outline may ask for
    // point(i + 1) at the last vertex. An index of -1 also gives the first vertex, not the last.
    if (index < 0 || index >= numPoints())
        index = 0;
    // The range above comes from numPoints(), so the index is tested once more against the vector
    // itself.
    return index < static_cast<int>(points_.size()) ? points_[index] : nullptr;
}

Line* Facet::line(int index) const
{
    if (points_.empty())
        return nullptr;
    if (index < 0 || index >= numPoints())
        index = 0;
    return index < static_cast<int>(lines_.size()) ? lines_[index] : nullptr;
}

int Facet::indexOfPoint(const Shape* point) const
{
    // A long outline is asked for its vertices' places once per edge (the
    // inward normals, the support symbols): after a few scans since the list
    // last changed, the places are kept in a table, the first of each.
    constexpr int scansBeforeTable = 8;
    // The counter rises only while there is no table: the first eight lookups after a change scan
    // the list, the ninth builds the table. The method is const but updates these cached members.
    if (!placesKept_ && ++scansSinceChange_ <= scansBeforeTable)
        return indexIn(points_, point);
    if (!placesKept_) {
        pointPlaces_.clear();
        pointPlaces_.reserve(points_.size());
        // Runs backwards so that the lowest index of a repeated vertex is written last and stays,
        // as a scan would find it: for A, B, A the entry of A is first 2, then 0.
        for (std::size_t i = points_.size(); i-- > 0;)
            pointPlaces_[points_[i]] = static_cast<int>(i);
        placesKept_ = true;
    }
    const auto found = pointPlaces_.find(point);
    return found == pointPlaces_.end() ? -1 : found->second;
}

// False is certain, true only means possible: without a table nothing is known yet. With a table,
// fewer keys than points show a repeat, such as 2 keys for A, B, A.
bool Facet::pointsMayRepeat() const
{
    return !placesKept_ || pointPlaces_.size() != points_.size();
}

// Has to accompany each change of points_, including a mere reordering; otherwise indexOfPoint()
// would answer from old places. The table's contents are cleared only when it is rebuilt.
void Facet::pointsChanged()
{
    placesKept_ = false;
    scansSinceChange_ = 0;
}

int Facet::indexOfLine(const Shape* line) const
{
    return indexIn(lines_, line);
}

// Registers no observer, unlike insertPoint(); addObserver() does that for the whole lists.
void Facet::addPoint(Point* point)
{
    pointsChanged();
    points_.push_back(point);
}

void Facet::addLine(Line* line)
{
    lines_.push_back(line);
}

void Facet::insertPoint(Point* point, int index)
{
    if (point)
        point->addObserverShape(this);
    pointsChanged();
    points_.insert(points_.begin() + clamped(points_, index), point);
}

void Facet::insertLine(Line* line, int index)
{
    if (line)
        line->addObserverShape(this);
    lines_.insert(lines_.begin() + clamped(lines_, index), line);
}

// Removes the first occurrence only. A point that is not in the list raises the internal error and
// leaves the list unchanged.
void Facet::removePoint(Point* point)
{
    if (point)
        point->removeObserverShape(this);
    const int index = indexOfPoint(point);
    if (index < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("You cannot remove point number %1 from %2 points.")
                               .arg(static_cast<unsigned>(index))
                               .arg(static_cast<unsigned>(points_.size())));
        return;
    }
    pointsChanged();
    points_.erase(points_.begin() + index);
}

void Facet::removeLine(Line* line)
{
    if (line)
        line->removeObserverShape(this);
    const int index = indexOfLine(line);
    if (index < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("You cannot remove line number %1 from %2 lines.")
                               .arg(static_cast<unsigned>(index))
                               .arg(static_cast<unsigned>(lines_.size())));
        return;
    }
    lines_.erase(lines_.begin() + index);
}

void Facet::replacePoint(Point* oldPoint, Point* newPoint)
{
    const int index = indexOfPoint(oldPoint);
    if (index < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("The point to replace is no vertex of %1").arg(name().toQString()));
        return;
    }
    // The table must be dropped before the lookup below, which has to see the changed list.
    pointsChanged();
    points_[index] = newPoint;
    // The old point keeps this observer while it is still a vertex elsewhere: replacing A by C in
    // A, B, A gives C, B, A, and A stays observed.
    if (oldPoint && indexOfPoint(oldPoint) < 0)
        oldPoint->removeObserverShape(this);
    if (newPoint)
        newPoint->addObserverShape(this);
}

void Facet::replaceLine(Line* oldLine, Line* newLine)
{
    const int index = indexOfLine(oldLine);
    if (index < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("The line to replace is no edge of %1").arg(name().toQString()));
        return;
    }
    lines_[index] = newLine;
    // As with points, the old line is left only when no other entry of the list refers to it.
    if (oldLine && indexOfLine(oldLine) < 0)
        oldLine->removeObserverShape(this);
    if (newLine)
        newLine->addObserverShape(this);
}

// Puts the point between the ends of the old edge, then places the new edge to match. In A, B, C,
// D, splitting BC (index 1) with P gives A, B, P, C, D, and a new line from P to C goes in at
// index 2. The ends of the old line are not changed here.
void Facet::splitEdge(Line* oldLine, Point* point, Line* newLine)
{
    const int b = indexOfLine(oldLine);
    insertPoint(point, b + 1);
    if (!newLine)
        return;
    // Looked up after the insertion, because the new point is normally one end of the new line and
    // the indices must be those of the longer outline.
    const int d = indexOfPoint(newLine->firstPoint());
    const int f = indexOfPoint(newLine->lastPoint());
    const int n = numPoints();
    // An edge between the first and last vertex belongs at the end of the list, not at the smaller
    // index 0. Splitting DA of A, B, C, D with P gives five points, and a new line from P to A
    // goes in at index 4.
    const bool closing = (d == 0 && f == n - 1) || (f == 0 && d == n - 1);
    insertLine(newLine, closing ? n - 1 : std::min(d, f));
}

void Facet::removeVertex(Point* point, Line* line)
{
    // Determined before anything is removed, since both lists change below.
    const bool closingCorner = !points_.empty() && points_.front() == point && !lines_.empty()
        && lines_.back() == line;
    removePoint(point);
    pointsChanged();
    // Removing A and the closing line DA from A, B, C, D leaves the points B, C, D but the lines
    // AB, BC, CD. Moving D to the front gives D, B, C, so that the first line, now expected to run
    // from D to B, again lies between the first two points.
    if (closingCorner && !points_.empty())
        std::rotate(points_.rbegin(), points_.rbegin() + 1, points_.rend());
    removeLine(line);
}

// Tests equal list sizes and the first edge only, in either direction; the other edges are not
// compared. Fewer than two points or a null first line give false.
bool Facet::pointsMatchLines() const
{
    if (lines_.size() != points_.size() || lines_.empty() || !lines_[0] || points_.size() < 2)
        return false;
    const Point* first = lines_[0]->firstPoint();
    const Point* last = lines_[0]->lastPoint();
    return (first == points_[0] && last == points_[1]) || (first == points_[1] && last == points_[0]);
}

bool Facet::alignPointsWithLines()
{
    if (pointsMatchLines())
        return true;
    if (points_.empty())
        return false;
    // One rotation, kept only when it aligns: a damaged facet (an edge list
    // that lost entries, or out of order) keeps its vertex order, so saving
    // its file again after reopening writes the same file.
    pointsChanged();
    // Moves the last vertex to the front: B, C, D, A becomes A, B, C, D, which fits a first line
    // AB.
    std::rotate(points_.rbegin(), points_.rbegin() + 1, points_.rend());
    if (pointsMatchLines())
        return true;
    // Undoes the rotation. No lookup has taken place since pointsChanged(), so no table of the
    // rotated order can exist.
    std::rotate(points_.begin(), points_.begin() + 1, points_.end());
    return false;
}

void Facet::addObserver()
{
    for (Point* point : points_)
        if (point)
            point->addObserverShape(this);
    for (Line* line : lines_)
        if (line)
            line->addObserverShape(this);
}

// Only the registrations go; both lists keep their entries, so addObserver() can restore them.
void Facet::eraseObserver()
{
    for (Point* point : points_)
        if (point)
            point->removeObserverShape(this);
    for (Line* line : lines_)
        if (line)
            line->removeObserverShape(this);
}

// Null entries are left out, so a position in the result may differ from the vertex index. The
// pointers lead to the facet's own vertices, and writing through them moves the outline.
std::vector<geometry::Point*> Facet::vertexPoints() const
{
    std::vector<geometry::Point*> list;
    for (Point* point : points_)
        if (point)
            list.push_back(point);
    return list;
}

// ---- moving

void Facet::rotatePoints(const geometry::Point& centre, const geometry::Vector& axis, double angle)
{
    // The qualified call runs the plain geometric rotation, past any override in Point. Unlike
    // transform(), no update() follows here.
    for (Point* point : points_)
        if (point)
            point->geometry::Point::rotateAbout(centre, axis, angle);
}

// The axis runs through a in the direction of b.
void Facet::rotatePoints(const geometry::Point& a, const geometry::Point& b, double angle)
{
    rotatePoints(a, b - a, angle);
}

void Facet::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                      double rz)
{
    // Only the vertices are moved; update() follows once, after the last of them.
    for (Point* point : points_)
        if (point)
            point->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

// The displacement is absolute, not added to the former one. The held one is taken back first,
// translation before rotation, then the new one is applied in the reverse order. With (5, 0, 0)
// held and (2, 0, 0) given, the facet moves by -5 and then by 2. Parts that count as zero are
// skipped.
void Facet::setDisplacement(const Transformation& d)
{
    if (displacement_) {
        const Transformation& held = *displacement_;
        if (!isZeroSquared(held))
            translate(-held.x(), -held.y(), -held.z());
        if (!isZeroSquared(held.rotation()))
            Shape::rotateAbout(centroid(), -held.rx(), -held.ry(), -held.rz());
    } else {
        displacement_ = std::make_unique<Transformation>();
    }
    *displacement_ = d;
    if (!isZeroSquared(d.rotation()))
        Shape::rotateAbout(centroid(), d.rx(), d.ry(), d.rz());
    if (!isZeroSquared(d))
        translate(d.x(), d.y(), d.z());
    Shape::setDisplacement();
}

// ---- attributes

Variant Facet::defaultThk() const
{
    return Variant(2500);
}

Variant Facet::thickness() const
{
    // The scene object's value takes precedence over the stored one. The cast away from const
    // serves only to reach sceneObject().
    if (auto* scene = dynamic_cast<so::Facet*>(const_cast<Facet*>(this)->sceneObject()))
        return Variant(scene->thickness());
    return Variant(thickness_);
}

void Facet::setThickness(const Variant& value)
{
    // Stored even without a scene object, so that makeFacetSceneObject() can pass it on later.
    thickness_ = value.toDouble();
    if (auto* scene = dynamic_cast<so::Facet*>(sceneObject())) {
        scene->setThickness(thickness_);
        if (updatesEnabled())
            update();
    }
}

double Facet::thicknessFactor() const
{
    if (auto* scene = dynamic_cast<so::Facet*>(const_cast<Facet*>(this)->sceneObject()))
        return scene->thicknessFactor();
    return thicknessFactor_;
}

void Facet::setThicknessFactor(const double& factor)
{
    thicknessFactor_ = factor;
    if (auto* scene = dynamic_cast<so::Facet*>(sceneObject())) {
        scene->setThicknessFactor(factor);
        if (updatesEnabled())
            update();
    }
}

void Facet::makeFacetSceneObject()
{
    if (hasSceneObject())
        return;
    makeSceneObject();
    if (auto* scene = dynamic_cast<so::Facet*>(Object::sceneObject())) {
        // The getters read from the scene object from now on, so the stored values must be handed
        // over here or they would no longer be seen.
        scene->setThicknessFactor(thicknessFactor_);
        scene->setThickness(thickness_);
    }
}

// ---- shape operations

BoundingBox Facet::boundingBox() const
{
    // Built from the vertices alone; a facet without points gives the box as constructed.
    BoundingBox box;
    for (const Point* point : points_)
        if (point)
            box.extend(static_cast<const geometry::Point&>(*point));
    return box;
}

double Facet::fillPointsNumber(const geometry::Vector&) const
{
    CLF_INTERNAL_ERROR(QStringLiteral("The fillPointsNumber is not needed for facets, use concaveHandler instead"));
    return 0.0;
}

void Facet::createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool)
{
    // Does nothing until a concave handler exists, so updateConcaveHandler() or
    // createConcaveHandler() must come first. Only the x and y spacing are used.
    if (concaveHandler_)
        concaveHandler_->createNodes(nodes, spacing.x(), spacing.y());
}

// Adds nodes for the inside first, then for the vertices, then for the edges.
void Facet::createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing)
{
    createInternalPoints(nodes, spacing, false);
    for (Point* point : points_)
        if (point)
            point->createInternalPoints(nodes, spacing, false);
    for (Line* line : lines_)
        if (line)
            line->createInternalPoints(nodes, spacing, false);
}

// ---- the concave handler

const std::vector<PartCorners>& Facet::createConcaveHandler(const std::vector<geometry::Point>& points)
{
    // The old handler is destroyed before the new one is built; should the construction throw, the
    // facet has no handler.
    concaveHandler_.reset();
    concaveHandler_ = std::make_unique<ConcaveHandler>(points);
    try {
        return concaveHandler_->splitIntoParts();
    } catch (const Exception& error) {
        // Only code 1002 is reworded, to name the facet, and it keeps its code so that callers can
        // still tell it apart. Other errors pass through unchanged.
        if (error.code() != 1002)
            throw;
        throw Exception(
            QCoreApplication::translate(
                "clf::Facet",
                "Maximum number of concave parts in %1 - This is normally due to numerical tolerance issues "
                "relating to almost collinear elements in the boundary of the specified Solid. Rounding the "
                "coordinates to a reasonable accuracy eg 4 to 6 significant figures will normally resolve this "
                "issue.")
                .arg(name().toQString())
                .toUtf8()
                .constData(),
            1002, 0);
    }
}

// Passes copies of the coordinates, so vertices moved later do not reach the handler until this is
// called again.
void Facet::updateConcaveHandler()
{
    std::vector<geometry::Point> outline;
    for (const Point* point : points_)
        if (point)
            outline.emplace_back(point->x(), point->y(), point->z());
    createConcaveHandler(outline);
}

bool Facet::canConnectNodes(const Node& a, const Node& b)
{
    // Without mask records on both nodes, or without a handler, there are no parts to compare and
    // the connection is allowed.
    if (a.maskRecords().empty() || b.maskRecords().empty() || !concaveHandler_)
        return true;
    return Node::canConnectAcrossParts(a, b, concaveHandler_->partCorners());
}

// ---- Object and interfaces

void Facet::deleteObject()
{
    if (holdCount() != 0 || hasObservers())
        return;
    // Done before the vertices and edges are asked to delete themselves, since a shape that is
    // still observed refuses.
    eraseObserver();
    // Asked to delete themselves; shared ones refuse while others observe them.
    const std::vector<Point*> vertices = points_;
    std::vector<Line*> edges = lines_;
    if (edges.size() == 2)
        edges.resize(1);
    // The lists are emptied before the copies are worked through, so the facet holds no pointer to
    // a shape that is being deleted.
    pointsChanged();
    points_.clear();
    lines_.clear();
    for (Point* point : vertices)
        if (point)
            point->deleteObject();
    for (Line* line : edges)
        if (line)
            line->deleteObject();
    Shape::deleteObject();
}

void Facet::print(QTextStream& stream) const
{
    Shape::print(stream);
    stream << facetClassName << "\n";
}

QDomElement Facet::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    // A disabled class gives a null element instead of an empty tag.
    if (!isClassEnabled())
        return QDomElement();
    if (!useGivenElement)
        element = document.createElement(classTag());
    writeLevelAttributes(element, levelAttributes(facetClassName, *classXmlAttributes()));
    // The base class is told to use the given element, so its attributes join those of this level
    // under one tag.
    return Shape::writeXml(document, element, true);
}

bool Facet::readXml(const QDomElement& element, bool reportUnrecognised)
{
    levelAttributes(facetClassName, *classXmlAttributes());
    return Shape::readXml(element, reportUnrecognised);
}

bool Facet::readAttributes()
{
    // This level's values are applied before those of Shape, and the result is that of Shape
    // alone.
    applyLevelAttributes(levelAttributes(facetClassName, *classXmlAttributes()));
    return Shape::readAttributes();
}

void Facet::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(facetClassName, *classXmlAttributes()));
    Shape::applyPropertyOverrides();
}

} // namespace clf
