// The product node (its element, creation by name, a calculation point of
// another kind, its attribute lists) and the intersection of two vover lines.
#include "ZelkModel.h"

#include "zelk/Intersection.h"

#include "dlo/Intersection.h"
#include "eng/CalculationPoint.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "att/ReportAttrib.h"
#include "att/XmlAttrib.h"
#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "att/ReportAttributes.h"
#include "att/XmlAttributes.h"
#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using NodeTest = zelktest::ZelkModelTest;

// These tests compare the product's node and vover line with the dlo layer they are built on: the
// node may add an element of its own but no attributes, and a crossing must have the layer's
// coordinates. namesOf takes the list type and the clf::Object method that fills it, so one
// template serves the four kinds of attribute list and reduces each to its names in order. The
// zones, nodes and lines come from the shared fixture, while objects made by name and
// intersections are held by the test that asked for them.
template <class List>
QStringList namesOf(const clf::Object& object, void (clf::Object::*fill)(List&) const)
{
    List list;
    (object.*fill)(list);
    QStringList names;
    for (auto* attribute : list)
        names << clf::String(attribute->name()).toQString();
    return names;
}

TEST_F(NodeTest, ElementHoldsOnlyTheBaseLevelsAndReadsBackByName)
{
    zelk::Node node;
    node.setX(1.5);
    node.setY(2.5);
    QDomDocument document;
    const QDomElement element = written(node, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_Node"));
    // The coordinates set above must not show up as attributes here; the element only wraps the
    // dlo_Node element checked next.
    EXPECT_EQ(element.attributes().count(), 0);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("dlo_Node"));

    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String("zelk::Node")));
    // The cast gives null both when nothing was made and when the name made another type, so the
    // assertion below has to stop the test before read is used.
    auto* read = dynamic_cast<zelk::Node*>(made.get());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->readXml(element, true));
    read->readAttributes();

    dlo::Node base;
    const struct {
        const char* list;
        QStringList product;
        QStringList layer;
    } lists[] = {
        {"xml", namesOf<clf::XmlAttributes>(node, &clf::Object::xmlAttributes),
         namesOf<clf::XmlAttributes>(base, &clf::Object::xmlAttributes)},
        {"report", namesOf<clf::ReportAttributes>(node, &clf::Object::reportAttributes),
         namesOf<clf::ReportAttributes>(base, &clf::Object::reportAttributes)},
        {"editor", namesOf<clf::PEAttributes>(node, &clf::Object::peAttributes),
         namesOf<clf::PEAttributes>(base, &clf::Object::peAttributes)},
        {"explorer", namesOf<clf::ExplorerAttributes>(node, &clf::Object::explorerAttributes),
         namesOf<clf::ExplorerAttributes>(base, &clf::Object::explorerAttributes)},
    };
    // The lists are compared in order, so an added, missing or moved name fails, and row.list
    // tells which of the four it was.
    for (const auto& row : lists)
        EXPECT_EQ(row.product, row.layer) << row.list;
}

TEST_F(NodeTest, CalculationPointOfAnotherKindGivesAPointOfItsOwn)
{
    auto* foreign = new eng::CalculationPoint;
    {
        // The inner block destroys the node before foreign is deleted. The test remains the owner
        // of foreign, because the node makes a point of its own instead of taking this one.
        zelk::Node node(foreign);
        ASSERT_NE(node.calculationPoint(), nullptr);
        EXPECT_NE(static_cast<eng::CalculationPoint*>(node.calculationPoint()), foreign);
    }
    delete foreign;

    zelk::Zone* zone = square();
    zelk::Node* owned = nodeOf(zone, 1, 1);
    EXPECT_EQ(owned->calculationPoint()->parent(), zone);
}

TEST_F(NodeTest, VoverLinesIntersectAsTheLayerDoes)
{
    zelk::Zone* zone = square();
    // The two diagonals cross at (2, 2), inside both lines, which is why onBoth is expected to be
    // true further down.
    zelk::VoverLine* first = lineOf(zone, nodeOf(zone, 0, 0), nodeOf(zone, 4, 4));
    zelk::VoverLine* second = lineOf(zone, nodeOf(zone, 0, 4), nodeOf(zone, 4, 0));

    // Another discontinuity is no vover line.
    class OtherLine : public dlo::Discontinuity
    {
    public:
        using dlo::Discontinuity::Discontinuity;
        bool isActive(bool) const override { return false; }
        void buildResultGeometry() override {}
        void showActive() override {}
        void showInactive() override {}
    } other(first->startNode(), first->endNode());
    // OtherLine runs between the same nodes as first, so only its type can be the reason for the
    // null result.
    EXPECT_EQ(first->intersect(&other), nullptr);

    // The qualified call runs the layer's own intersect on the same pair of lines, which gives the
    // reference for the product's result.
    std::unique_ptr<lo::Intersection> layer(first->dlo::Discontinuity::intersect(second));
    std::unique_ptr<lo::Intersection> crossing(first->intersect(second));
    auto* product = dynamic_cast<zelk::Intersection*>(crossing.get());
    auto* expected = dynamic_cast<dlo::Intersection*>(layer.get());
    ASSERT_NE(product, nullptr);
    ASSERT_NE(expected, nullptr);
    // Exact equality is intended: the product must reproduce the layer's numbers, not merely come
    // close to them.
    EXPECT_EQ(product->x(), expected->x());
    EXPECT_EQ(product->y(), expected->y());
    EXPECT_EQ(product->z(), expected->z());
    EXPECT_EQ(product->onBoth(), expected->onBoth());
    EXPECT_TRUE(product->onBoth());
    EXPECT_EQ(product->firstValue(), 1.0);
    EXPECT_EQ(product->secondValue(), 2.0);
}

} // namespace
