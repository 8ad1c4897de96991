/*
 * Keeps a geometric chain of arcs in step with the model points listed in a container. New places
 * go through setPoints: replacePoints files fresh copies, drops the old chain and releases the old
 * points, and the chain is then built on the copies. After a file is read, initAfterRead takes the
 * same path with the points just read. End and middle points are asked of the chain and cast back
 * to model points. An object made with a prototype tag has neither chain nor container, hence the
 * null tests.
 */
#include "shape/MultiArc.h"

#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"
#include "kernelObj/scene/Base.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/SingleArc.h"

#include <algorithm>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(MultiArc, ::clf::Curve)
CLF_DEFINE_LEVEL_WRITE(MultiArc, ::clf::Curve)
CLF_DEFINE_SHAPE_LEVEL_READ(MultiArc, ::clf::Curve)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(MultiArc, ::clf::Curve)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(MultiArc, ::clf::Curve)

namespace {

// Gives null for a null pointer and for a geometric point that is not a model point, so callers
// can tell the two kinds apart without a separate test.
Point* asModelPoint(geometry::Point* point)
{
    return dynamic_cast<Point*>(point);
}

} // namespace

MultiArc::MultiArc() : chain_(new geometry::MultiArc)
{
    points_ = new Container<Point>(this, QStringLiteral("points"), true);
}

// Leaves chain_ and points_ null: a prototype has no points of its own.
MultiArc::MultiArc(PrototypeTag tag) : Curve(tag) {}

MultiArc::~MultiArc()
{
    // Its scene object shows the chain's arcs: it goes first.
    deleteSceneObject();
    // The chain runs through the points, so it is deleted while they still exist.
    delete chain_;
    chain_ = nullptr;
    if (points_) {
        // Copied before the container is cleared, because afterwards nothing here would name the
        // points to release.
        const std::vector<Point*> own = listedPoints();
        points_->clear();
        releasePoints(own);
    }
    // The level's list is emptied while points_ still exists, so that no entry in it outlives the
    // container.
    level_.containers().clear();
    delete points_;
    points_ = nullptr;
}

void MultiArc::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributePointerReadOnly<MultiArc, Point>(
        [](MultiArc& arc) { return arc.curveFirstPoint(); }, QStringLiteral("First Point"),
        QStringLiteral("First point of this multi arch"), QString()));
    sets.pe.append(new PEAttributePointerReadOnly<MultiArc, Point>(
        [](MultiArc& arc) { return arc.curveLastPoint(); }, QStringLiteral("Last Point"),
        QStringLiteral("Last point of this multi arch"), QString()));
    // The getter hands back the curve itself. peChildren finds this row by its name "Arc", so the
    // two strings must stay the same.
    sets.pe.append(new PEAttributePointerReadOnly<Curve, Object>([](Curve& curve) { return &curve; },
                                                                 QStringLiteral("Arc"), QString(), QString()));
    // Written for readers of the file; reading it back changes nothing.
    sets.xml.append(new XmlAttribute<MultiArc, unsigned int>([](MultiArc& arc) { return arc.arcCount(); },
                                                             [](MultiArc&, unsigned int) {}, QStringLiteral("Archs")));
}

// ---- points and arcs

std::vector<Point*> MultiArc::listedPoints() const
{
    std::vector<Point*> list;
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            list.push_back(points_->at(i));
    return list;
}

void MultiArc::releasePoints(const std::vector<Point*>& points)
{
    // A point may be listed twice: {p, p, q} gives {p, q}. Without this the second pass over p
    // could touch a deleted object.
    std::vector<Point*> unique;
    for (Point* point : points)
        if (point && std::find(unique.begin(), unique.end(), point) == unique.end())
            unique.push_back(point);
    for (Point* point : unique) {
        // One still observed goes when its last user lets it go.
        point->clearParent();
        point->deleteIfUnreferenced();
    }
}

void MultiArc::replacePoints(std::vector<geometry::Point*>& result, const std::vector<geometry::Point*>& points)
{
    result.clear();
    // A prototype has no container; result stays empty, and setPoints then leaves the null chain
    // alone.
    if (!points_)
        return;
    // The copies are made before anything old is released, since the caller may pass the very
    // points the container holds, as initAfterRead does.
    std::vector<Point*> fresh;
    for (const geometry::Point* point : points) {
        if (!point)
            throw Exception("Container should be used only with classes which have parent function");
        fresh.push_back(new Point(*point));
    }
    const std::vector<Point*> old = listedPoints();
    points_->clear();
    for (Point* point : fresh) {
        points_->add(point);
        result.push_back(point);
    }
    // The chain still runs through the old points: it goes before they do.
    delete chain_;
    chain_ = new geometry::MultiArc;
    releasePoints(old);
}

void MultiArc::setPoints(const std::vector<geometry::Point*>& points)
{
    // The chain gets the new model points rather than the caller's, so that its ends can be cast
    // back to Point.
    std::vector<geometry::Point*> made;
    replacePoints(made, points);
    // Fewer than two points make no chain.
    if (made.size() >= 2)
        chain_->setPoints(made);
    // The arcs shown were those of the old chain.
    if (hasSceneObject())
        sceneObject()->update();
}

SingleArc* MultiArc::arcAt(std::size_t index)
{
    if (!dynamic_cast<Part*>(parent()) || !chain_)
        return nullptr;
    // Two calls with one index give two objects. They rest on an arc that the chain owns, so they
    // must also be gone before setPoints or replacePoints deletes that chain.
    return new SingleArc(chain_->arc(index));
}

unsigned int MultiArc::arcCount() const
{
    return chain_ ? static_cast<unsigned int>(chain_->count()) : 0u;
}

int MultiArc::numPoints() const
{
    return chain_ ? static_cast<int>(chain_->numPoints()) : 0;
}

Point* MultiArc::curveFirstPoint()
{
    // The qualified call takes the geometry::Line version directly, without virtual dispatch.
    return chain_ ? asModelPoint(chain_->geometry::Line::firstPoint()) : nullptr;
}

Point* MultiArc::curveLastPoint()
{
    return chain_ ? asModelPoint(chain_->geometry::Line::lastPoint()) : nullptr;
}

const Point* MultiArc::firstPoint() const
{
    return chain_ ? asModelPoint(chain_->geometry::Line::firstPoint()) : nullptr;
}

const Point* MultiArc::lastPoint() const
{
    return chain_ ? asModelPoint(chain_->geometry::Line::lastPoint()) : nullptr;
}

// Shared by the two non-const accessors. The function name and line come from the caller, so that
// the report names the accessor that was used and not this helper.
Point* MultiArc::endPoint(bool first, const char* function, int line)
{
    if (!chain_)
        return nullptr;
    geometry::Point* end = first ? chain_->geometry::Line::firstPoint() : chain_->geometry::Line::lastPoint();
    if (!end)
        return nullptr;
    if (Point* point = asModelPoint(end))
        return point;
    internalError(QStringLiteral("a new clf::Point is created"), function, line, __FILE__);
    return new Point(*end);
}

Point* MultiArc::firstPoint()
{
    return endPoint(true, "clf::MultiArc::firstPoint", __LINE__);
}

Point* MultiArc::lastPoint()
{
    return endPoint(false, "clf::MultiArc::lastPoint", __LINE__);
}

void MultiArc::setFirstPoint(Point* point)
{
    if (!chain_ || !point)
        throw Exception(" NULL Input Point");
    // The chain alone is changed here; the container keeps its list as it was.
    chain_->setFirstPoint(point);
}

void MultiArc::setLastPoint(Point* point)
{
    if (!chain_ || !point)
        throw Exception(" NULL Input Point");
    chain_->setLastPoint(point);
}

Point* MultiArc::midPoint()
{
    // An empty chain is caught before it is asked for its middle.
    if (!chain_ || chain_->count() == 0)
        return nullptr;
    return asModelPoint(chain_->midPoint());
}

void MultiArc::peChildren(QList<QPair<PEAttrib*, Object*>>& rows)
{
    PEAttributes list;
    peAttributes(list);
    PEAttrib* arcRow = list.find(QStringLiteral("Arc"));
    if (!arcRow)
        return;
    // Outside a part the rows are still added, one per arc but without an object: three arcs give
    // three rows holding null.
    const bool inPart = dynamic_cast<Part*>(parent()) != nullptr;
    for (std::size_t i = 0; i < arcCount(); ++i)
        rows.append(qMakePair(arcRow, static_cast<Object*>(inPart ? arcAt(i) : nullptr)));
}

// ---- element input and output

bool MultiArc::prepareWriteAll()
{
    Curve::prepareWriteAll();
    level_.prepareWriteAllOfChildren();
    return true;
}

void MultiArc::initAfterRead()
{
    if (!points_)
        return;
    // A copy of the list, because setPoints clears the container while it works.
    const std::vector<Point*> read = listedPoints();
    try {
        setPoints(std::vector<geometry::Point*>(read.begin(), read.end()));
    } catch (const Exception& e) {
        // Points a chain cannot run through (not finite): the file still
        // opens, with the points and without arcs.
        CLF_INTERNAL_ERROR(QString::fromUtf8(e.message()));
        // By the time the chain refuses its points the container has already been refilled, so
        // just the chain is replaced, by an empty one.
        delete chain_;
        chain_ = new geometry::MultiArc;
    }
}

void MultiArc::initAfterReadAll()
{
    // The curve level's step runs initAfterRead, which rebuilds the chain.
    Curve::initAfterReadAll();
    // Comes after the rebuild, so that the walk meets the fresh points and not the ones that were
    // read and replaced.
    level_.initAfterReadAllOfChildren();
}

void MultiArc::finishAfterReadAll()
{
    Curve::finishAfterReadAll();
    level_.finishAfterReadAllOfChildren();
}

void MultiArc::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
