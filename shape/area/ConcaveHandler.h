#pragma once

#include "geometry/LoadMoments.h"
#include "shape/Node.h"
#include "shape/area/AreaEvent.h"
#include "shape/area/AreaValues.h"
#include "shape/area/ConcavePart.h"
#include "shape/area/ConcaveVertex.h"
#include "shape/area/PartCorners.h"
#include "shape/area/Subzone.h"
#include "shape/area/SubzoneVertex.h"

#include <map>
#include <memory>
#include <vector>

namespace clf {

class AreaHandler;
class NodeList;
class ZoneLoadingFunction;

// The area object of a facet's outline, which may be concave. It holds the
// outline as a clockwise contour, cuts it into a convex remainder and convex
// notches (parts), fills it with calculation nodes that know on which side of
// every part edge they lie, and integrates areas under x-monotone subzones.
// Not thread-safe: callers on worker threads hold one critical section.
class ConcaveHandler {
public:
    using Events = std::multimap<double, AreaEvent>;

    // points: the outline in order, the first not repeated at the end. Throws
    // 1004 for fewer than three distinct points or a coordinate that is no
    // defined number, and 1028 for two points equal within the tolerance.
    explicit ConcaveHandler(const std::vector<geometry::Point>& points);
    ConcaveHandler(const ConcaveHandler&) = delete;
    ConcaveHandler& operator=(const ConcaveHandler&) = delete;
    ~ConcaveHandler();

    // Cuts parts until the working contour is convex and stores the outline
    // area (also into *area). Throws 1002 after 10000 steps without getting
    // there. A second call cuts nothing more and answers the same lists.
    const std::vector<PartCorners>& splitIntoParts(double* area = nullptr);
    // The corner lists, split on first use.
    const std::vector<PartCorners>& partCorners();

    // Appends the grid nodes inside the outline, spaced dx and dy, centred in
    // the bounding box, each with its part masks and area values. This and
    // the boundary fills below cut the parts first when that has not been done.
    void createNodes(NodeList& nodes, double dx, double dy);
    // The frame of one grid the last createNodes laid: its rows run along
    // (alongX, alongY), dx apart along them and dy across; a leg of a bent
    // strip's holds the convex piece it covers, the only grid's none.
    struct GridFrame {
        double alongX = 1.0;
        double alongY = 0.0;
        std::vector<geometry::Point> piece;
    };
    const std::vector<GridFrame>& gridFrames() const { return gridFrames_; }
    // The frame whose grid holds a node at (x, y): 0 when there is one,
    // -1 when no piece holds it.
    int gridFrameAt(double x, double y) const;
    // Gives part masks and area values to the nodes of the boundary line
    // between the vertices at a and b (ordered by distance from a); false when
    // a or b is at no vertex or the two do not follow each other.
    bool fillLineZone(const Node& a, const Node& b, const std::vector<Node*>& nodes);
    // Gives part masks and area values to a node exactly at a vertex; false
    // when there is none.
    bool fillVertexZone(Node& node);

    // Cuts the outline into subzones and gives every outline edge the area
    // handler of the subzone on its inner side. The list is kept, not owned.
    void prepareAreas(const std::vector<ZoneLoadingFunction*>& loadingFunctions);
    // The area values of the subzone holding (x, y), at x; throws 1007 when
    // no subzone holds it.
    AreaValues areaValuesAt(double x, double y) const;
    // The records of that subzone's load functions at x; throws 1007 likewise.
    std::vector<LoadMoments> areaSegmentsAt(double x, double y) const;

    // The list given to the last prepareAreas, or null.
    const std::vector<ZoneLoadingFunction*>* loadingFunctions() const { return loadingFunctions_; }
    const std::vector<ConcaveVertex>& vertices() const { return vertices_; }
    const std::vector<ConcaveVertex>& offsetVertices() const { return offsetVertices_; }
    const ConcaveVertex* contourStart() const { return contourStart_; }
    const std::vector<ConcavePart>& parts() const { return parts_; }
    const std::vector<Subzone>& subzones() const { return subzones_; }
    const std::vector<std::unique_ptr<AreaHandler>>& areaHandlers() const { return areaHandlers_; }
    double area() const { return area_; }
    double offsetDistance() const { return offsetDistance_; }
    bool areasPrepared() const { return areasPrepared_; }
    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double yMin() const { return yMin_; }
    double yMax() const { return yMax_; }

    // Right turn positive, in [-pi, pi].
    static double turnAngle(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c);

    // The corner record at corner: the line through it and prev, or next when
    // prev lies at the corner's x; vertical when both do.
    static PartCorner cornerLine(const geometry::Point& prev, const geometry::Point& corner,
                                 const geometry::Point& next);

    // The share of the leftover width and height put below and left of the
    // node grid (a half centres it, 1.0 puts it all there). Process-wide:
    // the layout-optimisation project sets it.
    static inline double gridCentring = 0.5;
    // An outline whose least width is below this share of its box's narrower
    // side is a strip drawn at an angle; one whose mean width (twice its area
    // over its perimeter) is below this share of its least width is a strip
    // bent into legs.
    static constexpr double skewedStripShare = 0.5;
    // The angle within which a leg's two longest edges are its sides, which
    // its grid runs halfway between.
    static constexpr double legSideAngle = 0.05;
    // The mean width of an outline, twice its area over its perimeter.
    static double meanWidth(const std::vector<geometry::Point>& corners);

private:
    // Contour preparation and part cutting.
    void selectPoints(const std::vector<geometry::Point>& points);
    void link();
    void orientClockwise();
    void classifyVertices();
    double workingTurn(const ConcaveVertex* v) const;
    bool isReflex(const ConcaveVertex* v) const;
    bool hasReflexVertex() const;
    ConcaveVertex* splitStep(ConcaveVertex* cursor);
    bool isChordClear(const ConcaveVertex* q, const ConcaveVertex* w) const;
    bool blocksChord(const ConcaveVertex* v, const ConcaveVertex* q, const ConcaveVertex* w) const;
    void cutPart(ConcaveVertex* p, ConcaveVertex* q);
    double contourArea(const ConcaveVertex* a, const ConcaveVertex* b) const;

    // Node allocation.
    void buildOffsetContour(double d);
    void offsetEdge(const ConcaveVertex& a, const ConcaveVertex& b, double d);
    void addBoundaryCrossings(double x, Events& events, int kind) const;
    void addPartCrossings(double x, Events& events, Node& column) const;
    bool edgeCrossingAt(double x, const ConcaveEdge& edge, double& y) const;
    void resetNodeParts(Node& node) const;
    static void shiftPartMasks(Node& node);
    static void toggleBeyond(Node& node, int part, int edge);
    static void clearBeyond(Node& node, int part, int edge);
    AreaValues handlerValues(const AreaHandler* handler, double x) const;
    // The rows base + k·dy up to lastY that lie inside the offset contour.
    void fillColumn(double x, double base, double dy, double lastY, const Events& events, Node& column,
                    NodeList& nodes);
    // A grid over the whole outline along the unit direction (ux, uy), dx
    // apart along it and dy across.
    void createStripNodes(NodeList& nodes, double ux, double uy, double dx, double dy);
    // A grid along each convex piece of a strip bent into legs; false, with
    // nothing made, when the outline does not come apart into pieces.
    bool createLegNodes(NodeList& nodes, const std::vector<geometry::Point>& corners, double dx, double dy);
    // The node at (t, s) of a grid along (ux, uy) when it lies inside the
    // offset contour.
    void addFramedNode(double t, double s, double ux, double uy, NodeList& nodes);
    // A grid over length by width at dx by dy: its distance from the outline,
    // its whole steps each way and the leftover put before its first node.
    struct GridFit {
        double offset = 0.0;
        int along = 0;
        int across = 0;
        double leadAlong = 0.0;
        double leadAcross = 0.0;
    };
    // False, with an internal-error line, for counts beyond an int.
    static bool fitGrid(double length, double width, double dx, double dy, GridFit& fit);
    // The crossings of the column at x, and its part masks below them.
    void columnEvents(double x, Events& events, Node& column) const;
    const ConcaveVertex* findVertexAt(const Node& node) const;
    void markVertexParts(const ConcaveVertex* v, Node& row) const;
    void vertexSideOfEdge(const ConcaveVertex* v, const ConcaveEdge& edge, bool& side, bool& touching) const;
    void lineZoneCrossings(const ConcaveVertex* va, const ConcaveVertex* vb, Events& events, Node& line) const;
    void lineCrossesEdge(const ConcaveVertex* va, const ConcaveVertex* vb, const ConcaveEdge& edge, double& t,
                         bool& side, bool& touching) const;
    void assignLineNodes(const ConcaveVertex* va, const ConcaveVertex* vb, const AreaHandler* handler,
                         const Events& events, Node& line, const std::vector<Node*>& nodes) const;

    // Subzones.
    void buildSubzoneContour();
    void splitSubzones();
    bool findBoundaryAbove(SubzoneVertex* p, double& y, SubzoneVertex*& a, SubzoneVertex*& b,
                           SubzoneVertex*& met) const;
    void splitSubzoneAt(SubzoneVertex* p, double y, SubzoneVertex* a, SubzoneVertex* b, SubzoneVertex* met,
                        int subzone);
    void linkSubzones();
    void createAreaHandlers();
    void createAreaHandler(int subzone);
    void attachAreaHandlers();
    void prepareUpperBoundary();
    int subzoneAt(double x, double y) const;
    bool contourCrossing(double x, const SubzoneVertex* r, double queryY, double& y) const;
    SubzoneVertex* newSubzoneVertex();
    int contourLength(const SubzoneVertex* entry) const;

    std::vector<ConcaveVertex> vertices_;
    std::vector<ConcaveVertex> offsetVertices_;
    ConcaveVertex* contourStart_ = nullptr;
    double offsetDistance_ = 0.0;
    double area_ = 0.0;
    bool areasPrepared_ = false;
    double xMin_ = 0.0;
    double xMax_ = 0.0;
    double yMin_ = 0.0;
    double yMax_ = 0.0;
    std::vector<ConcavePart> parts_;
    std::vector<GridFrame> gridFrames_;
    std::unique_ptr<std::vector<PartCorners>> partCorners_;
    std::vector<Subzone> subzones_;
    std::vector<std::unique_ptr<SubzoneVertex>> subzoneVertices_;
    std::vector<std::unique_ptr<AreaHandler>> areaHandlers_;
    const std::vector<ZoneLoadingFunction*>* loadingFunctions_ = nullptr;
    int partCount_ = 0;
};

} // namespace clf
