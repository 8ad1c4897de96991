// What the shapes ask of the current project through the kernel hooks.

#include "kernel/project/ProjectTestSupport.h"

#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"

#include <cmath>

using namespace projecttest;

namespace {

class ProjectHooks : public ProjectTest {};

TEST_F(ProjectHooks, FacetDefaultColourIsAPreferenceOfTheSettings)
{
    freshProject();
    clf::Settings* settings = clf::Settings::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->facetDefaultColor(), 0xEBEBEBFFu);
    EXPECT_EQ(clf::kernelHooks().facetDefaultColor(), 0xEBEBEBFFu);
    settings->setFacetDefaultColor(0x11223344u);
    EXPECT_EQ(clf::kernelHooks().facetDefaultColor(), 0x11223344u);
    // The settings object is shared, so the former colour is put back for the tests that follow.
    settings->setFacetDefaultColor(0xEBEBEBFFu);
}

TEST_F(ProjectHooks, AConstructionLineIsFittedToTheProjectBoxAndLeavesItUnchanged)
{
    clf::Project* project = freshProject();
    auto* part = new clf::Part;
    project->parts()->add(part);
    part->addShape(new clf::Point(0, 0, 0));
    part->addShape(new clf::Point(10, 5, 0));
    project->updateBoundingBox();

    // The line follows y = x / 2 and crosses the box from (0, 0) to (10, 5). Its ends are moved
    // outwards by a tenth of the box, 1 in x and 0.5 in y, giving (-1, -0.5) and (11, 5.5).
    auto* line = new clf::ConstructionLine(geometry::Point(2, 1, 0), geometry::Point(4, 2, 0), true);
    EXPECT_EQ(static_cast<const geometry::Point&>(*line->firstPoint()), geometry::Point(-1, -0.5, 0));
    EXPECT_EQ(static_cast<const geometry::Point&>(*line->lastPoint()), geometry::Point(11, 5.5, 0));
    EXPECT_EQ(project->constructionLinesPart()->lines()->at(0), line);
    // The box is computed again with the line present. Had the line counted, minX would be -1 and
    // maxY 5.5.
    project->updateBoundingBox();
    EXPECT_EQ(project->boundingBox().minX(), 0.0);
    EXPECT_EQ(project->boundingBox().maxY(), 5.0);
    // The box measures 10 by 5, so its diagonal is the root of 100 + 25.
    EXPECT_DOUBLE_EQ(clf::kernelHooks().boundingBoxDiagonal(), std::sqrt(125.0));
}

} // namespace
