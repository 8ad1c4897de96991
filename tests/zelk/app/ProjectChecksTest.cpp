// The product's checks before a solve: solids without definition, loads
// that disagree with their definition between scenarios (repaired), empty
// load cases and ones without an adequacy load, duplicated pressures, the
// self-weight findings, and definitions or factor sets a solve cannot use.
#include "ProductProject.h"

#include "zelk/MaterialVonMises.h"

#include "eng/LineLoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoadInfo.h"

#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "shape/DiagnosticList.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

using zelktest::TestZone;

const QString inconsistent = QStringLiteral(
    "One or more loads are inconsistent between scenarios. Load information has been reapplied from the loads "
    "database. You are advised to check this is as intended.");
const QString listHead =
    QStringLiteral("<p>Solid(s) identified with a mismatch between self-weight loading status and properties:</p><ul>");

class ProjectChecks : public zelktest::ProductProjectTest {
protected:
    clf::DiagnosticList check()
    {
        clf::DiagnosticList list;
        product->checkModel(list);
        return list;
    }
    // The entries of the level whose text contains the part.
    static QStringList found(const clf::DiagnosticList& list, const QString& part, int level)
    {
        QStringList texts;
        for (int i = 0; i < list.size(); ++i)
            if (list.entry(i).level() == level && list.entry(i).text().contains(part))
                texts << list.entry(i).text();
        return texts;
    }
    // A square slab of the slab definition under a pressure: the
    // definition's material.
    zelk::MaterialSquareVoverCriterion* pressedSquaresMaterial()
    {
        zelk::PhysicalDefinition* definition = slabDefinition();
        TestZone* slab = square();
        slab->addPhysicalDefinition(definition);
        pressure(cases(1)[0], slab, -1.0);
        return dynamic_cast<zelk::MaterialSquareVoverCriterion*>(definition->material());
    }
    static eng::PointLoad* pointLoad(ult::LoadCase* scenario, eng::LoadInfo* info, double fz)
    {
        auto* load = new eng::PointLoad(info, geometry::Point(1, 1, 0));
        load->setFz(fz);
        load->setAdequacy(true);
        scenario->loads()->add(load);
        return load;
    }
};

TEST_F(ProjectChecks, SolidsWithoutDefinitionGiveOneWarningNamingThemAll)
{
    std::vector<TestZone*> solids;
    for (int i = 0; i < 4; ++i) {
        const double x = 4.0 * i;
        solids.push_back(solid({{x, 0}, {x + 4, 0}, {x + 4, 4}, {x, 4}}));
    }
    solids[1]->addPhysicalDefinition(slabDefinition());
    solids[2]->addPhysicalDefinition(slabDefinition());
    pressure(cases(1)[0], solids[1], -1.0);
    const QString expected =
        QStringLiteral("2 Solid(s) with no structural definition applied (%1, %2).<br/><br/>A Solid with no structural "
                       "definition applied will be modelled as rigid with zero self-weight.")
            .arg(solids[0]->materialsLink(), solids[3]->materialsLink());
    EXPECT_EQ(found(check(), QStringLiteral("Solid(s) with no structural definition"), 1), QStringList({expected}));
    EXPECT_EQ(solids[0]->shortLabel(), "S1");
    EXPECT_EQ(solids[3]->shortLabel(), "S4");

    solids[0]->addPhysicalDefinition(slabDefinition());
    solids[3]->addPhysicalDefinition(slabDefinition());
    EXPECT_TRUE(found(check(), QStringLiteral("no structural definition"), 1).isEmpty());
}

// Loads of one definition that differ between scenarios are named in a
// warning; whether they differ or not, every load bound to a definition
// takes the definition's value for the solve.
TEST_F(ProjectChecks, LoadsOfOneDefinitionAreComparedBetweenScenariosAndReapplied)
{
    const struct {
        const char* what;
        const char* firstName;
        const char* secondName;
        double first;
        double second;
        bool consistent;
        double firstSolved;
        double secondSolved;
    } rows[] = {
        {"differ", "Unit point", "Unit point", -1.0, -2.0, false, -1.5, -1.5},
        {"within 1e-10", "Unit point", "Unit point", -1.0, -1.0 - 1e-11, true, -1.5, -1.5},
        {"other names", "Unit point", "Heavy point", -1.0, -2.0, true, -1.5, -1.0},
        {"no definition", nullptr, nullptr, -1.0, -2.0, true, -1.0, -2.0},
    };
    for (const auto& row : rows) {
        replaceProject();
        square()->addPhysicalDefinition(slabDefinition());
        const std::vector<zelk::Scenario*> made = cases(2);
        eng::LoadInfo* a = nullptr;
        eng::LoadInfo* b = nullptr;
        if (row.firstName) {
            a = new eng::PointLoadInfo(QString::fromLatin1(row.firstName));
            a->setValue(1.5);
            product->loadInfos()->add(a);
            b = a;
            if (QString::fromLatin1(row.secondName) != QString::fromLatin1(row.firstName)) {
                b = new eng::PointLoadInfo(QString::fromLatin1(row.secondName));
                product->loadInfos()->add(b);
            }
        }
        eng::PointLoad* first = pointLoad(made[0], a, row.first);
        eng::PointLoad* second = pointLoad(made[1], b, row.second);
        const clf::DiagnosticList list = check();
        EXPECT_EQ(found(list, inconsistent, 1).size(), row.consistent ? 0 : 1) << row.what;
        EXPECT_EQ(first->fz(), row.firstSolved) << row.what;
        EXPECT_EQ(second->fz(), row.secondSolved) << row.what;
    }
}

// A definition's value changed after its loads were made (in the file, by
// an override, in the window) and values that mean nothing.
TEST_F(ProjectChecks, LoadDefinitionValuesReachTheirLoadsOrAreRefused)
{
    square()->addPhysicalDefinition(slabDefinition());
    auto* unit = new eng::PointLoadInfo(QStringLiteral("Unit point"));
    product->loadInfos()->add(unit);
    eng::PointLoad* load = pointLoad(cases(1)[0], unit, -1.0);
    const struct {
        double value;
        const char* error;
    } rows[] = {
        {2.0, nullptr},
        {-1.0, nullptr},
        {0.0, "Load definition Unit point has the value 0, but an adequacy load takes its value from it."},
        {std::nan(""), "Load definition Unit point has the value nan, which is not a number."},
        {-HUGE_VAL, "Load definition Unit point has the value -inf, which is not a number."},
        // Work beyond what the solve can sum: said here, once, not by the solver.
        {1e290, nullptr},
        {1e308, "Load definition Unit point has the value 1e+308, which is too large to solve with."},
        {-1e308, "Load definition Unit point has the value -1e+308, which is too large to solve with."},
        // Down to 1e-300 its work is scaled to normal numbers; denormals, whose
        // last bits are lost, are refused as 1e308 is.
        {1e-300, nullptr},
        {1e-310, "Load definition Unit point has the value 1e-310, which is too small to solve with."},
        {-4.9e-324, "Load definition Unit point has the value -4.94066e-324, which is too small to solve with."},
    };
    for (const auto& row : rows) {
        unit->setValue(row.value);
        const clf::DiagnosticList list = check();
        const QStringList errors = found(list, QStringLiteral("Load definition"), 2);
        EXPECT_EQ(errors, row.error ? QStringList{QString::fromLatin1(row.error)} : QStringList()) << row.value;
        if (std::isfinite(row.value)) {
            EXPECT_EQ(load->fz(), -row.value);
        }
    }
    load->setAdequacy(false);
    unit->setValue(0.0);
    EXPECT_TRUE(found(check(), QStringLiteral("Load definition"), 2).isEmpty());
}

// A value read from a file as text: a word would read as the kernel's mark
// 1e30, a load nothing resists. It is refused naming the text instead.
TEST_F(ProjectChecks, ALoadDefinitionValueReadAsTextIsRefusedNamingIt)
{
    square()->addPhysicalDefinition(slabDefinition());
    auto* unit = new eng::PointLoadInfo(QStringLiteral("Unit point"));
    product->loadInfos()->add(unit);
    eng::PointLoad* load = pointLoad(cases(1)[0], unit, -1.0);
    clf::XmlAttributes attributes;
    unit->xmlAttributes(attributes);
    clf::XmlAttrib* value = attributes.find(QStringLiteral("value"));
    ASSERT_NE(value, nullptr);
    const struct {
        const char* text;
        double read;  // nan: refused
    } rows[] = {
        {"2.5", 2.5}, {" -3 ", -3.0}, {"1e3", 1000.0}, {"abc", std::nan("")}, {"1e400", std::nan("")},
        {"2.5 kN", std::nan("")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        value->setXmlVal(unit, clf::Variant(QString::fromLatin1(row.text)), false);
        const QStringList errors = found(check(), QStringLiteral("Load definition"), 2);
        if (std::isnan(row.read)) {
            EXPECT_TRUE(std::isnan(unit->value()));
            EXPECT_EQ(errors, QStringList{QStringLiteral("Load definition Unit point has the value %1, which is not a "
                                                         "number.")
                                              .arg(QString::fromLatin1(row.text).trimmed())});
        } else {
            EXPECT_EQ(unit->value(), row.read);
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            EXPECT_EQ(load->fz(), -row.read);
        }
    }
    // A value set later is a number again, and the text is forgotten.
    unit->setValue(1.0);
    EXPECT_TRUE(unit->unreadValue().isEmpty());
    EXPECT_TRUE(found(check(), QStringLiteral("Load definition"), 2).isEmpty());
}

// The solve takes every corner as it stands: one lifted off its solid's
// plane would change the answer, so it is refused naming the corner. A
// solid lying wholly at another height is plane.
TEST_F(ProjectChecks, ASolidWhoseCornersDoNotLieAtOneHeightIsAnError)
{
    const struct {
        const char* what;
        double heights[4];
        int named;  // the corner named, or -1
        const char* at;
    } rows[] = {
        {"flat", {0, 0, 0, 0}, -1, nullptr},
        {"the whole solid at 5 m", {5, 5, 5, 5}, -1, nullptr},
        {"within the tolerance", {0, 5e-7, 0, -5e-7}, -1, nullptr},
        {"the second corner lifted", {0, 1, 0, 0}, 1, "lies at z = 1, its plane at z = 0."},
        {"the first corner lowered", {0, -0.002, -0.002, -0.002}, 0, "lies at z = 0, its plane at z = -0.002."},
        {"a corner at nan", {0, 0, std::nan(""), 0}, 2, "lies at z = nan, its plane at z = 0."},
        {"a corner 2e-6 m off a plane at 7 m", {7, 7, 7.000002, 7}, 2, "lies at z = 7.000002, its plane at z = 7."},
        {"a corner 3e-6 m off a plane far up", {12345.678, 12345.678, 12345.678, 12345.678003}, 3,
         "lies at z = 12345.678003, its plane at z = 12345.678."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        replaceProject();
        TestZone* slab = square();
        slab->addPhysicalDefinition(slabDefinition());
        const std::pair<double, double> corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        for (int k = 0; k < 4; ++k)
            pointOf(vertexFound(corners[k].first, corners[k].second))->setZ(row.heights[k]);
        const QStringList errors = found(check(), QStringLiteral("is not plane"), 2);
        if (row.named < 0) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            continue;
        }
        const zelk::Zone* corner = vertexFound(corners[row.named].first, corners[row.named].second);
        EXPECT_EQ(errors, QStringList{QStringLiteral("Solid %1 is not plane: its point %2 ")
                                          .arg(slab->materialsLink(), corner->materialsLink())
                                      + QLatin1String(row.at)});
    }
}

// The window offers Free and Knife-Edge on a boundary between two solids; a
// file or an override could give it any support, which solved without a
// word and answered differently between versions. Outer edges, and one
// beside an opening, keep every support of an outer edge.
TEST_F(ProjectChecks, ABoundaryBetweenTwoSolidsTakesOnlyFreeOrKnifeEdge)
{
    const struct {
        const char* support;
        bool refused;
    } rows[] = {
        {"Fixed", true},      {"Partially Fixed", true}, {"Simple", true}, {"Symmetry", true},
        {"Customized", true}, {"Free (Evolving)", true}, {"Free", false},  {"Knife-Edge", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.support);
        replaceProject();
        zelk::PhysicalDefinition* definition = slabDefinition();
        TestZone* left = square();
        TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        TestZone* opening = solid({{8, 0}, {12, 0}, {12, 4}, {8, 4}});
        left->addPhysicalDefinition(definition);
        right->addPhysicalDefinition(definition);
        opening->addPhysicalDefinition(product->physicalDefinitionByMaterialName("Opening"));
        pressure(cases(1)[0], left, -1.0);
        TestZone* shared = boundaryOf(left, 4, 0, 4, 4);
        ASSERT_NE(shared, nullptr);
        ASSERT_TRUE(shared->isInternalBoundary());
        shared->setSupportType(QString::fromLatin1(row.support));
        ASSERT_EQ(shared->supportType(), QString::fromLatin1(row.support));
        for (TestZone* outer : {boundaryOf(left, 0, 4, 0, 0), boundaryOf(right, 8, 0, 8, 4)}) {
            ASSERT_NE(outer, nullptr);
            ASSERT_FALSE(outer->isInternalBoundary());
            outer->setSupportType(QStringLiteral("Fixed"));
        }
        const QStringList errors = found(check(), QStringLiteral("lies between two solids"), 2);
        if (!row.refused) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(errors, QStringList{QStringLiteral("Boundary %1 lies between two solids and has the support %2; it "
                                                     "may take Free or Knife-Edge.")
                                          .arg(shared->materialsLink(), QString::fromLatin1(row.support))});
    }
}

TEST_F(ProjectChecks, SecondLoadsThatDifferAreFoundAsWellAsFirstOnes)
{
    square()->addPhysicalDefinition(slabDefinition());
    const std::vector<zelk::Scenario*> made = cases(2);
    auto* point = new eng::PointLoadInfo(QStringLiteral("Unit point"));
    auto* line = new eng::LineLoadInfo(QStringLiteral("Unit line"));
    product->loadInfos()->add(point);
    product->loadInfos()->add(line);
    pointLoad(made[0], point, -1.0);
    pointLoad(made[1], point, -1.0);
    for (int i = 0; i < 2; ++i) {
        auto* load = new eng::LineLoad(line, geometry::Point(1, 1, 0), geometry::Point(2, 1, 0));
        load->setFz(i == 0 ? -1.0 : -4.0);
        made[static_cast<size_t>(i)]->loads()->add(load);
    }
    EXPECT_FALSE(product->checkLoadConsistency());
    EXPECT_EQ(made[1]->loads()->at(1)->fz(), -1.0);
    EXPECT_TRUE(product->checkLoadConsistency());
}

TEST_F(ProjectChecks, EmptyLoadCaseIsNamedInBothErrors)
{
    TestZone* slab = square();
    slab->addPhysicalDefinition(slabDefinition());
    const std::vector<zelk::Scenario*> made = cases(3);
    pressure(made[0], slab, -1.0);
    pressure(made[2], slab, -1.0, false);
    const clf::DiagnosticList list = check();
    EXPECT_EQ(found(list, QStringLiteral("Found load case(s) containing no loads"), 2),
              QStringList({"Found load case(s) containing no loads: Case 2."}));
    EXPECT_EQ(found(list, QStringLiteral("Adequacy = True"), 2),
              QStringList({"<p>No loads with \"Adequacy = True\" found in load case(s): Case 2, Case 3.</p><p>Set "
                           "\"Adequacy = True\" for at least one load.</p>"}));
}

TEST_F(ProjectChecks, EqualPressuresOnOneSolidInOneCaseAreDuplicates)
{
    for (bool sameCase : {true, false}) {
        replaceProject();
        square()->addPhysicalDefinition(slabDefinition());
        TestZone* second = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        second->addPhysicalDefinition(slabDefinition());
        const std::vector<zelk::Scenario*> made = cases(2);
        pressure(made[0], second, -1.0);
        pressure(sameCase ? made[0] : made[1], second, -1.0);
        pressure(made[1], second, -2.0);
        const QStringList errors = found(check(), QStringLiteral("duplicated self-weight / pressure load"), 2);
        if (sameCase)
            EXPECT_EQ(errors, QStringList({"<p>Found solid(s) with duplicated self-weight / pressure load. Please use "
                                           "the Load Case Manager to identify and fix the duplicated loads.</p><p>"
                                           "Affected solids: S2</p>"}));
        else
            EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(ProjectChecks, SelfWeightLoadsAreMatchedWithTheDefinitionsProperties)
{
    const struct {
        const char* what;
        bool weightless;
        double thickness;
        double unitWeight;
        int cases;
        bool selfWeight;
        int informations;
        QStringList reasons;
    } rows[] = {
        {"weightless throughout with self weight", true, 0, 0, 1, true, 1, {}},
        {"weightless without self weight", true, 0, 0, 1, false, 0, {}},
        {"properties without load", false, 0.2, 24.0, 1, false, 0,
         {"NO self-weight loading, self-weight properties"}},
        {"load without properties in two cases", false, 0.2, 0.0, 2, true, 0,
         {"Self-weight loading, NO self-weight properties", "Self-weight loading, NO self-weight properties"}},
        {"matching", false, 0.2, 24.0, 1, true, 0, {}},
    };
    for (const auto& row : rows) {
        replaceProject();
        TestZone* slab = square();
        slab->addPhysicalDefinition(row.weightless ? product->physicalDefinitionByMaterialName("Unit MP Weightless")
                                                   : slabDefinition(row.thickness, row.unitWeight));
        for (zelk::Scenario* scenario : cases(row.cases)) {
            pressure(scenario, slab, -1.0);
            if (row.selfWeight)
                scenario->loads()->add(new eng::SelfWeightLoad(nullptr, slab));
        }
        const clf::DiagnosticList list = check();
        EXPECT_EQ(found(list, QStringLiteral("\"Unit MP Weightless\" definition throughout"), 0).size(),
                  row.informations)
            << row.what;
        const QStringList warnings = found(list, listHead, 1);
        if (row.reasons.isEmpty()) {
            EXPECT_TRUE(warnings.isEmpty()) << row.what;
            continue;
        }
        QString expected = listHead;
        for (int k = 0; k < row.reasons.size(); ++k)
            expected += QStringLiteral("<li>[%1, Case %2] - %3 </li>")
                            .arg(slab->materialsLink())
                            .arg(k + 1)
                            .arg(row.reasons[k]);
        expected += QStringLiteral("</ul>");
        EXPECT_EQ(warnings, QStringList({expected})) << row.what;
    }
}

TEST_F(ProjectChecks, DefinitionsAndFactorSetsASolveCannotUseAreErrors)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double thickness;
        double materialFactor;
        QStringList errors;
    } rows[] = {
        {"fine", 0.25, 1.15, {}},
        {"thickness no number", nan, 1.0, {"Structural definition Slab holds a value that is not a number."}},
        {"thickness infinite", infinity, 1.0, {"Structural definition Slab holds a value that is not a number."}},
        {"factor 0", 0.25, 0.0, {"Partial factor set Design has a material factor that is not a positive number."}},
        {"factor negative", 0.25, -1.0,
         {"Partial factor set Design has a material factor that is not a positive number."}},
        {"factor no number", 0.25, nan,
         {"Partial factor set Design has a material factor that is not a positive number."}},
    };
    for (const auto& row : rows) {
        replaceProject();
        zelk::PhysicalDefinition* definition = slabDefinition(row.thickness, 0.0);
        TestZone* first = square();
        TestZone* second = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        first->addPhysicalDefinition(definition);
        second->addPhysicalDefinition(definition);
        auto* set = new eng::PartialSafetyFactors(QStringLiteral("Design"), 1.35, 1.5, 1.0);
        set->setMaterial(row.materialFactor);
        product->addPartialSafetyFactorSet(set);
        for (zelk::Scenario* scenario : cases(2)) {
            scenario->setPsfIndex(product->partialSafetyFactors()->count() - 1);
            pressure(scenario, first, -1.0);
        }
        const clf::DiagnosticList list = check();
        QStringList errors = found(list, QStringLiteral("Structural definition"), 2);
        errors << found(list, QStringLiteral("Partial factor set"), 2);
        EXPECT_EQ(errors, row.errors) << row.what;
    }
}

// A capacity in the file that is no number ("abc") once read as the
// kernel's mark 1e30 and was refused as a locked model.
TEST_F(ProjectChecks, AMomentCapacityReadAsTextIsNamedWithItsText)
{
    zelk::MaterialSquareVoverCriterion* material = pressedSquaresMaterial();
    ASSERT_NE(material, nullptr);
    clf::XmlAttributes attributes;
    material->xmlAttributes(attributes);
    clf::XmlAttrib* capacity = attributes.find(QStringLiteral("momentCapacity1Sag"));
    ASSERT_NE(capacity, nullptr);
    const auto errors = [&] { return found(check(), QStringLiteral("Structural definition"), 2); };
    for (const char* text : {"24", " 7.5 "}) {
        capacity->setXmlVal(material, clf::Variant(QString::fromLatin1(text)), false);
        EXPECT_EQ(material->momentCapacity1Sag(), QString::fromLatin1(text).toDouble());
        EXPECT_TRUE(errors().isEmpty()) << text;
    }
    for (const char* text : {"abc", "24 kNm"}) {
        capacity->setXmlVal(material, clf::Variant(QString::fromLatin1(text)), false);
        EXPECT_TRUE(std::isnan(material->momentCapacity1Sag()));
        EXPECT_EQ(errors(), QStringList{QStringLiteral("Structural definition %1 has momentCapacity1Sag = %2, which "
                                                       "is not a number.")
                                            .arg(material->name().toQString(), QString::fromLatin1(text))});
    }
    // A capacity set later is a number again, and the text goes unnamed.
    material->setMomentCapacity1Sag(10.0);
    EXPECT_TRUE(errors().isEmpty());
}

// The solve answers in proportion to capacities of any magnitude whose
// terms it can sum on the slab (a capacity times its 4 m under 1e300) and
// keep normal (the largest at least 1e-300; the others are raised to a share
// of it). Beyond, the value is named before the solve.
TEST_F(ProjectChecks, MomentCapacitiesTooLargeOrTooSmallToSolveWithAreNamed)
{
    zelk::MaterialSquareVoverCriterion* material = pressedSquaresMaterial();
    ASSERT_NE(material, nullptr);
    const struct {
        double first;
        double others;
        const char* error;
    } rows[] = {
        {10.0, 10.0, nullptr},
        {10.0, 0.0, nullptr},
        {2e299, 2e299, nullptr},
        {1e-300, 1e-300, nullptr},
        {1e-310, 10.0, nullptr},
        {3e299, 10.0, "Structural definition Slab has momentCapacity1Sag = 3e+299, which is too large to solve with."},
        {10.0, 1e308, "Structural definition Slab has momentCapacity1Hog = 1e+308, which is too large to solve with."},
        {1e-310, 1e-310,
         "Structural definition Slab has momentCapacity1Sag = 1e-310, which is too small to solve with."},
        {4.9e-324, 1e-310,
         "Structural definition Slab has momentCapacity1Hog = 1e-310, which is too small to solve with."},
    };
    for (const auto& row : rows) {
        material->setMomentCapacity1Sag(row.first);
        material->setMomentCapacity1Hog(row.others);
        material->setMomentCapacity2Sag(row.others);
        material->setMomentCapacity2Hog(row.others);
        EXPECT_EQ(found(check(), QStringLiteral("Structural definition"), 2),
                  row.error ? QStringList{QString::fromLatin1(row.error)} : QStringList())
            << row.first << " " << row.others;
    }
}

// A scenario's answer scales as the largest capacity over its loads' work:
// a pressure times the slab's size squared (here 4 m), a line load times
// the size, a point load as it is. Where that ratio is below 1e-328 at the
// slab's least width or above 1e315 at its extent no number holds the
// answer, and the scenario is named before the solve; near each bound, and
// where the answer is a subnormal number, it solves.
TEST_F(ProjectChecks, AnswersNoNumberCanHoldAreNamedBeforeTheSolve)
{
    enum Kind { Pressure, Line, Point };
    const struct {
        double capacity;
        Kind kind;
        double value;
        bool refused;
    } rows[] = {
        {1e-300, Pressure, 1e297, true},
        {1e-200, Pressure, 1e200, true},
        {1e-150, Pressure, 1e150, false},
        {1e-300, Pressure, 1e10, false},
        // 1e-300 / (16 p) either side of 1e-328.
        {1e-300, Pressure, 6e26, false},
        {1e-300, Pressure, 6.5e26, true},
        // A line load of the same value does a quarter of the work.
        {1e-300, Line, 2.4e27, false},
        {1e-300, Line, 2.6e27, true},
        {1e-300, Point, 9e27, false},
        {1e-300, Point, 1.1e28, true},
        // 2e299 / (16 p) either side of 1e315.
        {2e299, Pressure, 1.3e-17, false},
        {2e299, Pressure, 1.2e-17, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.capacity << " " << row.kind << " " << row.value);
        replaceProject();
        zelk::PhysicalDefinition* definition = slabDefinition();
        TestZone* slab = square();
        slab->addPhysicalDefinition(definition);
        auto* material = dynamic_cast<zelk::MaterialSquareVoverCriterion*>(definition->material());
        ASSERT_NE(material, nullptr);
        material->setMomentCapacity1Sag(row.capacity);
        material->setMomentCapacity1Hog(row.capacity);
        material->setMomentCapacity2Sag(row.capacity);
        material->setMomentCapacity2Hog(row.capacity);
        zelk::Scenario* scenario = cases(1)[0];
        eng::Load* load = nullptr;
        if (row.kind == Pressure)
            load = pressure(scenario, slab, -row.value);
        else if (row.kind == Line)
            load = withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(1, 1, 0), geometry::Point(3, 1, 0)),
                            -row.value);
        else
            load = pointLoad(scenario, nullptr, -row.value);
        load->setName(clf::String("Heavy"));
        EXPECT_EQ(found(check(), QStringLiteral("Scenario Case 1 has an answer too"), 2).size(), row.refused ? 1 : 0);
    }
    // The line names the values and why.
    replaceProject();
    zelk::MaterialSquareVoverCriterion* material = pressedSquaresMaterial();
    ASSERT_NE(material, nullptr);
    material->setMomentCapacity1Sag(1e-300);
    material->setMomentCapacity1Hog(1e-300);
    material->setMomentCapacity2Sag(1e-300);
    material->setMomentCapacity2Hog(1e-300);
    eng::Load* unit = product->loadCase(1)->loads()->at(0);
    unit->setFz(-1e297);
    unit->setName(clf::String("Unit pressure"));
    EXPECT_EQ(found(check(), QStringLiteral("Scenario"), 2),
              QStringList{QStringLiteral(
                  "Scenario Case 1 has an answer too small to solve with: of the order of 6e-599, from "
                  "momentCapacity1Sag = 1e-300 of structural definition Slab over the load Unit pressure of 1e+297 "
                  "on a slab 4 m wide (a pressure times the width squared, a line load times the width), where no "
                  "number lies between 0 and 4.9e-324.")});
}

// A strip's answer grows with one over its width squared, however long it
// is: 8 m / (p b²) for its one-way span. Judged by its extent, a strip of
// 10 m by 1 mm answering 4e-317 was refused as no number, and the thinnest
// one 22 GB of memory take (10 m by 0.22 mm, whose least node density needs
// 21.5 GB; 0.21 mm needs 23.6) from answers of 1.7e-315 down. Only answers
// far below the least number are refused, straight or bent.
TEST_F(ProjectChecks, ThinStripsAreRefusedOnlyWhereNoNumberHoldsTheirAnswer)
{
    const double m = 1e-300;
    const struct {
        double width;
        bool bent;
        double pressure;
        bool refused;
    } rows[] = {
        {1e-3, false, 2e23, false},      // answers 4e-317
        {2.2e-4, false, 1.1e23, false},  // 1.5e-315
        {2.2e-4, false, 1.7e31, false},  // 9.7e-324
        {2.2e-4, false, 2.5e35, true},   // 7e-328: 1e-300 / (p b²) below 1e-328
        {1e-3, true, 2e23, false},       // an L of legs 10 m: 4e-317
        {1e-3, true, 1.1e34, true},      // 7e-328
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.width << (row.bent ? " bent " : " straight ") << row.pressure);
        replaceProject();
        zelk::PhysicalDefinition* definition = slabDefinition();
        const double b = row.width;
        TestZone* slab = row.bent ? solid({{0, 0}, {10, 0}, {10, b}, {b, b}, {b, 10}, {0, 10}})
                                  : solid({{0, 0}, {10, 0}, {10, b}, {0, b}});
        slab->addPhysicalDefinition(definition);
        auto* material = dynamic_cast<zelk::MaterialSquareVoverCriterion*>(definition->material());
        ASSERT_NE(material, nullptr);
        material->setMomentCapacity1Sag(m);
        material->setMomentCapacity1Hog(m);
        material->setMomentCapacity2Sag(m);
        material->setMomentCapacity2Hog(m);
        pressure(cases(1)[0], slab, -row.pressure);
        const QStringList refusals = found(check(), QStringLiteral("has an answer too small"), 2);
        EXPECT_EQ(refusals.size(), row.refused ? 1 : 0) << refusals.join('\n').toStdString();
    }
}

// A region given a huge capacity to make it rigid: capacities further apart
// than the solve resolves moved the answer without a word.
TEST_F(ProjectChecks, CapacitiesFurtherApartThanTheSolveResolvesAreRefused)
{
    using Capacities = std::array<double, 4>; // 1 sagging, 1 hogging, 2 sagging, 2 hogging
    const auto setCapacities = [](zelk::MaterialSquareVoverCriterion& material, const Capacities& c) {
        material.setMomentCapacity1Sag(c[0]);
        material.setMomentCapacity1Hog(c[1]);
        material.setMomentCapacity2Sag(c[2]);
        material.setMomentCapacity2Hog(c[3]);
    };
    const struct {
        const char* name;
        Capacities weak;
        double strong;
        bool strongOnASolid;
        bool refused;
    } rows[] = {
        {"a million times apart", {10, 10, 10, 10}, 1e7, true, false},
        {"beyond a million by a millionth", {10, 10, 10, 10}, 1.000001e7, true, true},
        {"beyond a million", {10, 10, 10, 10}, 1.01e7, true, true},
        {"far beyond", {10, 10, 10, 10}, 1e14, true, true},
        // A capacity of 0 has no terms.
        {"no hogging capacity", {10, 0, 10, 0}, 1e7, true, false},
        // A weak direction is never refused, as 0 is not: a definition is
        // judged by its largest, the floor and the solve's reading of the
        // work the floor carries answer for the rest.
        {"a small capacity the floor raises", {10, 1e-6, 10, 1e-6}, 1e3, true, false},
        {"a small capacity the floor raises, further", {10, 1e-6, 10, 1e-6}, 1e14, true, true},
        {"a small hogging capacity the floor raises", {50, 1e-3, 50, 1e-3}, 6000, true, false},
        {"a small hogging capacity the floor does not raise", {50, 5.5e-3, 50, 5.5e-3}, 6000, true, false},
        {"a small capacity the floor does not raise", {10, 10, 10, 1.005e-3}, 1.01e3, true, false},
        {"an anisotropic weak definition", {10, 10, 0.01, 0.01}, 1.01e4, true, false},
        {"an anisotropic weak definition, its largest beyond", {10, 10, 0.01, 0.01}, 1.01e7, true, true},
        {"the strong definition on no solid", {10, 10, 10, 10}, 1e14, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        replaceProject();
        zelk::PhysicalDefinition* weak = slabDefinition();
        zelk::PhysicalDefinition* strong = slabDefinition(0.25, 0.0, QStringLiteral("Strong"));
        setCapacities(*dynamic_cast<zelk::MaterialSquareVoverCriterion*>(weak->material()), row.weak);
        setCapacities(*dynamic_cast<zelk::MaterialSquareVoverCriterion*>(strong->material()),
                      {row.strong, row.strong, row.strong, row.strong});
        TestZone* left = square();
        TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        left->addPhysicalDefinition(weak);
        right->addPhysicalDefinition(row.strongOnASolid ? strong : weak);
        pressure(cases(1)[0], left, -1.0);
        pressure(cases(1)[0], right, -1.0);
        EXPECT_EQ(found(check(), QStringLiteral("further than the solve resolves"), 2).size(), row.refused ? 1 : 0);
    }

    // Any definition with capacities of its own, named with the two values in
    // the digits that tell them from the bound.
    const struct {
        const char* weakName;
        Capacities weak; // none: a Von Mises definition of 10
        double strong;
        const char* text;
    } named[] = {
        {"Plain", {0, 0, 0, 0}, 1e9,
         "Structural definitions Wall and Plain have moment capacities more than 1e+06 times apart "
         "(momentCapacity1Sag = 1e+09 against momentCapacity = 10), further than the solve resolves: to make the "
         "solids of Wall rigid, give them a Rigid definition (such as Rigid Weightless)."},
        {"Isotropic", {10, 10, 10, 10}, 1.000001e7,
         "Structural definitions Wall and Isotropic have moment capacities more than 1e+06 times apart "
         "(momentCapacity1Sag = 1.000001e+07 against momentCapacity1Sag = 10), further than the solve resolves: to "
         "make the solids of Wall rigid, give them a Rigid definition (such as Rigid Weightless)."},
        {"Lighter", {10, 10, 10, 10}, 1.0000001e7,
         "Structural definitions Wall and Lighter have moment capacities more than 1e+06 times apart "
         "(momentCapacity1Sag = 10000001 against momentCapacity1Sag = 10), further than the solve resolves: to "
         "make the solids of Wall rigid, give them a Rigid definition (such as Rigid Weightless)."},
        {"Heavier", {9.9999999, 9.9999999, 9.9999999, 9.9999999}, 1e7,
         "Structural definitions Wall and Heavier have moment capacities more than 1e+06 times apart "
         "(momentCapacity1Sag = 10000000 against momentCapacity1Sag = 9.9999999), further than the solve resolves: to "
         "make the solids of Wall rigid, give them a Rigid definition (such as Rigid Weightless)."},
    };
    for (const auto& row : named) {
        SCOPED_TRACE(row.weakName);
        replaceProject();
        const QString name = QLatin1String(row.weakName);
        zelk::PhysicalDefinition* weak = row.weak[0] == 0.0
                                             ? definitionOf(new zelk::MaterialVonMises(10.0), name)
                                             : slabDefinition(0.25, 0.0, name);
        if (row.weak[0] != 0.0)
            setCapacities(*dynamic_cast<zelk::MaterialSquareVoverCriterion*>(weak->material()), row.weak);
        zelk::PhysicalDefinition* strong = slabDefinition(0.25, 0.0, QStringLiteral("Wall"));
        setCapacities(*dynamic_cast<zelk::MaterialSquareVoverCriterion*>(strong->material()),
                      {row.strong, row.strong, row.strong, row.strong});
        TestZone* left = square();
        solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}})->addPhysicalDefinition(strong);
        left->addPhysicalDefinition(weak);
        pressure(cases(1)[0], left, -1.0);
        const QString text = QLatin1String(row.text);
        EXPECT_EQ(found(check(), QStringLiteral("further than the solve resolves"), 2).join('\n').toStdString(),
                  text.toStdString());
    }
}

// An edge's own definition and a Partially Fixed edge's moment are judged
// beside the slab along the edge, never against another region, and only
// when strong: a weak one answers as a smaller one or 0 does.
TEST_F(ProjectChecks, AnEdgesStrengthsAreJudgedBesideTheSlabAlongIt)
{
    const struct {
        const char* name;
        double edgeCapacity; // 0: no definition of the edge's own
        double ratio;        // below 0: the edge Fixed
        double region;       // the other solid's capacities
        const char* text;
    } rows[] = {
        {"a definition a million times the slab's", 1e7, -1, 10, ""},
        {"a definition beyond", 1e12, -1, 10,
         "Edge E1 has the structural definition Edge with momentCapacity1Sag = 1e+12, more than 1e+06 times "
         "momentCapacity1Sag = 10 of Slab beside it, further than the solve resolves: give its capacities at most "
         "1e+07."},
        {"a weak definition", 1e-9, -1, 10, ""},
        {"a weak definition beside a strong region", 1e-3, -1, 1e6, ""},
        {"a ratio of a million", 0, 1e6, 10, ""},
        {"a ratio beyond", 0, 1.01e6, 10,
         "Partially Fixed edge E1 has a support moment of 1.01e+07 (its strength ratio 1.01e+06 times "
         "momentCapacity1Sag = 10 of Slab), more than 1e+06 times momentCapacity1Sag = 10 of Slab, further than the "
         "solve resolves: give it a strength ratio of at most 1e+06, or make it Fixed."},
        {"a small ratio", 0, 1e-7, 10, ""},
        {"a small ratio beside a strong region", 0, 0.01, 1e6, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        replaceProject();
        zelk::PhysicalDefinition* slab = slabDefinition(0.25, 0.0, QStringLiteral("Slab"));
        zelk::PhysicalDefinition* region = slabDefinition(0.25, 0.0, QStringLiteral("Region"));
        const auto setAll = [](zelk::PhysicalDefinition* definition, double c) {
            auto* material = dynamic_cast<zelk::MaterialSquareVoverCriterion*>(definition->material());
            material->setMomentCapacity1Sag(c);
            material->setMomentCapacity1Hog(c);
            material->setMomentCapacity2Sag(c);
            material->setMomentCapacity2Hog(c);
        };
        setAll(slab, 10);
        setAll(region, row.region);
        TestZone* left = square();
        TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        left->addPhysicalDefinition(slab);
        right->addPhysicalDefinition(region);
        pressure(cases(1)[0], left, -1.0);
        TestZone* edge = boundaryOf(left, 0, 4, 0, 0);
        ASSERT_NE(edge, nullptr);
        edge->setSupportType(row.ratio < 0.0 ? QStringLiteral("Fixed") : QStringLiteral("Partially Fixed"));
        if (row.ratio >= 0.0)
            edge->setSupportStrengthRatio(row.ratio);
        if (row.edgeCapacity > 0.0) {
            zelk::PhysicalDefinition* own = slabDefinition(0.25, 0.0, QStringLiteral("Edge"));
            setAll(own, row.edgeCapacity);
            edge->addPhysicalDefinition(own);
        }
        const QString text = QString::fromLatin1(row.text).replace(QStringLiteral("E1"), edge->shortLabel());
        EXPECT_EQ(found(check(), QStringLiteral("further than the solve resolves"), 2).join('\n').toStdString(),
                  text.toStdString());
    }
}

TEST_F(ProjectChecks, PointLoadOutsideTheSlabIsNamedInAWarning)
{
    TestZone* slab = square();
    slab->addPhysicalDefinition(slabDefinition());
    zelk::Scenario* scenario = cases(1)[0];
    pressure(scenario, slab, -1.0);
    auto* outside = new eng::PointLoad(nullptr, geometry::Point(20, 1, 0));
    outside->setName(clf::String("Crane"));
    outside->setFz(-1.0);
    scenario->loads()->add(outside);
    EXPECT_EQ(found(check(), QStringLiteral("outside the slab"), 1),
              QStringList({"One or more loads exist outside the slab: Crane."}));
}

} // namespace
