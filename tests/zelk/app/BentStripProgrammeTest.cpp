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
#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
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

    // Reads the strip, drawn `scale` times its size, into a new project and
    // solves it, at a low target unless one is given.
    void solveStrip(const Strip& strip, int target = 60, double scale = 1.0)
    {
        replaceProject();
        const QString path = folder.filePath(QStringLiteral("strip.zelk"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(zelktest::stripFile(strip, 10000.0, target, scale).toUtf8());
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

    std::vector<zelk::VoverLine*> lines()
    {
        std::vector<zelk::VoverLine*> found;
        for (int i = 0; i < product->parts()->count(); ++i) {
            auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i));
            if (!zone || !zone->isSolid() || !zone->connections())
                continue;
            for (int k = 0; k < zone->connections()->count(); ++k)
                if (auto* line = dynamic_cast<zelk::VoverLine*>(zone->connections()->at(k)))
                    found.push_back(line);
        }
        return found;
    }

    std::vector<zelk::VoverLine*> linesAlongEdges()
    {
        std::vector<zelk::VoverLine*> along;
        for (zelk::VoverLine* line : lines())
            if (supportOf(line) >= 0)
                along.push_back(line);
        return along;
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

// The largest and least magnitudes of a kind of column's terms in the
// nodes' third rows, as the optimiser is handed them.
struct ThirdRowTerms {
    double largest = 0.0;
    double least = std::numeric_limits<double>::infinity();
};

ThirdRowTerms thirdRowTerms(const std::vector<zelk::VoverLine*>& lines, int bit)
{
    constexpr int thirdRowKind = 4;
    ThirdRowTerms terms;
    for (zelk::VoverLine* line : lines)
        for (const mpl::Variable* variable : {line->variable(bit), line->secondVariable(bit)})
            for (const mpl::Coefficient* term : variable ? variable->coefficients() : std::vector<mpl::Coefficient*>{})
                if (term->row() && term->row()->kind() == thirdRowKind && term->value() != 0.0) {
                    const double handed = std::fabs(variable->handedOver(*term));
                    terms.largest = std::max(terms.largest, handed);
                    terms.least = std::min(terms.least, handed);
                }
    return terms;
}

// A node's third row holds a line's shear displacement beside its twist
// times half its length. Measured in the drawing's unit, the twist's terms
// grew with the size the slab is drawn at and the shear displacement's did
// not: the corridor L with Free sides, 1 s in metres, took 7 s in
// millimetres and gave no answer drawn a million times larger. Drawn 2^12
// and 2^20 times larger the L hands over the same third rows, and its
// answer goes as one over the size squared from its size in metres on.
TEST_F(BentStripProgrammeTest, ASlabDrawnLargerHandsOverTheSameThirdRows)
{
    const double scales[] = {1.0, 0x1p12, 0x1p20};
    std::vector<double> answers;
    std::vector<ThirdRowTerms> twists, shears;
    for (double scale : scales) {
        SCOPED_TRACE(scale);
        solveStrip({"L", zelktest::lBentAt(90.0), "Free", "Simple"}, 60, scale);
        answers.push_back(product->minimumValue() * scale * scale);
        const std::vector<zelk::VoverLine*> all = lines();
        twists.push_back(thirdRowTerms(all, zelk::TorsionalRotation));
        shears.push_back(thirdRowTerms(all, zelk::ShearDisplacement));
        EXPECT_GT(shears.back().largest, 0.0);
    }
    const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fabs(b); };
    EXPECT_PRED2(same, twists[2].largest, twists[1].largest);
    EXPECT_PRED2(same, twists[2].least, twists[1].least);
    EXPECT_PRED2(same, shears[2].largest, shears[1].largest);
    EXPECT_PRED2(same, shears[2].least, shears[1].least);
    for (size_t k = 1; k < answers.size(); ++k)
        EXPECT_NEAR(answers[k] / answers[0], 1.0, 1e-6) << scales[k];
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
