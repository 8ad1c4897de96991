/*
 * Builds triangles and two small solids on points of a test part, then checks their measures,
 * property rows, XML elements and observer entries. The triangle tests go through a helper that
 * makes the shape by class name, fills its empty entries and hands it to the part. The solid tests
 * write an element, read it into a second object and count how often that object stands among the
 * observers of its point. A solid read this way is a local, so it has to be taken off the point's
 * observers before the test ends, while the shapes added to the part stay there.
 */
#include "FacetTestSupport.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "clfbase/Variant.h"
#include "kernelObj/Prototype.h"
#include "shape/Solid.h"
#include "shape/Triangle.h"

#include <QStringList>

#include <cmath>

using namespace shapetest;

namespace {

// Gives the row names in the order the object lists them, which the property test depends on. They
// are copied out as QStrings because the attribute list ends with this function.
QStringList peNames(const clf::Object& object)
{
    clf::PEAttributes list;
    object.peAttributes(list);
    QStringList names;
    for (const clf::PEAttrib* descriptor : list)
        names << descriptor->name().toQString();
    return names;
}

class Triangles : public FacetTest {
protected:
    // A triangle made by class name, its empty entries filled by the facet's replacement.
    clf::Triangle* triangle(clf::Point* a, clf::Point* b, clf::Point* c)
    {
        auto* made = dynamic_cast<clf::Triangle*>(clf::Prototype::createByClassName(QStringLiteral("clf::Triangle")));
        EXPECT_NE(made, nullptr);
        // Passing nullptr as the old point asks for an empty entry to be filled. A new triangle
        // has three of them, so three calls leave a, b, c in that order.
        for (clf::Point* p : {a, b, c})
            made->replacePoint(nullptr, p);
        part.addShape(made);
        return made;
    }
};

TEST_F(Triangles, AFreshTriangleHasThreeEmptyEntriesAndNoMeasures)
{
    clf::Triangle fresh;
    EXPECT_EQ(fresh.numPoints(), 3);
    EXPECT_EQ(fresh.numLines(), 3);
    EXPECT_EQ(fresh.point(0), nullptr);
    // Index 5 lies past the three entries and must still give an answer, the same as entry 0,
    // which is null here.
    EXPECT_EQ(fresh.point(5), fresh.point(0));
    EXPECT_EQ(fresh.area(), 0.0);
    // Without vertices there is no centre, so every coordinate is 1e30, whereas the area is
    // plainly 0.
    EXPECT_EQ(fresh.centroid(), geometry::Point(1e30, 1e30, 1e30));
    EXPECT_TRUE(fresh.isTriangle());
}

TEST_F(Triangles, MeasuresReadTheFirstThreeVertices)
{
    clf::Point* a = point(0, 0);
    clf::Point* b = point(3, 0);
    clf::Point* c = point(0, 4);
    clf::Triangle* t = triangle(a, b, c);
    EXPECT_EQ(t->points(), (std::vector<clf::Point*>{a, b, c}));
    EXPECT_NE(a->observers()->indexOf(t), -1);
    // The legs are 3 and 4, so the area is 3 * 4 / 2 = 6. The centre is the mean of the corners: x
    // = (0 + 3 + 0) / 3 = 1 and y = (0 + 0 + 4) / 3.
    EXPECT_DOUBLE_EQ(t->area(), 6.0);
    const geometry::Point centre = t->centroid();
    EXPECT_DOUBLE_EQ(centre.x(), 1.0);
    EXPECT_DOUBLE_EQ(centre.y(), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(centre.z(), 0.0);

    clf::Triangle* flat = triangle(point(0, 0), point(1, 0), point(0, 1));
    // The distance is signed. The corners run anticlockwise in z = 0, so the normal points to +z:
    // a point at z = 2 gives 2, one at z = -2 gives -2.
    EXPECT_DOUBLE_EQ(flat->distanceToPlane(*point(0, 0, 2)), 2.0);
    EXPECT_DOUBLE_EQ(flat->distanceToPlane(geometry::Point(0, 0, -2)), -2.0);

    // Three corners span a plane wherever they lie, so is2d holds for unequal z values too.
    clf::Triangle* tilted = triangle(point(0, 0, 0), point(1, 0, 3), point(0, 1, -1));
    EXPECT_TRUE(tilted->is2d());

    // A point that is no entry changes nothing.
    const std::string output = outputOf([&] { t->replacePoint(point(9, 9), point(8, 8)); });
    // The refusal shows as an error text in the captured output, and the entries checked next are
    // as before.
    EXPECT_NE(output.find("clf::Error"), std::string::npos);
    EXPECT_EQ(t->points(), (std::vector<clf::Point*>{a, b, c}));
}

TEST_F(Triangles, PropertyEditorAddsTheThreeCornersAfterTheFacetsRows)
{
    clf::Triangle* t = triangle(point(0, 0), point(1, 0), point(0, 1));
    const QStringList names = peNames(*t);
    const int first = names.indexOf(QStringLiteral("1st Point"));
    // indexOf gives -1 for a missing name, so a missing "1st Point" stops the test here, before
    // the index is used to cut the list.
    ASSERT_GT(first, names.indexOf(QStringLiteral("Points")));
    // mid runs to the end of the list, so this also fails if a row follows the third corner.
    EXPECT_EQ(names.mid(first), (QStringList{"1st Point", "2nd Point", "3rd Point"}));
}

TEST_F(Triangles, FileElementNestsTheFacetAndReportsAnUndeclaredAttributeOnce)
{
    clf::Triangle* t = triangle(point(0, 0), point(1, 0), point(0, 1));
    QDomDocument document;
    const QDomElement element = write(document, *t);
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_Triangle"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Facet"));

    const std::vector<clf::Object*> made = read(
        "<root><clf_Triangle extra='1'><clf_Facet k='1'/></clf_Triangle>"
        "<clf_Triangle extra='2'><clf_Facet k='2'/></clf_Triangle></root>");
    ASSERT_EQ(made.size(), 2u);
    // Both elements carry the undeclared attribute, with different values. A row counts 1 if it
    // names both class and attribute, so a total of 1 means the second element added no second
    // report.
    int rows = 0;
    for (const QStringList& row : clf::unrecognizedProperties())
        rows += row.contains(QStringLiteral("clf::Triangle")) && row.contains(QStringLiteral("extra"));
    EXPECT_EQ(rows, 1);
    for (clf::Object* object : made)
        part.addShape(dynamic_cast<clf::Shape*>(object));
}

// A solid over one defining point, as the concrete solids are.
class PointSolid : public clf::Solid {
public:
    PointSolid() = default;
    // The virtual call is sound here: inside this constructor it reaches this class's addObserver,
    // and centre_ is already set when the body runs.
    explicit PointSolid(clf::Point* centre) : centre_(centre) { addObserver(); }
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 1, 1, 1); }
    double volume() const override { return 42.0; }
    bool solidFlag() const override { return false; }
    void addObserver() override
    {
        // A default-constructed solid has no point yet, and registering it then does nothing.
        if (centre_)
            centre_->addObserverShape(this);
    }
    clf::Point* centre_ = nullptr;
};

// A solid that leaves its registration to the solid level: it observes its
// point only through addObserver, never in its constructor or its own read.
class QuietSolid : public clf::Solid {
public:
    clf::BoundingBox boundingBox() const override { return clf::BoundingBox(0, 0, 0, 1, 1, 1); }
    double volume() const override { return 1.0; }
    bool solidFlag() const override { return false; }
    void addObserver() override
    {
        if (centre_)
            centre_->addObserverShape(this);
    }
    clf::Point* centre_ = nullptr;
};

TEST_F(FacetTest, ASolidReadFromItsElementObservesItsPointOnce)
{
    clf::Point* centre = point(1, 2, 3);
    QuietSolid written;
    written.centre_ = centre;
    QDomDocument document;
    const QDomElement element = write(document, written);

    QuietSolid back;
    // This class reads no point from the element, so it is set by hand before reading. The
    // assignment registers nothing, which leaves the one expected entry to the read steps.
    back.centre_ = centre;
    reading = true;
    EXPECT_TRUE(back.readXml(element, true));
    back.readAttributes();
    reading = false;
    int entries = 0;
    // The observer list is tested for null, so a point without observers gives a count of 0 and a
    // failed check instead of a crash.
    for (int i = 0; centre->observers() && i < centre->observers()->count(); ++i)
        entries += centre->observers()->at(i) == &back;
    EXPECT_EQ(entries, 1);
    // The solid is a local and ends before its point does. Without this call the point could keep
    // a pointer to a dead object.
    centre->removeObserverShape(&back);
}

TEST_F(FacetTest, SolidsAreNotMadeByNameAndNestTheShapeElement)
{
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("clf::Solid")), nullptr);
    clf::Point* centre = point(1, 2, 3);
    auto* solid = new PointSolid(centre);
    part.addShape(solid);
    EXPECT_TRUE(solid->isSolid());
    EXPECT_FALSE(solid->isFacet() || solid->isLine() || solid->isPoint());

    QDomDocument document;
    const QDomElement element = write(document, *solid);
    // PointSolid has no element of its own, so the outermost tag is that of the solid level.
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_Solid"));
    EXPECT_TRUE(element.attributes().isEmpty());
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Shape"));

    // Read back: each defining point observed once, however often the
    // registration runs.
    PointSolid back(centre);
    reading = true;
    EXPECT_TRUE(back.readXml(element, true));
    // The constructor has registered the solid once already, so the read and both of these calls
    // must leave the count at 1.
    back.readAttributes();
    back.readAttributes();
    reading = false;
    int entries = 0;
    for (int i = 0; i < centre->observers()->count(); ++i)
        entries += centre->observers()->at(i) == &back;
    EXPECT_EQ(entries, 1);
    centre->removeObserverShape(&back);

    clf::PEAttributes list;
    solid->peAttributes(list);
    const clf::PEAttrib* volume = list.find(QStringLiteral("Volume (m<sup>3</sup>"));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->helpText(), QStringLiteral("The volume of this solid"));
    // The value is fetched through the row, not from the solid directly. The 42 shows that the row
    // reaches the overriding volume().
    EXPECT_DOUBLE_EQ(volume->getVal(solid).toDouble(), 42.0);
}

} // namespace
