// The programme of a strip bent into legs. The lines along its edges have
// columns free of any capacity; with a support's twist and shear left free
// too, or with the lines along the longer leg doing work by their runs along
// the frame, the barrier met near-dependent rows and crossed over: an L bent
// at 120 degrees with Free sides took 12 s against 1 s, its Partially Fixed
// sides no answer in minutes.
#include "BentStripFile.h"
#include "ProductProject.h"
#include "SupportCodes.h"

#include "zelk/VoverLine.h"
#include "zelk/VoverLineVariable.h"
#include "zelk/Zone.h"

#include "dlo/Project.h"
#include "mpl/Variable.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using zelktest::Corner;
using zelktest::Strip;

class BentStripProgrammeTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ult::Settings::instance()->setDisplayIterationInformation(false);
    }
    void TearDown() override
    {
        ult::Solver::deleteInstance();
        ProductProjectTest::TearDown();
    }

    // Reads the strip into a new project and solves it, at a low target
    // unless one is given.
    void solveStrip(const Strip& strip, int target = 60)
    {
        replaceProject();
        const QString path = folder.filePath(QStringLiteral("strip.zelk"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(zelktest::stripFile(strip, 10000.0, target).toUtf8());
        out.close();
        ASSERT_TRUE(product->readFile(path));
        captured([] { ult::Solver::instance()->start(); });
    }

    // The support code of the edge the line runs along; -1 within the slab.
    static int supportOf(zelk::VoverLine* line)
    {
        lo::Zone* own = line->zone();
        const auto* edge = own ? dynamic_cast<const zelk::Zone*>(own->commonZone(line->startNode(), line->endNode()))
                               : nullptr;
        return edge ? edge->supportTypeIndex() : -1;
    }

    std::vector<zelk::VoverLine*> linesAlongEdges()
    {
        std::vector<zelk::VoverLine*> lines;
        for (int i = 0; i < product->parts()->count(); ++i) {
            auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i));
            if (!zone || !zone->isSolid() || !zone->connections())
                continue;
            for (int k = 0; k < zone->connections()->count(); ++k)
                if (auto* line = dynamic_cast<zelk::VoverLine*>(zone->connections()->at(k)))
                    if (supportOf(line) >= 0)
                        lines.push_back(line);
        }
        return lines;
    }

    QTemporaryDir folder;
};

// A support that holds its edge in place (all but Free) holds the twist and
// shear displacement of the lines along it; a Free edge leaves them free.
TEST_F(BentStripProgrammeTest, ASupportThatHoldsItsEdgeHoldsTheTwistAndShearAlongIt)
{
    const struct {
        const char* sides;
        int code;
        bool held;
    } cases[] = {
        {"Simple", zelktest::simpleCode, true},
        {"Fixed", zelktest::fixedCode, true},
        {"Partially Fixed", zelktest::partiallyFixedCode, true},
        {"Free", zelktest::freeCode, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sides);
        solveStrip({"L", zelktest::lBentAt(120.0), c.sides, "Fixed"});
        int sides = 0;
        for (zelk::VoverLine* line : linesAlongEdges()) {
            if (supportOf(line) != c.code)
                continue;
            ++sides;
            for (int bit : {zelk::TorsionalRotation, zelk::ShearDisplacement}) {
                const mpl::Variable* variable = line->secondVariable(bit);
                ASSERT_NE(variable, nullptr);
                if (c.held) {
                    EXPECT_EQ(variable->lowerBound(), 0.0);
                    EXPECT_EQ(variable->upperBound(), 0.0);
                } else {
                    EXPECT_LE(variable->lowerBound(), -1e30);
                    EXPECT_GE(variable->upperBound(), 1e30);
                }
            }
        }
        EXPECT_GT(sides, 20);
        EXPECT_GT(product->minimumValue(), 0.0);
    }
}

// The frame of the loads' strips sees the longer leg end on, however the L
// is bent; an L of equal legs bent square keeps the frame along its first
// leg.
TEST_F(BentStripProgrammeTest, TheFrameSeesTheLongerLegEndOn)
{
    const struct {
        std::string what;
        std::vector<Corner> chain;
        bool alongFirstLeg;
    } cases[] = {
        {"bent at 45 degrees", zelktest::lBentAt(45.0), false},
        {"bent at 120 degrees", zelktest::lBentAt(120.0), false},
        {"bent at 150 degrees", zelktest::lBentAt(150.0), false},
        {"equal legs bent square", {{0.0, 100.0}, {0.0, 0.0}, {100.0, 0.0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        solveStrip({c.what, c.chain, "Free", "Fixed"});
        const auto* layout = dynamic_cast<const dlo::Project*>(product);
        ASSERT_NE(layout, nullptr);
        EXPECT_NEAR(std::fabs(layout->loadFrameX()), c.alongFirstLeg ? 1.0 : 0.0, 1e-12);
        EXPECT_NEAR(std::fabs(layout->loadFrameY()), c.alongFirstLeg ? 0.0 : 1.0, 1e-12);
        EXPECT_GT(product->minimumValue(), 0.0);
    }
}

// An L drawn at an angle answers as drawn along x. At this target its legs
// hold a row or two of nodes (spaced 0.8 m on legs 1 m wide): turned by 17
// degrees about its outer corner, its nodes were laid in the drawing's axes,
// 10 fewer, and it answered 0.6 % below the L along x after 6-10 s, its
// first barrier failed.
TEST_F(BentStripProgrammeTest, AnLTurnedAboutItsCornerAnswersAsDrawnAlongX)
{
    const struct {
        double bend;
        const char* sides;
        const char* ends;
    } cases[] = {
        {90.0, "Simple", "Simple"},
        {60.0, "Partially Fixed", "Fixed"},
    };
    const double c = std::cos(17.0 * zelktest::pi / 180.0);
    const double s = std::sin(17.0 * zelktest::pi / 180.0);
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sides << " sides, bent at " << k.bend);
        const std::vector<Corner> alongX = zelktest::lBentAt(k.bend);
        solveStrip({"along x", alongX, k.sides, k.ends}, 500);
        const double expected = product->minimumValue();
        ASSERT_GT(expected, 80000.0);
        std::vector<Corner> turned;
        for (const Corner& corner : alongX)
            turned.push_back({corner.first * c - corner.second * s, corner.first * s + corner.second * c});
        solveStrip({"turned", turned, k.sides, k.ends}, 500);
        EXPECT_NEAR(product->minimumValue(), expected, 1e-6 * expected);
    }
}

} // namespace
