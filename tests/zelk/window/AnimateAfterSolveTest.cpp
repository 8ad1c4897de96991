// Which solved projects the window animates straight after their solve:
// the two preferences against the project's target number of nodes.
#include "kernel/Application.h"
#include "lo/gui/Form.h"
#include "lo/Project.h"
#include "ult/Settings.h"

#include <gtest/gtest.h>

TEST(AnimateAfterSolve, ThresholdAndSwitchAgainstTheTargetNumberOfNodes)
{
    auto* project = dynamic_cast<lo::Project*>(clf::Application::instance()->currentProject());
    ASSERT_NE(project, nullptr);
    ult::Settings* settings = ult::Settings::instance();
    const bool savedOn = settings->animateAfterSolve();
    const unsigned int savedThreshold = settings->animateAfterSolveThreshold();
    const unsigned int savedTarget = project->refinement();

    struct Case {
        bool on;
        unsigned int threshold;
        unsigned int target;
        bool animates;
    };
    const Case cases[] = {
        {true, 1000, 100, true},   // the defaults and the sample
        {true, 100, 100, true},    // equal to the threshold
        {true, 100, 101, false},   // above it
        {true, 0, 1, false},       // 0 means never
        {false, 1000, 100, false}, // switched off, whatever the threshold
    };
    for (const Case& c : cases) {
        settings->setAnimateAfterSolve(c.on);
        settings->setAnimateAfterSolveThreshold(c.threshold);
        project->setRefinement(c.target);
        EXPECT_EQ(lo::Form::animatesAfterSolve(project), c.animates)
            << c.on << ' ' << c.threshold << ' ' << c.target;
    }
    EXPECT_FALSE(lo::Form::animatesAfterSolve(nullptr));

    settings->setAnimateAfterSolve(savedOn);
    settings->setAnimateAfterSolveThreshold(savedThreshold);
    project->setRefinement(savedTarget);
}
