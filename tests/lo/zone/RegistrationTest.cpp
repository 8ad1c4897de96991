// The layer's start-up registration: its classes made by name, connections
// (abstract here) never.
#include "LoFixture.h"

#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using LoRegistrationTest = LoTest;

// Registers the layout classes, then asks the prototype factory for each one by its class name and
// checks the dynamic type of the result, together with the state a newly made node and definition
// start in.
TEST_F(LoRegistrationTest, LayerClassesAreMadeByName)
{
    lo::registerLayoutClasses();
    const struct {
        const char* name;
        std::function<bool(clf::Object*)> isOfClass;
    } cases[] = {
        {"lo::Zone", [](clf::Object* object) { return dynamic_cast<lo::Zone*>(object) != nullptr; }},
        {"lo::Node",
         [](clf::Object* object) {
             // The type is tested first, so a wrong class or a null object gives false instead of
             // a crash. A node made by name must bring a calculation point that it owns.
             auto* node = dynamic_cast<lo::Node*>(object);
             return node && node->calculationPoint() && node->ownsCalculationPoint();
         }},
        {"lo::PhysicalDefinition",
         [](clf::Object* object) {
             auto* definition = dynamic_cast<lo::PhysicalDefinition*>(object);
             return definition && !definition->material();
         }},
        {"lo::Material", [](clf::Object* object) { return dynamic_cast<lo::Material*>(object) != nullptr; }},
    };
    for (const auto& row : cases) {
        // The test owns what the factory returns. A null result makes the predicates' dynamic_cast
        // null, so the row fails with its name.
        std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QString::fromLatin1(row.name)));
        EXPECT_TRUE(row.isOfClass(made.get())) << row.name;
    }
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("lo::Connection")), nullptr);
}

} // namespace
