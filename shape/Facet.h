#pragma once

#include "geometry/StraightLine.h"
#include "geometry/Transformation.h"
#include "shape/Shape.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace clf {

class ConcaveHandler;
struct PartCorners;
class ConstructionLine;
class Line;
class Node;
class Point;

// One crossing of an outline: the point (a model point, either one that
// exists or a new one the caller owns) and the edge it lies on.
using Crossing = std::pair<Point*, int>;
using Crossings = std::vector<Crossing>;

// A plane face bounded by a closed loop of vertices and edges (edge k runs
// from vertex k to vertex k + 1, the last edge closes the loop). The facet
// observes every vertex and edge, once each; the lists only refer, the part
// owns the points and lines. It owns the concave handler built for its
// outline, which describes the outline as it was when it was built.
class Facet : public Shape
{
    CLF_OBJECT_CLASS(Facet)

public:
    Facet();
    explicit Facet(PrototypeTag tag);
    ~Facet() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Facet"); }

    // ---- measures the concrete facets give
    // Signed area: negative when the vertices run clockwise.
    virtual double area() const = 0;
    virtual bool is2d() const = 0;

    // ---- the lists
    // Vertex or edge by index; an index at or beyond the count wraps to 0;
    // null while there is no vertex.
    virtual Point* point(int index) const;
    virtual Line* line(int index) const;
    virtual int numLines() const { return static_cast<int>(lines_.size()); }
    int numPoints() const override { return static_cast<int>(points_.size()); }
    int indexOfPoint(const Shape* point) const;
    int indexOfLine(const Shape* line) const;
    const std::vector<Point*>& points() const { return points_; }
    const std::vector<Line*>& lines() const { return lines_; }

    // Append without registering; a builder calls addObserver afterwards.
    void addPoint(Point* point);
    void addLine(Line* line);
    // Insert at a position (clamped to the list) and register.
    void insertPoint(Point* point, int index);
    void insertLine(Line* line, int index);
    // Take out the registration, then the entry; an entry that is not listed
    // gives the internal-error line and leaves the list.
    void removePoint(Point* point);
    void removeLine(Line* line);
    // The entry holding the old one (a null old one: the first empty entry)
    // holds the new one; the registration moves. An old one that is not
    // listed changes nothing and gives the internal-error line.
    void replacePoint(Point* oldPoint, Point* newPoint) override;
    virtual void replaceLine(Line* oldLine, Line* newLine);
    // After oldLine was cut at point, newLine running from the cut to the far end.
    virtual void splitEdge(Line* oldLine, Point* point, Line* newLine);
    // Removes a corner together with an edge, keeping edge k between vertices k and k + 1.
    virtual void removeVertex(Point* point, Line* line);
    // Edge 0 joins vertex 0 and vertex 1 and the counts agree.
    virtual bool pointsMatchLines() const;
    // Restores that by one rotation of the vertices, kept only when it aligns.
    virtual bool alignPointsWithLines();

    // ---- moving
    virtual void rotatePoints(const geometry::Point& centre, const geometry::Vector& axis, double angle);
    virtual void rotatePoints(const geometry::Point& a, const geometry::Point& b, double angle);
    // Undoes the displacement held, then applies d (rotation about the
    // centroid first, then the translation) and keeps it.
    virtual void setDisplacement(const Transformation& d);
    using Shape::setDisplacement;
    const Transformation* heldDisplacement() const { return displacement_.get(); }

    // ---- geometric queries of the loop
    virtual bool isInXYPlane() const;
    // Edges a, b numbered from 1 (0: all); true with the overlap in out.
    virtual bool commonEdge(Facet& other, Line& out, int a, int b);
    virtual void offsetPoints(const geometry::Vector& direction, double distance);
    virtual void normal(geometry::Vector& out) const;
    virtual bool isOnBoundary(const geometry::Point& point) const;
    virtual bool isOnBoundary(const geometry::Point& point, int& edge, double& t) const;
    virtual bool moveInside(geometry::Point& point, double distance) const;
    virtual bool isValidPolygon() const;
    virtual bool overlaps(Facet& other);
    virtual int longestEdge() const;
    virtual Crossings intersectionsWithConstructionLine(ConstructionLine& line);
    virtual Crossings intersectionsWithLine(const geometry::StraightLine& line) const;
    virtual std::vector<int> collinearEdges(const geometry::StraightLine& line) const;
    virtual bool segmentsInside(const geometry::StraightLine& line, std::vector<geometry::StraightLine>& out) const;
    virtual bool findEdgeOfSegment(const geometry::Point& a, const geometry::Point& b, int& start, int& end) const;
    virtual bool findEdgeOfPoint(const geometry::Point& point, int& i, int& j) const;
    // Strictly inside: vertices and edges are not; z must equal vertex 0's exactly.
    virtual bool containsPoint(const geometry::Point& point) const;
    virtual bool intersectionWithSegment(const geometry::Point& a, const geometry::Point& b,
                                         geometry::Point& out) const;
    // The edges of length other than 0, from the vertices.
    virtual void edges(std::vector<geometry::StraightLine>& out) const;
    bool isAntiClockwise() const;
    // The loop moved along the corner bisectors by the distance from the edge lines.
    std::vector<geometry::Point> offsetOutline(double distance) const;
    static std::vector<geometry::Point> offsetOutline(const std::vector<geometry::Point>& points, double distance);
    // The crossings with the unbounded line from first to last; vertices and
    // the two defining points are answered as themselves.
    Crossings intersectionsWithPoints(Point* first, Point* last);

    // ---- the concave handler
    // Builds a new handler from the outline and splits it into its parts.
    virtual const std::vector<PartCorners>& createConcaveHandler(const std::vector<geometry::Point>& points);
    virtual void updateConcaveHandler();
    ConcaveHandler* concaveHandler() override { return concaveHandler_.get(); }
    // Whether the two nodes may be joined without crossing a concave part.
    bool canConnectNodes(const Node& a, const Node& b);

    virtual void setToolTip(const String& text) { toolTip_ = text; }
    virtual String toolTip() const { return toolTip_; }
    virtual void eraseObserver();

    // ---- file attributes
    virtual double defaultThkF() const { return 1.0; }
    virtual Variant defaultThk() const;
    virtual bool defaultOfPnts() const { return true; }
    bool ofPnts() const { return ofPnts_; }
    void setOfPnts(const bool& flag) { ofPnts_ = flag; }
    // The scene object's values; without one, those last applied.
    Variant thickness() const;
    void setThickness(const Variant& value);
    double thicknessFactor() const;
    void setThicknessFactor(const double& factor);

    // ---- shape operations
    BoundingBox boundingBox() const override;
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    int crossingsWithSegment(const geometry::Point* a, const geometry::Point* b) const override;
    bool isInternal(const geometry::Point& point) const override { return containsPoint(point); }
    double fillPointsNumber(const geometry::Vector& spacing) const override;
    void createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag) override;
    void createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing) override;
    bool potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing) override;
    XmlIOList* memberList() override { return nullptr; }

    void addObserver() override;

    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return true; }
    bool isSolid() const override { return false; }

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

protected:
    // Puts the point into the vertex entry as it stands: no observer change.
    void setVertexEntry(int index, Point* point)
    {
        pointsChanged();
        if (index >= 0 && index < static_cast<int>(points_.size()))
            points_[index] = point;
    }
    std::vector<Shape*> observedShapes() const override;
    // Makes the scene object through the hook and hands it the thickness
    // values kept while there was none.
    void makeFacetSceneObject();
    // The geometric points of the vertices, in order (empty entries left out).
    std::vector<geometry::Point*> vertexPoints() const;
    // False when every vertex is known to stand once in the list.
    bool pointsMayRepeat() const;

private:
    // Every change of the vertex list forgets the kept places.
    void pointsChanged();

    std::vector<Point*> points_;
    std::vector<Line*> lines_;
    mutable std::unordered_map<const Shape*, int> pointPlaces_;
    mutable bool placesKept_ = false;
    mutable int scansSinceChange_ = 0;
    bool ofPnts_ = true;
    std::unique_ptr<ConcaveHandler> concaveHandler_;
    String toolTip_;
    std::unique_ptr<Transformation> displacement_;
    double thickness_ = 2500.0;
    double thicknessFactor_ = 1.0;
};

} // namespace clf
