#pragma once

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace clf {

class ConstructionLine;
class Facet;
class GeometryValidator;
class Line;
class Object;
class Part;
class Point;
class Polygon;
class Shape;
class StraightLine;

// One line split of a derived manager: the line, the splitting point, the new line.
struct SplitRecord {
    Object* line = nullptr;
    Object* point = nullptr;
    Object* newLine = nullptr;
};

// The one process-wide keeper of the drawn plane geometry of the current
// project: it collects the visible points, lines and facets, registers new
// shapes with the viewer, merges coincident points, splits lines and
// polygons, resolves overlapping polygons, deletes shapes with their repairs
// (the edit operations live in GeometryEdits.cpp), keeps the objects an edit
// removed until deletePending, remembers which line was split into which,
// and logs each change. It holds no project: every collection walks the
// current one. The layout-optimisation layer derives it; every operation
// of its tables is virtual, and a derived instance made first is the one
// instance() answers.
//
// The pending objects and the split history never outlive their objects:
// an object destroyed by another path (a split's redundant line,
// deleteShape) drops out of both, and when a project is released the
// manager forgets them and its split records, destroying nothing.
class GeometryManager {
public:
    GeometryManager();
    GeometryManager(const GeometryManager&) = delete;
    GeometryManager& operator=(const GeometryManager&) = delete;
    // Frees the lists and the history, not the objects they name.
    virtual ~GeometryManager();

    // The single manager, made (as a GeometryManager) on first use.
    static GeometryManager* instance();
    // The single manager if one was made, else none (nothing is made).
    static GeometryManager* existing();
    // Fills what the lower layers ask of the manager: the kernel's point and
    // line hooks of the polygons, the viewer restyle, the project's
    // alignAllPolygons and checkOverlapping, and its forgetting of a
    // released project's objects. Called by the start-up and test fixtures.
    static void installHooks();

    bool resolveOverlaps = true;
    bool recordSplits = false;
    bool logChanges = true;

    // ---- queries
    // The first collected point equal to (x, y, z) within the tolerance;
    // else a new point, passed to addPoint.
    virtual Point* findOrCreatePoint(double x, double y, double z);

    // ---- registration (the base restyles in the viewer)
    virtual void addPoint(Point* point);
    virtual StraightLine* createLine(Point* a, Point* b);
    virtual void addLine(Line* line);
    // Vertex by vertex (an existing line between two points is reused), closed.
    virtual Polygon* createPolygon(std::vector<Point*> points);
    // addLine for each edge; the vertices are not passed to addPoint.
    virtual void addPolygon(Polygon* polygon);

    // ---- edit operations (GeometryEdits.cpp)
    virtual bool mergePoints(Point* keep, Point* remove);
    virtual bool splitLine(StraightLine* line, Point* point);
    virtual bool splitPolygonByLine(Facet* facet, ConstructionLine* line);
    // The same through a drawn line's two end points.
    virtual bool splitPolygonByLine(Facet* facet, Line* line);
    // Points just moved by the geometry editor; false: move them back.
    virtual bool addPolygonChecked(std::vector<Point*> points, bool& unchanged);
    virtual bool deleteShape(Shape* shape);
    virtual void mergeCoincidentPoints(Point* point, bool& changed);
    virtual bool checkPolygon(Polygon* polygon, bool& changed);
    virtual void mergeLinePoints(Line* line, bool& changed);

    // ---- messages
    virtual QString lineSplitMessage(const Object* line, const Object* newLine, const Object* point) const;
    virtual QString deletedMessage(const Object* object) const;
    virtual QString mergedMessage(const Object* removed, const Object* kept) const;
    virtual QString polygonsMergedMessage(const Object* first, const Object* second, const Object* line,
                                          const Object* merged) const;
    virtual QString polygonSplitMessage(const Object* facet, const Object* splitter,
                                        const std::vector<Polygon*>& pieces) const;

    // ---- validation
    // validateWith a default validator.
    virtual void validate();
    // Throws "Defective geometry encountered - " + the text, with the failing
    // code and, for 1026 only, the flag.
    virtual void validateWith(GeometryValidator& validator);

    virtual bool alignAllPolygons();
    // The observers of the shape that are lines, in observer order.
    virtual std::vector<Line*> connectedShapes(Shape* shape);
    virtual void replacePoint(Point* oldPoint, Point* newPoint, StraightLine* sharedLine,
                              const std::vector<Line*>& redundant, const std::vector<Line*>& survivors);
    virtual void findDuplicateLines(Point* a, Point* b, std::vector<Line*>& fromA, std::vector<Line*>& fromB);

    // ---- collections: visible objects in container order
    virtual void collectFacets(std::vector<Facet*>& list);
    virtual void collectPoints(std::vector<Point*>& list);
    virtual void collectLines(std::vector<Line*>& list);

    // ---- hooks of the derived layer, called where the edits say
    virtual void reportPropertySources() {}
    // Base: addLine(newLine).
    virtual void onLineSplit(Line* line, Point* point, Line* newLine, Line* redundant);
    virtual void onPointsMerged(Point* kept, Point* removed, const std::vector<Shape*>& redundant);
    virtual void afterLineSplit(bool ignored, Polygon* polygon, Line* line, Point* point, Line* firstPiece,
                                Line* secondPiece);
    virtual void afterPolygonSplit(Polygon* first, Polygon* second, std::vector<Polygon*> common,
                                   std::vector<Polygon*> firstOnly, std::vector<Polygon*> secondOnly,
                                   bool& deleteOriginals);
    // Base: addPolygon for each piece; the split facet stays as it is.
    virtual void addPolygons(Facet* facet, Object* splitter, std::vector<Polygon*> pieces);
    virtual void collectShapesOfPart(Part* part, std::vector<Facet*>& list);
    virtual void collectPointsOfPart(Part* part, std::vector<Point*>& list);
    virtual void collectLinesOfPart(Part* part, std::vector<Line*>& list);
    virtual void onPolygonCreated(Polygon* polygon);
    virtual void updateAdjacency(Shape* shape);
    virtual void mergePolygons(Polygon* first, Polygon* second, Line* line, Polygon* merged);

    // ---- pending deletion and split history
    // Destroys the pending objects in order, then the window refreshes its explorers.
    void deletePending();
    std::vector<Object*> pendingList();
    // The first collected point equal to (x, y, z) that is not exclude.
    Point* findPointAt(double x, double y, double z, const Point* exclude);
    // Returns false while an overlap is left: refused, or a decomposition failed.
    bool checkOverlapping(bool resolve, bool& changed);
    // False when another collected polygon has as many vertices, all shared.
    bool isDistinctPolygon(Polygon* polygon);
    // The first overlapping pair (i < j) of the collected facets.
    bool findOverlappingPair(Facet*& first, Facet*& second);
    bool mergeAcrossLine(Polygon* first, Polygon* second, Line* line);
    void clearSplitHistory();
    // The lines made from line by splits, depth first in insertion order.
    std::vector<Line*> splitDescendants(Line* line);
    std::vector<SplitRecord*>& splitRecords() { return splitRecords_; }
    // Forgets the pending objects, the history and the split records
    // without destroying anything (the project releases its objects).
    void forgetProjectObjects();

protected:
    // Writes the text to the application output while logChanges is set.
    void log(const QString& text) const;
    // Hides the object and keeps it for deletePending.
    void putPending(Object* object);

private:
    // An object with the key it had when listed: a destroyed one is no
    // longer registered under that key.
    struct Tracked {
        Object* object = nullptr;
        int key = 0;
    };
    static Tracked track(Object* object);
    static bool isLive(const Tracked& tracked);
    void dropDestroyed();
    void decompose(Polygon* first, Polygon* second, const char* function, bool& failed, bool& changed);
    // The running overlap loop's state, cleared at its start and end.
    void clearOverlapLoop();
    // The overlapping pair the running loop decomposes next.
    bool nextPairToResolve(Facet*& first, Facet*& second);
    void countNestingLevels();
    int nestingLevel(const Facet* facet) const;

    std::vector<SplitRecord*> splitRecords_;
    // Per decomposition of the running overlap loop: its two polygons and its pieces.
    std::vector<std::vector<Polygon*>> loopGroups_;
    // The copies of inner polygons that the running loop's nested steps made.
    std::vector<Polygon*> nestedCopies_;
    // For the running loop, the polygons nested inside others, by how many
    // of the loop's first polygons hold them; counted at its first overlap.
    std::map<const Polygon*, int> nestingLevels_;
    bool levelsCounted_ = false;
    std::vector<Tracked> pendingDeletion_;
    // Insertion order kept for every key.
    std::vector<std::pair<Tracked, Tracked>> splitHistory_;
};

} // namespace clf
