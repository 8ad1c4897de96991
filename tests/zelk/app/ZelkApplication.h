#pragma once

// One limit-analysis application per test with a DLO project current, and
// the helpers of the product's file tests.
#include "ult/app/UltApplication.h"

#include "zelk/MaterialSquareVoverCriterion.h"

#include "dlo/Project.h"
#include "dlo/Zone.h"
#include "eng/PartialSafetyFactors.h"
#include "lo/Scenario.h"

#include <QString>

#include <functional>
#include <initializer_list>

namespace zelktest {

class ZelkAppTest : public ulttest::LayerAppTest<dlo::Project> {
protected:
    void SetUp() override
    {
        ulttest::LayerAppTest<dlo::Project>::SetUp();
        // A solve of an earlier test leaves its slab's largest capacity and
        // the scale of its cost terms.
        zelk::MaterialSquareVoverCriterion::setSlabLargestCapacity(0.0);
        dlo::Zone::costScale = 1.0;
    }

    static QString captured(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return QString::fromStdString(testing::internal::GetCapturedStdout());
    }

    // One scenario per factor, in load-case order, each with a set of that
    // material factor.
    void scenariosWithFactors(std::initializer_list<double> factors)
    {
        project->setLoadCaseCount(static_cast<unsigned int>(factors.size()));
        int number = 1;
        for (double factor : factors) {
            auto* set = new eng::PartialSafetyFactors(QStringLiteral("Set %1").arg(number), 1.0, 1.0, 1.0);
            set->setMaterial(factor);
            ASSERT_TRUE(project->addPartialSafetyFactorSet(set));
            auto* scenario = dynamic_cast<lo::Scenario*>(project->loadCase(number));
            ASSERT_NE(scenario, nullptr);
            scenario->setPsfIndex(project->partialSafetyFactors()->count() - 1);
            ++number;
        }
    }
};

} // namespace zelktest
