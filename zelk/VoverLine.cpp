/*
 * Models a line between two nodes of a slab as columns of a linear programme: rotation, torsional
 * rotation and shear displacement. createVariables makes the columns, addTerms writes them into
 * the node rows and work equations, and linkConnections ties the line's own set to the second sets
 * of up to two other lines. After a solve, the getters read the variables and the duals of those
 * link rows, and the display methods turn rotation into colour and width. Loads depend on the
 * project's current load case, which addTerms switches and then restores.
 */
#include "zelk/VoverLine.h"

#include "zelk/Intersection.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/PotentialVoverLine.h"
#include "zelk/Scenario.h"
#include "zelk/VoverLineVariable.h"
#include "zelk/Zone.h"

#include "dlo/Intersection.h"
#include "dlo/Project.h"
#include "lo/Node.h"
#include "lo/Project.h"
#include "ult/CalculationPoint.h"
#include "ult/ConstraintList.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"

#include "eng/Load.h"
#include "mpl/Constraint.h"
#include "mpl/ProblemFactors.h"
#include "mpl/Variable.h"

#include "att/PEAttrib.h"
#include "clfbase/Color.h"
#include "clfbase/FileWriter.h"
#include "geometry/Transformation.h"
#include "shape/StraightLine.h"
#include "shape/scene/Facet.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::VoverLine, dlo::Discontinuity)

namespace zelk {

namespace {

// The first four are answers of supportTypeIndex(). solidKind is compared with kind() instead, so
// its sharing the value 3 with simpleCode means nothing.
constexpr int fixedCode = 4;
constexpr int simpleCode = 3;
constexpr int partiallyFixedCode = 7;
constexpr int knifeEdgeCode = 8;
constexpr int solidKind = 3;

// Used as the threshold for rotations and shear displacements as well, in isActive and
// drawMechanism.
double minimumForce() { return ult::Settings::instance()->minimumForce(); }

// A column the line was never given reads as zero movement.
double valueOfVariable(const mpl::Variable* variable) { return variable ? variable->value() : 0.0; }

bool isSimple(const Zone* zone) { return zone && zone->supportTypeIndex() == simpleCode; }

// Wider than isSimple: addTerms treats a knife edge like a simple support, while
// turnsAboutSimpleSupport, which governs the display, does not.
bool isSimpleOrKnifeEdge(const Zone* zone)
{
    if (!zone)
        return false;
    const int code = zone->supportTypeIndex();
    return code == simpleCode || code == knifeEdgeCode;
}

// A Fixed or Partially Fixed support holds the edge in place as a Simple one
// does; only the rotation about the edge differs.
bool isFixedInPlace(const Zone* zone)
{
    if (!zone)
        return false;
    const int code = zone->supportTypeIndex();
    return code == fixedCode || code == partiallyFixedCode;
}

// The length the programme measures shear displacements in
// (dlo::Project::displacementUnit), 1 outside a layout.
double displacementUnit()
{
    // Without a current project, or with one of another kind, the cast gives null and lengths stay
    // unscaled.
    const auto* layout = dynamic_cast<const dlo::Project*>(ult::Project::current());
    return layout ? layout->displacementUnit() : 1.0;
}

// A boundary next to a body that carries an opening.
bool touchesOpening(const eng::Zone& zone)
{
    const BaseContainer<clf::Part>* bodies = zone.adjacentBodies();
    // The null tests sit in the loop conditions, so a missing list or a body that is not an
    // eng::Zone simply contributes nothing.
    for (int index = 0; bodies && index < bodies->count(); ++index) {
        const auto* body = dynamic_cast<const eng::Zone*>(bodies->at(index));
        for (int k = 0; body && k < body->numberOfPhysicalDefinitions(); ++k)
            if (const eng::PhysicalDefinition* definition = body->physicalDefinition(k))
                if (definition->isOpening())
                    return true;
    }
    return false;
}

void addCoefficient(mpl::Variable* variable, mpl::Constraint* row, double value, mpl::Factors* factors = nullptr)
{
    // Missing columns, missing rows and zero values are dropped here, so addTerms and
    // linkConnections can pass them on without testing each one.
    if (variable && row && value != 0.0)
        ult::Matrix::instance()->addCoefficient(variable, row, value, factors);
}

} // namespace

VoverLine::VoverLine(lo::Node* start, lo::Node* end)
    : dlo::Discontinuity(start, end)
{
}

VoverLine::VoverLine(lo::PotentialConnection* potential)
    : dlo::Discontinuity(potential)
{
}

VoverLine::VoverLine(clf::PrototypeTag tag)
    : dlo::Discontinuity(tag)
{
}

// The link rows are made in linkConnections and owned by this line; deleting null is harmless for
// a line that was never linked.
VoverLine::~VoverLine() { delete linkRows_; }

void VoverLine::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    const auto translate = [](const char* text) { return QCoreApplication::translate("zelk::VoverLine", text); };
    const struct {
        const char* sortKey;
        const char* label;
        const char* help;
        double (VoverLine::*value)() const;
    } rows[] = {
        {"A1", "Moment (#BM)", "The total bending moment acting along the vover-line.", &VoverLine::moment},
        {"A2", "Torque (#BM)", "The total torque acting along the vover-line.", &VoverLine::torque},
        {"A3", "Shear force (#F)", "The total shear force acting along the vover-line.", &VoverLine::shearForce},
        {"A4", "Rotation", "Instantaneous relative rotation.", &VoverLine::rotation},
        {"A5", "Torsional Rotation", "Instantaneous relative torsional rotation.", &VoverLine::torsionalRotation},
        {"A6", "Shear Displacement", "Instantaneous relative shear displacement at mid point.",
         &VoverLine::shearDisplacement},
    };
    // Each entry becomes a read-only attribute that gets its value through the member pointer. The
    // getters work from the solved programme on each call, so no copy of a result has to be kept
    // up to date.
    for (const auto& row : rows)
        sets.pe.append(new clf::PEAttributeReadOnly<VoverLine, double>(
            row.value, translate(row.label), QString::fromLatin1(row.sortKey), translate(row.help)));
}

// ---- values

Zone* VoverLine::productZone() const { return dynamic_cast<Zone*>(const_cast<VoverLine*>(this)->zone()); }

Zone* VoverLine::commonProductZone() const
{
    // Asks the line's own zone which zone its two end nodes share; the answer is null when there
    // is none or it is not of the product's class. The const_cast is needed because these
    // accessors are not const.
    auto* own = const_cast<VoverLine*>(this);
    lo::Zone* parentZone = own->zone();
    return parentZone ? dynamic_cast<Zone*>(parentZone->commonZone(own->startNode(), own->endNode())) : nullptr;
}

bool VoverLine::turnsAboutSimpleSupport() const { return isSimple(productZone()) || isSimple(commonProductZone()); }

double VoverLine::valueOf(int bit, bool secondSet) const
{
    // The first set holds the line's own movements, the second the set createVariables adds when
    // there is a common zone.
    return valueOfVariable(secondSet ? secondVariable(bit) : variable(bit));
}

double VoverLine::rotation() const { return valueOf(Rotation, false); }

double VoverLine::torsionalRotation() const { return valueOf(TorsionalRotation, false); }

double VoverLine::shearDisplacement() const { return valueOf(ShearDisplacement, false); }

void VoverLine::potentialResultants(double& moment, double& torque, double& shear) const
{
    moment = torque = shear = 0.0;
    auto* own = const_cast<VoverLine*>(this);
    // Builds a temporary potential line over the same two nodes and lets it work out the
    // resultants, so the getters below repeat that work on each call.
    const PotentialVoverLine potential(own->startNode(), own->endNode());
    potential.resultants(moment, torque, shear);
}

// The index follows the order of the rows in linkConnections: 0 rotation, 1 torsional rotation, 2
// shear displacement. A line without link rows gives 0, so its forces are the plain resultants.
double VoverLine::linkDual(int index) const
{
    if (!linkRows_ || index >= linkRows_->count())
        return 0.0;
    const mpl::Constraint* row = linkRows_->rows().at(static_cast<std::size_t>(index));
    return row ? row->dualValue() : 0.0;
}

double VoverLine::moment() const
{
    double m, t, v;
    potentialResultants(m, t, v);
    // The sign is turned here but not for torque or shear: with m = 5 and a dual of 2 the moment
    // is -3, while the same figures would give a torque of 3.
    return -(m - linkDual(0));
}

double VoverLine::torque() const
{
    double m, t, v;
    potentialResultants(m, t, v);
    return t - linkDual(1);
}

double VoverLine::shearForce() const
{
    double m, t, v;
    potentialResultants(m, t, v);
    return v - linkDual(2);
}

// Takes the work of the bending moment alone; twist and shear add nothing. The product is scaled
// by length over length plus simplification factor: rotation 0.01, moment 50, length 4 and factor
// 1 give 0.5 * 4 / 5 = 0.4.
double VoverLine::dissipatedEnergy() const
{
    double m, t, v;
    potentialResultants(m, t, v);
    const double length = this->length();
    const lo::Project* project = lo::Project::current();
    const double simplification = project ? project->simplificationFactor() : 0.0;
    const double span = simplification + length;
    if (span == 0.0)
        return 0.0;
    return std::fabs(rotation() * (m - linkDual(0))) * length / span;
}

// Adds the work terms of the current load case to the two arrays, split by whether a load takes
// part in the adequacy factor. It never clears them, and an early return leaves them as they were,
// so the caller has to zero them first.
void VoverLine::loadTerms(lo::Node* start, lo::Node* end, double (&adequacy)[3], double (&other)[3])
{
    if (!start || !end)
        return;
    auto* zone = dynamic_cast<Zone*>(start->zone());
    if (!zone)
        return;
    const PotentialVoverLine line(start, end);
    const double length = line.length();
    // A line without length has no direction: it does no work.
    if (length == 0.0 || !std::isfinite(length))
        return;
    const std::vector<Zone::GeneratedLoad>& generated = zone->generatedLoads();
    if (generated.empty())
        return;
    ult::Project* project = ult::Project::current();
    // The loads are those of the project's current case, which the caller must set beforehand.
    // Without a zelk scenario every weight below is 0.
    const auto* scenario = project ? dynamic_cast<const Scenario*>(project->currentLoadCase()) : nullptr;

    std::vector<clf::LoadMoments> terms;
    zone->evaluateLoadingFunctions(terms, *start, *end);
    double sums[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    // The first term belongs to no generated load.
    for (std::size_t k = 0; k < generated.size() && k + 1 < terms.size(); ++k) {
        const Zone::GeneratedLoad& entry = generated[k];
        // The zone keeps the loads of all scenarios in one list; those of other scenarios get
        // weight 0 and so drop out of the sums.
        const double weight = scenario && entry.scenario == scenario ? entry.value : 0.0;
        // Load k belongs to term k + 1. The second bound of the loop stops it when there are fewer
        // terms than loads, so this index stays in range.
        const clf::LoadMoments& term = terms[k + 1];
        double* target = entry.load && entry.load->adequacy() ? sums[0] : sums[1];
        target[0] += term.force() * weight;
        target[1] += term.xMoment() * weight;
        target[2] += term.yMoment() * weight;
    }
    const geometry::Point* from = start->calculationPoint();
    addLoadTerms(sums, line.directionCosineX(from), line.directionCosineY(from), adequacy, other);
}

// Turns moments about the drawing's axes into the line's own, in the order rotation, twist, shear.
// For a line along x (ex = 1, ey = 0) with force 2, x moment 3 and y moment 4 it adds -4, 3 and
// -2.
void VoverLine::addLoadTerms(const double (&sums)[2][3], double ex, double ey, double (&adequacy)[3],
                             double (&other)[3])
{
    for (int set = 0; set < 2; ++set) {
        double* out = set == 0 ? adequacy : other;
        const double force = sums[set][0];
        const double xMoment = sums[set][1];
        const double yMoment = sums[set][2];
        out[0] += ey * xMoment - ex * yMoment;
        out[1] += ey * yMoment + ex * xMoment;
        out[2] += -force;
    }
}

// ---- variables and terms

void VoverLine::createVariables()
{
    // Emptied before new variables are made, so that no entry of an earlier build outlives the
    // columns it was made for.
    flooredTerms_.clear();
    Zone* zone = productZone();
    if (!zone) {
        CLF_INTERNAL_ERROR(QStringLiteral("A vover line must be placed in a product zone"));
        return;
    }
    const bool common = hasCommonZone();
    const lo::ConnectionVariableTable& table = zone->connectionVariableTable(common ? 1 : 0);
    // Tested first, so a zone with fixed masonry shear gets its rows even when it is also simple
    // or symmetric.
    if (zone->fixedMasonryShear()) {
        variables().create(table, lo::ConnectionVariables::ColumnsAndRows);
        return;
    }
    // These lines get columns without rows, and they return before a second set could be made.
    if (zoneFlag() || zone->isSymmetry() || zone->isSimple()) {
        variables().create(table, lo::ConnectionVariables::Columns);
        return;
    }
    // The second set is reached just by lines with a common zone that passed both tests above. It
    // is created before the line's own set.
    if (common)
        secondVariableSet().create(zone->discontinuityVariableTable(), lo::ConnectionVariables::Columns);
    variables().create(table, lo::ConnectionVariables::ColumnsAndRows);
}

bool VoverLine::addTerms(int* typeArgument, ult::CalculationPoint* first, ult::CalculationPoint* second,
                         bool* writeFirst, bool* writeSecond, bool* zoneFree, bool* symmetryArgument, bool* common,
                         const LoadTable* tableA, const LoadTable* tableB, dlo::Zone* zone, double* sideSign)
{
    // The free flag is decided here from the zone, never taken from the caller.
    Q_UNUSED(zoneFree) Q_UNUSED(tableA) Q_UNUSED(tableB) Q_UNUSED(sideSign)
    if (!typeArgument || !zone)
        return false;
    // Type 1 works on the line's own variables and type 2 on the second set. The method returns
    // false when the type or the zone is missing; true does not mean that anything was written, as
    // several early exits return it too.
    const int type = *typeArgument;
    auto* product = dynamic_cast<Zone*>(zone);
    Zone* commonZone = commonProductZone();
    const bool supported = isSimpleOrKnifeEdge(commonZone);
    const double length = this->length();
    // A line of no length has no direction to write.
    if (length == 0.0 || !std::isfinite(length))
        return true;
    const geometry::Vector direction = this->direction();
    // In the axes of each end's rows; the load terms below take the
    // drawing's.
    double cx = direction.x() / length;
    double cy = direction.y() / length;
    // Each end has its own copy, since the two nodes may have row frames turned by different
    // angles: cx, cy, px and py serve the start node, ex, ey, qx and qy the end node.
    double ex = cx;
    double ey = cy;
    // The twist is about the perpendicular, turned as the direction is.
    double px = -cy;
    double py = cx;
    double qx = px;
    double qy = py;
    const auto* layout = dynamic_cast<const dlo::Project*>(ult::Project::current());
    if (layout && startPoint() && endPoint()) {
        layout->rowFrame(startNode()).turn(cx, cy, px, py, *startPoint(), *endPoint(), length);
        layout->rowFrame(endNode()).turn(ex, ey, qx, qy, *startPoint(), *endPoint(), length);
    }

    const bool hasCommon = common && *common;
    // A type 1 line over a simple or knife-edge common zone is treated as free, which drops its
    // material terms; for type 2 the same support is what switches them on.
    const bool free = (type == 1 && hasCommon && supported) ? true : zone->isFree();
    const bool fixed = zone->isSimple();
    const bool symmetry = symmetryArgument && *symmetryArgument;
    const bool loads = type == 1 || type == 2;
    const bool masonryShear = product && product->fixedMasonryShear();
    // The tests that follow can only turn this off, never on, so their order does not matter.
    bool material = type == 1 || (type == 2 && supported);
    if (free || symmetry)
        material = false;
    if (fixed && !masonryShear)
        material = false;
    if (zone->isBoundary() && touchesOpening(*zone))
        material = false;
    // A zone with no definitions that is not free, symmetric or simple gets no coefficients at
    // all, and its variables keep their bounds.
    if (zone->numberOfPhysicalDefinitions() == 0 && !free && !symmetry && !fixed)
        return true;

    const bool secondSet = type == 2;
    mpl::Variable* theta = secondSet ? secondVariable(Rotation) : variable(Rotation);
    mpl::Variable* psi = secondSet ? secondVariable(TorsionalRotation) : variable(TorsionalRotation);
    mpl::Variable* delta = secondSet ? secondVariable(ShearDisplacement) : variable(ShearDisplacement);
    ult::Matrix* matrix = ult::Matrix::instance();
    // The shear displacement in the slab's unit and the rows of lengths that
    // hold it over that unit: the same rows at any size the slab is drawn at.
    const double unit = displacementUnit();
    if (delta)
        delta->setHandOverUnit(unit);

    if (type == 2 && commonZone && supported && psi && delta) {
        if (commonZone->supportLiftOff()) {
            const double w = runsAlongBoundary() ? 1.0 : -1.0;
            // One row for each end of the line: the shear displacement there, delta plus or minus
            // half the length times psi, may not fall below zero. With length 4, delta 1 and w = 1
            // this limits psi to between -0.5 and 0.5. The factor w turns the sign for lines that
            // run against the boundary.
            for (double sign : {1.0, -1.0}) {
                mpl::Constraint* row = matrix->addConstraint('G', 0.0);
                row->setHandOverUnit(1.0 / unit);
                addCoefficient(psi, row, sign * 0.5 * length * w);
                addCoefficient(delta, row, w);
            }
        } else if (!commonZone->fixedMasonryShear()) {
            // A support that cannot lift off and has no masonry shear neither twists nor slides,
            // so both columns are fixed at 0 through their bounds.
            for (mpl::Variable* held : {psi, delta}) {
                held->setLowerBound(0.0);
                held->setUpperBound(0.0);
            }
        }
    }
    // On a Fixed or Partially Fixed edge whose own lines carry no twist (or
    // no shear displacement), nothing lets the slab twist (or slide) there:
    // holding it changes no optimum, and spares the barrier free columns it
    // could not settle (an L with Partially Fixed sides gave no answer in
    // minutes). Where the edge's definitions give its lines that column (a
    // masonry "Shear" definition lets the support slide), it stays free.
    if (type == 2 && isFixedInPlace(commonZone)) {
        // The tables the edge's own lines took their columns from.
        const auto edgeHasColumn = [commonZone](int bit) {
            // A negative index means the table has no such column. Both tables are asked because
            // createVariables takes table 1 for lines with a common zone and table 0 for the
            // others.
            return commonZone->connectionVariableTable(0).index(bit) >= 0 ||
                   commonZone->connectionVariableTable(1).index(bit) >= 0;
        };
        const std::pair<int, mpl::Variable*> columns[] = {{TorsionalRotation, psi}, {ShearDisplacement, delta}};
        for (const auto& [bit, held] : columns)
            if (held && !edgeHasColumn(bit)) {
                held->setLowerBound(0.0);
                held->setUpperBound(0.0);
            }
    }

    mpl::ProblemFactors* factors[3] = {nullptr, nullptr, nullptr};
    const bool solid = zone->kind() == solidKind;
    if (loads && solid && product) {
        ult::Project* project = ult::Project::current();
        Container<ult::LoadCase>* cases = project ? project->loadCases() : nullptr;
        if (cases && cases->count() > 0) {
            for (mpl::ProblemFactors*& table : factors) {
                // One factor table for each of the three movements, registered with the product
                // zone and not deleted here. When the zone is not solid or there are no cases, the
                // pointers stay null and the terms that need them are skipped further down.
                table = new mpl::ProblemFactors;
                product->addProblemFactors(table);
            }
            ult::LoadCase* current = project->currentLoadCase();
            const double scale = dlo::Zone::loadScale;
            for (int index = 0; index < cases->count(); ++index) {
                ult::LoadCase* loadCase = cases->at(index);
                if (!loadCase)
                    continue;
                // loadTerms reads the project's current case, so each one is made current before
                // the call. The case found at the start is put back after the loop; without that,
                // the user's choice would change.
                project->setCurrentLoadCase(loadCase);
                double a[3] = {0.0, 0.0, 0.0};
                double b[3] = {0.0, 0.0, 0.0};
                loadTerms(startNode(), endNode(), a, b);
                mpl::Problem* problem = loadCase->problem();
                // The loads that carry the adequacy factor become this problem's multipliers for
                // the shared work row.
                for (int k = 0; k < 3; ++k)
                    factors[k]->addFactor(problem, a[k] * scale);
                // Dead loads stand beside the capacities: divided as they are.
                mpl::Constraint* work = problem ? matrix->workEquation(problem) : nullptr;
                // The other loads go straight into this problem's own work equation, with the sign
                // turned. A case without a problem gives a null row, which addCoefficient ignores.
                addCoefficient(theta, work, -b[0] / dlo::Zone::costScale);
                addCoefficient(psi, work, -b[1] / dlo::Zone::costScale);
                addCoefficient(delta, work, -b[2] / dlo::Zone::costScale);
            }
            project->setCurrentLoadCase(current);
        }
    }
    mpl::Constraint* workRow = loads && solid ? dlo::Zone::workRow() : nullptr;
    const bool atStart = writeFirst && *writeFirst && first;
    const bool atEnd = writeSecond && *writeSecond && second;

    if (theta) {
        // Terms are added at the start node and subtracted at the end node. Two lines in one
        // direction with equal rotation therefore cancel at the node where one ends and the next
        // begins.
        if (atStart) {
            addCoefficient(theta, first->firstTermRow(), cx);
            addCoefficient(theta, first->secondTermRow(), cy);
        }
        if (atEnd) {
            addCoefficient(theta, second->firstTermRow(), -ex);
            addCoefficient(theta, second->secondTermRow(), -ey);
        }
        // The coefficient is 1 because the real values, one for each problem, are in the factor
        // table.
        if (factors[0])
            addCoefficient(theta, workRow, 1.0, factors[0]);
    }
    if (psi) {
        if (atStart) {
            addCoefficient(psi, first->firstTermRow(), px);
            addCoefficient(psi, first->secondTermRow(), py);
        }
        if (atEnd) {
            addCoefficient(psi, second->firstTermRow(), -qx);
            addCoefficient(psi, second->secondTermRow(), -qy);
        }
        if (factors[1])
            addCoefficient(psi, workRow, 1.0, factors[1]);
    }
    if (delta) {
        // The rows are put in the inverse of the unit given to delta, so the two scalings match.
        // Ends that are not to be written are null in this list and are skipped.
        for (ult::CalculationPoint* point : {atStart ? first : nullptr, atEnd ? second : nullptr})
            if (mpl::Constraint* row = point ? point->thirdTermRow() : nullptr)
                row->setHandOverUnit(1.0 / unit);
        if (atStart) {
            // Twist enters with the same sign at both ends while delta changes sign, because the
            // shear displacement varies along the line. With length 4, psi 0.1 and delta 1 the
            // start row gets 1.2 and the end row -0.8.
            addCoefficient(psi, first->thirdTermRow(), 0.5 * length);
            addCoefficient(delta, first->thirdTermRow(), 1.0);
        }
        if (atEnd) {
            addCoefficient(psi, second->thirdTermRow(), 0.5 * length);
            addCoefficient(delta, second->thirdTermRow(), -1.0);
        }
        if (factors[2])
            addCoefficient(delta, workRow, 1.0, factors[2]);
    }

    if (material) {
        // The definitions come last, once the columns exist and have their units and bounds; each
        // one adds its own part of the programme for this line.
        const Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitionsConst();
        for (int index = 0; definitions && index < definitions->count(); ++index)
            if (auto* definition = dynamic_cast<lo::PhysicalDefinition*>(definitions->at(index)))
                definition->buildLP(this);
    }
    return true;
}

void VoverLine::linkConnections(dlo::Discontinuity* firstLine, dlo::Discontinuity* secondLine)
{
    ult::Matrix* matrix = ult::Matrix::instance();
    // Drops the rows of an earlier call first, so linking again does not leak the old list.
    delete linkRows_;
    linkRows_ = new ult::ConstraintList;
    linkRows_->creator(this);
    // linkDual finds its rows by this order, so changing it would mix up moment, torque and shear
    // force.
    const int bits[3] = {Rotation, TorsionalRotation, ShearDisplacement};
    for (int bit : bits) {
        mpl::Constraint* row = linkRows_->add(matrix->addConstraint('E', 0.0));
        // Shear displacements are linked in the unit addTerms hands them in.
        const double unit = bit == ShearDisplacement ? displacementUnit() : 1.0;
        row->setHandOverUnit(1.0 / unit);
        // The line's own variable has to stay first: it gets -1 and the others +1, which makes it
        // the sum of the linked second sets. Second values of 0.3 and 0.2 force an own value of
        // 0.5.
        std::vector<mpl::Variable*> columns{variable(bit)};
        for (dlo::Discontinuity* linked : {firstLine, secondLine})
            if (auto* line = dynamic_cast<VoverLine*>(linked))
                columns.push_back(line->secondVariable(bit));
        for (mpl::Variable* column : columns)
            if (column && bit == ShearDisplacement)
                column->setHandOverUnit(unit);
        addCoefficient(columns.front(), row, -1.0);
        for (size_t k = 1; k < columns.size(); ++k)
            addCoefficient(columns[k], row, 1.0);
    }
}

clf::Transformation* VoverLine::transformationOf(bool secondSet)
{
    const double theta = valueOf(Rotation, secondSet);
    const double psi = valueOf(TorsionalRotation, secondSet);
    const double delta = valueOf(ShearDisplacement, secondSet);
    // Shear becomes a movement in z, and its sign depends on whether the line runs along the
    // boundary or against it, as for the lift-off rows in addTerms.
    const double sigma = runsAlongBoundary() ? 1.0 : -1.0;
    return new clf::Transformation(0.0, 0.0, sigma * delta, -psi, theta, 0.0);
}

clf::Transformation* VoverLine::transformation() { return transformationOf(false); }

clf::Transformation* VoverLine::discontinuityTransformation() { return transformationOf(true); }

clf::Transformation* VoverLine::potentialTransformation()
{
    double m, t, v;
    potentialResultants(m, t, v);
    // Here the transformation only carries three forces: moment and torque in the first two places
    // and shear in the last. The places differ from those of transformationOf, so a reader must
    // know which of the two it holds.
    return new clf::Transformation(m, t, 0.0, 0.0, 0.0, v);
}

// ---- result

bool VoverLine::isActive(bool commonZoneCounts) const
{
    // Any one of the three movements above the threshold makes the line active. With
    // commonZoneCounts set, a line with a common zone counts even at rest; drawMechanism asks for
    // that and showActive does not.
    const double least = minimumForce();
    if (std::fabs(rotation()) > least || std::fabs(torsionalRotation()) > least ||
        std::fabs(shearDisplacement()) > least)
        return true;
    return commonZoneCounts && hasCommonZone();
}

void VoverLine::buildResultGeometry()
{
    const ult::CalculationPoint* from = startPoint();
    const ult::CalculationPoint* to = endPoint();
    if (!from || !to)
        return;
    auto* line = new clf::StraightLine(geometry::Point(from->x(), from->y(), from->z()),
                                       geometry::Point(to->x(), to->y(), to->z()));
    // The same line object goes into the shapes, is kept as the result shape that showActive later
    // colours, and joins the scenario's lines when there is a zelk scenario.
    shapes().add(line);
    setResultShape(line);
    ult::Project* project = ult::Project::current();
    auto* scenario = project ? dynamic_cast<Scenario*>(project->currentLoadCase()) : nullptr;
    if (scenario && scenario->lines())
        scenario->lines()->add(line);
    line->setThisObject(this);
    // Hidden are lines at rest that have a common zone, lines on a loadable free edge and lines at
    // a simple support.
    const Zone* common = commonProductZone();
    if ((hasCommonZone() && !isActive(false)) || (common && common->isLoadableFreeEdge()) ||
        turnsAboutSimpleSupport())
        line->hideVisual();
    else
        line->showVisual();
}

void VoverLine::showActive()
{
    double r = rotation();
    const double largest = Zone::largestRotation();
    // Transparent white stays in use for a line that is active through twist or shear alone, as
    // neither sign of rotation then replaces it.
    clf::Color color(255, 255, 255, 0);
    if (isActive(false)) {
        clf::Shape* line = resultShape();
        if (r > 0.0) {
            color = clf::Color(227, 43, 50, 255);
            // Lines of positive rotation are raised by 0.01 and those of negative rotation by
            // 0.005, so that where they overlap the positive ones are drawn on top.
            if (line)
                line->transform(0.0, 0.0, 0.01, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        } else if (r < 0.0) {
            color = clf::Color(82, 119, 213, 255);
            if (line)
                line->transform(0.0, 0.0, 0.005, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0);
        }
        const Zone* own = productZone();
        if (own && own->isLoadableFreeEdge()) {
            color = clf::Color(255, 255, 255, 255);
            // A sixteenth of the largest rotation, which the width formula below turns into
            // exactly 16 * 0.0625 = 1.
            r = largest * 0.0625;
        }
        // Tested after the free edge, so a line that meets both conditions ends up with width 0.
        if (turnsAboutSimpleSupport()) {
            color = clf::Color(255, 255, 255, 255);
            r = 0.0;
        }
    } else {
        color = clf::Color(255, 255, 255, 255);
    }
    if (clf::Shape* line = resultShape()) {
        // Width grows with the size of the rotation, up to 16 for the largest: a rotation of 0.005
        // beside a largest of 0.02 gives 4. The sign shows in the colour alone.
        line->setColor(color, 1);
        // The scene line, once the scene objects exist; nothing to widen before.
        if (auto* scene = dynamic_cast<so::Facet*>(line->sceneObject()))
            scene->setLineWidth(largest != 0.0 ? 16.0 * std::fabs(r) / largest : 0.0);
    }
}

void VoverLine::showInactive()
{
    // Changes the colour alone; the line width and any lift set by showActive stay.
    if (clf::Shape* line = resultShape())
        line->setColor(clf::Color(0, 0, 0, 255), 1);
}

void VoverLine::drawMechanism(clf::FileWriter* writer)
{
    if (!writer || !isActive(true))
        return;
    const ult::CalculationPoint* from = startPoint();
    const ult::CalculationPoint* to = endPoint();
    if (!from || !to)
        return;
    double value = rotation();
    // A line can be here through twist, shear or its common zone alone; its negligible rotation is
    // then written as exactly 0.
    if (std::fabs(value) <= minimumForce())
        value = 0.0;
    const double largest = Zone::largestRotation();
    // The written value runs from -16 to 16 and keeps its sign, unlike the width in showActive. A
    // largest rotation of 0 gives 0 and avoids the division.
    value = largest != 0.0 ? value / largest : 0.0;
    value *= 16.0;
    const Zone* own = productZone();
    const Zone* common = commonProductZone();
    // Lines on free edges and simple supports are still drawn, but with value 0 so that they do
    // not look like part of the mechanism.
    if ((own && own->isFree()) || (common && common->isFree()) || turnsAboutSimpleSupport())
        value = 0.0;
    writer->drawLine(geometry::Point(from->x(), from->y(), from->z()), geometry::Point(to->x(), to->y(), to->z()),
                     value, 1.0);
}

lo::Intersection* VoverLine::intersect(const lo::Connection* other) const
{
    if (!dynamic_cast<const VoverLine*>(other))
        return nullptr;
    lo::Intersection* crossing = dlo::Discontinuity::intersect(other);
    auto* layer = dynamic_cast<dlo::Intersection*>(crossing);
    if (!layer) {
        delete crossing;
        return nullptr;
    }
    // The crossing made by the base class is copied into the product's own Intersection and then
    // deleted, in that order. The caller receives a new object, or null when the other line is of
    // another class or no layer crossing was found.
    auto* result = new Intersection(*layer);
    delete crossing;
    return result;
}

// ---- object

} // namespace zelk
