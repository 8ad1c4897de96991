/*
 * Draws small models and compares the code the geometry validator returns, where -1 means that
 * nothing was found. Most tests are tables whose rows build a model, validate it and then hide it
 * or replace the top part, so that rows do not affect each other. Validation answers with a single
 * code, so a model meant for a later check must get past the earlier ones. Where the solids at
 * fault matter, the lines recorded by the fixture's output hook are compared too.
 */
#include "GeometryFixture.h"

#include "obj/GeometryValidator.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

using clf::GeometryValidator;

// A new validator for each call, so no state can carry over from one table row to the next.
int validate(clf::GeometryManager& manager)
{
    GeometryValidator validator;
    return validator.validate(manager);
}

// The running application's name while it lives.
struct ValidatorApplicationName {
    // The application name is global to the process and selects the area limits. The destructor
    // sets the fixed name zelk, not the name found at construction, so these objects should not be
    // nested.
    explicit ValidatorApplicationName(const char* name) { QCoreApplication::setApplicationName(QString::fromLatin1(name)); }
    ~ValidatorApplicationName() { QCoreApplication::setApplicationName(QStringLiteral("zelk")); }
};

TEST_F(GeometryTest, ValidatorCodesAndTexts)
{
    GeometryValidator validator;
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1018, "two coincident points encountered."},
        {1019, "zero length boundary encountered."},
        {1020, "two coincident boundaries encountered."},
        {1021, "vertex missing at boundary object intersection."},
        {1022, "illegal solid geometry."},
        {1023, "zero area solid."},
        {1024, "the total area of the problem is too small.<br/><br/>For more details, see <a "
               "href=\"sec:minimumSizeDomain\">here</a>."},
        {1025, "solids are overlapping (see output window for details)."},
        {1026, "the total area of the problem is small, which may lead to numerical tolerance problems.<br/><br/>For "
               "more details, see <a href=\"sec:minimumSizeDomain\">here</a>."},
        {1027, ""},
    };
    for (const auto& c : cases) {
        // Starts as true so that a code that is no warning has to write false. Of the codes
        // listed, 1026 alone leaves it true; the unlisted 1027 gives an empty text and false.
        bool warning = true;
        EXPECT_EQ(validator.message(c.code, warning), QString::fromLatin1(c.text)) << c.code;
        EXPECT_EQ(warning, c.code == 1026) << c.code;
    }
}

TEST_F(GeometryTest, TotalAreaThresholdsPerApplication)
{
    // The limits apply to the area, not the side. A side of 0.1 gives 0.01, which is a warning for
    // zelk but passes for tarno; tarno's own warning row has 0.005 * 0.005 = 0.000025.
    const struct {
        const char* application;
        double side;
        int code;
    } cases[] = {
        {"zelk", 0.01, 1024}, {"zelk", 0.1, 1026}, {"zelk", 1.0, -1},
        {"tarno", 0.0005, 1024}, {"tarno", 0.005, 1026}, {"tarno", 0.1, -1},
    };
    for (const auto& c : cases) {
        ValidatorApplicationName name(c.application);
        clf::Polygon* solid = square(0, 0, c.side);
        EXPECT_EQ(validate(manager()), c.code) << c.application << " " << c.side;
        // The next square starts at the same corner, so the points and edges are hidden along with
        // the solid. Corners left visible would coincide with the new ones and could give 1018 in
        // place of the area code.
        solid->hide();
        for (clf::Point* vertex : solid->points())
            vertex->hide();
        for (clf::Line* edge : solid->lines())
            edge->hide();
    }
}

TEST_F(GeometryTest, PointAndLineChecks)
{
    const struct {
        const char* what;
        // The builder receives the fixture as an argument, which is why the drawing helpers are
        // public there.
        std::function<void(GeometryTest&)> build;
        int code;
    } cases[] = {
        {"points 1e-7 apart", [](GeometryTest& t) { t.point(0, 0); t.point(1e-7, 0); }, 1018},
        {"points 1e-5 apart", [](GeometryTest& t) { t.point(0, 0); t.point(1e-5, 0); }, -1},
        {"hidden twin", [](GeometryTest& t) { t.point(0, 0); t.point(0, 0)->hide(); }, -1},
        {"zero length line",
         [](GeometryTest& t) {
             // One point serves as both ends. Two points at the same place would be reported as
             // coincident points, 1018, before the line was looked at.
             clf::Point* a = t.point(0, 0);
             t.line(a, a);
         },
         1019},
        {"coincident lines",
         [](GeometryTest& t) {
             clf::Point* a = t.point(0, 0);
             clf::Point* b = t.point(1, 0);
             t.line(a, b);
             // The direction is reversed on purpose: two lines over the same ends coincide
             // whichever way they run. Sharing a and b also keeps 1018 out of the way.
             t.line(b, a);
         },
         1020},
        {"X crossing",
         [](GeometryTest& t) {
             // The diagonals meet at (1, 1), where neither has an end point.
             t.line(t.point(0, 0), t.point(2, 2));
             t.line(t.point(0, 2), t.point(2, 0));
         },
         1021},
        {"shared end",
         [](GeometryTest& t) {
             clf::Point* a = t.point(0, 0);
             t.line(a, t.point(2, 2));
             t.line(a, t.point(2, 0));
         },
         -1},
        {"T",
         [](GeometryTest& t) {
             // The second line starts at (1, 0), in the middle of the first. An end that touches
             // another line is not reported, unlike a crossing inside both.
             t.line(t.point(0, 0), t.point(2, 0));
             t.line(t.point(1, 0), t.point(1, 2));
         },
         -1},
        {"a line without end points (read without them)",
         [](GeometryTest& t) {
             // The reading flag is raised for the constructor alone and lowered before anything
             // else is drawn. The validator then has to pass over a line whose ends are missing.
             t.reading = true;
             auto* undefined = new clf::StraightLine;
             t.reading = false;
             t.top->addShape(undefined);
             t.line(t.point(0, 0), t.point(1, 1));
         },
         -1},
        {"a line to a point that is no number",
         [](GeometryTest& t) { t.line(t.point(0, 0), t.point(std::numeric_limits<double>::quiet_NaN(), 0)); },
         1019},
    };
    for (const auto& c : cases) {
        // Empties the project, after which top must be set again because the helpers file their
        // shapes through it. The projectParts hook asks the project at each call, so it sees the
        // new part.
        project->parts()->deleteAll();
        top = new clf::Part;
        project->addPart(top);
        c.build(*this);
        EXPECT_EQ(validate(manager()), c.code) << c.what;
    }
}

TEST_F(GeometryTest, SolidChecksAndTheirOrder)
{
    const struct {
        const char* what;
        std::function<void(GeometryTest&)> build;
        int code;
        const char* line;
    } cases[] = {
        {"two polygons over the same points",
         [](GeometryTest& t) {
             clf::Polygon* first = t.square(0, 0, 1);
             first->setName(QStringLiteral("Solid 1"));
             std::vector<clf::Point*> p = first->points();
             // Built by hand from the first solid's own points. New points would stop validation
             // at 1018, as the row with the same places shows, and the overlap check would not be
             // reached.
             auto* second = new clf::Polygon;
             for (clf::Point* vertex : p)
                 second->addVertex(vertex);
             second->close();
             second->setName(QStringLiteral("Solid 2"));
             t.top->addShape(second);
         },
         1025, "Solid <a href=\"1\">1</a> and Solid <a href=\"2\">2</a> coincide. Please delete one before solving."},
        {"one inside another",
         [](GeometryTest& t) {
             // The inner square spans 1 to 2 within 0 to 4, so no edges touch or cross and the
             // line checks pass. The overlap is left for the check of the solids.
             t.square(0, 0, 4)->setName(QStringLiteral("Solid 1"));
             t.square(1, 1, 1)->setName(QStringLiteral("Solid 2"));
         },
         1025, "Solid <a href=\"1\">1</a> and Solid <a href=\"2\">2</a> overlap."},
        {"same places, other points", [](GeometryTest& t) { t.square(0, 0, 1); t.square(0, 0, 1); }, 1018, ""},
        {"small area hides an overlap",
         [](GeometryTest& t) {
             // The areas are 0.09 and 0.01. The small-area warning is returned first, so the
             // overlap goes unreported.
             t.square(0, 0, 0.3);
             t.square(0.1, 0.1, 0.1);
         },
         1026, ""},
        {"a hidden overlapping solid",
         [](GeometryTest& t) {
             t.square(0, 0, 4);
             clf::Polygon* inner = t.square(1, 1, 1);
             inner->hide();
             for (clf::Point* vertex : inner->points())
                 vertex->hide();
             for (clf::Line* edge : inner->lines())
                 edge->hide();
         },
         -1, ""},
        {"bow tie", [](GeometryTest& t) { t.polygon({t.point(0, 0), t.point(1, 1), t.point(1, 0), t.point(0, 1)}); },
         1021, ""},
    };
    for (const auto& c : cases) {
        project->parts()->deleteAll();
        top = new clf::Part;
        project->addPart(top);
        output.clear();
        c.build(*this);
        EXPECT_EQ(validate(manager()), c.code) << c.what;
        // An empty expected line means that the output is not compared, not that it must be empty.
        if (*c.line) {
            EXPECT_EQ(output, QStringList{QString::fromLatin1(c.line)}) << c.what;
        }
    }
}

TEST_F(GeometryTest, SolidsThatAreNoValidPolygonFail)
{
    // The same bow tie as in the table above, with edges crossing at (0.5, 0.5). There the whole
    // validation stops at 1021, so here checkSolids is called directly to reach the test of the
    // polygon itself.
    auto* twisted = new clf::Polygon;
    for (clf::Point* vertex : {point(0, 0), point(1, 1), point(1, 0), point(0, 1)})
        twisted->addVertex(vertex);
    twisted->close();
    twisted->setName(QStringLiteral("Solid 7"));
    top->addShape(twisted);
    GeometryValidator validator;
    EXPECT_FALSE(validator.checkSolids(manager()));
    EXPECT_EQ(output, QStringList{"Illegal attempt to turn Solid <a href=\"7\">7</a> inside out."});

    output.clear();
    clf::Polygon* broken = square(5, 5, 1);
    broken->points()[2]->setX(std::numeric_limits<double>::quiet_NaN());
    // The single solid is checked on its own, because the twisted one is still in the model and
    // would make checkSolids fail whatever this one gave.
    EXPECT_FALSE(validator.checkSolid(broken));
}

TEST_F(GeometryTest, SolidLinksAreEscaped)
{
    const struct {
        const char* name;
        const char* link;
    } cases[] = {
        {"Solid 12", "Solid <a href=\"12\">12</a>"},
        {"Slab", "Slab"},
        {"Solid <b>\"x\"", "Solid <a href=\"&lt;b&gt;&quot;x&quot;\">&lt;b&gt;&quot;x&quot;</a>"},
        {"<i>", "&lt;i&gt;"},
    };
    for (const auto& c : cases) {
        // A point will do, since the link is made from the name alone. When the name starts with
        // the given word, the rest becomes both target and text, escaped in both; otherwise the
        // whole name is escaped and gets no link.
        clf::Point named(0, 0, 0);
        named.setName(QString::fromLatin1(c.name));
        EXPECT_EQ(GeometryValidator::solidLink(&named, QStringLiteral("Solid")), QString::fromLatin1(c.link)) << c.name;
    }
}

} // namespace
