// The DLO node: its extra calculation point, which it refers to but never
// owns, and its creation by name.
#include "dlo/DloClasses.h"
#include "dlo/Node.h"
#include "lo/LayoutClasses.h"
#include "ult/CalculationPoint.h"
#include "ult/LimitAnalysisClasses.h"

#include "kernelObj/Prototype.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DloNode, TheExtraPointIsNullUntilSetAndOutlivesTheNode)
{
    // Declared outside the inner scope so that it outlives the node. If the node deleted it, the
    // write after the scope would touch freed memory and the unique_ptr would delete it a second
    // time.
    auto extra = std::make_unique<ult::CalculationPoint>();
    {
        dlo::Node node;
        EXPECT_EQ(node.extraCalculationPoint(), nullptr);
        // Reading through a const reference checks that the getter also works on a const node and
        // gives the same answer.
        EXPECT_EQ(static_cast<const dlo::Node&>(node).extraCalculationPoint(), nullptr);
        ASSERT_NE(node.calculationPoint(), nullptr);
        EXPECT_NE(node.calculationPoint(), extra.get());

        node.setExtraCalculationPoint(extra.get());
        EXPECT_EQ(node.extraCalculationPoint(), extra.get());
        EXPECT_EQ(static_cast<const dlo::Node&>(node).extraCalculationPoint(), extra.get());
    }
    // Still the zone's to delete.
    extra->setX(2.0);
    EXPECT_EQ(extra->x(), 2.0);
}

TEST(DloNode, MadeByNameWithoutAnExtraPoint)
{
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    dlo::registerDloClasses();
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("dlo::Node")));
    // The unique_ptr keeps ownership, and this pointer only borrows. The cast gives null both for
    // a failed creation and for an object of another type, so one assertion covers both before the
    // pointer is used.
    auto* node = dynamic_cast<dlo::Node*>(made.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->extraCalculationPoint(), nullptr);
    EXPECT_TRUE(node->ownsCalculationPoint());
    EXPECT_EQ(dlo::Node::buildId().className(), QStringLiteral("dlo::Node"));
}

} // namespace
