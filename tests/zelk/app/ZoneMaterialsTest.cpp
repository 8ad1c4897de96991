// The product zone with the real materials: openings only on solids, never
// filled and never paid for by the boundary next to them, and a Simple
// boundary holding masonry shear, whose vover lines get all three
// variables with rows and rotate freely.
#include "ZelkModel.h"
#include "SupportCodes.h"

#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/VoverLineVariable.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Variable.h"

#include <algorithm>
#include <functional>

namespace {

using zelk::Zone;

using zelktest::simpleCode;
using zelktest::fixedCode;

class ZoneMaterialsTest : public zelktest::ZelkModelTest {
protected:
    void SetUp() override
    {
        ZelkModelTest::SetUp();
        zelk::PhysicalDefinition::createDefaults(project->defaultPhysicalDefinitions());
    }
    // The project's default definition of that name.
    zelk::PhysicalDefinition* byName(const char* name) const
    {
        const auto* list = project->defaultPhysicalDefinitions();
        for (int i = 0; i < list->count(); ++i) {
            auto* definition = dynamic_cast<zelk::PhysicalDefinition*>(list->at(i));
            if (definition && definition->material() &&
                definition->material()->name().toQString() == QLatin1String(name))
                return definition;
        }
        ADD_FAILURE() << "no default definition " << name;
        return nullptr;
    }
    // A new definition of the project around the material.
    zelk::PhysicalDefinition* held(zelk::Material* material)
    {
        auto* definition = new zelk::PhysicalDefinition(material);
        project->addDefaultPhysicalDefinition(definition);
        return definition;
    }
    // The square and its bottom edge, plain product zones, classified with
    // the edge's support and definitions and the solid's.
    struct Slab {
        Zone* solid = nullptr;
        Zone* edge = nullptr;
        double x = 0.0;
    };
    // Each slab of a test is put at its own x, so that none shares a vertex.
    Slab slab(int support, std::initializer_list<eng::PhysicalDefinition*> onEdge,
              std::initializer_list<eng::PhysicalDefinition*> onSolid)
    {
        const double x = next_;
        next_ += 10.0;
        Slab made;
        made.solid = solid<Zone>({{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}});
        made.edge = boundaryOf<Zone>(made.solid, x, 0, x + 4, 0);
        made.edge->setSupportTypeIndex(support);
        for (eng::PhysicalDefinition* definition : onEdge)
            made.edge->addPhysicalDefinition(definition);
        for (eng::PhysicalDefinition* definition : onSolid)
            made.solid->addPhysicalDefinition(definition);
        for (const auto& corner : {std::make_pair(x, 0.0), {x + 4, 0.0}, {x + 4, 4.0}, {x, 4.0}})
            classify(vertexFound(corner.first, corner.second));
        classify(made.edge);
        classify(made.solid);
        made.x = x;
        return made;
    }
    static int columns() { return ult::Matrix::instance()->variableCount(); }
    static std::vector<mpl::Variable*> columnsSince(int count)
    {
        const std::vector<mpl::Variable*>& all = ult::Matrix::instance()->variables();
        return std::vector<mpl::Variable*>(all.begin() + count, all.end());
    }
    static double entry(const mpl::Variable* variable, const mpl::Constraint* row)
    {
        double sum = 0.0;
        for (const mpl::Coefficient* coefficient : variable->coefficients())
            if (coefficient->row() == row)
                sum += coefficient->value();
        return sum;
    }
    static bool isFixedAtZero(const mpl::Variable* variable)
    {
        return variable && variable->lowerBound() == 0.0 && variable->upperBound() == 0.0;
    }

private:
    double next_ = 0.0;
};

TEST_F(ZoneMaterialsTest, AnOpeningGoesOnlyOnASolid)
{
    zelk::PhysicalDefinition* opening = byName("Opening");
    zelk::PhysicalDefinition* concrete = byName("Unit MP Concrete");
    Zone* left = solid<Zone>({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    Zone* holding = solid<Zone>({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    holding->addPhysicalDefinition(opening);
    const QString onlySolids = QStringLiteral("An opening structural definition can only be applied to a Solid object.");
    const struct {
        const char* name;
        Zone* zone;
        eng::PhysicalDefinition* definition;
        int code;
        QString message;
    } cases[] = {
        {"external boundary", boundaryOf<Zone>(left, 0, 0, 4, 0), opening, 2, onlySolids},
        {"internal boundary", boundaryOf<Zone>(left, 4, 0, 4, 4), opening, 2, onlySolids},
        {"vertex", dynamic_cast<Zone*>(vertexFound(0, 0)), opening, 2, onlySolids},
        {"boundary, other definition", boundaryOf<Zone>(left, 0, 0, 4, 0), concrete, 0, QString()},
        {"empty solid", left, opening, 0, QString()},
        {"solid holding it", holding, opening, 1,
         QStringLiteral("The selected structural definition is already present in this solid.")},
        {"solid holding an opening", holding, concrete, 3,
         QStringLiteral("This solid already contains a structural definition, do you want to replace it?")},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.zone, nullptr) << c.name;
        QString message;
        EXPECT_EQ(c.zone->assignMaterial(c.definition, message, 4), c.code) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(ZoneMaterialsTest, AnOpeningSolidIsNeitherFilledNorIdentified)
{
    const struct {
        const char* name;
        std::vector<const char*> definitions;
        bool opening;
    } cases[] = {
        {"opening", {"Opening"}, true},
        {"opening and concrete", {"Opening", "Unit MP Concrete"}, false},
        {"concrete", {"Unit MP Concrete"}, false},
    };
    for (const auto& c : cases) {
        Slab made = slab(0, {}, {});
        for (const char* name : c.definitions)
            made.solid->addPhysicalDefinition(byName(name));
        classify(made.solid);
        EXPECT_EQ(made.solid->isOpeningSolid(), c.opening) << c.name;
        EXPECT_EQ(made.solid->isFilled(), !c.opening) << c.name;
        // An opening leaves the identification of solids out altogether.
        if (c.opening) {
            made.solid->identifySolids();
            EXPECT_FALSE(made.solid->solidsIdentified(0)) << c.name;
        }
    }
}

TEST_F(ZoneMaterialsTest, ABoundaryNextToAnOpeningCallsNoMaterial)
{
    const struct {
        const char* name;
        std::vector<const char*> neighbour;
        int columns;
    } cases[] = {
        {"next to concrete", {"Unit MP Concrete"}, 2},
        {"next to an opening", {"Opening"}, 0},
        {"next to an opening and concrete", {"Opening", "Unit MP Concrete"}, 0},
    };
    scenarios(1);
    for (const auto& c : cases) {
        Slab made = slab(fixedCode, {byName("Unit MP Concrete")}, {});
        for (const char* name : c.neighbour)
            made.solid->addPhysicalDefinition(byName(name));
        classify(made.solid);
        zelk::VoverLine* line =
            lineOf(made.edge, nodeOf(made.edge, made.x, 0), nodeOf(made.edge, made.x + 2, 0));
        ASSERT_NE(line->constraint(zelk::Rotation), nullptr) << c.name;
        const int before = columns();
        ASSERT_TRUE(line->addToProblem()) << c.name;
        EXPECT_EQ(columns() - before, c.columns) << c.name;
        // The compatibility entries are written all the same.
        EXPECT_DOUBLE_EQ(entry(line->variable(zelk::Rotation), line->startPoint()->firstTermRow()), 1.0) << c.name;
    }
}

// The Simple edge holding masonry shear: its flag and masks, and the tables
// rebuilt when the flag turns on (the layer builds them before).
TEST_F(ZoneMaterialsTest, ASimpleBoundaryHoldingMasonryShearIsMarked)
{
    const struct {
        const char* name;
        int support;
        const char* onEdge;
        bool marked;
        int mask;
        int size;
    } cases[] = {
        {"simple, masonry shear", simpleCode, "Shear", true, 28, 3},
        {"simple, concrete", simpleCode, "Unit MP Concrete", false, 8, 1},
        {"fixed, masonry shear", fixedCode, "Shear", false, 20, 2},
    };
    for (const auto& c : cases) {
        Slab made = slab(c.support, {byName(c.onEdge)}, {byName("Shear")});
        EXPECT_EQ(made.edge->fixedMasonryShear(), c.marked) << c.name;
        for (bool common : {false, true}) {
            EXPECT_EQ(made.edge->variableMask(common), c.mask) << c.name;
            const lo::ConnectionVariableTable& table = made.edge->connectionVariableTable(common ? 1 : 0);
            EXPECT_EQ(table.size(), c.size) << c.name;
            EXPECT_EQ(table.index(zelk::Rotation) >= 0, c.mask != 20) << c.name;
        }
        // The solid holding masonry shear is never marked.
        EXPECT_FALSE(made.solid->fixedMasonryShear()) << c.name;
    }
}

TEST_F(ZoneMaterialsTest, VoverLinesOfAMarkedBoundaryGetNoSecondSet)
{
    // Two nodes of the edge given extra points by hand (only solids make
    // them), so that the edge is their common zone.
    const struct {
        const char* name;
        int support;
        bool secondSet;
        std::vector<int> rows;
    } cases[] = {
        {"simple, masonry shear", simpleCode, false,
         {zelk::ShearDisplacement, zelk::Rotation, zelk::TorsionalRotation}},
        {"fixed, masonry shear", fixedCode, true, {zelk::ShearDisplacement, zelk::TorsionalRotation}},
    };
    for (const auto& c : cases) {
        Slab made = slab(c.support, {byName("Shear")}, {});
        zelk::Node* ends[] = {nodeOf(made.edge, made.x, 0), nodeOf(made.edge, made.x + 2, 0)};
        for (zelk::Node* end : ends) {
            auto* extra = new ult::CalculationPoint;
            made.edge->ownCalculationPoint(extra);
            made.edge->initCalculationPoint(extra);
            end->setExtraCalculationPoint(extra);
        }
        ASSERT_EQ(made.edge->commonZone(ends[0], ends[1]), made.edge) << c.name;
        zelk::VoverLine* line = lineOf(made.edge, ends[0], ends[1]);
        for (int bit : {zelk::ShearDisplacement, zelk::Rotation, zelk::TorsionalRotation}) {
            const bool listed = std::find(c.rows.begin(), c.rows.end(), bit) != c.rows.end();
            EXPECT_EQ(line->variable(bit) != nullptr, listed) << c.name << " " << bit;
            EXPECT_EQ(line->constraint(bit) != nullptr, listed) << c.name << " " << bit;
            EXPECT_EQ(line->secondVariable(bit) != nullptr, c.secondSet) << c.name << " " << bit;
        }
    }
}

TEST_F(ZoneMaterialsTest, TheMarkFollowsTheSupportAndTheDefinitions)
{
    // A boundary whose support or definitions change is classified again
    // before the next solve: its mark and tables follow the model, as they
    // would after the project is read again.
    Slab made = slab(simpleCode, {byName("Shear")}, {});
    Zone* edge = made.edge;
    const struct {
        const char* step;
        std::function<void()> change;
        bool marked;
        int size;
    } steps[] = {
        {"simple with masonry shear", [] {}, true, 3},
        {"classified again", [] {}, true, 3},
        {"support fixed", [&] { edge->setSupportTypeIndex(fixedCode); }, false, 2},
        {"simple again", [&] { edge->setSupportTypeIndex(simpleCode); }, true, 3},
        {"masonry shear replaced",
         [&] {
             edge->clearPhysicalDefinitions();
             edge->addPhysicalDefinition(byName("Unit MP Concrete"));
         },
         false, 1},
    };
    for (const auto& s : steps) {
        s.change();
        classify(edge);
        EXPECT_EQ(edge->fixedMasonryShear(), s.marked) << s.step;
        EXPECT_EQ(edge->connectionVariableTable(0).size(), s.size) << s.step;
        EXPECT_EQ(edge->connectionVariableTable(1).size(), s.size) << s.step;
    }
}

TEST_F(ZoneMaterialsTest, OnlyVoverLinesStartingOnTheMarkedBoundaryRotateFreely)
{
    scenarios(1);
    auto* shear = new zelk::MaterialMasonryShear;
    shear->setShearStrength(0.5);
    Slab made = slab(simpleCode, {held(shear)},
                     {held(new zelk::MaterialMasonryShear), held(new zelk::MaterialSquareVoverCriterion(2, 2, 2, 2))});
    ASSERT_TRUE(made.edge->fixedMasonryShear());
    ASSERT_EQ(made.solid->variableMask(false), 28);
    const mpl::Constraint* work = ult::Matrix::instance()->workEquation(ult::Matrix::instance()->problems().at(0));

    // Along the edge: all three variables with rows; r⁺, r⁻
    // (±1 in the rotation row, nothing else) before s⁺, s⁻, φ⁺, φ⁻, paid
    // t τ (s + L) and t τ L/6 c² (s + L) with τ the initial stress 0.5.
    zelk::Node* a = nodeOf(made.edge, 0, 0);
    zelk::Node* b = nodeOf(made.edge, 2, 0);
    zelk::VoverLine* line = lineOf(made.edge, a, b);
    for (int bit : {zelk::ShearDisplacement, zelk::Rotation, zelk::TorsionalRotation}) {
        EXPECT_NE(line->variable(bit), nullptr) << bit;
        EXPECT_NE(line->constraint(bit), nullptr) << bit;
    }
    int before = columns();
    ASSERT_TRUE(line->addToProblem());
    std::vector<mpl::Variable*> added = columnsSince(before);
    ASSERT_EQ(added.size(), 6u);
    const mpl::Constraint* rotation = line->constraint(zelk::Rotation);
    EXPECT_EQ(entry(added[0], rotation), 1.0);
    EXPECT_EQ(entry(added[1], rotation), -1.0);
    EXPECT_EQ(added[0]->coefficientCount(), 1);
    EXPECT_EQ(added[1]->coefficientCount(), 1);
    const double shearWork = 0.25 * 0.5 * 2.0;
    const double twistWork = 0.25 * 0.5 * 2.0 / 6.0 * 2.0;
    const struct {
        int bit;
        double sign;
        double work;
    } parts[] = {{zelk::ShearDisplacement, 1.0, shearWork},
                 {zelk::ShearDisplacement, -1.0, shearWork},
                 {zelk::TorsionalRotation, 1.0, twistWork},
                 {zelk::TorsionalRotation, -1.0, twistWork}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entry(added[i + 2], line->constraint(parts[i].bit)), parts[i].sign) << i;
        EXPECT_NEAR(entry(added[i + 2], work), parts[i].work, 1e-14) << i;
    }

    // Lines of the solid, from inside it and along the edge between its
    // copies of the edge's nodes: masonry shear and concrete are paid for,
    // nothing rotates freely.
    zelk::Node* alongStart = copyOf(made.solid, a);
    zelk::Node* alongEnd = copyOf(made.solid, b);
    zelk::Node* inside = nodeOf(made.solid, 2, 2);
    zelk::Node* top = nodeOf(made.solid, 2, 4);
    ASSERT_TRUE(made.solid->createNodeCalculationPoints());
    const struct {
        const char* name;
        zelk::Node* start;
        zelk::Node* end;
    } others[] = {{"inside the solid", inside, top}, {"along the edge in the solid", alongStart, alongEnd}};
    for (const auto& other : others) {
        zelk::VoverLine* solidLine = lineOf(made.solid, other.start, other.end);
        before = columns();
        ASSERT_TRUE(solidLine->addToProblem()) << other.name;
        added = columnsSince(before);
        EXPECT_EQ(added.size(), 6u) << other.name;
        for (const mpl::Variable* column : added) {
            if (entry(column, solidLine->constraint(zelk::Rotation)) != 0.0) {
                EXPECT_EQ(column->coefficientCount(), 2) << other.name;
            }
        }
    }
}

TEST_F(ZoneMaterialsTest, TwistAndShearAlongAMarkedBoundaryAreNotFixed)
{
    const struct {
        const char* name;
        const char* onEdge;
        bool fixed;
    } cases[] = {
        {"simple, masonry shear", "Shear", false},
        {"simple, concrete", "Unit MP Concrete", true},
    };
    scenarios(1);
    for (const auto& c : cases) {
        Slab made = slab(simpleCode, {byName(c.onEdge)}, {byName("Von Mises")});
        // A line of the solid between its copies of two of the edge's nodes:
        // the edge is their common zone.
        zelk::Node* a = copyOf(made.solid, nodeOf(made.edge, made.x, 0));
        zelk::Node* b = copyOf(made.solid, nodeOf(made.edge, made.x + 2, 0));
        ASSERT_TRUE(made.solid->createNodeCalculationPoints());
        ASSERT_EQ(made.solid->commonZone(a, b), made.edge) << c.name;
        zelk::VoverLine* line = lineOf(made.solid, a, b);
        mpl::Variable* twist = line->secondVariable(zelk::TorsionalRotation);
        mpl::Variable* shear = line->secondVariable(zelk::ShearDisplacement);
        ASSERT_TRUE(twist && shear) << c.name;
        const int before = columns();
        ASSERT_TRUE(line->addToProblem()) << c.name;
        EXPECT_EQ(isFixedAtZero(twist), c.fixed) << c.name;
        EXPECT_EQ(isFixedAtZero(shear), c.fixed) << c.name;
        if (!c.fixed) {
            EXPECT_EQ(twist->lowerBound(), -mpl::infinity) << c.name;
            EXPECT_EQ(shear->upperBound(), mpl::infinity) << c.name;
        }
        // The solid's Von Mises pays for the line along its supported edge
        // (θ±, φ±, from the second set's step), whatever the edge holds.
        EXPECT_EQ(columns() - before, 4) << c.name;
    }
}

} // namespace
