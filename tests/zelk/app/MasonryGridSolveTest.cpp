// A masonry panel spanning one way between two simple edges, solved whole:
// its override grid of normal stresses against the exact one-way collapse
// load AF = 2 m(y) / (p y (2 - y)), the grid switched off, saved and
// reopened, and the checks that refuse a grid the solve cannot use.
#include "MovedPoints.h"
#include "ProductProject.h"
#include "SupportCodes.h"
#include "StressGrid.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Zone.h"
#include "zelk/RectangularSlabGeometry.h"

#include "obj/GridValues.h"
#include "shape/DiagnosticList.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

using zelktest::freeCode;
using zelktest::simpleCode;

// Each test lays the same panel through build(), with or without a grid, then reads the errors of
// the model check, the load factor from solve(), or both. These helpers act on product, the
// project of the moment, so a test that calls replaceProject() has to fetch its material and grid
// afresh and copy beforehand what it wants to compare.
class MasonryGridSolveTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ult::Settings::instance()->setDisplayIterationInformation(false);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The solver is one shared instance; deleting it here makes the next test start with a new
        // one.
        ult::Solver::deleteInstance();
        ProductProjectTest::TearDown();
    }

    // 4 m along x, 2 m along y, top and bottom simple, t = 0.1 m, no weight,
    // f1 = 150, f2 = 300 kN/m², a unit pressure; the grid (made in the new
    // project, or none) becomes the material's override.
    zelk::MaterialMasonry* build(clf::GridValues* (*make)())
    {
        replaceProject();
        clf::GridValues* grid = make ? make() : nullptr;
        product->setRefinement(100);
        auto* material = new zelk::MaterialMasonry(150.0, 300.0);
        material->setThickness(0.1);
        material->setUnitWeight(0.0);
        definitionOf(material, QStringLiteral("Panel"));
        if (grid) {
            product->spatialValues()->add(grid);
            material->setOverridenStresses(grid);
        }
        zelk::RectangularSlabGeometry wizard;
        wizard.setLength(4.0);
        wizard.setWidth(2.0);
        // With left and right free the load is carried across the 2 m width alone, so the collapse
        // lines run along x, the direction in which f1 and the grid's stress count. f2 has no part
        // in the exact answer.
        wizard.setLeftSupport(freeCode);
        wizard.setTopSupport(simpleCode);
        wizard.setRightSupport(freeCode);
        wizard.setBottomSupport(simpleCode);
        EXPECT_TRUE(wizard.build());
        EXPECT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Panel")));
        zelk::Scenario* scenario = cases(1)[0];
        scenario->setPsfIndex(0);
        for (int i = 0; i < product->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)))
                if (zone->isSolid())
                    pressure(scenario, zone, -1.0);
        return material;
    }
    double solve()
    {
        // The -1 is a marker: if the solve stores no result, it comes back and fails the
        // comparison with a positive load factor, where a value left from before could have
        // passed.
        product->setMinimumValue(-1.0);
        captured([] { ult::Solver::instance()->start(); });
        return product->minimumValue();
    }
    static clf::GridValues* grid(double top, double bottom) { return zelktest::stressGrid(top, bottom); }
    // The project saved, as its file's text (empty when it could not be).
    QString savedText()
    {
        const QString path = folder.filePath(QStringLiteral("panel.zelk"));
        bool compress = false;
        QFile file(path);
        if (!product->writeFile(path, compress) || !file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }
    // Keeps the texts of the level 2 entries of the model check. Entries of other levels are
    // passed over, so a test that expects no errors still accepts them.
    QStringList errors()
    {
        clf::DiagnosticList list;
        product->checkModel(list);
        QStringList texts;
        for (int i = 0; i < list.size(); ++i)
            if (list.entry(i).level() == 2)
                texts << list.entry(i).text();
        return texts;
    }

    QTemporaryDir folder;
};

// The loads follow from m = (f1 + stress) t² / 6. Without a grid m = 150 × 0.01 / 6 = 0.25, and a
// line at mid-width, y = 1, gives 2 × 0.25 / (1 × 1) = 0.5. A uniform 150 makes m 0.5 and the load
// 1.0; a uniform 450 makes m 1.0 and the load 2.0.
TEST_F(MasonryGridSolveTest, GridStressesRaiseTheCollapseLoadAsTheyShould)
{
    // With s the distance from the top, the stress is 150 s and m = 0.25 (1 + s), so the load is
    // 0.5 (1 + s) / (s (2 - s)). Its minimum lies where s² + 2 s - 2 = 0, at s = √3 - 1 = 0.732,
    // nearer the less compressed edge, and equals 1 / (8 - 4√3) = 0.933.
    const double varying = 1.0 / (8.0 - 4.0 * std::sqrt(3.0));
    const struct {
        const char* what;
        clf::GridValues* (*make)();
        double exact;
    } rows[] = {
        {"no grid", nullptr, 0.5},
        {"150 everywhere doubles f1", [] { return grid(150, 150); }, 1.0},
        {"450 everywhere", [] { return grid(450, 450); }, 2.0},
        {"0 on top, 300 below", [] { return grid(0, 300); }, varying},
        {"switched off", [] {
             // The 450 is large on purpose: if the switched-off grid were read, the answer would
             // be 2.0 instead of 0.5.
             clf::GridValues* off = grid(450, 450);
             off->setEnabled(false);
             return off;
         }, 0.5},
    };
    for (const auto& row : rows) {
        build(row.make);
        EXPECT_TRUE(errors().isEmpty()) << row.what << ": " << errors().join(QLatin1Char('|')).toStdString();
        const double value = solve();
        // The bounds are uneven: a minimum over a limited set of lines may end up to 1 % above the
        // exact load, but below it by no more than rounding, taken as one part in a million.
        EXPECT_GE(value, row.exact * (1.0 - 1e-6)) << row.what;
        EXPECT_NEAR(value, row.exact, 0.01 * row.exact) << row.what;
    }
}

TEST_F(MasonryGridSolveTest, GridSavedAndReopenedGivesTheSameAnswer)
{
    zelk::MaterialMasonry* material = build([] { return grid(0, 300); });
    const double before = solve();
    // A copy by value, since the grid itself belongs to the project that is replaced before the
    // comparison.
    const clf::GridValues saved(*dynamic_cast<clf::GridValues*>(material->overridenStresses()));
    const int key = material->overridenStresses()->keyField();
    const QString path = folder.filePath(QStringLiteral("panel.zelk"));
    bool compress = false;
    ASSERT_TRUE(product->writeFile(path, compress));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomNodeList containers = document.elementsByTagName(QStringLiteral("spatialValues_container"));
    ASSERT_EQ(containers.count(), 1);
    const QDomElement element = containers.at(0).firstChildElement();
    EXPECT_EQ(element.tagName(), QStringLiteral("clf_GridValues"));
    EXPECT_EQ(element.attributes().count(), 6);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_SpatialValues"));
    EXPECT_EQ(element.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("gridValues_container"));
    const QDomNodeList masonries = document.elementsByTagName(QStringLiteral("zelk_MaterialMasonry"));
    QStringList references;
    // The file may hold other masonry materials, so the panel's is picked by its f1, compared as
    // the text 150. Comparing whole lists then demands that exactly one material matches and that
    // it carries the grid's key.
    for (int i = 0; i < masonries.count(); ++i)
        if (masonries.at(i).toElement().attribute(QStringLiteral("flexuralTensileStrength1")) == QLatin1String("150"))
            references << masonries.at(i).toElement().attribute(QStringLiteral("overridenStresses"));
    EXPECT_EQ(references, QStringList{QString::number(key)});

    zelk::Project* opened = replaceProject();
    ASSERT_TRUE(opened->readFile(path));
    ASSERT_EQ(opened->spatialValues()->count(), 1);
    auto* reopened = dynamic_cast<clf::GridValues*>(opened->spatialValues()->at(0));
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(*reopened == saved);
    // Both solves work on the same model, so no allowance for a limited set of lines is needed and
    // the answers must agree closely.
    EXPECT_NEAR(solve(), before, 1e-9);
}

// The panel and its grid moved together, as a drawing placed elsewhere holds
// them (every number to the millimetre): the answer is the panel's at the
// origin. Moved its own size or more from an axis the solve works in the
// slab's own frame, and the grid, which stays where the user gave it, is
// read where each vover line lies in the drawing: read in the frame, every
// line fell outside the grid and the panel answered 0.5, as without it.
TEST_F(MasonryGridSolveTest, AGridMovedWithItsPanelGivesTheSameAnswerWhereverItLies)
{
    const double exact = 1.0 / (8.0 - 4.0 * std::sqrt(3.0));
    build([] { return grid(0, 300); });
    const QString text = savedText();
    ASSERT_FALSE(text.isEmpty());

    // 3.99 lies just short of the panel's 4 m length and 4.0 exactly on it, so the two fall on
    // either side of the change of frame. The large offsets bring seven-digit coordinates with odd
    // millimetres, and the last one the negative side.
    const struct {
        double dx;
        double dy;
    } offsets[] = {{0.0, 0.0}, {3.99, 0.0}, {4.0, 0.0}, {0.0, 4.0}, {4000000.123, 2500000.987}, {-4000003.5, 0.0}};
    for (const auto& offset : offsets) {
        // Fixed notation with three decimals keeps a value such as 4000000.123 whole, where the
        // default format would cut it to six significant digits.
        const auto millimetres = [](double value) { return QString::number(std::round(value * 1000.0) / 1000.0, 'f', 3); };
        // Every point and the grid's origin, as the file gives them.
        QString out = zelktest::movedPointsText(text, offset.dx, offset.dy, 0.0, millimetres);
        // A replacement that finds nothing passes silently, and the panel would then move without
        // its grid, hence the check first. The grid starts at the panel's top left corner, (0, 2),
        // so the y written is 2 + dy, for example 6.000 for dy = 4.
        ASSERT_TRUE(out.contains(QStringLiteral(" xOrigin=\"0\"")) && out.contains(QStringLiteral(" yOrigin=\"2\"")));
        out.replace(QStringLiteral(" xOrigin=\"0\""), QStringLiteral(" xOrigin=\"%1\"").arg(millimetres(offset.dx)));
        out.replace(QStringLiteral(" yOrigin=\"2\""),
                    QStringLiteral(" yOrigin=\"%1\"").arg(millimetres(2.0 + offset.dy)));
        const QString movedPath = folder.filePath(QStringLiteral("moved.zelk"));
        QFile written(movedPath);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(out.toUtf8());
        written.close();

        zelk::Project* opened = replaceProject();
        ASSERT_TRUE(opened->readFile(movedPath));
        const auto* reopened = dynamic_cast<const clf::GridValues*>(opened->spatialValues()->at(0));
        ASSERT_NE(reopened, nullptr);
        // Taken before the solve and compared exactly afterwards: shifting the grid into the
        // slab's frame and back could already change the last digits at offsets of millions of
        // metres.
        const double xOrigin = reopened->xOrigin();
        const double yOrigin = reopened->yOrigin();
        const double value = solve();
        EXPECT_GE(value, exact * (1.0 - 1e-6)) << "moved by " << offset.dx << ", " << offset.dy;
        EXPECT_NEAR(value, exact, 0.003 * exact) << "moved by " << offset.dx << ", " << offset.dy;
        // The solve leaves the grid where the user gave it.
        EXPECT_EQ(reopened->xOrigin(), xOrigin);
        EXPECT_EQ(reopened->yOrigin(), yOrigin);
    }
}

TEST_F(MasonryGridSolveTest, ChecksRefuseAGridTheSolveCannotUse)
{
    const QString unusable = QStringLiteral(
        "Structural definition %1 has a stress grid that cannot be used: it needs 2 to 999 points and a spacing "
        "other than 0 in each direction, and a number at every point.");
    // Each spoil function alters the grid the material already refers to. The first four make the
    // grid itself unusable; the last leaves it usable but too small, since two columns 3 m apart
    // reach x = 3 while the panel runs to x = 4.
    const struct {
        const char* what;
        void (*spoil)(clf::GridValues&);
        bool cannotBeUsed;
    } rows[] = {
        {"zero spacing", [](clf::GridValues& g) { g.setDx(0.0); }, true},
        {"one column", [](clf::GridValues& g) { g.setNx(1); }, true},
        {"a value missing", [](clf::GridValues& g) { g.gridValues()->at(3)->deleteObject(); }, true},
        {"not a number", [](clf::GridValues& g) { g.gridValues()->at(0)->setValue(std::nan("")); }, true},
        {"too short", [](clf::GridValues& g) { g.setDx(3.0); }, false},
    };
    for (const auto& row : rows) {
        zelk::MaterialMasonry* material = build([] { return grid(150, 150); });
        auto* made = dynamic_cast<clf::GridValues*>(material->overridenStresses());
        row.spoil(*made);
        const QStringList found = errors();
        const QString name = material->name().toQString();
        const QString expected =
            row.cannotBeUsed ? unusable.arg(name)
                             : QStringLiteral("Structural definition %1 has a stress grid that does not cover the "
                                              "solid(s) S1.")
                                   .arg(name);
        // Exactly one error is asked for, so an unusable grid must not also be reported as failing
        // to cover the panel. The assertion is fatal because the next line reads the first entry.
        ASSERT_EQ(found.size(), 1) << row.what << ": " << found.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(found.at(0), expected) << row.what;
    }
}

TEST_F(MasonryGridSolveTest, DamagedGridsInAFileOpenAndAreRefusedOrDropped)
{
    build([] { return grid(0, 300); });
    const QString text = savedText();
    ASSERT_FALSE(text.isEmpty());
    const QRegularExpression reference(QStringLiteral("overridenStresses=\"\\d+\""));
    ASSERT_TRUE(text.contains(reference));

    // The rows end in one of two ways. Where the material still refers to a grid, the check gives
    // one error; where the reference is lost, the check is silent and the panel is solved on f1
    // alone.
    const struct {
        const char* what;
        QString (*damage)(const QString&, const QRegularExpression&);
        int grids;         // in "spatialValues" after reading
        bool referenced;   // the material still points at a grid
        bool refused;      // the checks refuse it
    } rows[] = {
        {"reference to an absent key",
         [](const QString& t, const QRegularExpression& r) {
             return QString(t).replace(r, QStringLiteral("overridenStresses=\"99999\""));
         },
         1, false, false},
        {"no columns",
         [](const QString& t, const QRegularExpression&) {
             return QString(t).replace(QStringLiteral("nx=\"2\""), QStringLiteral("nx=\"0\""));
         },
         1, true, true},
        {"a spacing that is no number",
         [](const QString& t, const QRegularExpression&) {
             return QString(t).replace(QStringLiteral("dx=\"4\""), QStringLiteral("dx=\"nan\""));
         },
         1, true, true},
        {"a value outside the grid and one missing",
         [](const QString& t, const QRegularExpression&) {
             // One edit does two kinds of damage: in a grid of two columns x = 7 lies outside, and
             // the place x = 1, y = 0 is left without a value.
             return QString(t).replace(QStringLiteral("value=\"300\" x=\"1\" y=\"0\""),
                                       QStringLiteral("value=\"300\" x=\"7\" y=\"0\""));
         },
         1, true, true},
        {"a grid value in place of the grid",
         [](const QString& t, const QRegularExpression&) {
             QString damaged = t;
             const int start = damaged.indexOf(QStringLiteral("<clf_GridValues "));
             // 17 is the length of the closing tag, so end lies just past it and the whole element
             // with its children is replaced by a readable element of another class.
             const int end = damaged.indexOf(QStringLiteral("</clf_GridValues>")) + 17;
             return damaged.replace(start, end - start,
                                    QStringLiteral("<clf_GridValue x=\"0\" y=\"0\" value=\"1\"><clf_Object/></clf_GridValue>"));
         },
         0, false, false},
    };
    for (const auto& row : rows) {
        const QString damagedPath = folder.filePath(QStringLiteral("damaged.zelk"));
        QFile damaged(damagedPath);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(row.damage(text, reference).toUtf8());
        damaged.close();
        zelk::Project* opened = replaceProject();
        ASSERT_TRUE(opened->readFile(damagedPath)) << row.what;
        EXPECT_EQ(opened->spatialValues()->count(), row.grids) << row.what;
        const zelk::MaterialMasonry* material = nullptr;
        // The material is a new object read from the file, so it is sought through the zones and
        // their definitions. Both loops stop at the first masonry material, and solid is null for
        // a part that is no zone, which skips the inner loop.
        for (int p = 0; !material && p < opened->parts()->count(); ++p) {
            const auto* solid = dynamic_cast<const zelk::Zone*>(opened->parts()->at(p));
            for (int i = 0; solid && !material && i < solid->physicalDefinitionsConst()->count(); ++i)
                if (auto* definition = dynamic_cast<const zelk::PhysicalDefinition*>(
                        solid->physicalDefinitionsConst()->at(i)))
                    material = dynamic_cast<const zelk::MaterialMasonry*>(definition->material());
        }
        ASSERT_NE(material, nullptr) << row.what;
        EXPECT_EQ(material->overridenStresses() != nullptr, row.referenced) << row.what;
        EXPECT_EQ(errors().size(), row.refused ? 1 : 0) << row.what;
        if (!row.refused) {
            // 0.5 is the load without a grid; any remaining influence of the 0 to 300 stresses
            // would push it towards 0.933.
            EXPECT_NEAR(solve(), 0.5, 0.005) << row.what;
        }
    }
}

} // namespace
