// The layer's start-up registration: its classes made by name, calculation
// points never, and its process-wide objects.
#include "UltApplication.h"

#include "ult/CalculationPoint.h"
#include "ult/LimitAnalysisClasses.h"
#include "ult/Material.h"
#include "ult/Violator.h"

#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using ulttest::UltAppTest;

TEST_F(UltAppTest, LayerClassesAreMadeByNameExceptProjectsAndCalculationPoints)
{
    ult::registerLimitAnalysisClasses();
    // The second call checks that repeated registration does no harm: all the lookups below run
    // after it.
    ult::registerLimitAnalysisClasses();
    for (const char* name : {"ult::CalculationPoint", "ult::LoadCase", "ult::Material", "ult::Zone",
                             "ult::ConstraintList", "ult::VoverPoint", "ult::ForcePoint"})
        EXPECT_NE(clf::Prototype::find(QString::fromLatin1(name)), nullptr) << name;

    std::unique_ptr<clf::Object> first(clf::Prototype::createByClassName(QStringLiteral("ult::Material")));
    std::unique_ptr<clf::Object> second(clf::Prototype::createByClassName(QStringLiteral("ult::Material")));
    ASSERT_NE(dynamic_cast<ult::Material*>(first.get()), nullptr);
    ASSERT_NE(second, nullptr);
    // Two objects made from the same name must be separate ones with keys of their own.
    EXPECT_NE(first->key(), second->key());
    // Two different reasons for null. The project is not made by name at all, while the
    // calculation point is found in the registry above but has a disabled record, so a lookup
    // succeeds and a creation does not.
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("ult::Project")), nullptr);
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("ult::CalculationPoint")), nullptr);
    EXPECT_FALSE(ult::CalculationPoint::classRecord().enabled);

    EXPECT_EQ(ult::Project::solveTypeChoices.value(0), QStringLiteral("Factor Load(s)"));
    EXPECT_EQ(ult::Project::solveTypeChoices.value(1), QStringLiteral("Factor Strength(s)"));
    EXPECT_EQ(ult::loadCaseWord, QStringLiteral("Scenario"));
    ASSERT_NE(ult::violatorList, nullptr);
    // The process-wide list has to exist and be empty after registration, before any solve has
    // filled it.
    EXPECT_TRUE(ult::violatorList->empty());
    clf::Settings::level = "ult";
    EXPECT_NE(ult::Settings::instance(), nullptr);
}

} // namespace
