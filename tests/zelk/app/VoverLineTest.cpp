// The vover line: its variables by the zone's support, its six result
// values, its activity, its display and mechanism drawing, its
// transformations and dissipated energy, and that it is never stored.
#include "ZelkModel.h"
#include "SupportCodes.h"

#include "zelk/ProductConstants.h"

#include "lo/Scenario.h"
#include "ult/Settings.h"
#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"
#include "ult/ConstraintList.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "clfbase/FileWriter.h"
#include "geometry/Transformation.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "shape/scene/Facet.h"

#include <memory>

namespace {

using zelktest::TestZone;

using zelktest::symmetryCode;
using zelktest::simpleCode;
using zelktest::fixedCode;

// The scene line of a vover line's result shape: records its width.
class RecordingLine : public so::Facet
{
public:
    explicit RecordingLine(clf::Object* object) : so::Facet(object) {}
    // Each call is appended rather than overwriting the last width, so a test can tell a line that
    // was never given a width (empty list) from one given width 0.
    void setLineWidth(const double& width) override { widths.push_back(width); }
    std::vector<double> widths;
};

// A drawing writer recording the lines it was handed.
class RecordingWriter : public clf::FileWriter
{
public:
    // Keeps only the value and the factor and drops both end points. The two lists grow together,
    // so equal indexes belong to the same drawn line.
    void drawLine(const geometry::Point&, const geometry::Point&, double value, double factor) override
    {
        values.push_back(value);
        factors.push_back(factor);
    }
    std::vector<double> values;
    std::vector<double> factors;
};

// While it lives, straight lines get recording scene lines.
class SceneLines
{
public:
    // The old hooks are copied in the initializer list, before the body replaces them. An instance
    // has to exist before a result shape is built, otherwise the shape gets no recorder and the
    // casts to RecordingLine in the tests fail.
    SceneLines()
        : enabled_(clf::kernelHooks().sceneObjectsEnabled), create_(clf::kernelHooks().createSceneObject)
    {
        clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
        // Shapes other than straight lines get a null scene object while these hooks are in place.
        clf::kernelHooks().createSceneObject = [](clf::Shape* shape) -> so::Base* {
            return dynamic_cast<clf::StraightLine*>(shape) ? new RecordingLine(shape) : nullptr;
        };
    }
    // The hooks are global, so both must be put back or later tests would go on building recording
    // scene lines.
    ~SceneLines()
    {
        clf::kernelHooks().sceneObjectsEnabled = enabled_;
        clf::kernelHooks().createSceneObject = create_;
    }

private:
    std::function<bool()> enabled_;
    std::function<so::Base*(clf::Shape*)> create_;
};

// Shared steps for the tests below: build a zone and a line, give the line's variables a solution
// by hand, then read back what the line shows. No solver runs; values and duals are set directly.
class VoverLineTest : public zelktest::ZelkModelTest {
protected:
    void SetUp() override
    {
        ZelkModelTest::SetUp();
        // The activity cases use values right at and just above this limit, so it is fixed here
        // instead of being left to whatever the settings hold.
        ult::Settings::instance()->setMinimumForce(1e-06);
    }
    // The solid and a line across it, along x from (0, 1) to (2, 1).
    zelk::VoverLine* lineInSolid(int mask, TestZone** made = nullptr)
    {
        // The definition is added and the zone classified before the line is made, because the
        // line creates its variables from the zone's state at that moment.
        TestZone* zone = square();
        zone->addPhysicalDefinition(definitionWithMask(mask));
        classify(zone);
        if (made)
            *made = zone;
        return lineOf(zone, nodeOf(zone, 0, 1), nodeOf(zone, 2, 1));
    }
    // Does nothing when the line has no variable for the bit, which lets callers loop over 4, 8
    // and 16 whatever the mask. The other side of this is that a value for an absent bit is
    // dropped silently.
    static void setValue(const zelk::VoverLine& line, int bit, double value)
    {
        if (mpl::Variable* variable = line.variable(bit))
            variable->setValue(value);
    }
    // Finds a property row by its sort key, or returns null. The list is static so that it
    // outlives the call that hands out one of its rows; the next call clears it, so use a row
    // before asking for another.
    static const clf::PEAttrib* attribute(const zelk::VoverLine& line, const QString& sortKey)
    {
        static clf::PEAttributes list;
        list.clear();
        line.peAttributes(list);
        for (clf::PEAttrib* row : list)
            if (row->sortKey() == sortKey)
                return row;
        return nullptr;
    }
    // The number a row shows for the line. A missing row gives -999, which matches none of the
    // expected values, so it cannot pass for a legitimate 0.
    static double shown(const zelk::VoverLine& line, const char* sortKey)
    {
        const clf::PEAttrib* row = attribute(line, QString::fromLatin1(sortKey));
        return row ? row->getVal(&line).toDouble() : -999.0;
    }
};

TEST_F(VoverLineTest, VariablesFollowTheSupportOfTheZone)
{
    TestZone* left = square();
    solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    TestZone* edge = boundaryOf(left, 0, 0, 4, 0);
    // The bits name the first set of variables, rows tells whether those have constraints, and
    // secondSet whether a second set exists. Mask 28 is 4 + 8 + 16. On the edges the support
    // decides and not the mask: the symmetry edge has mask 8 yet gets 4 and 16, and the simple
    // edge has mask 28 yet gets only 8.
    const struct {
        const char* name;
        TestZone* zone;
        int support;
        int mask;
        bool common;
        std::vector<int> bits;
        bool rows;
        bool secondSet;
    } cases[] = {
        {"solid of mask 8", left, 0, 8, false, {8}, true, false},
        {"solid with a common zone", left, 0, 28, true, {4, 8, 16}, true, true},
        {"free edge", edge, 0, 8, false, {4, 8, 16}, false, false},
        {"symmetry edge", edge, symmetryCode, 8, true, {4, 16}, false, false},
        {"simple edge", edge, simpleCode, 28, true, {8}, false, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a new matrix, so columns of the previous case can neither be
        // counted nor found in the order check.
        ult::Matrix::deleteInstance();
        c.zone->clearPhysicalDefinitions();
        c.zone->addPhysicalDefinition(definitionWithMask(c.mask));
        c.zone->setSupportTypeIndex(c.support);
        c.zone->common = [&c, edge](lo::Node*, lo::Node*) -> lo::Zone* { return c.common ? edge : nullptr; };
        classify(c.zone);
        ult::Matrix* matrix = ult::Matrix::instance();
        zelk::Node* start = nodeOf(c.zone, 0, 0);
        zelk::Node* end = nodeOf(c.zone, 1, 0);
        // Counted after the nodes exist and just before the line is made, so the difference taken
        // at the end belongs to the line alone.
        const int before = matrix->variableCount();
        zelk::VoverLine* line = lineOf(c.zone, start, end);
        for (int bit : {4, 8, 16}) {
            const bool present = std::find(c.bits.begin(), c.bits.end(), bit) != c.bits.end();
            mpl::Variable* variable = line->variable(bit);
            EXPECT_EQ(variable != nullptr, present) << c.name << " bit " << bit;
            EXPECT_EQ(line->constraint(bit) != nullptr, present && c.rows) << c.name << " bit " << bit;
            // The second set is all or nothing: each of the three bits is expected to have a
            // second variable when the case has the set, and none otherwise.
            EXPECT_EQ(line->secondVariable(bit) != nullptr, c.secondSet) << c.name << " bit " << bit;
            for (mpl::Variable* each : {variable, line->secondVariable(bit)}) {
                if (!each)
                    continue;
                // Limits of 1e20 or beyond count as unbounded here. Both sides must be open
                // because a line can rotate either way, as the hogging and sagging cases further
                // down show.
                EXPECT_LE(each->lowerBound(), -1e20) << c.name;
                EXPECT_GE(each->upperBound(), 1e20) << c.name;
                // A coefficient in the objective row would make the line add directly to the
                // objective, so none of its variables may have one.
                for (const mpl::Coefficient* coefficient : each->coefficients())
                    EXPECT_NE(coefficient->row(), matrix->objectiveRow()) << c.name;
            }
        }
        // The second set is made before the first.
        if (c.secondSet) {
            const std::vector<mpl::Variable*>& all = matrix->variables();
            // Gives a variable's position in the matrix. One that is not found gets the size of
            // the list, which would fail the comparison if it were the second set's variable.
            const auto at = [&all](const mpl::Variable* v) { return std::find(all.begin(), all.end(), v) - all.begin(); };
            EXPECT_LT(at(line->secondVariable(16)), at(line->variable(4))) << c.name;
        }
        // One set of variables each: the layer made none of its own.
        const int expected = static_cast<int>(c.bits.size()) * (c.secondSet ? 2 : 1);
        EXPECT_EQ(matrix->variableCount() - before, expected) << c.name;
    }
}

TEST_F(VoverLineTest, ResultValuesWithTheirLabelsAndLinkCorrections)
{
    zelk::VoverLine* line = lineInSolid(8);
    ASSERT_NE(line->variable(8), nullptr);
    EXPECT_EQ(line->variable(16), nullptr);
    const struct {
        const char* sortKey;
        const char* help;
    } rows[] = {
        {"A1", "The total bending moment acting along the vover-line."},
        {"A2", "The total torque acting along the vover-line."},
        {"A3", "The total shear force acting along the vover-line."},
        {"A4", "Instantaneous relative rotation."},
        {"A5", "Instantaneous relative torsional rotation."},
        {"A6", "Instantaneous relative shear displacement at mid point."},
    };
    for (const auto& row : rows) {
        const clf::PEAttrib* found = attribute(*line, QString::fromLatin1(row.sortKey));
        ASSERT_NE(found, nullptr) << row.sortKey;
        EXPECT_EQ(found->helpText(), QString::fromLatin1(row.help)) << row.sortKey;
        EXPECT_TRUE(found->isReadOnly()) << row.sortKey;
    }
    // Only the start of the label is compared, up to the opening bracket; what stands inside the
    // bracket is left open.
    EXPECT_TRUE(attribute(*line, "A1")->name().toQString().startsWith(QStringLiteral("Moment (")));
    EXPECT_TRUE(attribute(*line, "A3")->name().toQString().startsWith(QStringLiteral("Shear force (")));
    EXPECT_EQ(attribute(*line, "A5")->name().toQString(), QStringLiteral("Torsional Rotation"));

    // The potential vover line's resultants: moment 3, torque 2.75, shear 0.25.
    setDuals(line->startPoint(), 5, 1, 0.5);
    // The moment is the difference 5 − 2 = 3 and the shear 0.5 − 0.25 = 0.25. The torque of 2.75
    // is more than its plain difference 1 − (−1) = 2.
    setDuals(line->endPoint(), 2, -1, 0.25);
    setValue(*line, 8, 0.02);
    // The shown moment has the opposite sign of the resultant, while torque and shear keep theirs.
    EXPECT_DOUBLE_EQ(shown(*line, "A1"), -3.0);
    EXPECT_DOUBLE_EQ(shown(*line, "A2"), 2.75);
    EXPECT_DOUBLE_EQ(shown(*line, "A3"), 0.25);
    EXPECT_DOUBLE_EQ(shown(*line, "A4"), 0.02);
    // Mask 8 gives the line no variable for the torsional rotation or the shear displacement, so
    // these rows must still exist and show exactly zero.
    EXPECT_EQ(shown(*line, "A5"), 0.0);
    EXPECT_EQ(shown(*line, "A6"), 0.0);

    // The link rows are needed before their duals can be set, and the call makes them even with
    // both arguments null.
    line->linkConnections(nullptr, nullptr);
    ASSERT_NE(line->linkRows(), nullptr);
    const double duals[3] = {1.0, 0.5, 0.25};
    for (int i = 0; i < 3; ++i)
        line->linkRows()->rows().at(static_cast<size_t>(i))->setDualValue(duals[i]);
    // Each dual is taken off its resultant before the sign is applied: −(3 − 1) = −2, 2.75 − 0.5 =
    // 2.25 and 0.25 − 0.25 = 0.
    EXPECT_DOUBLE_EQ(shown(*line, "A1"), -2.0);
    EXPECT_DOUBLE_EQ(shown(*line, "A2"), 2.25);
    EXPECT_DOUBLE_EQ(shown(*line, "A3"), 0.0);

    // |r (M − d1)| L / (s + L).
    EXPECT_DOUBLE_EQ(line->dissipatedEnergy(), 0.02 * 2.0);
    // With s = 2 and a line of length L = 2 the factor L / (s + L) is 2 / 4, so the energy falls
    // from 0.04 to 0.02. The first expectation has a factor of 1, which is the formula with s = 0.
    project->setSimplificationFactor(2.0);
    EXPECT_DOUBLE_EQ(line->dissipatedEnergy(), 0.02 * 2.0 * 2.0 / 4.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<zelk::Zone*>(line->zone())->simplifiedResultContribution(), 0.02);
}

TEST_F(VoverLineTest, ActivityAgainstTheMinimumForce)
{
    TestZone* zone = nullptr;
    zelk::VoverLine* line = lineInSolid(28, &zone);
    // The first row equals the minimum force and is inactive, so the limit itself does not count;
    // the second shows that the size matters and not the sign. At value 0 the line is active only
    // when there is a common zone and the flag is passed too; either one alone is not enough.
    const struct {
        int bit;
        double value;
        bool common;
        bool flag;
        bool active;
    } cases[] = {
        {8, 1e-06, false, false, false}, {8, -2e-06, false, false, true}, {16, 2e-06, false, false, true},
        {4, 2e-06, false, false, true},  {8, 0.0, true, true, true},       {8, 0.0, true, false, false},
        {8, 0.0, false, true, false},
    };
    for (const auto& c : cases) {
        // The same line serves every case, so values left by the previous one have to be cleared
        // first.
        for (int bit : {4, 8, 16})
            setValue(*line, bit, 0.0);
        setValue(*line, c.bit, c.value);
        // Which zone is returned does not matter here, only that it is not null. The line was made
        // before this is set, so isActive must look the common zone up at the time of the call.
        zone->common = [&c, zone](lo::Node*, lo::Node*) -> lo::Zone* { return c.common ? zone : nullptr; };
        EXPECT_EQ(line->isActive(c.flag), c.active) << c.bit << " " << c.value << " " << c.common;
    }
}

TEST_F(VoverLineTest, DisplayAndMechanismDrawing)
{
    // Declared first so that the hooks are in place when the loop builds its result shapes.
    SceneLines sceneLines;
    zelk::Scenario* scenario = scenarios(1).front();
    scenario->activate();

    // The widths in the solid follow 16 · |rotation| / largest: 0.5 of 2 gives 4 and −1 of 2 gives
    // 8. The drawn value is the same number with the rotation's sign, so −1 draws −8. A largest
    // rotation of 0 has to give width 0 and not a division by zero.
    const struct {
        const char* name;
        double rotation;
        double largest;
        int edgeSupport; // the support of the boundary holding the line; -1: a line in the solid
        QString color;
        double lift;
        double width;
        double drawn;
    } cases[] = {
        {"hogging", 0.5, 2.0, -1, QStringLiteral("227, 43, 50, 255"), 0.01, 4.0, 4.0},
        {"sagging", -1.0, 2.0, -1, QStringLiteral("82, 119, 213, 255"), 0.005, 8.0, -8.0},
        {"no largest", 0.5, 0.0, -1, QStringLiteral("227, 43, 50, 255"), 0.01, 0.0, 0.0},
        {"inactive", 1e-07, 2.0, -1, QStringLiteral("255, 255, 255, 255"), 0.0, 8e-07, -1.0},
        {"free edge", 0.5, 2.0, 0, QStringLiteral("255, 255, 255, 255"), 0.01, 1.0, 0.0},
        // The slab turns about a Simple edge without a vover line.
        {"Simple edge", 0.5, 2.0, simpleCode, QStringLiteral("255, 255, 255, 255"), 0.01, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        // Each case builds its own square and line on a new matrix, so supports and variables of
        // one case do not reach the next.
        ult::Matrix::deleteInstance();
        TestZone* left = square();
        TestZone* zone = c.edgeSupport >= 0 ? boundaryOf(left, 0, 0, 4, 0) : left;
        if (c.edgeSupport >= 0)
            zone->setSupportTypeIndex(c.edgeSupport);
        zone->addPhysicalDefinition(definitionWithMask(8));
        classify(zone);
        zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 0, 0), nodeOf(zone, 2, 0));
        setValue(*line, 8, c.rotation);
        // The largest rotation is static and scales the widths, so it is set before the geometry
        // is built and shown.
        zelk::Zone::setLargestRotation(c.largest);
        line->buildResultGeometry();
        auto* shape = dynamic_cast<clf::StraightLine*>(line->resultShape());
        ASSERT_NE(shape, nullptr) << c.name;
        EXPECT_TRUE(scenario->lines()->indexOf(shape) >= 0) << c.name;
        line->showActive();
        EXPECT_EQ(shape->displayColorText().toQString(), c.color) << c.name;
        // The lift goes by the rotation: 0.01 when it is positive, 0.005 when negative and 0 for
        // the inactive line. The edge cases are lifted as well, although their colour stays white.
        EXPECT_DOUBLE_EQ(shape->firstPoint()->z(), c.lift) << c.name;
        auto* scene = dynamic_cast<RecordingLine*>(shape->sceneObject());
        ASSERT_NE(scene, nullptr) << c.name;
        ASSERT_FALSE(scene->widths.empty()) << c.name;
        EXPECT_DOUBLE_EQ(scene->widths.back(), c.width) << c.name;

        // The inactive colour is black for every case, whatever colour showActive chose just
        // before.
        line->showInactive();
        EXPECT_EQ(shape->displayColorText().toQString(), QStringLiteral("0, 0, 0, 255")) << c.name;

        RecordingWriter writer;
        line->drawMechanism(&writer);
        // In the table −1 stands for no line being written at all, which differs from 0, where one
        // line is written with value 0.
        if (c.drawn == -1.0) {
            EXPECT_TRUE(writer.values.empty()) << c.name;
        } else {
            ASSERT_EQ(writer.values.size(), 1u) << c.name;
            EXPECT_DOUBLE_EQ(writer.values.front(), c.drawn) << c.name;
            EXPECT_EQ(writer.factors.front(), 1.0) << c.name;
        }
    }
}

TEST_F(VoverLineTest, MechanismDrawingAlongACommonZone)
{
    TestZone* zone = square();
    TestZone* edge = boundaryOf(zone, 0, 0, 4, 0);
    zone->addPhysicalDefinition(definitionWithMask(8));
    classify(zone);
    zone->common = [edge](lo::Node*, lo::Node*) -> lo::Zone* { return edge; };
    zelk::Zone::setLargestRotation(2.0);
    // One line is written in every case, and only its value changes. That includes the rotation at
    // the minimum force, where a line in the solid without a common zone would write nothing. The
    // rotating case gives 16 · 0.5 / 2 = 4.
    const struct {
        const char* name;
        int support;
        double rotation;
        double drawn;
    } cases[] = {
        {"rotating", fixedCode, 0.5, 4.0},
        {"below the minimum force", fixedCode, 1e-06, 0.0},
        {"free common zone", 0, 0.5, 0.0},
        // The slab turns about a Simple edge without a vover line.
        {"turning about a Simple edge", simpleCode, 0.5, 0.0},
    };
    for (const auto& c : cases) {
        edge->setSupportTypeIndex(c.support);
        // Classified again after each change of support and before the new line is made, so that
        // the line meets the support of its own case.
        classify(edge);
        zelk::VoverLine* line = lineOf(zone, nodeOf(zone, 0, 0), nodeOf(zone, 2, 0));
        setValue(*line, 8, c.rotation);
        RecordingWriter writer;
        line->drawMechanism(&writer);
        ASSERT_EQ(writer.values.size(), 1u) << c.name;
        EXPECT_DOUBLE_EQ(writer.values.front(), c.drawn) << c.name;
        EXPECT_EQ(writer.factors.front(), 1.0) << c.name;
    }
}

TEST_F(VoverLineTest, DisplayWithoutResultShapeIsSkipped)
{
    // buildResultGeometry is not called, so there is no result shape. The display calls must cope
    // with the null shape and must not create one, even though the rotation is well above the
    // minimum.
    zelk::VoverLine* line = lineInSolid(8);
    setValue(*line, 8, 0.5);
    zelk::Zone::setLargestRotation(1.0);
    line->showActive();
    line->showInactive();
    line->updateResultDisplay();
    EXPECT_EQ(line->resultShape(), nullptr);
}

TEST_F(VoverLineTest, ResultLineHiddenWhereTheCommonZoneTakesIt)
{
    SceneLines sceneLines;
    zelk::Scenario* scenario = scenarios(1).front();
    scenario->activate();
    TestZone* left = square();
    TestZone* edge = boundaryOf(left, 0, 0, 4, 0);
    left->addPhysicalDefinition(definitionWithMask(8));
    classify(left);
    const struct {
        const char* name;
        TestZone* common;
        int support;
        double rotation;
        bool hidden;
    } cases[] = {
        {"no common zone", nullptr, fixedCode, 0.0, false},
        {"inactive on a support", edge, fixedCode, 0.0, true},
        {"active on a Fixed support", edge, fixedCode, 0.5, false},
        // Turning about a Simple edge, which is no vover line.
        {"active on a Simple support", edge, simpleCode, 0.5, true},
        {"loadable free edge", nullptr, fixedCode, 0.5, true},
    };
    // A new line is made for each case, since whether its scene line is hidden depends on the
    // support, the common zone and the rotation together.
    for (const auto& c : cases) {
        edge->setSupportTypeIndex(c.support);
        classify(edge);
        TestZone* freeEdge = boundaryOf(left, 4, 4, 0, 4);
        left->common = [&c, freeEdge](lo::Node*, lo::Node*) -> lo::Zone* {
            // A null common zone in the table has two meanings, told apart by the hidden column:
            // the loadable case gets the free edge on the far side of the square, while the first
            // case really has no common zone.
            return c.common ? c.common : (c.hidden ? freeEdge : nullptr);
        };
        classify(freeEdge);
        zelk::VoverLine* line = lineOf(left, nodeOf(left, 0, 0), nodeOf(left, 2, 0));
        // The value must be set before the geometry is built, because the hidden state is read
        // straight after the build without any display call between.
        setValue(*line, 8, c.rotation);
        line->buildResultGeometry();
        ASSERT_NE(line->resultShape(), nullptr);
        so::Base* scene = line->resultShape()->sceneObject();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->isHidden(), c.hidden) << c.name;
    }
}

TEST_F(VoverLineTest, TransformationsOfBothSetsAndOfThePotentialLine)
{
    // Lines along the solid's edge, both ways: σ follows runsAlongBoundary.
    TestZone* zone = square();
    TestZone* edge = boundaryOf(zone, 0, 0, 4, 0);
    zone->addPhysicalDefinition(definitionWithMask(28));
    classify(edge);
    classify(zone);
    // Set before the lines are made: the common zone is what gives them the second set of
    // variables used below.
    zone->common = [edge](lo::Node*, lo::Node*) -> lo::Zone* { return edge; };
    zelk::Node* a = nodeOf(zone, 0, 0);
    zelk::Node* b = nodeOf(zone, 2, 0);
    zelk::VoverLine* line = lineOf(zone, a, b);
    zelk::VoverLine* reversed = lineOf(zone, b, a);
    ASSERT_NE(line->runsAlongBoundary(), reversed->runsAlongBoundary());
    // Bit 8 becomes ry, bit 16 becomes rx with its sign turned, and bit 4 becomes z. Only z
    // depends on the direction: the same 0.1 gives 0.1 along the boundary and −0.1 against it.
    for (zelk::VoverLine* each : {line, reversed}) {
        setValue(*each, 8, 0.3);
        setValue(*each, 16, 0.2);
        setValue(*each, 4, 0.1);
        ASSERT_NE(each->secondVariable(8), nullptr);
        each->secondVariable(8)->setValue(-0.7);
        each->secondVariable(4)->setValue(0.05);
        const double sigma = each->runsAlongBoundary() ? 1.0 : -1.0;
        // The transformation is handed to the caller to delete, hence the unique_ptr.
        std::unique_ptr<clf::Transformation> own(each->transformation());
        EXPECT_EQ(own->x(), 0.0);
        EXPECT_EQ(own->y(), 0.0);
        EXPECT_DOUBLE_EQ(own->z(), sigma * 0.1);
        EXPECT_DOUBLE_EQ(own->rx(), -0.2);
        EXPECT_DOUBLE_EQ(own->ry(), 0.3);
        EXPECT_EQ(own->rz(), 0.0);
        std::unique_ptr<clf::Transformation> second(each->discontinuityTransformation());
        EXPECT_DOUBLE_EQ(second->z(), sigma * 0.05);
        // Bit 16 of the second set was never given a value, so its rotation stays zero and does
        // not pick up the first set's 0.2.
        EXPECT_EQ(second->rx(), 0.0);
        EXPECT_DOUBLE_EQ(second->ry(), -0.7);
    }

    setDuals(line->startPoint(), 5, 1, 0.5);
    setDuals(line->endPoint(), 2, -1, 0.25);
    // The resultants are those of the same duals in the result value test, here in x, y and rz.
    // The moment appears as +3, without the sign change of the shown value.
    std::unique_ptr<clf::Transformation> potential(line->potentialTransformation());
    EXPECT_DOUBLE_EQ(potential->x(), 3.0);
    EXPECT_DOUBLE_EQ(potential->y(), 2.75);
    EXPECT_EQ(potential->z(), 0.0);
    EXPECT_EQ(potential->rx(), 0.0);
    EXPECT_EQ(potential->ry(), 0.0);
    EXPECT_DOUBLE_EQ(potential->rz(), 0.25);
}

TEST_F(VoverLineTest, LargestRotationLeavesFreeZonesOut)
{
    TestZone* left = square();
    TestZone* edge = boundaryOf(left, 0, 0, 4, 0);
    left->addPhysicalDefinition(definitionWithMask(8));
    classify(left);
    classify(edge);
    // The two free cases below mean nothing unless the edge really is free with its default
    // support.
    ASSERT_TRUE(edge->isFree());
    const struct {
        const char* name;
        TestZone* zone;
        bool commonFree;
        double rotation;
        double largest;
    } cases[] = {
        {"solid", left, false, -0.4, 0.4},
        {"free zone", edge, false, 0.9, 0.0},
        {"free common zone", left, true, 0.9, 0.0},
    };
    for (const auto& c : cases) {
        // The largest rotation is static, so without this reset the 0.4 of the first case would
        // hide a wrong update in the next two.
        zelk::Zone::setLargestRotation(0.0);
        left->common = [&c, edge](lo::Node*, lo::Node*) -> lo::Zone* { return c.commonFree ? edge : nullptr; };
        zelk::VoverLine* line = lineOf(c.zone, nodeOf(c.zone, 0, 0), nodeOf(c.zone, 1, 0));
        setValue(*line, 8, c.rotation);
        c.zone->updateMaxRotation();
        EXPECT_DOUBLE_EQ(zelk::Zone::largestRotation(), c.largest) << c.name;
        // The first and last cases share the solid. If the first line stayed, its rotation of −0.4
        // could be counted again in the last case, which expects 0.
        c.zone->connections()->deleteAll();
    }
}

TEST_F(VoverLineTest, NeverStoredNorMadeByName)
{
    EXPECT_EQ(clf::Prototype::createByClassName(clf::String("zelk::VoverLine")), nullptr);
    TestZone* zone = nullptr;
    zelk::VoverLine* line = lineInSolid(8, &zone);
    // The line is given a result, so that it is not left out merely for having nothing to store.
    setValue(*line, 8, 0.5);
    QDomDocument document;
    const QDomElement element = written(*project, document);
    EXPECT_EQ(element.elementsByTagName(QStringLiteral("zelk_VoverLine")).count(), 0);
    // Finding zones proves that the project was really written; on an empty document the check for
    // lines would pass without testing anything.
    EXPECT_GT(element.elementsByTagName(QStringLiteral("zelk_Zone")).count(), 0);
    QDomDocument lineDocument;
    EXPECT_TRUE(line->writeXml(lineDocument, lineDocument.createElement(QStringLiteral("root")), false).isNull());
}

} // namespace
