/*
 * Checks what a zone presents to the user: its texts, the colours and load arrows on its shape,
 * its support symbol, and the dialog and redraw behind a customized support. Results are read back
 * from the zone or its region shape, while requests that leave the zone are caught by a recording
 * writer, a recording form and a drawing hook. Colours reach a shape when the display is
 * refreshed, so adding a definition alone does not show. The application name steers some wordings
 * and is global, so tests that change it put it back.
 */
#include "ZoneFixture.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "clfbase/FileWriter.h"
#include "kernel/Selection.h"
#include "obj/BaseSupport.h"
#include "shape/scene/Arrow.h"

#include <QTimer>

// Named, not anonymous: the class macros define members that only the
// registry reaches.
namespace zonedisplaytest {

// A subtype that gives the queries by type something to tell apart from plain definitions.
class OtherDefinition : public eng::PhysicalDefinition
{
    CLF_OBJECT_CLASS(OtherDefinition)

public:
    OtherDefinition() = default;
    explicit OtherDefinition(clf::PrototypeTag tag) : eng::PhysicalDefinition(tag) {}
    static void declareAttributes() {}
};

CLF_DEFINE_OBJECT_CLASS(OtherDefinition, eng::PhysicalDefinition)

} // namespace zonedisplaytest

using zonedisplaytest::OtherDefinition;

namespace {

// The first number and the names cover loads with a non-zero force. Forces -1 and 0 give 1/2 under
// the first application name but 1/1 under the other, where the total leaves out the load without
// force too. The noun is plural once the total exceeds one, so 0/0 keeps the singular.
TEST_F(ZoneTest, LoadsTextCountsTheLoadsThatCarryForce)
{
    const struct {
        const char* application;
        std::vector<double> forces;
        const char* text;
    } cases[] = {
        {"zelk", {}, "0/0 load used..."},
        {"zelk", {-1.0, 0.0}, "1/2 loads used (Load 1)..."},
        {"zelk", {-1.0, -2.0, 0.0}, "2/3 loads used (Load 1, Load 2)..."},
        {"zelk", {0.0}, "0/1 load used..."},
        {"tarno", {-1.0, 0.0}, "1/1 load used (Load 1)..."},
    };
    for (const auto& row : cases) {
        QCoreApplication::setApplicationName(QString::fromLatin1(row.application));
        // A new zone for each row, so loads of earlier rows are not counted.
        eng::Zone zone;
        for (size_t i = 0; i < row.forces.size(); ++i)
            zone.load(attachedLoad(QStringLiteral("Load %1").arg(i + 1), row.forces[i]));
        EXPECT_EQ(zone.loadsText(), QString::fromLatin1(row.text));
    }
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
}

// The count is passed in, so one empty zone serves all rows. Zero takes the plural here, unlike in
// loadsText.
TEST_F(ZoneTest, AssignedCountTextFollowsTheApplication)
{
    eng::Zone zone;
    const struct {
        const char* application;
        int count;
        const char* text;
    } cases[] = {
        {"zelk", 1, "1 structural definition assigned..."},
        {"zelk", 0, "0 structural definitions assigned..."},
        {"wexo", 1, "1 material assigned..."},
        {"wexo", 2, "2 materials assigned..."},
    };
    for (const auto& row : cases) {
        QCoreApplication::setApplicationName(QString::fromLatin1(row.application));
        EXPECT_EQ(zone.assignedCountText(row.count), QString::fromLatin1(row.text));
    }
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    // Gives the same wording for the number of definitions the zone really holds, which is 0.
    EXPECT_EQ(zone.physicalDefinitionsText(), QStringLiteral("0 structural definitions assigned..."));
}

TEST_F(ZoneTest, TextsOfDirectionFlowAndLoading)
{
    eng::Zone* boundary = lineZone(0, 0, 1, 0);
    boundary->load(attachedLoad(QStringLiteral("Load 1"), -1.0, true));
    EXPECT_EQ(boundary->loadingTypeText(), QStringLiteral("Load 1"));
    EXPECT_EQ(boundary->adequacyText(), QStringLiteral("true"));
    // With a fixed support both texts become a dash, although the load is still attached.
    boundary->setSupportType(QStringLiteral("Fixed"));
    EXPECT_EQ(boundary->loadingTypeText(), QStringLiteral("-"));
    EXPECT_EQ(boundary->adequacyText(), QStringLiteral("-"));

    eng::Zone zone;
    // The stored number is not the position in this list: Unfavourable comes last but is stored as
    // 1, and the default Neutral is 2.
    EXPECT_EQ(eng::Zone::loadingDirectionChoices(), (QStringList{"Favourable", "Neutral", "Unfavourable"}));
    zone.setLoadingDirectionText(QStringLiteral("Unfavourable"));
    EXPECT_EQ(zone.loadingDirection(), 1);
    // Matching is case-sensitive, so this counts as unknown text.
    zone.setLoadingDirectionText(QStringLiteral("unfavourable"));
    EXPECT_EQ(zone.loadingDirection(), 1) << "unknown text changes nothing";
    // The numeric setter accepts a value that belongs to no choice, and the text getter then
    // answers with a fixed phrase.
    zone.setLoadingDirection(3);
    EXPECT_EQ(zone.loadingDirectionText(), QStringLiteral("Undefined loading direction"));

    // Unknown text is reported through the return value and leaves the default 3 in place.
    EXPECT_FALSE(zone.setFlowBoundaryTypeText(QStringLiteral("Warm")));
    EXPECT_EQ(zone.flowBoundaryType(), 3);
    EXPECT_TRUE(zone.setFlowBoundaryTypeText(QStringLiteral("Zero diffusive flux")));
    EXPECT_EQ(zone.flowBoundaryType(), 4);
    zone.setFlowBoundaryType(0);
    EXPECT_EQ(zone.flowBoundaryTypeText(), QString());
}

TEST_F(ZoneTest, DefinitionAccessorsAndTheirRefusals)
{
    std::unique_ptr<eng::PhysicalDefinition> a(coloured(1, 0, 0));
    std::unique_ptr<OtherDefinition> b(new OtherDefinition);
    std::unique_ptr<eng::PhysicalDefinition> c(coloured(0, 0, 1));
    a->setName(QStringLiteral("A"));
    b->setName(QStringLiteral("B"));
    c->setName(QStringLiteral("C"));
    eng::Zone zone(c.get());
    // The list starts with C from the constructor. Writing at index 0 drops it, so the next
    // definition goes to index 1 and the result is A, B.
    zone.physicalDefinition(a.get(), 0);
    zone.physicalDefinition(b.get(), 1);
    EXPECT_EQ(zone.physicalDefinitionNames(), QStringLiteral("A, B")) << "index 0 empties the list first";

    testing::internal::CaptureStdout();
    // Index 2 would be the next free place, so it is the null pointer that is refused. The refusal
    // is printed and the list keeps its two entries.
    zone.physicalDefinition(nullptr, 2);
    zone.load(nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("aPhysicalDefinition is NULL"), std::string::npos);
    EXPECT_NE(output.find("aLoad is NULL"), std::string::npos);
    EXPECT_EQ(zone.numberOfPhysicalDefinitions(), 2);

    EXPECT_EQ(zone.physicalDefinitionOfType(1, clf::Type::root()), b.get());
    // The index counts only definitions of the asked type: b is number 1 among all definitions but
    // number 0 among its own type.
    EXPECT_EQ(zone.physicalDefinitionOfType(0, OtherDefinition::buildId()), b.get());
    // Past the last match of a subtype the answer is null, whereas the same call with the root
    // type throws, as a row below shows.
    EXPECT_EQ(zone.physicalDefinitionOfType(1, OtherDefinition::buildId()), nullptr);
    EXPECT_EQ(zone.numberOfPhysicalDefinitionsOfType(OtherDefinition::buildId()), 1);
    EXPECT_EQ(zone.numberOfPhysicalDefinitionsOfType(clf::Type::root()), 2);

    const struct {
        const char* name;
        std::function<void()> call;
    } outOfRange[] = {
        {"definition", [&zone] { zone.physicalDefinition(2); }},
        {"root type", [&zone] { zone.physicalDefinitionOfType(5, clf::Type::root()); }},
        {"load", [&zone] { const int first = 0; zone.load(first); }},
        {"edge 1", [&zone] { zone.edge1Definition(0); }},
        {"engineered", [&zone] { zone.engineeredElement(0); }},
    };
    for (const auto& row : outOfRange)
        EXPECT_THROW(row.call(), clf::Exception) << row.name;

    // The new definition has the zone as parent but is not entered in its list, so the count stays
    // at 2. The pointer here owns it and, being declared after the zone, releases it first.
    std::unique_ptr<eng::PhysicalDefinition> own(zone.createPhysicalDefinition());
    EXPECT_EQ(own->parent(), &zone);
    EXPECT_EQ(zone.numberOfPhysicalDefinitions(), 2);
}

TEST_F(ZoneTest, DefinitionsColourEveryRegionShape)
{
    std::unique_ptr<eng::PhysicalDefinition> red(coloured(255, 0, 0));
    std::unique_ptr<eng::PhysicalDefinition> blue(coloured(0, 0, 255));
    std::unique_ptr<eng::PhysicalDefinition> colourless(new eng::PhysicalDefinition);
    // Placed away from the square, so it is not one of the square's own corners.
    eng::Zone* vertex = vertexAt(5, 5);
    eng::Zone* square = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* edge = boundaryOf(square, 0, 0, 1, 0);
    for (eng::Zone* zone : {vertex, square, edge}) {
        zone->addPhysicalDefinition(red.get());
        // Reported during the refresh and left out of the colours: three held definitions give two
        // colours.
        zone->addPhysicalDefinition(colourless.get());
        zone->addPhysicalDefinition(blue.get());
        zone->addPhysicalDefinition(blue.get());
        EXPECT_EQ(zone->numberOfPhysicalDefinitions(), 3) << "held once";
        testing::internal::CaptureStdout();
        zone->refreshDisplay();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("does not have a color!"), std::string::npos);
        clf::Shape* shape = zone->regionShape();
        // An assertion, because the next two lines index into the colours. They follow the order
        // in which the definitions were added.
        ASSERT_EQ(shape->colorCount(0), 2) << zone->fullLabel().toStdString();
        EXPECT_EQ(shape->colorsBegin(0)[0], red->color());
        EXPECT_EQ(shape->colorsBegin(0)[1], blue->color());
        // Comes after the refresh, so the shape already wears both colours. The checks after the
        // loop show that solids and boundaries drop the colour at once.
        zone->removePhysicalDefinition(red.get());
    }
    EXPECT_EQ(vertex->regionShape()->colorCount(0), 2) << "vertices keep their colours";
    EXPECT_EQ(square->regionShape()->colorCount(0), 1);
    EXPECT_EQ(edge->regionShape()->colorCount(0), 1);
    // Takes the remaining colour off as well, without another refresh.
    square->clearPhysicalDefinitions();
    EXPECT_EQ(square->numberOfPhysicalDefinitions(), 0);
    EXPECT_EQ(square->regionShape()->colorCount(0), 0);
}

// Zones made or read without being shown (a batch run, a wizard's new
// lines) have no colours yet: taking a definition off them is no error.
TEST_F(ZoneTest, DefinitionsComeOffZonesNeverShown)
{
    std::unique_ptr<eng::PhysicalDefinition> red(coloured(255, 0, 0));
    std::unique_ptr<eng::PhysicalDefinition> blue(coloured(0, 0, 255));
    eng::Zone* square = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* edge = boundaryOf(square, 0, 0, 1, 0);
    for (eng::Zone* zone : {square, edge}) {
        zone->addPhysicalDefinition(red.get());
        zone->addPhysicalDefinition(blue.get());
        // Nothing may be printed when the shape has no colour to take off.
        testing::internal::CaptureStdout();
        zone->removePhysicalDefinition(red.get());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << zone->fullLabel().toStdString();
        EXPECT_EQ(zone->numberOfPhysicalDefinitions(), 1);
        // Removing red does not paint the remaining blue; that waits for the refresh.
        EXPECT_EQ(zone->regionShape()->colorCount(0), 0);
        // Shown afterwards, it wears the definition left.
        zone->refreshDisplay();
        ASSERT_EQ(zone->regionShape()->colorCount(0), 1);
        EXPECT_EQ(zone->regionShape()->colorsBegin(0)[0], blue->color());
    }
}

TEST_F(ZoneTest, AdequacyArrowIsPushedAsideFromTheOrdinaryLoad)
{
    // The arrow length is shared by all arrows. A known 2.0 makes the expected offset exact, and
    // 0.0 is put back at the end.
    so::Arrow::setArrowLength(2.0);
    eng::Zone* vertex = vertexAt(0, 0);
    vertex->load(attachedLoad(QStringLiteral("Ordinary"), -10.0));
    vertex->load(attachedLoad(QStringLiteral("Adequacy"), -10.0, true));
    // Both loads have the same force and point, so without an offset their arrows would coincide.
    vertex->updateLoadDisplay();
    const std::vector<so::Annotation*>* markers = vertex->regionShape()->markers();
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->size(), 2u);
    so::Annotation* green = (*markers)[0];
    so::Annotation* red = (*markers)[1];
    EXPECT_EQ(green->color(1).toText(), QStringLiteral("0, 255, 0, 255"));
    EXPECT_EQ(red->color(1).toText(), QStringLiteral("255, 0, 0, 255"));
    // The green arrow's point lies one arrow length below the red one at the same x, for instance
    // -2 against 0.
    EXPECT_EQ(green->point().z() + 2.0, red->point().z());
    EXPECT_EQ(green->point().x(), red->point().x());
    so::Arrow::setArrowLength(0.0);
}

// Records what the zone asks the writer to draw.
class RecordingWriter : public clf::FileWriter
{
public:
    // Keeps the arguments of the latest call. The parameters hide the members of the same names,
    // hence the explicit this.
    void drawBoundary(const geometry::Point& first, const geometry::Point& last, const geometry::Vector& normal,
                      const clf::BaseSupport*) override
    {
        this->first = first;
        this->last = last;
        this->normal = normal;
        ++calls;
    }
    geometry::Point first;
    geometry::Point last;
    geometry::Vector normal;
    // Lets a test tell a symbol that was drawn once from one that was not drawn or drawn twice.
    int calls = 0;
};

TEST_F(ZoneTest, SupportSymbolNormalPointsAwayFromTheFirstSolid)
{
    eng::Zone* below = solid({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    eng::Zone* outer = boundaryOf(below, 0, 0, 1, 0);
    eng::Zone* shared = boundaryOf(below, 0, 1, 1, 1);
    // Its lower edge is the first square's upper edge. The outline reuses that boundary zone, so
    // shared now lies between two solids.
    solid({{0, 1}, {1, 1}, {1, 2}, {0, 2}});
    const struct {
        eng::Zone* zone;
        double normalY;
    } cases[] = {
        // One solid: the normal as drawn, away from it (−y).
        {outer, -1.0},
        // Two: negated, so pointing into the first solid (−y again, below).
        {shared, -1.0},
    };
    for (const auto& row : cases) {
        RecordingWriter writer;
        row.zone->drawSupportSymbol(dynamic_cast<clf::StraightLine*>(row.zone->regionShape()), &writer);
        // Checked first, since without a call the recorded normal would mean nothing.
        ASSERT_EQ(writer.calls, 1);
        EXPECT_NEAR(writer.normal.y(), row.normalY, 1e-12);
        EXPECT_NEAR(writer.normal.x(), 0.0, 1e-12);
    }
}

TEST_F(ZoneTest, CustomizedSupportOpensTheDialogThenRedraws)
{
    // Must exist before the action runs, so that the zone's requests for dialogs and refreshes are
    // recorded in order.
    RecordingForm form;
    eng::Zone* edge = lineZone(0, 0, 1, 0);
    int redraws = 0;
    eng::engineHooks().drawLineSupport = [&redraws](clf::StraightLine*, clf::BaseSupport*, int,
                                                    const geometry::Point&, const geometry::Point&,
                                                    const geometry::Vector&, bool) { ++redraws; };
    // The editor's own queued redraw runs before the action returns.
    bool redrawnByEditor = false;
    // A zero timer fires only when events are processed. The test runs no event loop itself, so a
    // true flag shows that the action did so before returning.
    QTimer::singleShot(0, [&redrawnByEditor] { redrawnByEditor = true; });
    // Chosen in the editor's list of the zone's "Support Type" row.
    clf::PEAttributes rows;
    edge->peAttributes(rows);
    ASSERT_NE(rows.find(QStringLiteral("Support Type")), nullptr);
    rows.find(QStringLiteral("Support Type"))->choiceChanged(edge, QStringLiteral("Customized"));
    // The dialog has to come before the editor refresh, so that the editor shows what was chosen
    // in it.
    EXPECT_EQ(form.calls, (QStringList{"supportDialog", "refreshPropertyEditor"}));
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(redrawnByEditor);
    form.calls.clear();
    // The recording dialog changes nothing, so the zone is still Free and choosing Free again has
    // no effect. A comma-joined text is not a single type and is ignored too.
    edge->supportTypeAction(QStringLiteral("Free"));
    edge->supportTypeAction(QStringLiteral("Free, Fixed"));
    EXPECT_TRUE(form.calls.isEmpty()) << "the current type, a mixed selection";
}

} // namespace
