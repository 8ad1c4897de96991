// The properties a DXF layer name spells out, applied to a zone with a load.
#include "LoDxfSupport.h"

#include "eng/AttachedLoad.h"
#include "eng/ZoneBuilder.h"
#include "geometry/Polygon.h"

using lodxftest::DxfImportTest;

namespace {

// The zone is returned after the builder and the outline are destroyed, so it has to outlive both.
// The callers assert that it is not null before using it.
eng::Zone* squareZone()
{
    geometry::Polygon outline;
    for (const auto& corner : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}})
        outline.addPoint(geometry::Point(corner.first, corner.second, 0.0));
    eng::ZoneBuilder builder;
    builder.addPolygon(outline);
    return builder.zoneOfShape(outline);
}

} // namespace

TEST_F(DxfImportTest, LayerNamesSetSupportResolutionAndForces)
{
    // Each row gives the layer names passed in one call and the state expected afterwards. The
    // load starts with Fx 3 and Fz 5, so those numbers in a row mean the force was left alone.
    // Unreadable input is treated in two ways: "FZ_abc" sets the force to 0, while
    // "RESOLUTION_X_-1" leaves the resolution at 1. Names apply in order, so "FZ_-10" followed by
    // "FZ_2" ends at 2.
    const struct {
        QStringList names;
        bool customized;
        bool x, y, z;
        double resX;
        double fx, fz;
    } rows[] = {
        {{"support_z"}, true, false, false, true, 1.0, 3.0, 5.0},
        {{"SUPPORT_W"}, true, false, false, false, 1.0, 3.0, 5.0},
        {{"SUPPORT"}, false, false, false, false, 1.0, 3.0, 5.0},
        {{"SUPPORT_X", "SUPPORT_Z"}, true, true, false, true, 1.0, 3.0, 5.0},
        {{"PANEL", "SUPPORT_Y"}, true, false, true, false, 1.0, 3.0, 5.0},
        {{"RESOLUTION_X_0.25"}, false, false, false, false, 0.25, 3.0, 5.0},
        {{"RESOLUTION_Y_0.25"}, false, false, false, false, 0.25, 3.0, 5.0},
        {{"RESOLUTION_X"}, false, false, false, false, 1.0, 3.0, 5.0},
        {{"RESOLUTION_Q_0.25"}, false, false, false, false, 1.0, 3.0, 5.0},
        {{"RESOLUTION_X_-1"}, false, false, false, false, 1.0, 3.0, 5.0},
        {{"FZ_-10"}, false, false, false, false, 1.0, 3.0, -10.0},
        {{"fz_-10"}, false, false, false, false, 1.0, 3.0, -10.0},
        {{"FZ_abc"}, false, false, false, false, 1.0, 3.0, 0.0},
        {{"FZ_nan"}, false, false, false, false, 1.0, 3.0, 0.0},
        {{"FX__5"}, false, false, false, false, 1.0, 0.0, 5.0},
        {{"FZ_-10", "FZ_2"}, false, false, false, false, 1.0, 3.0, 2.0},
        {{}, false, false, false, false, 1.0, 3.0, 5.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.names.join(QStringLiteral(", ")).toStdString());
        // Every row gets its own zone and load, so supports or forces set by one row cannot carry
        // over into the next.
        eng::Zone* zone = squareZone();
        ASSERT_NE(zone, nullptr);
        auto* load = new eng::AttachedLoad;
        zone->load(load);
        load->setFx(3.0);
        load->setFz(5.0);
        // The type is read before the call because a row that is not customized expects whatever
        // type the zone had, not a fixed name.
        const QString before = zone->supportType();

        project->applyLayerProperties(zone, row.names);

        EXPECT_EQ(zone->supportType(), row.customized ? QStringLiteral("Customized") : before);
        EXPECT_EQ(zone->support()->isXFixed(), row.x);
        EXPECT_EQ(zone->support()->isYFixed(), row.y);
        EXPECT_EQ(zone->support()->isZFixed(), row.z);
        EXPECT_DOUBLE_EQ(region(zone)->resX(), row.resX);
        EXPECT_DOUBLE_EQ(load->fx(), row.fx);
        EXPECT_DOUBLE_EQ(load->fz(), row.fz);
    }
}

TEST_F(DxfImportTest, LayerNamesWithoutAZoneOrALoadChangeNothing)
{
    EXPECT_NO_THROW(project->applyLayerProperties(nullptr, {QStringLiteral("SUPPORT_Z")}));
    eng::Zone* zone = squareZone();
    ASSERT_NE(zone, nullptr);
    // Force names change loads that are already attached. They must not create one, so the count
    // stays at 0.
    project->applyLayerProperties(zone, {QStringLiteral("FZ_-10"), QStringLiteral("FX_1")});
    EXPECT_EQ(zone->numberOfLoads(), 0);
}
