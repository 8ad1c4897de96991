// What a solid gives the report: the balance of its face forces, the CSV
// rows of its face segments and the free-body image.
#include "SolidGraph.h"

#include "dlo/DloClasses.h"
#include "dlo/SolidRenderer.h"

#include "shape/Point.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace {

using solidtest::errorLines;

// A solid on the given outline with one contact per listed face, each the
// whole face and its own discontinuity with the given action record.
class ReportSolid {
public:
    // Vertices go in by outline order and close() follows the last one, so face i runs from corner
    // i to corner i + 1. The outlines used here go anticlockwise, which puts the bottom face
    // first.
    ReportSolid(const std::vector<std::pair<double, double>>& outline)
    {
        solid = std::make_unique<dlo::Solid>();
        for (const auto& corner : outline)
            solid->addVertex(geometry::Point(corner.first, corner.second, 0.0));
        solid->close();
    }
    // The solid was handed raw pointers to the contacts. As the first member it would be destroyed
    // last, after them, so it is dropped here while they are still alive.
    ~ReportSolid() { solid.reset(); }
    // A contact from t0 to t1 (fractions) of face i, on a discontinuity as
    // long as the whole face.
    void load(int face, const clf::Transformation& actions, double t0 = 0.0, double t1 = 1.0)
    {
        // The modulo closes the ring: face 3 of a four-cornered solid runs from vertex 3 back to
        // vertex 0.
        const clf::Point* a = solid->point(face);
        const clf::Point* b = solid->point((face + 1) % solid->numPoints());
        // Interpolates along the face from its first vertex. The points are held by unique_ptr, so
        // the raw pointers given to the lines stay valid when the vector grows.
        auto at = [&](double t) {
            points.push_back(std::make_unique<geometry::Point>(a->x() + t * (b->x() - a->x()),
                                                               a->y() + t * (b->y() - a->y()), 0.0));
            return points.back().get();
        };
        // The main line spans the whole face whatever t0 and t1 are, and a contact takes the share
        // of the actions that its length has of this line. From 0.5 to 0.75 that is a quarter of
        // the record.
        mains.push_back(std::make_unique<dlo::LineContact>(at(0.0), at(1.0), nullptr, nullptr,
                                                            new clf::Transformation(actions), nullptr));
        contacts.push_back(std::make_unique<clf::LineContact>(at(t0), at(t1)));
        contacts.back()->setSourceLine(mains.back().get());
        solid->add(contacts.back().get());
    }

    std::unique_ptr<dlo::Solid> solid;

private:
    std::vector<std::unique_ptr<geometry::Point>> points;
    std::vector<std::unique_ptr<dlo::LineContact>> mains;
    std::vector<std::unique_ptr<clf::LineContact>> contacts;
};

// Anticlockwise from the origin: face 0 is the bottom, 1 the right, 2 the top and 3 the left,
// reported as A, B, C and D.
const std::vector<std::pair<double, double>> square4{{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// Filled by position from getReportData. The tests below read lists 0 to 7 as face names, start
// points, end points, angles, shear, normal, horizontal and vertical components. Texts 1 and 3
// belong to the horizontal direction, texts 0, 2 and 4 to the vertical one.
struct Report {
    QStringList lists[8];
    QString texts[5];
};

Report reportOf(dlo::Solid& solid)
{
    Report r;
    solid.getReportData(r.lists[0], r.lists[1], r.lists[2], r.lists[3], r.lists[4], r.lists[5], r.lists[6],
                        r.lists[7], r.texts[0], r.texts[1], r.texts[2], r.texts[3], r.texts[4]);
    return r;
}

// A record's y becomes the normal force with its sign turned. With 2 on each face, the right face
// gives 2 horizontally and the left −2, the top 2 vertically and the bottom −2, so both sums are
// 0. A 3 on the left face leaves −1 horizontally, a 3 on the bottom face −1 vertically.
TEST(SolidReport, UnbalancedDirectionsReadUnavailableAndSayWhy)
{
    struct Case {
        const char* name;
        double leftNormal;   // y of the left face's record
        double bottomNormal; // y of the bottom face's record
        bool horizontal;     // balanced
        bool vertical;
    };
    const Case cases[] = {
        {"balanced", 2.0, 2.0, true, true},
        {"horizontal", 3.0, 2.0, false, true},
        {"vertical", 2.0, 3.0, true, false},
    };
    for (const Case& c : cases) {
        ReportSolid body(square4);
        body.load(0, clf::Transformation(0, c.bottomNormal, 0, 0, 0, 0));
        body.load(1, clf::Transformation(0, 2, 0, 0, 0, 0));
        body.load(2, clf::Transformation(0, 2, 0, 0, 0, 0));
        body.load(3, clf::Transformation(0, c.leftNormal, 0, 0, 0, 0));
        Report r;
        const QStringList errors = errorLines([&] { r = reportOf(*body.solid); });
        QStringList expected;
        if (!c.horizontal)
            expected << QStringLiteral("horizontal equilibrium not satisfied");
        if (!c.vertical)
            expected << QStringLiteral("vertical equilibrium not satisfied");
        EXPECT_EQ(errors, expected) << c.name;
        EXPECT_EQ(r.lists[0], (QStringList{"A", "B", "C", "D"})) << c.name;
        const QString unavailable = QStringLiteral("unavailable");
        // One unbalanced face spoils its direction for the whole solid: the entries of all four
        // faces turn unavailable, also those of faces that carry no force in that direction.
        EXPECT_EQ(r.lists[6].count(unavailable), c.horizontal ? 0 : 4) << c.name;
        EXPECT_EQ(r.lists[7].count(unavailable), c.vertical ? 0 : 4) << c.name;
        EXPECT_EQ(r.texts[1] == unavailable, !c.horizontal) << c.name;
        EXPECT_EQ(r.texts[3] == unavailable, !c.horizontal) << c.name;
        EXPECT_EQ(r.texts[0] == unavailable, !c.vertical) << c.name;
        EXPECT_EQ(r.texts[2] == unavailable, !c.vertical) << c.name;
        EXPECT_EQ(r.texts[4] == unavailable, !c.vertical) << c.name;
        // The sum reads as a plain "0" only where its direction balances; otherwise the checks
        // above already expect the word in its place.
        if (c.horizontal) {
            EXPECT_EQ(r.texts[3], QStringLiteral("0")) << c.name;
        }
        if (c.vertical) {
            EXPECT_EQ(r.texts[4], QStringLiteral("0")) << c.name;
        }
        // Normal and shear keep their numbers in every case.
        EXPECT_EQ(r.lists[5][1], QStringLiteral("-2")) << c.name;
        EXPECT_EQ(r.lists[4][1], QStringLiteral("0")) << c.name;
    }
}

// The bottom face has cos 1 and sin 0, yet the shear that is not a number spoils both components,
// since 0 times NaN is NaN again. Comparisons with NaN are false, so a check that only asks
// whether a sum exceeds a tolerance would let it pass as balanced; two errors are expected here.
TEST(SolidReport, ActionsThatAreNotNumbersDoNotBalance)
{
    ReportSolid body(square4);
    body.load(0, clf::Transformation(std::nan(""), 0, 0, 0, 0, 0));
    Report r;
    const QStringList errors = errorLines([&] { r = reportOf(*body.solid); });
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(r.texts[3], QStringLiteral("unavailable"));
    EXPECT_EQ(r.texts[4], QStringLiteral("unavailable"));
}

// The report rounds to three significant digits, 4.56788 to 4.57, while the CSV keeps six. The
// middle is (1.23456 + 4.56788) / 2 = 2.90122 and the length 4.56788 − 1.23456 = 3.33332.
TEST(SolidReport, CoordinatesCarryThreeDigitsInTheReportAndSixInTheCsv)
{
    ReportSolid body({{1.23456, 0}, {4.56788, 0}, {4.56788, 3}, {1.23456, 3}});
    body.load(0, clf::Transformation(0, 0, 0, 0, 0, 0));
    body.load(2, clf::Transformation(0, 0, 0, 0, 0, 0));
    const Report r = reportOf(*body.solid);
    EXPECT_EQ(r.lists[1][0], QStringLiteral("(1.23, 0)"));
    EXPECT_EQ(r.lists[2][0], QStringLiteral("(4.57, 0)"));
    EXPECT_EQ(r.lists[3][0], QStringLiteral("0"));
    // Angles count clockwise, so the right face, which runs upwards, reads −90. It has no contact
    // and is still listed in the report.
    EXPECT_EQ(r.lists[3][1], QStringLiteral("-90"));
    // With the empty part after the last line break skipped, three lines remain: the header and
    // one row for each of the two loaded faces.
    const QStringList lines = body.solid->csvReport().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("A, 0, 1.23456, 0, 4.56788, 0, 2.90122, 0, 3.33332"));
}

// On the face of length 4 the fractions 0.5, 0 and 0.25 become starts at x = 2, 0 and 1, and the
// rows must come out as 0, 1, 2. Faces B and C have no contact and so no row.
TEST(SolidReport, CsvHasAHeaderWithUnitsAndALinePerSegmentInFaceOrder)
{
    ReportSolid body(square4);
    // Three contacts on the bottom face, given out of order; none on the rest.
    body.load(0, clf::Transformation(0, 4, 0, 0, 0, 0), 0.5, 0.75);
    body.load(0, clf::Transformation(0, 4, 0, 0, 0, 0), 0.0, 0.25);
    body.load(0, clf::Transformation(0, 4, 0, 0, 0, 0), 0.25, 0.5);
    body.load(3, clf::Transformation(0, 4, 0, 0, 0, 0));
    const QStringList lines = body.solid->csvReport().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6); // header, four lines, the empty rest after the last "\n"
    EXPECT_EQ(lines[0], QStringLiteral("Face, Angle (degrees clockwise from x-axis), Start Point x (m), Start Point "
                                       "y (m), End Point x (m), End Point y (m), Mid Point x (m), Mid Point y (m), "
                                       "Length (m)"));
    EXPECT_EQ(lines[1], QStringLiteral("A, 0, 0, 0, 1, 0, 0.5, 0, 1"));
    EXPECT_EQ(lines[2], QStringLiteral("A, 0, 1, 0, 2, 0, 1.5, 0, 1"));
    EXPECT_EQ(lines[3], QStringLiteral("A, 0, 2, 0, 3, 0, 2.5, 0, 1"));
    // The left face runs down from (0, 4) to (0, 0), hence the start at y = 4 and the angle of 90.
    EXPECT_EQ(lines[4], QStringLiteral("D, 90, 0, 4, 0, 0, 0, 2, 4"));
    EXPECT_TRUE(lines[5].isEmpty());
}

// ---- the free-body image

// Gives a plain render and the vertex places the test chooses.
class PlacedRenderer : public dlo::SolidRenderer {
public:
    // The places are handed out before the failure check, so a failing render differs from a good
    // one only by its null image.
    QImage render(const dlo::Solid&, int width, int height, std::vector<QPointF>& positions) override
    {
        positions = places;
        if (fails)
            return QImage();
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // A grey box over the middle half gives the render something to show, so that a wrong
        // offset or scale changes the pixels compared.
        painter.fillRect(QRectF(width * 0.25, height * 0.25, width * 0.5, height * 0.5), Qt::gray);
        return image;
    }
    // Fractions of the picture with y running upwards: 0.2 on a picture of 130 pixels lies 26
    // pixels from the left and 26 from the bottom.
    std::vector<QPointF> places;
    bool fails = false;
};

class FreeBodyImage : public ::testing::Test {
protected:
    void SetUp() override { dlo::Solid::setRenderer(&renderer); }
    // The renderer is set for the class, not for one solid. Without this line it would go on
    // pointing at a member of a fixture that is gone.
    void TearDown() override { dlo::Solid::setRenderer(nullptr); }
    // A square of side s pixels at scale 130, placed at (0.2, 0.2).
    void square(double s)
    {
        const double d = s / 130.0;
        renderer.places = {{0.2, 0.2}, {0.2 + d, 0.2}, {0.2 + d, 0.2 + d}, {0.2, 0.2 + d}};
    }

    PlacedRenderer renderer;
};

// The expected sizes follow 70 + 130 · 30 / s for the short edges: 10 pixels are enlarged three
// times to 70 + 390 = 460, 20 pixels one and a half times to 70 + 195 = 265. Edges of 50 pixels
// need no enlargement and stay at 70 + 130 = 200.
TEST_F(FreeBodyImage, ShortEdgesAtConvexCornersEnlargeTheCanvas)
{
    ReportSolid body(square4);
    const std::pair<double, int> cases[] = {{10.0, 460}, {20.0, 265}, {50.0, 200}};
    for (const auto& c : cases) {
        square(c.first);
        const QImage image = body.solid->freeBodyImage(true, true, true);
        EXPECT_EQ(image.width(), c.second) << c.first;
        EXPECT_EQ(image.height(), c.second) << c.first;
    }
}

TEST_F(FreeBodyImage, WithoutThePreferencesOnlyTheRenderIsDrawn)
{
    ReportSolid body(square4);
    // Force and moment are not zero, so the image with the flags on has something to add; the last
    // check would otherwise compare two equal pictures.
    body.load(0, clf::Transformation(1, 1, 0, 0, 0, 1));
    square(50.0);
    const QImage full = body.solid->freeBodyImage(true, true, true);
    const QImage bare = body.solid->freeBodyImage(false, false, false);
    ASSERT_EQ(bare.size(), QSize(200, 200));
    // The render alone, as the image draws it.
    QImage expected(200, 200, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        std::vector<QPointF> ignored;
        // The comparison is pixel by pixel, so the render must be made at 630 and scaled down to
        // 130 as the image does it; another source size would blend the box edges differently. The
        // offset of 35 on both sides makes up the 200 pixels.
        const QImage render = renderer.render(*body.solid, 630, 630, ignored);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QPointF(35, 35), render.scaled(130, 130, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    EXPECT_EQ(bare, expected);
    EXPECT_NE(full, expected);
}

TEST_F(FreeBodyImage, AFaceMomentOfZeroPutsTheArrowheadAtTheLeft)
{
    // The bottom face runs from pixel (61, 139) to (111, 139); drawn turned
    // by 180°, the face's left (e = −15) comes out at x = 86 + 15.
    struct Case {
        double moment;
        int darkColumn;
        int lightColumn;
    };
    // The face's middle is x = 86 and row 164 lies 25 pixels below it. A moment of 1 puts the dark
    // head at 86 − 15 = 71; 0 goes with the negative case and puts it at 86 + 15 = 101.
    for (const Case c : {Case{0.0, 101, 71}, Case{1.0, 71, 101}, Case{-1.0, 101, 71}}) {
        ReportSolid body(square4);
        body.load(0, clf::Transformation(0, 0, 0, 0, 0, c.moment));
        square(50.0);
        const QImage image = body.solid->freeBodyImage(false, false, true);
        ASSERT_EQ(image.size(), QSize(200, 200));
        EXPECT_LT(qGray(image.pixel(c.darkColumn, 164)), 80) << c.moment;
        // The opposite side is checked for being light only at column 101, so only for the moment
        // of 1.
        if (c.lightColumn == 101) {
            EXPECT_GT(qGray(image.pixel(c.lightColumn, 164)), 150) << c.moment;
        }
    }
}

TEST_F(FreeBodyImage, ARenderThatFailsGivesANullImage)
{
    ReportSolid body(square4);
    square(50.0);
    renderer.fails = true;
    EXPECT_TRUE(body.solid->freeBodyImage(true, true, true).isNull());
    // Rendering works again here, so the second null image can come only from the two places given
    // for four vertices.
    renderer.fails = false;
    renderer.places.resize(2); // fewer places than vertices
    EXPECT_TRUE(body.solid->freeBodyImage(true, true, true).isNull());
}

// With no renderer set, renderer() still supplies one that draws the outline. The width of 4 fills
// 1 / 1.1 of the picture, about 0.909, and the rest is margin.
TEST_F(FreeBodyImage, TheOutlineRendererPlacesEveryVertex)
{
    dlo::Solid::setRenderer(nullptr);
    ReportSolid body({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    std::vector<QPointF> places;
    const QImage image = dlo::Solid::renderer().render(*body.solid, 630, 630, places);
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(places.size(), 4u);
    // The wider side fits the picture with a margin; y runs upwards.
    EXPECT_LT(places[0].x(), places[1].x());
    EXPECT_LT(places[1].y(), places[2].y());
    EXPECT_NEAR(places[1].x() - places[0].x(), 1.0 / 1.1, 1e-12);
    for (const QPointF& place : places) {
        EXPECT_GT(place.x(), 0.0);
        EXPECT_LT(place.x(), 1.0);
    }
    EXPECT_FALSE(body.solid->freeBodyImage(true, true, true).isNull());
}

} // namespace
