#pragma once

#include "dlo/EdgeActionColumn.h"
#include "dlo/EdgeActionValue.h"

#include "lo/Zone.h"

#include "geometry/LoadMoments.h"
#include "geometry/MidLine.h"
#include "geometry/Point.h"

#include <memory>
#include <vector>

namespace mpl {
class Constraint;
}
namespace clf {
class Node;
class ZoneLoadingFunction;
} // namespace clf

namespace dlo {

class LineContact;
class LineContactList;

// The zone of the DLO layer: a layout zone whose solids carry extra
// calculation points at the nodes that need them, with the variable table
// of the discontinuities' second set (joining the two extra points of a
// connection's ends) and the mark of the project's connectivity passes.
class Zone : public lo::Zone
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Zone)

public:
    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    ~Zone() override;

    static void declareAttributes();

    // The shared work-equation value: the work row's right-hand side.
    static double loadScale;
    // What the terms of capacity and dead load in the problems' work
    // equations are divided by (a power of two, 1 for ordinary slabs).
    static double costScale;

    // The one work row of the live matrix ('E', right-hand side loadScale),
    // made by the first zone that builds; a row of an earlier matrix
    // counts as none. Null until then or after setWorkRow(nullptr).
    static mpl::Constraint* workRow();
    static void setWorkRow(mpl::Constraint* row);
    // The live matrix's work row, made now when it has none.
    static mpl::Constraint* ensureWorkRow();

    lo::ConnectionVariableTable& discontinuityVariableTable() { return discontinuityVariableTable_; }
    const lo::ConnectionVariableTable& discontinuityVariableTable() const { return discontinuityVariableTable_; }

    // ---- hooks the product overrides
    // The list that finds the solids among the given contacts, taking the
    // vector; the product makes its own kind of list.
    virtual LineContactList* createLineContactList(std::vector<LineContact*>* lineContacts);
    virtual double selfWeightFactor() const { return 0.0; }
    // The extra values of a solid face segment cut from the contact, given
    // its actions; here the values come back as they went in.
    virtual EdgeActionValues addEdgeActions(EdgeActionValues values, LineContact* contact, double& normal,
                                            double& shear, double& normalPerLength, double& shearPerLength,
                                            double& moment, double& horizontal, double& vertical);
    // Their columns, in the same order; here unchanged.
    virtual EdgeActionColumns addEdgeActionColumns(EdgeActionColumns columns);
    // The diagram its solids last showed on selection (0: none).
    int shownDiagramType() const { return shownDiagramType_; }
    void setShownDiagramType(int type) { shownDiagramType_ = type; }
    // Called by the project on every solid zone before it solves.
    virtual void beforeSolve() {}
    virtual void reservedHook() {}

    // ---- solids of a solve, per load-case slot
    bool solidsIdentified(int slot) const;
    void setSolidsIdentified(int slot, bool identified);

    // Clears the identified solids, then builds with the work row in place.
    void buildConnections() override;

    // ---- rigid solids of a solved mechanism (ZoneSolids.cpp)
    // A line contact for every active discontinuity, in container order.
    std::vector<LineContact*> collectLineContacts();
    // Finds the solids of the current load-case slot once per solve.
    void identifySolids() override;
    // The list of a load-case slot, or null.
    LineContactList* lineContactList(int slot) const;
    // Moves the solids for the deformed view at the scale.
    virtual void viewDeformation(double scale);
    // The framework's call: at the deformation the project is showing.
    void viewDeformation() override;
    // Switches the drawing to the deformed state (scale not 0) or back:
    // hides the zone unless its support keeps it in view.
    virtual void updateDeformedDisplay(double deformation);
    // Offers to identify the solids of a solved, locked project.
    void highlight() override;
    // The user's No to that question holds for the rest of the run.
    static bool solidQuestionRefused();
    static void setSolidQuestionRefused(bool refused);

    // ---- connectivity passes
    virtual void setGroupMark(bool mark) { groupMark_ = mark; }
    virtual bool groupMark() const { return groupMark_; }
    // A boundary ties its first discontinuity to those of its solids that
    // join the same two calculation points.
    virtual void linkChildConnections();

    // False when the zone carries a load on a support other than the two
    // free ones; classification removes such loads.
    bool hasNoLoadOnSupport() const;

    // ---- loading functions
    // A solid's self-weight function, made with selfWeightFactor(), its
    // strips measured from the line through the base point along (alongX,
    // alongY), or from the mid line in that frame when one is given.
    void createSelfWeightLoadingFunction(const geometry::Point& base = geometry::Point(), double alongX = 1.0,
                                         double alongY = 0.0,
                                         std::shared_ptr<const geometry::MidLine> midLine = nullptr);
    // The zone takes the function and marks its functions built.
    void addLoadingFunction(clf::ZoneLoadingFunction* function);
    void clearLoadingFunctions();
    bool loadingFunctionsBuilt() const { return loadingFunctionsBuilt_; }
    const std::vector<clf::ZoneLoadingFunction*>& loadingFunctions() const { return loadingFunctions_; }
    // Whether this class's evaluateLoadingFunctions() answers no record: no
    // functions, or a solid whose free edge evolves.
    bool evaluatesNoLoadingFunction() const { return loadingFunctions_.empty() || evolvingSolid_; }
    // With built functions: (0, 0, 0) and the sums of the last three terms
    // of the functions between the two nodes; else the nodes' own terms.
    virtual void loadingTerms(clf::LoadMoments& result, const clf::Node& a, const clf::Node& b);
    virtual void baseLoadingTerms(clf::LoadMoments& result, const clf::Node& a, const clf::Node& b);
    // One record per function, in order; none for a solid whose free edge evolves.
    virtual void evaluateLoadingFunctions(std::vector<clf::LoadMoments>& result, const clf::Node& a,
                                          const clf::Node& b);

    // ---- extra calculation points
    // For a solid: an extra point at (x, y, 0) for every node that needs
    // one. Answers whether the zone is a solid.
    virtual bool createNodeCalculationPoints();
    void createCalculationPoints() override { createNodeCalculationPoints(); }
    // The zone both nodes' extra points share a discontinuity in, or none.
    lo::Zone* commonZone(lo::Node* start, lo::Node* end) override;
    // From the concave handler of the region; "Missing concave handler."
    // (code 0) without one.
    std::vector<clf::LoadMoments> areaSegmentsAt(double x, double y) const override;
    AreaValues areaValuesAt(double x, double y) const override;

    void classifyKind() override;

private:
    lo::ConnectionVariableTable discontinuityVariableTable_;
    bool groupMark_ = false;
    std::vector<bool> solidsIdentified_;
    std::vector<clf::ZoneLoadingFunction*> loadingFunctions_;
    bool loadingFunctionsBuilt_ = false;
    // Whether a free edge of this solid evolves, as it stood when the functions were built.
    bool evolvingSolid_ = false;
    // One list per load-case slot, released with the zone; shared pointers,
    // since the zone's destructor does not see the list's type.
    std::vector<std::shared_ptr<LineContactList>> lineContactLists_;
    int shownDiagramType_ = 0;
};

} // namespace dlo
