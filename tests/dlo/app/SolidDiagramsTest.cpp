// The action diagrams of a selected solid: one strip per face segment in
// the scenario's "click_diagrams", at a common scale, coloured by the kind
// of force, with the segment's values in its tool tip, moving with the
// solid and gone on deselection.
#include "ult/app/UltApplication.h"

#include "dlo/Discontinuity.h"
#include "dlo/LineContact.h"
#include "dlo/Node.h"
#include "dlo/Project.h"
#include "dlo/Solid.h"
#include "dlo/Zone.h"
#include "eng/PhysicalDefinition.h"

#include "clfbase/Color.h"
#include "clfbase/Variant.h"
#include "geometry/PointSequences.h"
#include "geometry/Transformation.h"
#include "kernel/Settings.h"
#include "shape/Point.h"
#include "shape/Quadrilateral.h"
#include "ult/CalculationPoint.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A definition whose material asks for the given diagram on selection.
class DiagramDefinition : public eng::PhysicalDefinition {
public:
    explicit DiagramDefinition(int type) : type_(type) {}
    int diagramAfterClick() const override { return type_; }

private:
    int type_;
};

// A zone whose discontinuities give one tool-tip value per segment.
class ColumnZone : public dlo::Zone {
public:
    using dlo::Zone::Zone;
    // The two columns differ in name and in their last flag; the tool-tip test expects the first
    // and not the second, so that flag decides whether a column is shown there.
    dlo::EdgeActionColumns addEdgeActionColumns(dlo::EdgeActionColumns input) override
    {
        input.second.push_back({QStringLiteral("Moment per unit length"), QString(), true, true});
        input.second.push_back({QStringLiteral("Hidden"), QString(), true, false});
        return input;
    }
    dlo::EdgeActionValues addEdgeActions(dlo::EdgeActionValues input, dlo::LineContact*, double&, double&, double&,
                                         double& shearPerLength, double&, double&, double&) override
    {
        // kNm/m is dimension 13.
        input.second = {{shearPerLength, 13}, {7.0, 13}};
        return input;
    }
};

// Counts as active whatever is asked and draws nothing, so the strips in the scenario come from
// the solid alone.
class Cut : public dlo::Discontinuity {
public:
    using dlo::Discontinuity::Discontinuity;
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
};

class SolidDiagramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        // The matrix is a single shared instance; it is dropped before and after each test so that
        // no state passes from one to the next.
        ult::Matrix::deleteInstance();
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
        application->form(new ulttest::RecordingForm);
        project = new dlo::Project(4);
        application->setProject(project);
        // Two scenarios, starting in the first, so that a test can switch while strips are shown.
        project->setLoadCaseCount(2);
        project->setCurrentLoadCase(project->loadCase(1));
        clf::Settings::instance()->setSolidThickness(0.5);
    }
    void TearDown() override
    {
        // Whatever points at something goes before its target: the solid before its contacts,
        // those before their source lines, and those before the end points. The definition is
        // still alive when the application goes, as the zone there refers to it.
        solid.reset();
        contacts.clear();
        mains.clear();
        points.clear();
        application.reset();
        ult::Matrix::deleteInstance();
        clf::Settings::level = "ult";
    }

    // The solid on the outline, in a zone whose definition asks for the type
    // (none: a zone without definition; -1: no zone at all).
    void makeSolid(const std::vector<std::pair<double, double>>& outline, int type)
    {
        if (type >= 0) {
            definition = std::make_unique<DiagramDefinition>(type);
            // Type 0 still makes a zone but gives it no definition. With -1 this block is skipped
            // and the zone member keeps its old value, so a caller that has made a zone before
            // must set it to null first.
            zone = new ColumnZone(type > 0 ? definition.get() : nullptr);
            project->parts()->add(zone);
        }
        solid = std::make_unique<dlo::Solid>(type >= 0 ? zone : nullptr);
        solid->setZone(type >= 0 ? zone : nullptr);
        for (const auto& corner : outline)
            solid->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        solid->close();
    }
    // A contact from t0 to t1 of face i on a discontinuity along the whole
    // face, with the action record (x shear, y normal).
    void load(int face, double shear, double normal, double t0 = 0.0, double t1 = 1.0)
    {
        // Face i runs from corner i to the next, and the modulo closes the outline: on four
        // corners, face 3 runs from corner 3 to corner 0.
        const clf::Point* a = solid->point(face);
        const clf::Point* b = solid->point((face + 1) % solid->numPoints());
        // Interpolates along the face, t from 0 at its start to 1 at its end; on a bottom face
        // from (0, 0) to (8, 0), t = 0.25 gives (2, 0). The fixture keeps the point, since the
        // lines hold its address.
        auto at = [&](double t) {
            points.push_back(std::make_unique<geometry::Point>(a->x() + t * (b->x() - a->x()),
                                                               a->y() + t * (b->y() - a->y()), 0.0));
            return points.back().get();
        };
        // Stays null for a solid without a zone, as the nodes need a zone to own them.
        dlo::Discontinuity* cut = nullptr;
        if (zone) {
            auto node = [&](double t) {
                auto* point = new ult::CalculationPoint(a->x() + t * (b->x() - a->x()), a->y() + t * (b->y() - a->y()),
                                                        0.0, 0);
                zone->ownCalculationPoint(point);
                auto* made = new dlo::Node(point);
                zone->nodes()->add(made);
                zone->ownNode(made);
                return made;
            };
            cut = new Cut(node(0.0), node(1.0));
            zone->connections()->add(cut);
        }
        // The source line spans the whole face and carries the action, while the contact below
        // covers t0 to t1. Intensities are therefore taken over the length of the face, not of the
        // contact.
        mains.push_back(std::make_unique<dlo::LineContact>(at(0.0), at(1.0), nullptr, nullptr,
                                                            new clf::Transformation(shear, normal, 0, 0, 0, 0), cut));
        contacts.push_back(std::make_unique<clf::LineContact>(at(t0), at(t1)));
        contacts.back()->setSourceLine(mains.back().get());
        solid->add(contacts.back().get());
    }
    Container<clf::Shape>* clickDiagrams(int scenario = 1) { return project->loadCase(scenario)->clickDiagrams(); }
    clf::Quadrilateral* strip(std::size_t index)
    {
        // Null both for an index past the end and for a strip that is no quadrilateral; tests
        // assert the number of strips before they use one.
        return index < solid->diagramStrips().size() ? dynamic_cast<clf::Quadrilateral*>(solid->diagramStrips()[index])
                                                     : nullptr;
    }
    // How far the strip's far side stands from the line y = 0 or x = 8.
    static double height(clf::Quadrilateral* quad)
    {
        // Measures by y alone, so it suits a face lying on y = 0, such as the bottom of the slab.
        double most = 0.0;
        for (int k = 0; k < 4; ++k)
            most = std::max(most, std::fabs(quad->point(k)->y()));
        return most;
    }

    std::unique_ptr<ulttest::LayerApplication> application;
    dlo::Project* project = nullptr;
    std::unique_ptr<DiagramDefinition> definition;
    // Made by makeSolid and handed to the project's parts; load reads it to decide whether the
    // contact gets a discontinuity.
    ColumnZone* zone = nullptr;
    std::unique_ptr<dlo::Solid> solid;
    // Held by pointer so that the addresses given to the lines stay valid while the vector grows.
    std::vector<std::unique_ptr<geometry::Point>> points;
    std::vector<std::unique_ptr<dlo::LineContact>> mains;
    std::vector<std::unique_ptr<clf::LineContact>> contacts;
};

// Eight by four, listed anti-clockwise: face 0 is the bottom with length 8, face 1 the right side
// with length 4.
const std::vector<std::pair<double, double>> slab8{{0, 0}, {8, 0}, {8, 4}, {0, 4}};

TEST_F(SolidDiagramsTest, TheLargestIntensityStandsAQuarterOfTheLongestFace)
{
    makeSolid(slab8, dlo::Solid::normalDiagram);
    // Normal per length 2 on the bottom (length 8), 1 on the right.
    load(0, 0, -16);
    load(1, 0, -4);
    // A quarter of the longest face is 8 * 0.25 = 2, and the largest intensity is 16 / 8 = 2, so
    // the scale is 2 / 2 = 1.
    EXPECT_DOUBLE_EQ(solid->diagramScale(dlo::Solid::normalDiagram), 1.0);
    // Locked before highlighting, because an unlocked project draws no strips.
    project->setLocked(true);
    solid->highlight();
    ASSERT_EQ(solid->diagramStrips().size(), 2u);
    // Intensity 2 at scale 1 makes the strip 2 high.
    EXPECT_NEAR(height(strip(0)), 2.0, 1e-9);
    EXPECT_EQ(clickDiagrams()->count(), 2);
    EXPECT_EQ(strip(0)->thisObject(), solid.get());
    EXPECT_EQ(strip(0)->displayColorText().toQString(), clf::Color(73, 102, 200, 80).toText());
    EXPECT_DOUBLE_EQ(strip(0)->thickness().toDouble(), 0.05);
    std::vector<geometry::Point*> corners;
    for (int k = 0; k < 4; ++k)
        corners.push_back(strip(0)->point(k));
    // The corners must run clockwise, opposite to the outline of the solid.
    EXPECT_FALSE(geometry::isAntiClockwise(corners));

    solid->unhighlight();
    EXPECT_TRUE(solid->diagramStrips().empty());
    EXPECT_TRUE(solid->diagramPointPositions().empty());
    EXPECT_EQ(clickDiagrams()->count(), 0);
}

TEST_F(SolidDiagramsTest, SmallIntensitiesScaleAsTheSmallestOne)
{
    makeSolid(slab8, dlo::Solid::normalDiagram);
    load(0, 0, -8e-6);
    // The intensity is 8e-6 / 8 = 1e-6, below the smallest divisor of 1e-4, so the scale stops at
    // 2 / 1e-4 = 20000 instead of growing a hundred times further.
    EXPECT_DOUBLE_EQ(solid->diagramScale(dlo::Solid::normalDiagram), 8 * 0.25 / 1e-4);
    // Nothing on the faces at all: the same divisor.
    makeSolid(slab8, dlo::Solid::shearDiagram);
    EXPECT_DOUBLE_EQ(solid->diagramScale(dlo::Solid::shearDiagram), 8 * 0.25 / 1e-4);
}

TEST_F(SolidDiagramsTest, ThreeContactsOnAFaceInAShearDiagramGiveThreeOrangeStripsWithTheirValues)
{
    makeSolid(slab8, dlo::Solid::shearDiagram);
    load(0, 8, 0, 0.0, 0.25);
    load(0, 8, 0, 0.25, 0.5);
    // This contact covers half the face, yet its value is 20 / 8 = 2.5 and not 20 / 4 = 5, because
    // the source line has the full length.
    load(0, 20, 0, 0.5, 1.0);
    project->setLocked(true);
    solid->highlight();
    ASSERT_EQ(solid->diagramStrips().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(strip(k)->displayColorText().toQString(), clf::Color(200, 102, 73, 80).toText()) << k;
    // 20 over the face's 8: 2.5 per length; the hidden column stays out.
    EXPECT_EQ(strip(2)->toolTip().toQString(), QStringLiteral("Moment per unit length: -2.5 kNm/m"));
}

TEST_F(SolidDiagramsTest, NothingIsDrawnWhereThereIsNothingToDraw)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row departs in one respect from a set-up that would draw a strip, so a failure names
    // its own cause through the text.
    const struct {
        const char* what;
        int type; // -1: the solid has no zone
        double normal;
        bool locked;
        double t1; // end of the contact on the face
    } cases[] = {
        {"a zero segment", dlo::Solid::normalDiagram, 0.0, true, 1.0},
        {"type none", dlo::Solid::noDiagram, -16.0, true, 1.0},
        {"another type", 4, -16.0, true, 1.0},
        {"two bits", 3, -16.0, true, 1.0},
        {"no zone", -1, -16.0, true, 1.0},
        {"an unlocked project", dlo::Solid::normalDiagram, -16.0, false, 1.0},
        {"an action that is no number", dlo::Solid::normalDiagram, nan, true, 1.0},
        {"a segment drawn as a point", dlo::Solid::normalDiagram, -16.0, true, 0.0},
    };
    for (const auto& c : cases) {
        // Cleared so that the row without a zone does not load its face through the zone of the
        // row before.
        zone = nullptr;
        makeSolid(slab8, c.type);
        // With t1 = 0 both ends of the contact fall on the same corner, which gives the segment
        // without length.
        load(0, 0, c.normal, 0.0, c.t1);
        project->setLocked(c.locked);
        solid->highlight();
        EXPECT_TRUE(solid->diagramStrips().empty()) << c.what;
        EXPECT_EQ(clickDiagrams()->count(), 0) << c.what;
        solid->unhighlight();
    }
}

TEST_F(SolidDiagramsTest, TheStripsMoveWithTheSolid)
{
    makeSolid(slab8, dlo::Solid::normalDiagram);
    load(0, 0, -16);
    project->setLocked(true);
    solid->highlight();
    ASSERT_EQ(solid->diagramStrips().size(), 1u);
    // The bottom face moves from y = 0 to y = 2 and then spans x = 1 to 9; the strip must follow
    // without a new highlight.
    solid->translateWithDiagrams(geometry::Vector(1, 2, 0));
    solid->update();
    const clf::Point* a = solid->point(0);
    const clf::Point* b = solid->point(1);
    // Two corners on the moved face, the other two 2 from it.
    int onFace = 0;
    for (int k = 0; k < 4; ++k) {
        const clf::Point* corner = strip(0)->point(k);
        EXPECT_GE(corner->x(), a->x() - 1e-9);
        EXPECT_LE(corner->x(), b->x() + 1e-9);
        if (std::fabs(corner->y() - a->y()) < 1e-9)
            ++onFace;
        else
            EXPECT_NEAR(std::fabs(corner->y() - a->y()), 2.0, 1e-9);
    }
    // Exactly two corners on the face rules out a strip that has collapsed onto it or come loose
    // from it.
    EXPECT_EQ(onFace, 2);

    // A quarter turn about the moved corner 0 leaves that corner at (1, 2) and brings corner 1
    // from (9, 2) to (1, 10).
    solid->rotateWithDiagrams(geometry::Point(1, 2, 0), geometry::Vector(0, 0, 1), M_PI / 2);
    solid->update();
    // The face now runs up x = 1; the strip lies beside it.
    for (int k = 0; k < 4; ++k) {
        // Distance in x from the upright face: 0 for corners on it and 2 for those on the far
        // side, whichever side that is.
        const double off = std::fabs(strip(0)->point(k)->x() - solid->point(0)->x());
        EXPECT_TRUE(off < 1e-9 || std::fabs(off - 2.0) < 1e-9) << k << ": " << off;
    }
}

TEST_F(SolidDiagramsTest, StripsLeaveTheScenarioTheyWereShownInAfterAChange)
{
    makeSolid(slab8, dlo::Solid::normalDiagram);
    load(0, 0, -16);
    project->setLocked(true);
    solid->highlight();
    ASSERT_EQ(clickDiagrams(1)->count(), 1);
    // The current scenario changes while the strips stand in the first, so removal has to go by
    // where they were added, not by what is current now.
    project->setCurrentLoadCase(project->loadCase(2));
    solid->unhighlight();
    EXPECT_EQ(clickDiagrams(1)->count(), 0);
    EXPECT_EQ(clickDiagrams(2)->count(), 0);
    // A solid that goes while selected takes its strips with it.
    solid->highlight();
    ASSERT_EQ(clickDiagrams(2)->count(), 1);
    // Destroyed without a prior unhighlight, so the destructor itself must take the strip out of
    // the scenario, which lives on.
    solid.reset();
    EXPECT_EQ(clickDiagrams(2)->count(), 0);
}

} // namespace
