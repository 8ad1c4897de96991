// A node's rows are the same constraints in whatever axes they are written.
// A strip bent into legs writes a corner's rows along its two edges, axes
// that are not square where the bend is not a right angle: with a line's
// twist written as its turned direction a right angle on (right only for
// square axes), an L of legs 100 m and 60 m bent at 45 degrees with free
// sides answered 42 % above its drawing's answer. Each slab here is solved
// with every node's rows in the drawing's axes and in the axes the
// programme chooses, and gives one answer; the check of potential vover
// lines measures the same violations in either.
#include "BentStripFile.h"
#include "ProductProject.h"
#include "SupportCodes.h"

#include "zelk/CheckSnapshot.h"
#include "zelk/PotentialVoverLine.h"
#include "zelk/RectangularSlabGeometry.h"

#include "dlo/Project.h"
#include "lo/Node.h"
#include "ult/CalculationPoint.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include "geometry/TermFrame.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using zelktest::along;
using zelktest::Corner;
using zelktest::Strip;

class RowAxesTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ult::Settings::instance()->setDisplayIterationInformation(false);
    }
    void TearDown() override
    {
        dlo::Project::setRowsInDrawingAxes(false);
        ult::Solver::deleteInstance();
        ProductProjectTest::TearDown();
    }

    static QString read(const char* path)
    {
        QFile in(QString::fromUtf8(path));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path;
        return QString::fromUtf8(in.readAll());
    }

    QString stripFile(const Strip& strip, double capacity, int target)
    {
        return zelktest::stripFile(strip, capacity, target);
    }

    QString saved(const QString& text)
    {
        const QString path = folder.filePath(QStringLiteral("slab.zelk"));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
        return path;
    }

    // The answer of the project `build` makes, with every node's rows in the
    // drawing's axes or in the programme's own.
    double solve(const std::function<void()>& build, bool drawingAxes)
    {
        replaceProject();
        build();
        dlo::Project::setRowsInDrawingAxes(drawingAxes);
        captured([] { ult::Solver::instance()->start(); });
        dlo::Project::setRowsInDrawingAxes(false);
        return product->minimumValue();
    }
    // The answer in the programme's axes, checked against the drawing's.
    double expectOneAnswer(const std::string& what, const std::function<void()>& build)
    {
        SCOPED_TRACE(what);
        const double chosen = solve(build, false);
        const double drawing = solve(build, true);
        EXPECT_GT(chosen, 0.0);
        EXPECT_NEAR(chosen, drawing, 1e-6 * std::fabs(drawing));
        return chosen;
    }
    std::function<void()> opening(const QString& text)
    {
        return [this, text] { EXPECT_TRUE(product->readFile(saved(text))); };
    }

    QTemporaryDir folder;
};

using zelktest::lBentAt;

TEST_F(RowAxesTest, StripsBentAtAnyAngleAnswerAsInTheDrawingsAxes)
{
    std::vector<Strip> strips;
    for (double degrees : {30.0, 60.0, 120.0, 150.0})
        for (const char* sides : {"Free", "Partially Fixed", "Simple"})
            for (const char* ends : {"Fixed", "Simple"})
                strips.push_back({"L at " + std::to_string(static_cast<int>(degrees)) + " degrees, sides " + sides +
                                      ", ends " + ends,
                                  lBentAt(degrees), sides, ends});
    // A U: bent at 60 degrees at one end of its base and 120 at the other.
    const Corner top = along(60.0, 60.0);
    strips.push_back({"U bent at 60 and 120 degrees, sides Free, ends Fixed",
                      {top, {0.0, 0.0}, {100.0, 0.0}, {100.0 + top.first, top.second}},
                      "Free",
                      "Fixed"});
    for (const Strip& strip : strips)
        expectOneAnswer(strip.what, opening(stripFile(strip, 10000.0, 100)));
}

// The strip's file with each side (every edge but the chain's ends) also
// carrying the read-only definition of that key: its lines then carry the
// twist and shear columns of their own definition.
QString withSideDefinition(QString text, int chainCorners, int key)
{
    const QRegularExpression support(QStringLiteral("SupportType=\"[^\"]*\""));
    QString written;
    int from = 0;
    int edge = 0;
    for (auto match = support.globalMatch(text); match.hasNext(); ++edge) {
        const QRegularExpressionMatch found = match.next();
        const bool end = edge == chainCorners - 2 || edge == 2 * chainCorners - 2;
        written += text.mid(from, found.capturedEnd() - from) +
                   (end ? QString() : QStringLiteral(" physicalDefinitions=\"%1\"").arg(key));
        from = found.capturedEnd();
    }
    EXPECT_EQ(edge, 2 * chainCorners);
    return written + text.mid(from);
}

// Sides whose own definition gives their lines twist and shear columns: the
// read-only "Von Mises" (rotation, twist, shear) and "Shear" (twist, shear).
// Those columns enter a corner's rows in its non-square axes too, and the
// Fixed and Partially Fixed edges hold none of them there; drawn and
// mirrored, bent either side of a right angle, each L answers as in the
// drawing's axes, and as its mirror image. The L of legs 100 m and 60 m
// bent at 60 degrees with Partially Fixed sides carrying Von Mises is also
// solved at its user's target of 500: its two cuts at the inner corner are
// equally long, and with the tie going to the cut onward along the outline
// it answered 81298.43481 and its mirror image 81370.53803, their nodes
// laid out over other leg pieces.
TEST_F(RowAxesTest, SidesCarryingTwistAndShearOfTheirOwnAnswerAsInTheDrawingsAxes)
{
    const struct {
        const char* name;
        int key;
    } definitions[] = {{"Von Mises", 17}, {"Shear", 23}};
    // With Free ends nothing is held along any edge.
    const std::pair<const char*, const char*> supports[] = {
        {"Partially Fixed", "Fixed"}, {"Fixed", "Fixed"}, {"Simple", "Fixed"}, {"Partially Fixed", "Free"}};
    const auto solveBoth = [&](double degrees, const char* sides, const char* ends, int key, const char* name,
                               int target) {
        double answers[2] = {0.0, 0.0};
        for (bool mirrored : {false, true}) {
            Strip strip{std::string("L at ") + std::to_string(static_cast<int>(degrees)) + " degrees, " +
                            (mirrored ? "mirrored, " : "") + "sides " + sides + " carrying " + name + ", ends " +
                            ends + ", target " + std::to_string(target),
                        lBentAt(degrees), sides, ends};
            // Mirrored, the chain runs the other way so that the slab stays
            // on its left.
            if (mirrored) {
                for (Corner& corner : strip.chain)
                    corner.first = -corner.first;
                std::reverse(strip.chain.begin(), strip.chain.end());
            }
            answers[mirrored ? 1 : 0] = expectOneAnswer(
                strip.what, opening(withSideDefinition(stripFile(strip, 10000.0, target), 3, key)));
        }
        // Its mirror image is the same slab.
        EXPECT_NEAR(answers[1], answers[0], 1e-6 * std::fabs(answers[0]))
            << degrees << " degrees, sides " << sides << " carrying " << name << ", ends " << ends;
    };
    for (const auto& definition : definitions)
        for (double degrees : {60.0, 120.0})
            for (const auto& [sides, ends] : supports)
                solveBoth(degrees, sides, ends, definition.key, definition.name, 100);
    solveBoth(60.0, "Partially Fixed", "Fixed", definitions[0].key, definitions[0].name, 500);
}

TEST_F(RowAxesTest, ASlabWithAHoleAndTheSampleUnderAPointLoadAnswerAsInTheDrawingsAxes)
{
    expectOneAnswer("slab with a hole", [this] {
        product->setRefinement(100);
        slabDefinition();
        zelk::RectangularSlabGeometry wizard;
        wizard.setDefaults();
        wizard.setHasHole(1);
        EXPECT_TRUE(wizard.build());
        EXPECT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Slab")));
        zelk::Scenario* scenario = cases(1)[0];
        scenario->setPsfIndex(0);
        for (int i = 0; i < product->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)); zone && zone->isSolid())
                pressure(scenario, zone, -1.0);
    });
    QString sample = read(ZELK_SAMPLE_FILE);
    sample.replace(QStringLiteral("refinement=\"500\""), QStringLiteral("refinement=\"100\""));
    expectOneAnswer("sample with a point load", [this, sample] {
        EXPECT_TRUE(product->readFile(saved(sample)));
        withLoad(product->loadCase(1), new eng::PointLoad(nullptr, geometry::Point(1.5, 2.0, 0.0)), -4.0);
    });
}

// The check reads each node's values in the axes its rows were written in.
// Turned back into the drawing's axes (as the contours show them), the same
// values give every potential vover line the same resultants and violation,
// so the same lines are added to the programme.
TEST_F(RowAxesTest, TheCheckFindsTheSameViolatorsInEitherAxes)
{
    for (double degrees : {60.0, 120.0}) {
        SCOPED_TRACE(degrees);
        const Strip strip{"L", lBentAt(degrees), "Free", "Fixed"};
        EXPECT_TRUE(product->readFile(saved(stripFile(strip, 10000.0, 60))));
        captured([] { ult::Solver::instance()->start(); });
        auto* layout = dynamic_cast<dlo::Project*>(product);
        ASSERT_NE(layout, nullptr);
        std::vector<lo::Node*> nodes;
        lo::Zone* solid = nullptr;
        for (int i = 0; i < product->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)); zone && zone->isSolid()) {
                solid = zone;
                for (int k = 0; k < zone->nodes()->count(); ++k)
                    nodes.push_back(zone->nodes()->at(k));
            }
        ASSERT_NE(solid, nullptr);
        ASSERT_GT(nodes.size(), 20u);
        struct Measured {
            double moment, torque, shear, violation;
        };
        const auto measure = [&] {
            std::vector<Measured> all;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                    const zelk::PotentialVoverLine line(nodes[i], nodes[j]);
                    Measured m{};
                    line.resultants(m.moment, m.torque, m.shear);
                    m.violation = line.violation(solid);
                    all.push_back(m);
                }
            return all;
        };
        const std::vector<Measured> chosen = measure();
        // Every point's values in the drawing's axes, once each.
        int turned = 0;
        std::vector<const ult::CalculationPoint*> done;
        for (lo::Node* node : nodes)
            for (ult::CalculationPoint* point : {node->calculationPoint(), node->extraCalculationPoint()}) {
                if (!point || std::find(done.begin(), done.end(), point) != done.end())
                    continue;
                done.push_back(point);
                const geometry::TermFrame frame = layout->rowFrame(node);
                turned += frame.isTurned() ? 1 : 0;
                double first = point->firstTermValue();
                double second = point->secondTermValue();
                frame.back(first, second);
                // Stored as read: the setter takes the programme's scale off.
                const double scale = mpl::Matrix::currentProblem()->dualScale();
                if (mpl::Constraint* row = point->firstTermRow())
                    row->setDualValue(first / scale);
                if (mpl::Constraint* row = point->secondTermRow())
                    row->setDualValue(second / scale);
            }
        EXPECT_GT(turned, 0) << "no node's rows were turned";
        dlo::Project::setRowsInDrawingAxes(true);
        const std::vector<Measured> drawing = measure();
        dlo::Project::setRowsInDrawingAxes(false);
        ASSERT_EQ(chosen.size(), drawing.size());
        // A line of the answer lies on its capacity: rounding may put it
        // either side of 1.
        const auto violated = [](double ratio) { return ratio > 1.0 + 1e-9 ? ratio : 0.0; };
        int differ = 0;
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const double scale = 1e-9 * (1.0 + std::fabs(chosen[k].moment) + std::fabs(chosen[k].torque));
            // A force, not a moment: measured on its own scale (in these
            // strips some hundreds against moments of some hundred thousands).
            const double shearScale = 1e-9 * (1.0 + std::fabs(chosen[k].shear));
            const double ratio = violated(chosen[k].violation);
            differ += std::fabs(chosen[k].moment - drawing[k].moment) > scale ||
                              std::fabs(chosen[k].torque - drawing[k].torque) > scale ||
                              std::fabs(chosen[k].shear - drawing[k].shear) > shearScale ||
                              std::fabs(ratio - violated(drawing[k].violation)) > 1e-9 * ratio
                          ? 1
                          : 0;
        }
        EXPECT_EQ(differ, 0) << "of " << chosen.size() << " potential vover lines";
        replaceProject();
    }
}

} // namespace
