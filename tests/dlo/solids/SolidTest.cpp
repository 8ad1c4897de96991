// A rigid solid: its faces' labels and forces from the discontinuities on
// them, and that it is never written nor made by name.
#include "SolidGraph.h"

#include "dlo/DloClasses.h"

#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <memory>

namespace {

using solidtest::errorLines;

// The letter is the index modulo 26, and the number is the round, left out for the first: 52 is
// letter 0 of round 52 / 26 + 1 = 3, so "A3".
TEST(Solid, FaceNamesRunThroughTheAlphabetThenNumberTheRounds)
{
    const std::pair<int, const char*> cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "A2"},
                                                 {27, "B2"}, {51, "Z2"}, {52, "A3"}, {53, "B3"}};
    for (const auto& c : cases)
        EXPECT_EQ(dlo::Solid::faceName(c.first), QString::fromLatin1(c.second)) << c.first;
}

// A 4 × 4 square solid with contacts added on its bottom face (vertex 0 to
// vertex 1); the contacts' discontinuities are made here.
class SolidFace : public ::testing::Test {
protected:
    void SetUp() override
    {
        solid = std::make_unique<dlo::Solid>();
        for (const auto& corner : {std::pair<double, double>{0, 0}, {4, 0}, {4, 4}, {0, 4}})
            solid->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        solid->close();
    }
    void TearDown() override
    {
        // The solid goes first because it holds raw pointers to the contacts. The application name
        // is put back because one test changes it, and the sign of the shear depends on it.
        solid.reset();
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    }
    // The fixture owns the points and hands out raw pointers, which stay valid when the vector
    // grows because only the unique_ptrs move.
    geometry::Point* point(double x, double y)
    {
        points.push_back(std::make_unique<geometry::Point>(x, y, 0.0));
        return points.back().get();
    }
    // The discontinuity of the whole line with the action record.
    dlo::LineContact* discontinuity(double x1, double y1, double x2, double y2, const clf::Transformation& actions)
    {
        mains.push_back(std::make_unique<dlo::LineContact>(point(x1, y1), point(x2, y2), nullptr, nullptr,
                                                            new clf::Transformation(actions), nullptr));
        return mains.back().get();
    }
    // Contact and discontinuity get points of their own even at equal coordinates, so they are
    // related by position and by the source line, not by shared points. The fixture keeps
    // ownership of the contact returned.
    clf::LineContact* contact(dlo::LineContact* main, double x1, double y1, double x2, double y2)
    {
        contacts.push_back(std::make_unique<clf::LineContact>(point(x1, y1), point(x2, y2)));
        contacts.back()->setSourceLine(main);
        solid->add(contacts.back().get());
        return contacts.back().get();
    }
    // Each call starts from a fresh result, so nothing adds up between calls.
    dlo::Solid::FaceStresses bottom(bool absolute = false)
    {
        dlo::Solid::FaceStresses face;
        solid->edgeStresses(face, 0, 1, absolute);
        return face;
    }

    std::vector<std::unique_ptr<geometry::Point>> points;
    std::vector<std::unique_ptr<dlo::LineContact>> mains;
    std::vector<std::unique_ptr<clf::LineContact>> contacts;
    std::unique_ptr<dlo::Solid> solid;
};

// The contact has length 1 on a line of 4 and takes a quarter: shear 2 / 4 = 0.5, normal −8 / 4 =
// −2, moment 4 / 4 = 1. The application name turns only the sign of the shear; normal and moment
// stay the same.
TEST_F(SolidFace, AContactTakesItsShareOfTheDiscontinuitysActions)
{
    // T.x = 2, T.y = 8, rz = 4 on a line four times the contact's length.
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(2, 8, 0, 0, 0, 4));
    contact(line, 0, 0, 1, 0);
    struct Case {
        const char* application;
        double shear;
    };
    for (const Case c : {Case{"zelk", -0.5}, Case{"other", 0.5}}) {
        QCoreApplication::setApplicationName(QString::fromLatin1(c.application));
        const dlo::Solid::FaceStresses face = bottom();
        EXPECT_DOUBLE_EQ(face.shear, c.shear) << c.application;
        EXPECT_DOUBLE_EQ(face.normal, -2.0) << c.application;
        EXPECT_DOUBLE_EQ(face.moment, 1.0) << c.application;
        EXPECT_DOUBLE_EQ(face.cos, 1.0);
        EXPECT_DOUBLE_EQ(face.sin, 0.0);
        EXPECT_DOUBLE_EQ(face.horizontal, c.shear) << c.application; // S·cos + N·sin
        EXPECT_DOUBLE_EQ(face.vertical, -2.0) << c.application;      // N·cos − S·sin
        // The face's length is that of the whole edge, not of the loaded part, while the segment
        // has the contact's length of 1. The values per length are divided by the segment's
        // length, here −2 / 1.
        EXPECT_DOUBLE_EQ(face.length, 4.0);
        ASSERT_EQ(face.segments.size(), 1u);
        const dlo::Solid::FaceSegment& segment = face.segments.begin()->second;
        EXPECT_DOUBLE_EQ(segment.length, 1.0);
        EXPECT_DOUBLE_EQ(segment.midX, 0.5);
        EXPECT_DOUBLE_EQ(segment.normalPerLength, -2.0);
        EXPECT_DOUBLE_EQ(segment.shearPerLength, c.shear);
    }
}

// The discontinuity runs upwards and the contact downwards along the full face, so the share is 1.
// With cos 0 and sin 1 the horizontal part is the normal force, −2, and the vertical part is the
// shear with its sign turned, 1.
TEST_F(SolidFace, ComponentsFollowTheFaceDirection)
{
    // The left face runs from vertex 3 (0, 4) down to vertex 0 (0, 0).
    dlo::LineContact* line = discontinuity(0, 0, 0, 4, clf::Transformation(1, 2, 0, 0, 0, 0));
    contact(line, 0, 4, 0, 0);
    dlo::Solid::FaceStresses face;
    solid->edgeStresses(face, 3, 0, false);
    // Downwards: 90° clockwise from x, cos 0, sin 1.
    EXPECT_DOUBLE_EQ(face.angle, 90.0);
    // The cosine of 90° is not exactly 0 in floating point, so it and the components that use it
    // are compared with a small tolerance.
    EXPECT_NEAR(face.cos, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(face.sin, 1.0);
    EXPECT_DOUBLE_EQ(face.shear, -1.0);
    EXPECT_DOUBLE_EQ(face.normal, -2.0);
    EXPECT_NEAR(face.horizontal, -2.0, 1e-15); // S·cos + N·sin
    EXPECT_NEAR(face.vertical, 1.0, 1e-15);    // N·cos − S·sin
}

// Every contact takes a quarter of the 4, a shear of −1. If the one given backwards were summed in
// its own direction, it would cancel another and the total would be −1 instead of −3.
TEST_F(SolidFace, SegmentsAreOrderedFromTheFirstVertexAndSummedWithOneOrientation)
{
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(4, 0, 0, 0, 0, 0));
    // Given against the face: the second runs from (3, 0) back to (2, 0).
    contact(line, 1, 0, 2, 0);
    contact(line, 3, 0, 2, 0);
    contact(line, 0, 0, 1, 0);
    const dlo::Solid::FaceStresses face = bottom();
    ASSERT_EQ(face.segments.size(), 3u);
    // The key is the distance of the segment's nearer end from the face's first vertex. The
    // contact from 3 back to 2 therefore has key 2, and its segmentStart is also at 2: the ends
    // are put into face order.
    double expectedKey = 0.0;
    for (const auto& entry : face.segments) {
        EXPECT_DOUBLE_EQ(entry.first, expectedKey);
        EXPECT_DOUBLE_EQ(entry.second.segmentStart.x(), expectedKey);
        EXPECT_DOUBLE_EQ(entry.second.angle, 0.0);
        EXPECT_DOUBLE_EQ(entry.second.horizontal, -1.0);
        expectedKey += 1.0;
    }
    EXPECT_DOUBLE_EQ(face.horizontal, -3.0);
}

// The same stretch is given in both directions, so both have distance 0 and the map holds one
// entry for them. The face's sum still counts both, −1 − 1 = −2; adding up the stored segments
// would give only −1.
TEST_F(SolidFace, TwoContactsAtOneDistanceAreBothSummedButOneIsKept)
{
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(0, 4, 0, 0, 0, 0));
    contact(line, 0, 0, 1, 0);
    contact(line, 1, 0, 0, 0);
    const dlo::Solid::FaceStresses face = bottom();
    EXPECT_EQ(face.segments.size(), 1u);
    EXPECT_DOUBLE_EQ(face.normal, -2.0);
}

// Each contact covers its own discontinuity, so the shares are 1. Moments of 3 and −3 give 0
// signed and 3 + 3 = 6 by magnitude, shears of −1 and 1 give 0 and 2. The horizontal sum stays 0
// with either flag.
TEST_F(SolidFace, TheAbsoluteFlagAddsMagnitudesButKeepsTheComponentsSigned)
{
    contact(discontinuity(0, 0, 1, 0, clf::Transformation(1, 0, 0, 0, 0, 3)), 0, 0, 1, 0);
    contact(discontinuity(1, 0, 2, 0, clf::Transformation(-1, 0, 0, 0, 0, -3)), 1, 0, 2, 0);
    struct Case {
        bool absolute;
        double moment;
        double shear;
    };
    for (const Case c : {Case{false, 0.0, 0.0}, Case{true, 6.0, 2.0}}) {
        const dlo::Solid::FaceStresses face = bottom(c.absolute);
        EXPECT_DOUBLE_EQ(face.moment, c.moment) << c.absolute;
        EXPECT_DOUBLE_EQ(face.shear, c.shear) << c.absolute;
        EXPECT_DOUBLE_EQ(face.horizontal, 0.0) << c.absolute;
    }
}

TEST_F(SolidFace, ContactsOnNoEdgeOrOfNoLengthGiveNothing)
{
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(1, 1, 0, 0, 0, 1));
    // The contact crosses the inside of the square and lies on no edge. Adding it reports the
    // error but keeps it in the solid, with a null startVertex, so code walking the contacts has
    // to expect that.
    QStringList errors = errorLines([&] { contact(line, 1, 1, 2, 2); });
    EXPECT_EQ(errors, QStringList{QStringLiteral("This solid has broken geometry!")});
    ASSERT_EQ(solid->numberOfContacts(), 1);
    EXPECT_EQ(solid->contacts()->front().startVertex, nullptr);
    for (int i = 0; i < 4; ++i) {
        dlo::Solid::FaceStresses face;
        solid->edgeStresses(face, i, (i + 1) % 4, false);
        EXPECT_TRUE(face.segments.empty());
        EXPECT_DOUBLE_EQ(face.normal, 0.0);
    }
    // A discontinuity of length 0 shares nothing out.
    dlo::LineContact* point = discontinuity(2, 0, 2, 0, clf::Transformation(1, 1, 0, 0, 0, 1));
    contact(point, 2, 0, 2, 0);
    const dlo::Solid::FaceStresses face = bottom();
    EXPECT_DOUBLE_EQ(face.normal, 0.0);
    EXPECT_DOUBLE_EQ(face.moment, 0.0);
}

TEST_F(SolidFace, DisagreeingDirectionsWarnOncePerContact)
{
    QStringList shown;
    // The hook collects the messages in a local list by reference, so it must be gone before the
    // test returns.
    clf::kernelHooks().messageBox = [&shown](int, const QString& text) {
        shown << text;
        return 0;
    };
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(1, 1, 0, 0, 0, 1));
    contact(line, 0, 0, 1, 0);
    // The contact from (0, 0) to (1, 0) agrees with the face and stays silent; only this one,
    // whose ends coincide, is expected to warn.
    contact(line, 2, 0, 2, 0); // no direction at all
    bottom();
    // Drops the hook that refers to the local list, then installs the shape hooks again for the
    // tests that follow. The support address in the expected text is read after this.
    clf::KernelHooks::reset();
    clf::installShapeHooks();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front(),
              QStringLiteral("Warning: mismatch of solid edge angles detected when determining stresses on solids. "
                             "Corresponding output may be corrupt. Please contact ")
                  + clf::kernelHooks().supportAddress + QStringLiteral(" for assistance."));
}

TEST_F(SolidFace, AMovedSolidDrawsItsSegmentsAtTheSameFractionsOfTheMovedFace)
{
    dlo::LineContact* line = discontinuity(0, 0, 4, 0, clf::Transformation(1, 1, 0, 0, 0, 1));
    contact(line, 1, 0, 3, 0);
    // The segment is copied because bottom() returns a temporary; a reference into its map would
    // dangle after this statement.
    dlo::Solid::FaceSegment before = bottom().segments.begin()->second;
    EXPECT_DOUBLE_EQ(before.drawnStart.x(), 1.0);
    EXPECT_DOUBLE_EQ(before.drawnEnd.x(), 3.0);
    // The contact covers the fractions 0.25 to 0.75 of the face. Moved by (10, 5), the face runs
    // from x = 10 to 14, so the segment is drawn from 11 to 13 at y = 5 while its own ends stay at
    // 1 and 3.
    solid->translateWithDiagrams(geometry::Vector(10.0, 5.0, 0.0));
    // The contact's own points stay where the solve put them.
    const dlo::Solid::FaceSegment after = bottom().segments.begin()->second;
    for (const auto& ends : {std::make_pair(after.segmentStart, after.drawnStart),
                             std::make_pair(after.segmentEnd, after.drawnEnd)}) {
        EXPECT_DOUBLE_EQ(ends.second.x(), ends.first.x() + 10.0);
        EXPECT_DOUBLE_EQ(ends.second.y(), ends.first.y() + 5.0);
    }
    // Minimum and maximum leave open which end counts as the start after the move.
    EXPECT_DOUBLE_EQ(std::min(after.segmentStart.x(), after.segmentEnd.x()), 1.0);
    EXPECT_DOUBLE_EQ(std::max(after.segmentStart.x(), after.segmentEnd.x()), 3.0);
}

TEST(SolidClass, IsNeitherWrittenNorMadeByName)
{
    clf::registerShapeClasses();
    clf::installShapeHooks();
    // The DLO classes are registered before the lookup by name, so the null result below does not
    // come from a skipped registration.
    dlo::registerDloClasses();
    dlo::Solid solid;
    solid.addVertex(geometry::Point(0, 0, 0));
    solid.addVertex(geometry::Point(1, 0, 0));
    solid.addVertex(geometry::Point(0, 1, 0));
    solid.close();
    QDomDocument document;
    EXPECT_TRUE(solid.writeXml(document, document.createElement(QStringLiteral("x")), false).isNull());
    EXPECT_FALSE(solid.isClassEnabled());
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("dlo::Solid")));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(solid.idName().toQString(), QStringLiteral("dlo::Solid"));
    // The call itself counts up, and making the solid above took no number.
    EXPECT_EQ(solid.nextInstanceNumber(), 1);
    EXPECT_EQ(solid.nextInstanceNumber(), 2);
}

} // namespace
