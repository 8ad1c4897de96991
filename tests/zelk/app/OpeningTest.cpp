// The opening material: no strength, no rows of its own in the editor,
// never violated.
#include "MaterialFixture.h"

#include "zelk/MaterialOpening.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Prototype.h"

namespace {

using zelk::MaterialOpening;
using zelktest::MaterialFixture;

// One opening made by its class name is taken through the editor, the file, the linear program and
// the check. The first half needs only the material; the second sets up a scenario and a slab, and
// calls principalCapacities before building and checking.
class OpeningTest : public MaterialFixture {};

TEST_F(OpeningTest, NoTermsNoEditorRowsNeverViolated)
{
    std::unique_ptr<clf::Parent> made(clf::Prototype::createByClassName(QStringLiteral("zelk::MaterialOpening")));
    auto* opening = dynamic_cast<MaterialOpening*>(made.get());
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->variableMask(nullptr, false), zelk::Rotation);
    EXPECT_FALSE(opening->hasThickness());
    EXPECT_FALSE(opening->hasUnitWeight());
    EXPECT_EQ(opening->diagramAfterClick(), 2);
    EXPECT_EQ(opening->diagramAfterSolve(), 0);

    clf::PEAttributes list;
    opening->peAttributes(list);
    for (clf::PEAttrib* row : list) {
        EXPECT_NE(row->sortKey(), QStringLiteral("Thickness (#L)"));
        EXPECT_NE(row->sortKey(), QStringLiteral("UnitWeight"));
    }
    QDomDocument document;
    // The thickness is still written, on the nested base element, although hasThickness is false
    // and the editor has no row for it.
    EXPECT_EQ(written(*opening, document).firstChildElement().attribute(QStringLiteral("thickness")),
              QStringLiteral("0.25"));

    scenariosWithFactors({1.0});
    opening->principalCapacities();
    auto& slab = zone(zelk::allVoverLineVariables);
    lo::Connection* connections[] = {line(slab, 0, 0, 1, 0), line<zelktest::OtherConnection>(slab, 0, 0, 1, 0),
                                     nullptr};
    // A vover line, another kind of connection and null must all leave the column count as it was.
    for (lo::Connection* connection : connections) {
        const int before = columnCount();
        opening->buildLP(connection);
        EXPECT_EQ(columnCount(), before);
    }
    auto& potential = this->potential(slab, 0, 0, 1, 0);
    potential.moment = 100.0;
    EXPECT_EQ(opening->check(&potential), 0.0);
    lo::PotentialConnection other(node(slab, 0, 0), node(slab, 1, 0));
    // The zero above holds even for a moment of 100, but a plain lo::PotentialConnection gets 1.
    EXPECT_EQ(opening->check(&other), 1.0);
}

} // namespace
