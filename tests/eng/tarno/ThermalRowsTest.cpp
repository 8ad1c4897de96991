/*
 * Checks the thermal rows a zone offers in the property list. A line-shaped boundary gets a group
 * with a type and a constant temperature, and whether the constant can be edited follows the
 * zone's boundary type; a point-shaped zone gets no such group.
 */
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/Zone.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include <gtest/gtest.h>

namespace {

// A zone of one shape, outside any project (its number stays 0).
std::unique_ptr<eng::Zone> zoneOf(clf::Shape* shape)
{
    auto zone = std::make_unique<eng::Zone>();
    zone->createRegion();
    // Keeps whatever addShape() prints out of the test output. Each capture must be ended by
    // fetching it before another can begin.
    testing::internal::CaptureStdout();
    zone->addShape(shape);
    testing::internal::GetCapturedStdout();
    return zone;
}

TEST(ThermalRows, BoundaryShowsThermalGroupWithConstantEditableOnlyForConst)
{
    auto boundary = zoneOf(new clf::StraightLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0)));
    clf::PEAttributes list;
    boundary->peAttributes(list);
    clf::PEAttrib* group = list.find(QStringLiteral("Thermal properties"));
    ASSERT_NE(group, nullptr);
    // Must hold before the two children are read by index.
    ASSERT_EQ(group->children()->size(), 2);
    EXPECT_EQ(group->children()->at(0)->name().toQString(), QStringLiteral("Thermal boundary type"));
    clf::PEAttrib* constant = group->children()->at(1);
    EXPECT_EQ(constant->name().toQString(), QStringLiteral("Const temperature"));
    EXPECT_NE(list.find(QStringLiteral("Thermal boundary type")), nullptr);

    const struct {
        int type;
        bool readOnly;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, true}};
    for (const auto& row : cases) {
        boundary->setFlowBoundaryType(row.type);
        // The same row is asked each time, so the answer is worked out from the zone's present
        // type and not fixed when the list was built. Type 3 alone leaves it editable.
        EXPECT_EQ(constant->isReadOnlyFor(boundary.get()), row.readOnly) << row.type;
    }
    EXPECT_NE(list.find(QStringLiteral("Loads")), nullptr) << "hidden in the product only";

    auto vertex = zoneOf(new clf::Point(0, 0, 0));
    clf::PEAttributes vertexList;
    vertex->peAttributes(vertexList);
    EXPECT_EQ(vertexList.find(QStringLiteral("Thermal properties")), nullptr);
}

} // namespace
