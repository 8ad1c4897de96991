#pragma once

#include "lo/ConnectionVariableTable.h"

#include "ult/Solver.h"
#include "ult/Zone.h"

#include "geometry/LoadMoments.h"
#include "geometry/Point.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextStream>

#include <array>
#include <map>
#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace clf {
class FileWriter;
}

namespace eng {
class Project;
}

namespace ult {
class CalculationPoint;
}

namespace lo {

class Connection;
class Node;
class PCL;
class PhysicalDefinition;
class PotentialConnection;

// The zone of the layout-optimisation layer: the ground structure of one
// region of the slab (its nodes, potential connections and connections) and
// the variable tables its connections size their sets from. Only three
// attributes and the base classes' data persist; the ground structure is
// rebuilt at every solve.
//
// Ownership: the region owns the nodes it generated; the zone's containers
// only refer to nodes and extra points. What the zone made or received
// itself (node copies, extra calculation points) it keeps in a list of its
// own and releases when it next classifies itself and when it goes. The
// connections are the zone's.
class Zone : public ult::Zone
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Zone)

public:
    // The three area values of a point of the zone's area.
    using AreaValues = std::array<double, 3>;
    // What the layer's GUI fills to open the material dialog: the zones,
    // the definition type, value and flag. Headless: empty, nothing opens.
    using EditDefinitionsHook = std::function<void(const QList<Zone*>& zones, const clf::Type& type, double value,
                                                   bool flag)>;

    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Deletes its connections, then the potential connections, then what it
    // owns; the region's nodes go with the region.
    ~Zone() override;

    static void declareAttributes();
    static void setEditDefinitionsHook(EditDefinitionsHook hook);

    // ---- the layer's zone operations
    virtual Zone* commonZone(Node* start, Node* end) { Q_UNUSED(start) Q_UNUSED(end) return nullptr; }
    virtual bool useGCD() const { return useGCD_; }
    // Opens the material dialog for the zones the property editor shows
    // (the project's edited objects), or for this zone alone.
    virtual void editPhysicalDefinitions(const clf::Type& type, double value, bool flag);
    virtual void editDefaultPhysicalDefinition();
    // The debug listing of the LP-variables file.
    virtual void dump(QTextStream& stream);
    using ult::Zone::dump;
    virtual bool reservedFlag() const { return false; }
    virtual bool isEvolvingVertex() const;
    virtual bool isEvolvingBoundary() const;
    virtual bool isEvolvingSolid() const;
    // Factory hooks of the derived zones; here the error line and null.
    virtual Connection* createConnection(PotentialConnection* potential);
    virtual Connection* createConnection(Node* start, Node* end);
    virtual PotentialConnection* createPotentialConnection(Node* start, Node* end);
    // Term mask 3, then the point builds its rows.
    virtual void initCalculationPoint(ult::CalculationPoint* point);
    virtual bool isFilled() const { return isFilled_; }
    virtual void nodeCreated(Node* node) { Q_UNUSED(node) }
    // The area data of a node made at (x, y): the load records of the
    // zone's loading functions there and the three area values.
    virtual std::vector<clf::LoadMoments> areaSegmentsAt(double x, double y) const;
    virtual AreaValues areaValuesAt(double x, double y) const;

    // The largest adjacent-distance multiplier of its layout definitions,
    // never below 1.
    void updateAdjacentDistanceLocalMultiplier();
    // A boundary whose first shape is a straight line draws it; with the
    // mechanism, every connection, then every node.
    void writeDrawing(clf::FileWriter* writer, bool mechanism);

    // ---- data
    double maxConnectionLength() const { return maxConnectionLength_; }
    void setMaxConnectionLength(double value) { maxConnectionLength_ = value; }
    double adjacentDistanceLocalMultiplier() const { return adjacentDistanceLocalMultiplier_; }
    void setAdjacentDistanceLocalMultiplier(double value) { adjacentDistanceLocalMultiplier_ = value; }
    bool customFilled() const { return customFilled_; }
    void setCustomFilled(bool value) { customFilled_ = value; }
    void setFilled(bool filled) { isFilled_ = filled; }
    void setUseGCD(bool use) { useGCD_ = use; }
    int adjacentDistanceMode() const { return adjacentDistanceMode_; }

    // Adding a connection makes the zone its parent; the zone deletes them.
    Container<Connection>* connections() const { return connections_; }
    Container<Node>* nodes() const { return nodes_; }
    Container<ult::CalculationPoint>* extraCalculationPoints() const { return extraCalculationPoints_; }
    // The list; none, with an internal-error line, when the solver does
    // not use one (ZoneSolution.cpp).
    PCL* fullGroundStructure() const;
    // Case 0: connections without a common zone; case 1: with one.
    ConnectionVariableTable& connectionVariableTable(int loadCase);
    const ConnectionVariableTable& connectionVariableTable(int loadCase) const;

    // ---- ownership of what the zone made or received
    void ownNode(Node* node);
    void ownCalculationPoint(ult::CalculationPoint* point);
    // Deletes the connections and empties the potential-connection list
    // (they join the nodes), then releases the owned nodes and points.
    void releaseOwnedObjects();
    // Deletes the connections and empties the potential-connection list.
    void clearGroundStructure();

    // ---- violations (ZoneViolations.cpp)
    // Raises the project's maximum violation to the largest of the list's
    // (2D zones only, checked in parallel) and the connections'.
    void computeMaxViolation() override;
    // The same over the list of any zone, and every entry or connection
    // whose violation is strictly above the threshold becomes a violator,
    // list entries in index order whatever the thread count, then the
    // connections. A check that throws counts 0; after the loop the error of
    // the highest failing entry is raised as clf::Exception, code -1.
    void updateViolationList(double threshold) override;
    // Takes the connection's variables out of every load case's programme;
    // nothing without load cases.
    virtual void removeConnectionVariables(Connection* connection);
    // The base reset; the node lists emptied (nothing deleted) and the
    // connections deleted. The potential connections stay.
    void reset() override;
    // Each connection's result: its geometry after the final round, a line
    // in the view for an active one during the rounds (ZoneSolution.cpp).
    void readSolution() override;

    // ---- filling (ZoneFill.cpp)
    // The base classification, the node lists emptied, the concave handlers
    // and variable tables rebuilt, and whether the zone is to be filled.
    void classifyKind() override;
    // The region's nodes taken into the zone, and copies of them handed to
    // the neighbouring boundaries and 2D zones. True when the zone is not to
    // be filled; false without a region.
    bool fill() override;
    bool needsNodes() const override;
    virtual bool needsFilling() const { return needsFillingAs(kind()); }
    // By kind: 1 vertex, 2 boundary, 3 solid, anything else true.
    virtual bool needsFillingAs(int kind) const;
    // A node of this zone on the source's calculation point with its area data.
    virtual Node* createNodeCopy(const Node* source);
    // The first neighbour of the boundary that is not an opening; null when none.
    virtual Zone* adjacentPolygon(const Zone* boundary) const;

    // ---- ground structure (ZoneGroundStructure.cpp)
    // Whether the ground structure of the project at the multiplier (nodes and
    // the potential connections of each zone) fits in the memory this
    // process may still take. When it does not, a line names the target and
    // the largest target this machine's memory allows (none below the least
    // multiplier), and false is answered.
    static bool groundStructureFits(eng::Project& project, double multiplier, double least, unsigned int target);
    // The direction bin (0 … 6282, about a milliradian each; to the right
    // 3142, up 4712, down 1571, to the left 0) of `to` seen from `from`,
    // with the squared plan distance.
    static int directionKey(const geometry::Point& from, const geometry::Point& to, double* squaredDistance);
    // Direction bin → {squared distance, from, to} of the nearest candidate.
    struct DirectionEntry {
        double squaredDistance;
        geometry::Point from;
        geometry::Point to;
    };
    using DirectionTable = std::map<int, DirectionEntry>;
    // Of two nearly aligned links from the node, drops the one that passes
    // by the other's far node.
    static void filterCollinearLinks(DirectionTable& table, const geometry::Point& from);
    // The list, then the first connections from it; without a list, the
    // short connections directly.
    void buildConnections() override;
    virtual void createPotentialConnectionList();
    // The list and the first connections. A 2D zone of many nodes that
    // starts from its short connections finds those first and fills the
    // list beside the first programme's making and solve, where the cores
    // are free; every use of the list waits for it (awaitGroundStructure).
    void createGroundStructure();
    // Whether the list may be filled beside the solve: where enough cores
    // are idle and the memory allows (as built), always or never (tests).
    enum class FillBeside { WhereCoresAreFree, Always, Never };
    static void setFillBeside(FillBeside mode);
    // Deletes the connections, then makes the first ones: the potential
    // connections up to the adjacent distance (all of them without adaptive
    // adding) and those along one boundary. A boundary then checks that it
    // got connections (11003) and that they chain its length (11004).
    virtual void createConnectionsFromPotentialConnectionList();
    virtual void createConnectionsNotFromPotentialConnectionList();
    // Stores a potential connection when the pair can see each other in a
    // 2D zone, or lies on one boundary.
    virtual bool canConnect(Node* a, Node* b);
    // Waits for a list still being filled on the workers, and takes the
    // entries the first connections were made from out of it (they lose
    // their nodes, as entries made into connections do). What the fill
    // threw goes on from here, once.
    void awaitGroundStructure() const;
    // 1e30 for vertices and boundaries; else 1.01 × the diagonal of one
    // grid cell × the definitions' multiplier.
    virtual double adjacentDistance();

    // ---- splitting crossing connections (ZoneSplit.cpp)
    // Set whenever a zone records a split: the solve loop's one
    // connections-changed flag, which it clears and reads.
    static inline bool& connectionsSplit = ult::Solver::connectionsChanged;
    // The text by which two positions are the same node position: each
    // coordinate snapped to the tolerance, in exponent notation.
    static QString positionKey(const geometry::Point& point);
    // Splits the crossing active connections of a 2D zone at their crossing
    // points, one node per crossing position, the new connections in the
    // programme; the replaced ones stay, without variables.
    void rebuildConnections() override;
    // A node of the zone at the point, made by its region, entered in the
    // index; null without a region or a project to make it.
    virtual Node* createNodeAt(const geometry::Point& point, QHash<QString, Node*>& index);
    // A new connection between the nodes; a node to itself is refused (the
    // zero-length message once per process).
    virtual Connection* addConnectionBetween(Node* a, Node* b, bool leaveOutOfProblem);
    // Takes a node the region made into the zone.
    virtual Node* adoptNode(Node* node);

    // ---- engine zone
    bool isEvolving() const override;
    void copyFrom(eng::Zone* source) override;
    int numberOfConnections() const override;
    int numberOfConnectionsReported() const override { return numberOfConnections(); }
    int numberOfPotentialConnections() const override;
    int numberOfRegionPoints() const override;

    // ---- part
    void exportGsa(QTextStream& stream) override;
    void exportScriptLine(QTextStream& stream) override;

private:
    // The list's fill left running beside the first solve, and the pairs
    // the first connections are made from meanwhile (ZoneGroundStructure.cpp).
    struct PendingPairing;
    // Ends a fill still running and drops what it made and threw.
    void settleGroundStructure() noexcept;
    // The list; beside the solve where allowed (createGroundStructure).
    void fillList(bool besideAllowed);
    int adjacentDistanceMode_ = 1;
    PCL* pcl_ = nullptr;
    mutable std::shared_ptr<PendingPairing> pendingPairing_;
    bool useGCD_ = true;
    double maxConnectionLength_ = 1e30;
    double adjacentDistanceLocalMultiplier_ = 1.0;
    Container<Node>* nodes_ = nullptr;
    Container<ult::CalculationPoint>* extraCalculationPoints_ = nullptr;
    Container<Connection>* connections_ = nullptr;
    std::array<ConnectionVariableTable, 2> variableTables_;
    bool isFilled_ = true;
    bool customFilled_ = false;
    std::vector<Node*> ownedNodes_;
    std::vector<ult::CalculationPoint*> ownedPoints_;

    // The list's last check (ZoneViolations.cpp): every entry whose
    // violation is above the floor, with it, in index order, the largest
    // violation, the error of the highest failing entry, and the list and the
    // scope it was made under. While the adaptive round's checks share one
    // answer (ult::ChecksOfOneAnswer), the next check under that scope reads
    // it instead of the millions of entries again.
    struct ListCheck {
        long scope = 0;
        const PCL* list = nullptr;
        int size = 0;
        double floor = 0.0;
        double maximum = 0.0;
        std::vector<std::pair<int, double>> violated;
        int failedIndex = -1;
        std::string error;
    };
    const ListCheck& checkList(double floor, const char* otherError);
    ListCheck listCheck_;
};

} // namespace lo
