#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Facet.h"

#include <QMap>

#include <deque>
#include <memory>
#include <vector>

namespace clf {

class ConstructionLine;
class Point;

// The closed, plane, many-sided facet: the outline of the slab's solids. Its
// vertices and edges are filed as key lists ("points", "lines"); it is built
// vertex by vertex, each edge found among the lines that already join the two
// points or made, and closed. The geometry manager splits, merges and
// resolves overlapping polygons with the operations below.
class Polygon : public Facet
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Polygon)

public:
    // One coincident vertex pair: this polygon's index, the other's, this vertex.
    struct CoincidentVertex {
        int index;
        int otherIndex;
        Point* point;
    };
    // A crossing of this polygon's edge with the other's edge.
    struct FacetCrossing {
        int edge;
        int otherEdge;
        Point* point;
    };
    enum CrossingDirection { NONE = 0, EN = 1, EX = 2, TOUCH_OUT = 3, TOUCH_IN = 4 };
    struct VertexRecord {
        Point* point = nullptr;
        CrossingDirection direction = NONE;
        VertexRecord* partner = nullptr;
        bool isCrossing = false;
        bool unvisited = true;
    };
    using RecordList = std::deque<VertexRecord*>;
    // Owns the records of one operation.
    using RecordPool = std::vector<std::unique_ptr<VertexRecord>>;

    Polygon();
    explicit Polygon(PrototypeTag tag);
    ~Polygon() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Polygon"); }

    // ---- building
    // Appends the vertex and, after the first, the edge from the previous last vertex.
    void addVertex(Point* vertex);
    // A new point at the position, appended the same way.
    Point* addVertex(const geometry::Point& position);
    // The edge from vertex[index] to the point: the straight line already
    // joining them, else a new one.
    void appendLine(Point* point, int index);
    // With three or more vertices: the closing edge from vertex 0 to the
    // last, then the polygon observes its vertices and edges.
    void close();
    void setVerticesAndEdges(const std::vector<Point*>& vertices, const std::vector<Line*>& edges);

    // ---- measures
    double area() const override;
    // Prints that it does not work yet, and answers true.
    bool is2d() const override;
    // The area centroid in the polygon's plane; (1e30, 1e30, 1e30) without vertices.
    geometry::Point centroid() const override;

    // ---- queries and operations of the geometry manager
    virtual void add(Line* segment);
    virtual bool setSelectable(bool selectable);
    bool isSelectable() const override { return selectable_; }
    bool hasDirectedEdge(const Point* p, const Point* q) const;
    // p directly followed by q, the last vertex followed by the first
    // included (a closing edge must not flip a normal).
    bool hasEdge(const Point* p, const Point* q) const { return hasDirectedEdge(p, q); }
    void coincidentVertices(const Polygon& other, std::vector<CoincidentVertex>& out) const;
    // The same region: every vertex of one is a vertex of the other, and
    // the areas are equal (a vertex more along an edge does not tell them apart).
    bool coincidesWith(const Polygon& other) const;
    // Without crossing outlines: 2 when the other lies inside this one, 1
    // when this lies inside the other, else 0.
    int containmentRelation(Polygon& other);
    void crossingsWithFacet(Polygon& other, std::vector<FacetCrossing>& out);
    // Two polygons sharing exactly one edge become one; the merged polygon
    // and the shared segment are handed out.
    bool mergeAcrossEdge(Polygon& other, Polygon*& merged, Line& shared);
    bool overlaps(Facet& other) override;
    // The annotations of this polygon whose position projects into the facet.
    void collectProjectedInside(Facet& facet, std::vector<so::Annotation*>& out);

    // ---- splitting and overlap resolution
    bool splitByLine(ConstructionLine& line, std::vector<Polygon*>& out);
    // As splitByLine, through the line's two points.
    bool splitByPoints(Point* first, Point* last, std::vector<Polygon*>& out);
    // The facet crossings found replace what the last list held.
    bool resolveOverlap(Polygon& other, std::vector<Polygon*>& common, std::vector<Polygon*>& thisAlone,
                        std::vector<Polygon*>& otherAlone, std::vector<FacetCrossing>& crossings);

    // ---- shape operations
    void setGeometryData(const QList<PointMove*>& rows) override;
    QList<PointMove*> geometryData() const override;
    void createSceneObject() override { makeFacetSceneObject(); }
    bool defaultShown() const override { return true; }
    XmlIOList* memberList() override { return nullptr; }

    // ---- Object and interfaces
    void print(QTextStream& stream) const override;
    bool prepareWrite() override;
    bool prepareWriteAll() override;
    void initAfterRead() override;
    void prepareReadAll() override;

private:
    // Adders of the key lists: an empty entry is skipped with an internal-error line.
    void addPointFromFile(Point* point, int index);
    void addLineFromFile(Line* line, int index);

    // Record lists of the clipping scheme.
    void buildVertexRecords(Crossings crossings, RecordList& out, RecordPool& made);
    void classifyCrossing(VertexRecord& record, Facet& facet, const VertexRecord& previous,
                          const VertexRecord& next);
    void classifyCrossings(Facet& facet, RecordList& list);
    static void linkPartners(RecordList& a, RecordList& b);
    static void splitTouchings(RecordList& a, RecordList& b, RecordPool& made);
    static bool sameCrossingOrder(const RecordList& a, const RecordList& b);
    static void flipDirections(RecordList& list);
    static std::vector<CrossingDirection> saveDirections(const RecordList& list);
    static void restoreDirections(RecordList& list, const std::vector<CrossingDirection>& saved);
    static int findTraceStart(RecordList& list, CrossingDirection wanted);
    static int walkToNextCrossing(RecordList& list, int position, std::vector<VertexRecord*>& output,
                                  const VertexRecord* stop);
    static bool traceFragment(int start, RecordList& a, RecordList& b, std::vector<VertexRecord*>& output);
    static Polygon* createPolygonFromTrace(const std::vector<VertexRecord*>& output);
    bool buildOverlapLists(Polygon& other, RecordList& a, RecordList& b, std::vector<FacetCrossing>& crossings,
                           RecordPool& made);
    // Traces every fragment wanted from list a; false when a trace fails.
    static bool tracePass(RecordList& a, RecordList& b, CrossingDirection wanted, std::vector<Polygon*>& out);
    // The edge between vertex i and vertex i + 1.
    Line* edgeAt(int i) const;
    bool resolveNested(Polygon& other, int relation, std::vector<Polygon*>& common,
                       std::vector<Polygon*>& thisAlone, std::vector<Polygon*>& otherAlone);

    // Texts kept here, not by level_: the element may come under an older
    // tag, and "p1" to "p4" merge in name order.
    QMap<QString, QString> levelTexts_;
    bool selectable_ = true;
};

// Deletes a polygon made for one's own use together with the parentless
// points and lines nothing else refers to.
void releasePolygon(Polygon* polygon);

} // namespace clf
