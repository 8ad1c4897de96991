#pragma once

#include "geometry/MultiArc.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "shape/Curve.h"

#include <vector>

namespace clf {

class SingleArc;

// A chain of circular arcs through the model points of its container
// "points", which are its own (it is their parent) and are released with it.
// The geometric chain shares their geometric parts and owns its arcs; model
// arcs made on those arcs (arcAt, property-editor rows) belong to whoever
// asked for them and must go before the multi-arc.
class MultiArc : public Curve
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(MultiArc)

public:
    MultiArc();
    explicit MultiArc(PrototypeTag tag);
    ~MultiArc() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_MultiArc"); }

    // The container lists new model points at the given places, in order, and
    // result their geometric parts. Points taken out are released unless
    // another shape observes them.
    void replacePoints(std::vector<geometry::Point*>& result, const std::vector<geometry::Point*>& points);
    // New points at the given places, and the chain built on them; fewer than
    // two points leave an empty chain.
    void setPoints(const std::vector<geometry::Point*>& points);
    // A new model arc showing the chain's arc at the index, owned by the
    // caller; null unless the multi-arc belongs to a part. Throws "Line number
    // invalid" for an index beyond the arcs.
    SingleArc* arcAt(std::size_t index);
    unsigned int arcCount() const;
    Container<Point>* pointContainer() const { return points_; }
    geometry::MultiArc* geometryChain() const { return chain_; }

    // ---- Curve
    Point* curveFirstPoint() override;
    Point* curveLastPoint() override;
    // The chain's middle point when it is a model point, else null.
    Point* midPoint() override;
    geometry::Curve* geometryCurve() override { return chain_; }
    const geometry::Curve* geometryCurve() const override { return chain_; }

    // ---- Line
    bool copyGeometryTo(Line*, double) override { return false; }
    void setFirstPoint(Point* point) override;
    void setLastPoint(Point* point) override;
    // Always a model point: a new one, not filed anywhere, after an
    // internal-error line when the chain's end is no model point; null for an
    // empty chain.
    Point* firstPoint() override;
    Point* lastPoint() override;
    // The chain's end as it is: null when it is no model point.
    const Point* firstPoint() const override;
    const Point* lastPoint() const override;
    void eraseObserver() override {}
    void addObserver() override {}

    // ---- Shape
    BoundingBox boundingBox() const override { return BoundingBox(); }
    int numPoints() const override;
    void createSceneObject() override { makeSceneObject(); }

    // ---- Object and interfaces
    // One "Arc" row per arc, with a model arc from arcAt that the caller
    // deletes (null outside a part).
    void peChildren(QList<QPair<PEAttrib*, Object*>>& rows) override;
    bool prepareWriteAll() override;
    void initAfterRead() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    void prepareReadAll() override;

private:
    // Deletes the points taken out of the container that nothing else uses.
    static void releasePoints(const std::vector<Point*>& points);
    std::vector<Point*> listedPoints() const;
    Point* endPoint(bool first, const char* function, int line);

    geometry::MultiArc* chain_ = nullptr;
    Container<Point>* points_ = nullptr;
};

} // namespace clf
