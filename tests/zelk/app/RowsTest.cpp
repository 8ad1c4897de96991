// What a vover line writes into the programme, read back from it without a
// solve: compatibility entries at its ends by end-point type, factored work
// terms and each load case's loads, support rows and bounds on supported
// boundaries, the material calls by zone, link rows, and nothing for a line
// without length.
#include "ZelkModel.h"
#include "SupportCodes.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/ProblemFactors.h"
#include "mpl/Variable.h"
#include "ult/ConstraintList.h"

#include <cmath>

namespace {

using zelktest::RecordingMaterial;
using zelktest::TestZone;

using zelktest::symmetryCode;
using zelktest::partiallyFixedCode;
using zelktest::simpleCode;
using zelktest::fixedCode;
using zelktest::knifeEdgeCode;
// Single bits of a variable mask. 28 is theta | psi | delta (8 + 16 + 4) and 24 is theta | psi
// without delta. The same bits pick one variable or one row of a line through variable(bit),
// secondVariable(bit) and constraint(bit).
constexpr int theta = 8;
constexpr int psi = 16;
constexpr int delta = 4;

// A definition that counts as an opening.
class OpeningDefinition : public zelk::PhysicalDefinition
{
public:
    OpeningDefinition() : zelk::PhysicalDefinition(new zelk::Material) {}
    bool isOpening() const override { return true; }
};

// The helpers read the programme from the variable's side: they walk its coefficient list and
// compare row pointers, so no row has to be searched. Only entry() accepts a null variable or row;
// factored() and otherRows() need a real variable.
class RowsTest : public zelktest::ZelkModelTest {
protected:
    // The sum of the variable's coefficients in the row; 0 for none.
    static double entry(const mpl::Variable* variable, const mpl::Constraint* row)
    {
        // Null counts as "no entry", so a test can expect 0.0 for a variable that its mask leaves
        // out. Because the values are summed, a term written twice into the same row shows up as a
        // doubled value.
        double sum = 0.0;
        if (!variable || !row)
            return sum;
        for (const mpl::Coefficient* coefficient : variable->coefficients())
            if (coefficient->row() == row)
                sum += coefficient->value();
        return sum;
    }
    // Decided by the first coefficient found in the row: if that one is a plain coefficient the
    // result is null, just as when there is no entry at all.
    static const mpl::FactoredCoefficient* factored(const mpl::Variable* variable, const mpl::Constraint* row)
    {
        for (const mpl::Coefficient* coefficient : variable->coefficients())
            if (coefficient->row() == row)
                return dynamic_cast<const mpl::FactoredCoefficient*>(coefficient);
        return nullptr;
    }
    // Rows the variable has an entry in, other than these.
    static int otherRows(const mpl::Variable* variable, std::initializer_list<const mpl::Constraint*> known)
    {
        // Counts coefficients, not distinct rows: two entries in one unlisted row give 2. The
        // listed rows are only compared as pointers, never dereferenced.
        int count = 0;
        for (const mpl::Coefficient* coefficient : variable->coefficients())
            if (std::find(known.begin(), known.end(), coefficient->row()) == known.end())
                ++count;
        return count;
    }
    static ult::CalculationPoint* extraPoint(zelk::Zone* zone)
    {
        // The zone is given the point before it is initialised. The caller keeps a bare pointer
        // and never deletes it.
        auto* point = new ult::CalculationPoint;
        zone->ownCalculationPoint(point);
        zone->initCalculationPoint(point);
        return point;
    }
    static bool addTerms(zelk::VoverLine* line, int type, ult::CalculationPoint* first, ult::CalculationPoint* second,
                         bool writeFirst, bool writeSecond, bool zoneFree, bool common, dlo::Zone* zone)
    {
        // The line takes its flags by address. Here they are all locals or by-value parameters, so
        // whatever the call changes through them is lost on return and cannot leak into the next
        // call. Symmetry follows the zone, while the side is 1.0 in every test.
        bool symmetry = zone->isSymmetry();
        double side = 1.0;
        return line->addTerms(&type, first, second, &writeFirst, &writeSecond, &zoneFree, &symmetry, &common,
                              nullptr, nullptr, zone, &side);
    }
};

// The line from (0, 0) to (3, 4) has length 5, so its direction is (0.6, 0.8), and a swapped or
// missing component cannot go unnoticed. Theta enters the first two rows along the line and psi
// across it, as (-0.8, 0.6); both change sign at the far end.
TEST_F(RowsTest, CompatibilityEntriesAtBothEnds)
{
    for (int mask : {28, 24}) {
        // Each pass starts with a new matrix, so the rows and variables of the mask before cannot
        // mix with this one's.
        ult::Matrix::deleteInstance();
        TestZone* zone = square();
        zone->addPhysicalDefinition(definitionWithMask(mask));
        classify(zone);
        zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 0, 0), nodeOf(zone, 3, 4));
        ASSERT_TRUE(line->addToProblem());
        const ult::CalculationPoint* start = line->startPoint();
        const ult::CalculationPoint* end = line->endPoint();
        const mpl::Variable* rotation = line->variable(theta);
        const mpl::Variable* twist = line->variable(psi);
        const mpl::Variable* shear = line->variable(delta);
        EXPECT_DOUBLE_EQ(entry(rotation, start->firstTermRow()), 0.6);
        EXPECT_DOUBLE_EQ(entry(rotation, start->secondTermRow()), 0.8);
        EXPECT_DOUBLE_EQ(entry(rotation, end->firstTermRow()), -0.6);
        EXPECT_DOUBLE_EQ(entry(rotation, end->secondTermRow()), -0.8);
        EXPECT_DOUBLE_EQ(entry(twist, start->firstTermRow()), -0.8);
        EXPECT_DOUBLE_EQ(entry(twist, start->secondTermRow()), 0.6);
        EXPECT_DOUBLE_EQ(entry(twist, end->firstTermRow()), 0.8);
        EXPECT_DOUBLE_EQ(entry(twist, end->secondTermRow()), -0.6);
        // ψ reaches the displacement rows only with δ.
        const double half = mask == 28 ? 2.5 : 0.0;
        EXPECT_DOUBLE_EQ(entry(twist, start->thirdTermRow()), half) << mask;
        EXPECT_DOUBLE_EQ(entry(twist, end->thirdTermRow()), half) << mask;
        // With mask 24 this pointer is null, and the two checks below still work because entry()
        // turns null into 0.
        EXPECT_EQ(shear != nullptr, mask == 28);
        EXPECT_DOUBLE_EQ(entry(shear, start->thirdTermRow()), mask == 28 ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(entry(shear, end->thirdTermRow()), mask == 28 ? -1.0 : 0.0);
        EXPECT_EQ(entry(rotation, start->thirdTermRow()), 0.0);
    }
}

TEST_F(RowsTest, WorkTermsOfEachLoadCaseOnASolid)
{
    TestZone* zone = square();
    RecordingMaterial* material = nullptr;
    zone->addPhysicalDefinition(definitionWithMask(28, &material));
    std::vector<zelk::Scenario*> cases = scenarios(2);
    classify(zone);
    // The second case is current while terms are written for both. The check after addToProblem()
    // makes sure that the line leaves the current case as it found it.
    cases[1]->activate();
    // A scale other than 1 shows which terms are scaled: the factors in the work row double, the
    // entries in the cases' own work equations do not.
    dlo::Zone::loadScale = 2.0;
    mpl::Constraint* workRow = dlo::Zone::ensureWorkRow();
    ASSERT_NE(workRow, nullptr);
    // Along x from (0, 1): the first case's adequacy load gives
    // a = (-0.45, 0.75, -3), the second case's other load b = (1, 1, -4).
    generatedLoads(zone, {{true, cases[0], 1.5, 2.0, 0.5, 0.3}, {false, cases[1], 1.0, 4.0, 1.0, -1.0}});
    // How the loads become terms: in each load the last number, negated, goes to theta, the one
    // before it to psi, and the fourth field, negated, to delta, all multiplied by the third
    // field. For the first load that is -0.3 * 1.5 = -0.45, 0.5 * 1.5 = 0.75 and -2.0 * 1.5 = -3.
    zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 0, 1), nodeOf(zone, 2, 1));
    ASSERT_TRUE(line->addToProblem());
    EXPECT_EQ(ult::Project::current()->currentLoadCase(), cases[1]);

    // The first two columns are the factors before scaling, one per case. The second is 0 because
    // that case has no adequacy load. The last is the second case's other load with its sign
    // turned: b = (1, 1, -4) becomes (-1, -1, 4).
    const struct {
        int bit;
        double first;
        double second;
        double work;
    } rows[] = {{theta, -0.45, 0.0, -1.0}, {psi, 0.75, 0.0, -1.0}, {delta, -3.0, 0.0, 4.0}};
    ult::Matrix* matrix = ult::Matrix::instance();
    for (const auto& row : rows) {
        const mpl::Variable* variable = line->variable(row.bit);
        const mpl::FactoredCoefficient* coefficient = factored(variable, workRow);
        ASSERT_NE(coefficient, nullptr) << row.bit;
        // The qualified call reads the value held by the base class, past any override. It stays
        // at 1 because the size of the load sits in the factor table, with one factor per problem.
        EXPECT_EQ(coefficient->mpl::Coefficient::value(), 1.0);
        auto* table = dynamic_cast<const mpl::ProblemFactors*>(coefficient->factors());
        ASSERT_NE(table, nullptr);
        // Starts at a value that is not expected from either lookup, so a factor of 0 must really
        // have been written to pass.
        double value = -1.0;
        ASSERT_TRUE(table->findFactor(cases[0]->problem(), value));
        EXPECT_NEAR(value, row.first * 2.0, 1e-12) << row.bit;
        ASSERT_TRUE(table->findFactor(cases[1]->problem(), value));
        EXPECT_NEAR(value, row.second * 2.0, 1e-12) << row.bit;
        // The first case has only an adequacy load, so nothing of it may reach its own work
        // equation.
        EXPECT_EQ(entry(variable, matrix->workEquation(cases[0]->problem())), 0.0) << row.bit;
        EXPECT_NEAR(entry(variable, matrix->workEquation(cases[1]->problem())), row.work, 1e-12) << row.bit;
    }
    // One table for each of theta, psi and delta, each serving both load cases. The zone holds
    // them and reset() empties the list, so the tables are read before that call.
    EXPECT_EQ(zone->problemFactors().size(), 3u);
    EXPECT_EQ(material->calls, (QStringList{"principalCapacities", "buildLP"}));
    EXPECT_EQ(material->connections.front(), line);
    zone->reset();
    EXPECT_TRUE(zone->problemFactors().empty());
}

TEST_F(RowsTest, ExtraPointTypesWriteOnlyTheirFlaggedEnd)
{
    TestZone* zone = square();
    RecordingMaterial* material = nullptr;
    zone->addPhysicalDefinition(definitionWithMask(28, &material));
    std::vector<zelk::Scenario*> cases = scenarios(1);
    classify(zone);
    cases[0]->activate();
    mpl::Constraint* workRow = dlo::Zone::ensureWorkRow();
    generatedLoads(zone, {{true, cases[0], 1.0, 2.0, 0.5, 0.3}, {false, cases[0], 1.0, 4.0, 1.0, -1.0}});
    // Type 3 is tried with only the start flagged and type 4 with only the end flagged. The
    // flagged end gets the extra point; the other keeps the line's own end point, where an entry
    // would be counted as a stray one.
    for (int type : {3, 4}) {
        zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 0, 1), nodeOf(zone, 2, 1));
        ult::CalculationPoint* extra = extraPoint(zone);
        const bool startFlag = type == 3;
        ult::CalculationPoint* first = startFlag ? extra : line->startPoint();
        ult::CalculationPoint* second = startFlag ? line->endPoint() : extra;
        ASSERT_TRUE(addTerms(line, type, first, second, startFlag, !startFlag, true, false, zone));
        const ult::CalculationPoint* written = startFlag ? first : second;
        for (int bit : {theta, psi, delta}) {
            const mpl::Variable* variable = line->variable(bit);
            // The three rows of the flagged point and the line's own row for this bit are the only
            // places allowed. The count therefore also catches terms in the work row or a load
            // case's equation, although both kinds of load are present.
            EXPECT_EQ(otherRows(variable, {written->firstTermRow(), written->secondTermRow(),
                                           written->thirdTermRow(), line->constraint(bit)}),
                      0)
                << type << " bit " << bit;
            EXPECT_EQ(factored(variable, workRow), nullptr) << type;
        }
        // The line runs along x, so theta's share in the first row is the full 1, positive at the
        // start and negative at the end.
        EXPECT_DOUBLE_EQ(entry(line->variable(theta), written->firstTermRow()), startFlag ? 1.0 : -1.0);
        EXPECT_DOUBLE_EQ(entry(line->variable(delta), written->thirdTermRow()), startFlag ? 1.0 : -1.0);
    }
    EXPECT_TRUE(zone->problemFactors().empty());
    // Types 3 and 4 call no material.
    EXPECT_EQ(material->calls, QStringList{"principalCapacities"});
}

TEST_F(RowsTest, SupportedBoundaryFixesOrBoundsTwistAndShear)
{
    const struct {
        const char* name;
        int support;
        bool liftOff;
        bool reversed;
        int edgeMask; // the variable mask of the edge's own definition; 0: none
        bool twistHeld;
        bool shearHeld;
        // Only tells whether lift-off rows are expected: 0 for none, otherwise two. The sign used
        // in the checks is taken from the line's direction, which is why the reversed case has 1.0
        // as well.
        double w;
    } cases[] = {
        {"simple", simpleCode, false, false, 0, true, true, 0.0},
        {"knife-edge", knifeEdgeCode, false, false, 0, true, true, 0.0},
        {"simple with lift-off", simpleCode, true, false, 0, false, false, 1.0},
        {"knife-edge with lift-off, reversed", knifeEdgeCode, true, true, 0, false, false, 1.0},
        // Held where the edge's own lines cannot twist or slide; lift-off is
        // no option of theirs.
        {"fixed", fixedCode, false, false, 0, true, true, 0.0},
        {"fixed with lift-off", fixedCode, true, false, 0, true, true, 0.0},
        {"partially fixed", partiallyFixedCode, false, false, 0, true, true, 0.0},
        {"fixed, rotating as its definition allows", fixedCode, false, false, theta, true, true, 0.0},
        // A masonry shear definition lets the edge slide and twist.
        {"fixed, sliding as its definition allows", fixedCode, false, false, psi | delta, false, false, 0.0},
        {"partially fixed, sliding as its definition allows", partiallyFixedCode, false, false, psi | delta, false,
         false, 0.0},
        {"fixed, twisting only", fixedCode, false, false, theta | psi, false, true, 0.0},
        {"partially fixed, sliding only", partiallyFixedCode, false, false, delta, true, false, 0.0},
    };
    for (const auto& c : cases) {
        ult::Matrix::deleteInstance();
        TestZone* zone = square();
        TestZone* edge = boundaryOf(zone, 0, 0, 4, 0);
        edge->setSupportTypeIndex(c.support);
        edge->setSupportLiftOff(c.liftOff);
        // The edge is the one of the cases before.
        while (edge->numberOfPhysicalDefinitions() > 0)
            edge->removePhysicalDefinition(edge->physicalDefinition(0));
        if (c.edgeMask != 0)
            edge->addPhysicalDefinition(definitionWithMask(c.edgeMask));
        classify(edge);
        RecordingMaterial* material = nullptr;
        // Mask 8 is theta alone, so the slab's own definition does not ask for psi or delta. The
        // second set's twist and shear must exist all the same, so each case is judged by their
        // bounds and not by their absence.
        zone->addPhysicalDefinition(definitionWithMask(8, &material));
        classify(zone);
        // Answers with the edge for any pair of nodes, so the line counts as lying on the
        // supported boundary whichever way round it is made.
        zone->common = [edge](lo::Node*, lo::Node*) -> lo::Zone* { return edge; };
        zelk::Node* a = nodeOf(zone, 0, 0);
        zelk::Node* b = nodeOf(zone, 2, 0);
        zelk::VoverLine* line = c.reversed ? lineOf(zone, b, a) : lineOf(zone, a, b);
        mpl::Variable* twist = line->secondVariable(psi);
        mpl::Variable* shear = line->secondVariable(delta);
        ASSERT_TRUE(twist && shear) << c.name;
        ult::Matrix* matrix = ult::Matrix::instance();
        // Taken directly before the call under test. New rows are looked for from this index on,
        // which relies on the matrix appending them at the end.
        const int rowsBefore = matrix->constraintCount();
        // The caller's free flag is true after type 1; it is not read.
        ASSERT_TRUE(addTerms(line, 2, extraPoint(zone), extraPoint(zone), true, true, true, true, zone));

        // Held means fixed at zero by both bounds; a variable bounded on one side only does not
        // count.
        const auto held = [](const mpl::Variable* variable) {
            return variable->lowerBound() == 0.0 && variable->upperBound() == 0.0;
        };
        EXPECT_EQ(held(twist), c.twistHeld) << c.name;
        EXPECT_EQ(held(shear), c.shearHeld) << c.name;
        std::vector<const mpl::Constraint*> supportRows;
        for (int i = rowsBefore; i < matrix->constraintCount(); ++i)
            if (matrix->constraints()[static_cast<size_t>(i)]->type() == 'G')
                supportRows.push_back(matrix->constraints()[static_cast<size_t>(i)]);
        if (c.w == 0.0) {
            EXPECT_TRUE(supportRows.empty()) << c.name;
        } else {
            ASSERT_EQ(supportRows.size(), 2u) << c.name;
            // With length 2 the half length is 1, so for w = 1 the rows read twist + shear >= 0
            // and -twist + shear >= 0, which together mean shear >= |twist|. The edge can then
            // move one way only, at both ends of the line. For a line running against the boundary
            // w = -1 turns every sign, keeping the permitted direction the same.
            const double w = line->runsAlongBoundary() ? 1.0 : -1.0;
            EXPECT_DOUBLE_EQ(entry(twist, supportRows[0]), 0.5 * 2.0 * w) << c.name;
            EXPECT_DOUBLE_EQ(entry(shear, supportRows[0]), w) << c.name;
            EXPECT_DOUBLE_EQ(entry(twist, supportRows[1]), -0.5 * 2.0 * w) << c.name;
            EXPECT_DOUBLE_EQ(entry(shear, supportRows[1]), w) << c.name;
            EXPECT_EQ(supportRows[0]->rhs(), 0.0);
        }
        // Materials are called on Simple and Knife-Edge common zones only.
        const bool called = c.support == simpleCode || c.support == knifeEdgeCode;
        EXPECT_EQ(material->calls.contains(QStringLiteral("buildLP")), called) << c.name;
    }
}

TEST_F(RowsTest, MaterialsCalledOnlyWhereTheZoneHoldsThem)
{
    TestZone* left = square();
    TestZone* edge = boundaryOf(left, 0, 0, 4, 0);
    const struct {
        const char* name;
        TestZone* zone;
        int support;
        bool definition;
        bool entries;
        bool called;
    } cases[] = {
        {"free", edge, 0, true, true, false},
        {"symmetry", edge, symmetryCode, true, true, false},
        {"simple", edge, simpleCode, true, true, false},
        {"fixed", edge, fixedCode, true, true, true},
        {"fixed without definitions", edge, fixedCode, false, false, false},
        {"solid without definitions", left, 0, false, false, false},
        {"solid", left, 0, true, true, true},
        {"fixed next to an opening", edge, fixedCode, true, true, false},
    };
    for (const auto& c : cases) {
        ult::Matrix::deleteInstance();
        // Clears only the zone of this case. The slab keeps what it was given while the edge is
        // being tested, so the order of the cases matters: the one with the opening comes last
        // because its definition stays on the slab.
        c.zone->clearPhysicalDefinitions();
        RecordingMaterial* material = nullptr;
        if (c.definition)
            c.zone->addPhysicalDefinition(definitionWithMask(28, &material));
        c.zone->setSupportTypeIndex(c.support);
        // The case's name steers the test here: the word "opening" in it puts an opening on the
        // slab beside the edge. Renaming a case can therefore change what it checks.
        if (QString::fromLatin1(c.name).contains(QStringLiteral("opening")))
            left->addPhysicalDefinition(new OpeningDefinition);
        // Variables in every case, so that "nothing" is seen.
        c.zone->forcedMask = 28;
        classify(c.zone);
        zelk::VoverLine* line = lineOf(c.zone, nodeOf(c.zone, 0, 0), nodeOf(c.zone, 2, 0));
        ASSERT_TRUE(line->addToProblem()) << c.name;
        const mpl::Variable* rotation = line->variable(theta);
        ASSERT_NE(rotation, nullptr) << c.name;
        // The line runs along x, so theta has a non-zero entry in this row whenever the end's
        // entries are written at all.
        EXPECT_EQ(entry(rotation, line->startPoint()->firstTermRow()) != 0.0, c.entries) << c.name;
        // Stays null in the cases without a definition; for them only the entries are checked.
        if (material) {
            EXPECT_EQ(material->calls.contains(QStringLiteral("buildLP")), c.called) << c.name;
        }
        c.zone->forcedMask = -1;
    }
}

TEST_F(RowsTest, LinkRowsTieThisLineToTheSecondSetsOfTwoOthers)
{
    TestZone* zone = square();
    TestZone* edge = boundaryOf(zone, 0, 0, 4, 0);
    zone->addPhysicalDefinition(definitionWithMask(28));
    classify(edge);
    classify(zone);
    // With the edge as common zone the lines have a second set of variables, which the link rows
    // need from the two other lines.
    zone->common = [edge](lo::Node*, lo::Node*) -> lo::Zone* { return edge; };
    zelk::Node* a = nodeOf(zone, 0, 0);
    zelk::Node* b = nodeOf(zone, 2, 0);
    zelk::VoverLine* line = lineOf(zone, a, b);
    zelk::VoverLine* first = lineOf(zone, a, b);
    zelk::VoverLine* second = lineOf(zone, b, a);
    line->linkConnections(first, second);
    ASSERT_NE(line->linkRows(), nullptr);
    ASSERT_EQ(line->linkRows()->count(), 3);
    EXPECT_EQ(line->linkRows()->creator(), line);
    const int bits[3] = {theta, psi, delta};
    for (int i = 0; i < 3; ++i) {
        // Each row reads -own + first's second + second's second = 0, so this line's variable
        // equals the sum of the other two lines' second ones. The rows come in the order theta,
        // psi, delta.
        const mpl::Constraint* row = line->linkRows()->rows()[static_cast<size_t>(i)];
        EXPECT_EQ(row->type(), 'E');
        EXPECT_EQ(row->rhs(), 0.0);
        EXPECT_EQ(entry(line->variable(bits[i]), row), -1.0) << i;
        EXPECT_EQ(entry(first->secondVariable(bits[i]), row), 1.0) << i;
        EXPECT_EQ(entry(second->secondVariable(bits[i]), row), 1.0) << i;
        // The first set of a linked line must stay out of the row; mixing up the two sets would
        // still give a row of the right shape.
        EXPECT_EQ(entry(first->variable(bits[i]), row), 0.0) << i;
    }
}

TEST_F(RowsTest, LineWithoutLengthAddsNothing)
{
    TestZone* zone = square();
    zone->addPhysicalDefinition(definitionWithMask(28));
    std::vector<zelk::Scenario*> cases = scenarios(1);
    classify(zone);
    cases[0]->activate();
    dlo::Zone::ensureWorkRow();
    generatedLoads(zone, {{true, cases[0], 1.0, 2.0, 0.5, 0.3}});
    // The same node at both ends gives length 0, and so no direction to split the entries by. The
    // call must still succeed and the variables must exist, with no entry outside the line's own
    // rows.
    zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 1, 1), nodeOf(zone, 1, 1));
    ASSERT_TRUE(line->addToProblem());
    for (int bit : {theta, psi, delta}) {
        const mpl::Variable* variable = line->variable(bit);
        ASSERT_NE(variable, nullptr);
        EXPECT_EQ(otherRows(variable, {line->constraint(bit)}), 0) << bit;
    }
    double adequacy[3] = {0.0, 0.0, 0.0};
    double other[3] = {0.0, 0.0, 0.0};
    zelk::VoverLine::loadTerms(line->startNode(), line->endNode(), adequacy, other);
    for (double value : {adequacy[0], adequacy[1], adequacy[2], other[0], other[1], other[2]})
        EXPECT_EQ(value, 0.0);
}

} // namespace
