// The slab zone's part in the rigid solids: it makes the product's list and
// adds the moments and torques of the solid edges to their rows and report
// columns; then a slab's solids found after a solve, with their report.
#include "ZelkModel.h"

#include "zelk/LineContactList.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/VoverLineVariable.h"

#include "dlo/LineContact.h"
#include "dlo/Solid.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"

#include "geometry/Point.h"
#include "geometry/Transformation.h"

#include <cmath>
#include <map>
#include <memory>

namespace {

class ProductSolidsTest : public zelktest::ZelkModelTest {};

TEST_F(ProductSolidsTest, TheSlabZoneMakesTheProductsListOfTheContactsItIsGiven)
{
    zelk::Zone zone;
    geometry::Point a(0, 0, 0), b(1, 0, 0);
    auto* contacts = new std::vector<dlo::LineContact*>{
        new dlo::LineContact(&a, &b, nullptr, nullptr, nullptr, nullptr)};
    dlo::LineContact* given = contacts->front();
    std::unique_ptr<dlo::LineContactList> list(zone.createLineContactList(contacts));
    ASSERT_NE(dynamic_cast<zelk::LineContactList*>(list.get()), nullptr);
    ASSERT_EQ(list->lineContacts().size(), 1u);
    EXPECT_EQ(list->lineContacts().front(), given);
    // The vector came with its ownership; an absent one gives an empty list.
    std::unique_ptr<dlo::LineContactList> empty(zone.createLineContactList(nullptr));
    ASSERT_NE(dynamic_cast<zelk::LineContactList*>(empty.get()), nullptr);
    EXPECT_TRUE(empty->lineContacts().empty());
}

TEST_F(ProductSolidsTest, EdgeValuesAndColumnsFollowWhatTheEngineLayersGave)
{
    zelk::Zone zone;
    // The solid passes the torque as its normal value, the moment as its shear.
    double torque = -3.0, moment = 8.0, torquePerLength = -1.5, momentPerLength = 4.0, further = 7.0;
    double horizontal = 5.5, vertical = -6.5;
    dlo::EdgeActionValues row(0, {{42.0, 1}});
    row = zone.addEdgeActions(row, nullptr, torque, moment, torquePerLength, momentPerLength, further, horizontal,
                              vertical);
    const struct {
        double value;
        int dimension;
    } expected[] = {{42.0, 1}, {4.0, 13}, {-1.5, 13}, {8.0, 12}, {-3.0, 12}, {5.5, 12}, {-6.5, 12}};
    ASSERT_EQ(row.second.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(row.second[i].value, expected[i].value) << i;
        EXPECT_EQ(row.second[i].dimension, expected[i].dimension) << i;
    }
    // The solid stores what it passed as it comes back: unchanged.
    EXPECT_EQ(torque, -3.0);
    EXPECT_EQ(moment, 8.0);
    EXPECT_EQ(torquePerLength, -1.5);
    EXPECT_EQ(momentPerLength, 4.0);
    EXPECT_EQ(further, 7.0);
    EXPECT_EQ(horizontal, 5.5);
    EXPECT_EQ(vertical, -6.5);

    const dlo::EdgeActionColumn given{QStringLiteral("Given"), QStringLiteral("u"), true, true};
    const dlo::EdgeActionColumns columns = zone.addEdgeActionColumns(dlo::EdgeActionColumns(3, {given}));
    EXPECT_EQ(columns.first, 3);
    const struct {
        const char* name;
        bool inCsv;
        bool inToolTip;
    } titles[] = {
        {"Given", true, true},
        {"Moment per unit length", true, true},
        {"Torque per unit length", false, false},
        {"Moment", true, false},
        {"Torque", false, false},
        {"Moment/Torque Horizontal Equilibrium Term", false, false},
        {"Moment/Torque Vertical Equilibrium Term", false, false},
    };
    ASSERT_EQ(columns.second.size(), std::size(titles));
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        EXPECT_EQ(columns.second[i].name, QString::fromLatin1(titles[i].name)) << i;
        EXPECT_EQ(columns.second[i].inCsv, titles[i].inCsv) << i;
        EXPECT_EQ(columns.second[i].inToolTip, titles[i].inToolTip) << i;
        EXPECT_EQ(columns.second[i].unit.isEmpty(), i > 0) << i;
    }
}

// A slab solved with its lines' rotations and its points' term values as a
// solve leaves them: the scenario's post-processing finds its solids with
// the product's list, and a solid reports the moments and torques of its
// faces in the product's columns.
TEST_F(ProductSolidsTest, ASolvedSlabsSolidsReportTheirFacesMomentsAndTorques)
{
    ult::Settings::instance()->setMinimumForce(1e-6);
    auto* slab = solid<zelk::Zone>({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    slab->addPhysicalDefinition(new zelk::PhysicalDefinition(new zelk::MaterialSquareVoverCriterion));
    classify(slab);
    ASSERT_TRUE(slab->isSolid());

    // The sides and the half diagonals to the centre, all turning.
    std::map<std::pair<int, int>, zelk::Node*> nodes;
    const struct {
        int x, y;
        double a1, a2, a3;
    } points[] = {{0, 0, 5.0, 1.0, 0.5}, {4, 0, 2.0, -1.0, 0.25}, {4, 4, 1.0, 0.5, 0.0},
                  {0, 4, -1.0, 2.0, 0.0}, {2, 2, 0.5, 0.5, 0.1}};
    for (const auto& p : points) {
        nodes[{p.x, p.y}] = nodeOf(slab, p.x, p.y);
        setDuals(nodes[{p.x, p.y}]->calculationPoint(), p.a1, p.a2, p.a3);
    }
    const int ends[][4] = {{0, 0, 4, 0}, {4, 0, 4, 4}, {4, 4, 0, 4}, {0, 4, 0, 0},
                           {0, 0, 2, 2}, {4, 0, 2, 2}, {4, 4, 2, 2}, {0, 4, 2, 2}};
    zelk::VoverLine* bottom = nullptr;
    for (const auto& e : ends) {
        zelk::VoverLine* line = lineOf(slab, nodes[{e[0], e[1]}], nodes[{e[2], e[3]}]);
        ASSERT_NE(line->variable(zelk::Rotation), nullptr);
        line->variable(zelk::Rotation)->setValue(0.01);
        if (!bottom)
            bottom = line;
    }
    // The resultants it reports: (moment, torque, 0, 0, 0, shear).
    const std::unique_ptr<clf::Transformation> actions(bottom->potentialTransformation());
    const double moment = actions->x();
    ASSERT_GT(std::fabs(moment), 1e-3);

    zelk::Scenario* scenario = scenarios(1).front();
    project->setCurrentLoadCase(scenario);
    ult::Matrix::instance()->setCurrentProblem(scenario->problem());
    scenario->problem()->setStatus(1);
    const QString lines = captured([&] { scenario->status(); });

    ASSERT_TRUE(slab->solidsIdentified(0)) << lines.toStdString();
    EXPECT_NE(dynamic_cast<zelk::LineContactList*>(slab->lineContactList(0)), nullptr);
    // Four triangles round the centre and the ground, held by the scenario.
    ASSERT_EQ(scenario->solids()->count(), 5);
    dlo::Solid* corner = nullptr; // the triangle on the bottom side
    for (int i = 0; i < scenario->solids()->count(); ++i) {
        auto* face = dynamic_cast<dlo::Solid*>(scenario->solids()->at(i));
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->transformationKnown());
        if (face->area() <= 0.0)
            continue;
        EXPECT_EQ(face->zone(), slab);
        EXPECT_EQ(face->numPoints(), 3);
        double lowest = 1.0;
        for (int k = 0; k < face->numPoints(); ++k)
            lowest = std::min(lowest, face->point(k)->y() + face->point((k + 1) % 3)->y());
        if (std::fabs(lowest) < 1e-12)
            corner = face;
    }
    ASSERT_NE(corner, nullptr);

    // The CSV: the layer's columns, then the product's two CSV columns (empty units).
    const QStringList csv = corner->csvReport().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 4); // header and three faces of one segment each
    EXPECT_TRUE(csv.front().endsWith(QStringLiteral("Length (m), Moment per unit length , Moment ")))
        << csv.front().toStdString();
    bool found = false;
    for (const QString& line : csv.mid(1)) {
        const QStringList fields = line.split(QStringLiteral(", "));
        ASSERT_EQ(fields.size(), 11) << line.toStdString();
        // The bottom side: its mid point (2, 0), its whole length 4.
        if (fields[6].toDouble() != 2.0 || fields[7].toDouble() != 0.0)
            continue;
        found = true;
        EXPECT_EQ(fields[8].toDouble(), 4.0);
        // In this program the solid takes the moment with the opposite sign.
        EXPECT_NEAR(fields[9].toDouble(), -moment / 4.0, 1e-4 * std::fabs(moment)) << line.toStdString();
        EXPECT_NEAR(fields[10].toDouble(), -moment, 1e-4 * std::fabs(moment)) << line.toStdString();
    }
    EXPECT_TRUE(found);

    // The rows the report builds from: one face each, whatever the balance.
    QStringList lists[8];
    QString texts[5];
    captured([&] {
        corner->getReportData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7],
                              texts[0], texts[1], texts[2], texts[3], texts[4]);
    });
    for (const QStringList& list : lists)
        EXPECT_GE(list.size(), 3);
    EXPECT_EQ(lists[0].mid(0, 3), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

} // namespace
