// The slab zone's part in the rigid solids: it makes the product's list and
// adds the moments and torques of the solid edges to their rows and report
// columns; then a slab's solids found after a solve, with their report.
#include "ZelkModel.h"

#include "zelk/LineContactList.h"
#include "zelk/MaterialSquareVoverCriterion.h"

#include "dlo/LineContact.h"
#include "dlo/Solid.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"

#include "geometry/Point.h"

#include <cmath>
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

    const dlo::EdgeActionColumns columns =
        zone.addEdgeActionColumns(dlo::EdgeActionColumns(3, {{QStringLiteral("Given"), QStringLiteral("u"), true, true}}));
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

} // namespace
