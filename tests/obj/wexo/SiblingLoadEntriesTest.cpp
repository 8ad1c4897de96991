/*
 * Pins the labels that a base load shows as its attributes, in their order, and the help text of
 * its adequacy entry.
 */
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "obj/BaseLoad.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SiblingApplication, LoadShowsNoAssessmentAndWarnsAboutFactoredStrength)
{
    std::unique_ptr<clf::PEAttributes> own(clf::BaseLoad::visiblePEAttributes());
    QStringList labels;
    for (clf::PEAttrib* descriptor : *own)
        labels << descriptor->label();
    // The whole list is compared, so an attribute that is added, dropped or moved fails here, not
    // only a renamed one.
    EXPECT_EQ(labels, (QStringList{"Load type", "Fx", "Fy", "Fz", "Fz downward", "Mx", "My", "Mz", "Adequacy"}));
    EXPECT_EQ(own->find(QStringLiteral("Adequacy"))->helpText(),
              QStringLiteral("Set this to 'true' to include this load during the computation of the global problem "
                             "<a href=\"sec:loadingAdequecyFactor\">adequacy factor</a>. Note: when in 'Factor "
                             "strength(s)' mode this value may be overridden."));
}
