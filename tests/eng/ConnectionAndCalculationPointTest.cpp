/*
 * Sends a connection and a calculation point through XML and back with the fixture's write and
 * read, and compares what returns with what went in. Both classes keep their base class's data in
 * a nested first child element, so the checks look at the outer tag first and then one level down.
 * A clean read must also leave the message list empty. One test needs no fixture: it only deletes
 * a derived object through its base pointer.
 */
#include "EngFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "eng/CalculationPoint.h"
#include "eng/Connection.h"
#include "eng/PotentialConnection.h"
#include "shape/Point.h"

namespace {

TEST_F(EngTest, ConnectionReadsBackWithOnlyTheObjectsAttributes)
{
    eng::Connection connection;
    connection.setName(QStringLiteral("C7"));
    EXPECT_EQ(connection.memberList(), nullptr);
    QDomDocument document;
    const QDomElement element = write(connection, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_Connection"));
    // The name is not lost: it is carried below the outer element and comes back as C7 after the
    // read.
    EXPECT_EQ(element.attributes().count(), 0);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Object"));

    auto read = this->read<eng::Connection>(element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name().toQString(), QStringLiteral("C7"));
    EXPECT_EQ(read->memberList(), nullptr);
    clf::XmlAttributes own;
    read->xmlAttributes(own);
    clf::XmlAttributes object;
    // The qualified call bypasses virtual dispatch and collects the base's attributes alone. Equal
    // sizes therefore mean that the connection adds none of its own.
    static_cast<clf::Object*>(read.get())->clf::Object::xmlAttributes(object);
    EXPECT_EQ(own.size(), object.size());
    EXPECT_TRUE(messages.isEmpty());
}

// Counts the destructors that ran through the base.
class CountedPotential : public eng::PotentialConnection {
public:
    // The counter is borrowed and must outlive the object, because the destructor writes through
    // the pointer.
    explicit CountedPotential(int* destroyed) : destroyed_(destroyed) {}
    ~CountedPotential() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST(PotentialConnection, DeletedThroughItsBase)
{
    int destroyed = 0;
    std::unique_ptr<eng::PotentialConnection> potential = std::make_unique<CountedPotential>(&destroyed);
    potential.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EngTest, CalculationPointIsAPointWithoutAName)
{
    eng::CalculationPoint point(1.0, 2.0, 3.0);
    EXPECT_EQ(point.x(), 1.0);
    EXPECT_EQ(point.y(), 2.0);
    EXPECT_EQ(point.z(), 3.0);
    const eng::CalculationPoint origin;
    EXPECT_EQ(origin.x() + origin.y() + origin.z(), 0.0);

    const clf::Point plain(1.0, 2.0, 3.0);
    const struct {
        const char* what;
        const clf::Point* point;
        bool calculation;
    } cases[] = {{"calculation point", &point, true}, {"plain point", &plain, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.point->isCalculationPoint(), c.calculation) << c.what;
        EXPECT_EQ(c.point->showsNameAttribute(), !c.calculation) << c.what;
        // What the property editor lists for the point.
        clf::PEAttributes shown;
        c.point->peAttributes(shown);
        // The ID row follows the name: the plain point lists it, while find() gives null for the
        // calculation point.
        EXPECT_EQ(shown.find(QStringLiteral("ID")) != nullptr, !c.calculation) << c.what;
    }
}

TEST_F(EngTest, CalculationPointReadsBackAsOne)
{
    eng::CalculationPoint point(1.5, -2.0, 0.25);
    QDomDocument document;
    const QDomElement element = write(point, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("eng_CalculationPoint"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_Point"));

    auto read = this->read<eng::CalculationPoint>(element);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->x(), 1.5);
    EXPECT_EQ(read->y(), -2.0);
    EXPECT_EQ(read->z(), 0.25);
    EXPECT_TRUE(read->isCalculationPoint());
    EXPECT_TRUE(messages.isEmpty());

    // Coordinates that are no numbers leave a point, never a crash.
    QDomElement broken = element.cloneNode(true).toElement();
    // The x attribute sits in the clf_Point child, so the change is made one level down, on a deep
    // copy that leaves the element read above intact. A bad x must not stop the coordinates after
    // it from being read.
    broken.firstChildElement().setAttribute(QStringLiteral("x"), QStringLiteral("left"));
    auto rough = this->read<eng::CalculationPoint>(broken);
    ASSERT_NE(rough, nullptr);
    EXPECT_EQ(rough->y(), -2.0);
}

} // namespace
