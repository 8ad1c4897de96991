// The materials' CSV records: export with and without the header, import
// with its duplicate test and "_modified" names, column names in any case,
// short or broken records, and fields that need quotes.
#include "MaterialFixture.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"

#include "lo/CsvLine.h"

#include "clfbase/Color.h"
#include "kernelObj/Prototype.h"

#include <functional>

namespace {

using zelktest::MaterialFixture;

// Writes materials out as CSV lines and reads such lines back into the project through the import
// helper. An import creates an empty material by class name, lets it read the split record against
// the split header, and reports 1 when the project gained a definition or 0 when it already had
// the same one. The tests then look definitions up by material name to see what was stored.
// Definitions pile up in the project during a test, so the names used and the order of imports
// decide each result.
class MaterialCsvTest : public MaterialFixture {
protected:
    void SetUp() override
    {
        // The base sets up the project, matrix and hooks first. The display names that follow must
        // match the Type column of the records below, letter for letter.
        MaterialFixture::SetUp();
        // The display names the application gives the classes at start-up.
        zelk::MaterialSquareVoverCriterion::buildId().setName(QStringLiteral("Square Vover Criterion"));
        zelk::MaterialVonMises::buildId().setName(QStringLiteral("Von Mises"));
        zelk::MaterialMasonry::buildId().setName(QStringLiteral("Masonry"));
        zelk::MaterialOpening::buildId().setName(QStringLiteral("Opening"));
    }
    // The material in a definition of the project, named and coloured.
    template <class M>
    M* defined(M* material, const QString& name, int red, int green, int blue)
    {
        material->setName(clf::String(name));
        auto* definition = new zelk::PhysicalDefinition(material);
        definition->setColor(new clf::Color(red, green, blue, 255));
        project->addDefaultPhysicalDefinition(definition);
        // The caller gets the raw pointer back and may go on changing the material after its
        // definition is in the project, as the export test does with unit weight and thickness.
        return material;
    }
    int definitionCount() const { return project->defaultPhysicalDefinitions()->count(); }
    zelk::PhysicalDefinition* definitionNamed(const QString& name) const
    {
        // A null from the lookup and a definition of another type both come out as null, so a test
        // can assert on one value.
        return dynamic_cast<zelk::PhysicalDefinition*>(project->physicalDefinitionByMaterialName(name));
    }
    // Imports the record into a new material of the class; the material is
    // deleted when the import refuses it, as the explorer does.
    int import(const QString& className, const QString& header, const QString& record)
    {
        clf::Parent* made = clf::Prototype::createByClassName(className);
        auto* material = dynamic_cast<lo::Material*>(made);
        // The cast also fails on a null from the prototype, and deleting null does nothing. The -1
        // differs from both import results, so a wrong class name fails the test instead of
        // passing as a refusal.
        if (!material) {
            delete made;
            return -1;
        }
        // The record goes first and the header second. Both pass through the same splitter, which
        // keeps a quoted comma inside its field.
        const int result = material->readCsvFields(lo::CsvLine::split(record), lo::CsvLine::split(header));
        if (result == 0)
            delete material;
        return result;
    }
};

const QString squareHeader = QStringLiteral("Name,Type,Unit Weight,Thickness,Color,Mp1+,Mp1-,Mp2+,Mp2-,Angle1,Angle2");
// Fields pair with the header by position: 24 is the unit weight, 0.25 the thickness, and the
// colour is red, green and blue joined by underscores, which keeps it a single CSV field.
const QString unitConcrete = QStringLiteral("Unit MP Concrete,Square Vover Criterion,24,0.25,210_210_210,1,1,1,1,0,90");
const QString materialVonMisesHeader = QStringLiteral("Name,Type,Unit Weight,Thickness,Color,Mp");
// The strength 1.154700538 set in the export test is written here as 1.1547, so an exported number
// may carry fewer digits than the material holds.
const QString vonMisesRecord = QStringLiteral("Von Mises,Von Mises,0,0.25,232_129_200,1.1547");
const QString masonryHeader =
    QStringLiteral("Name,Type,Unit Weight,Thickness,Color,flexural_1,flexural_2,Stress depth increase");
// The values 0.3 and 0.9 are the two constructor arguments of the masonry, and the last field is
// the depth flag as a lowercase word.
const QString wallRecord = QStringLiteral("Wall,Masonry,18,0.215,150_150_150,0.3,0.9,true");
// An opening has neither a unit weight nor a thickness column, so its colour is the third field
// and not the fifth. Columns cannot be assumed to sit at the same place for every class.
const QString materialOpeningHeader = QStringLiteral("Name,Type,Color");
const QString openingRecord = QStringLiteral("Opening,Opening,197_227_255");

TEST_F(MaterialCsvTest, ExportedRecordsWithAndWithoutHeader)
{
    // The thickness is not set here, so the 0.25 in the expected record is the material's default.
    auto* concrete = defined(new zelk::MaterialSquareVoverCriterion(1, 1, 1, 1, 0, 90), "Unit MP Concrete", 210,
                             210, 210);
    concrete->setUnitWeight(24);
    auto* vonMises = defined(new zelk::MaterialVonMises(1.154700538), "Von Mises", 232, 129, 200);
    auto* wall = defined(new zelk::MaterialMasonry(0.3, 0.9), "Wall", 150, 150, 150);
    wall->setUnitWeight(18);
    wall->setThickness(0.215);
    auto* opening = defined(new zelk::MaterialOpening, "Opening", 197, 227, 255);
    const struct {
        const lo::Material* material;
        QString header;
        QString record;
    } cases[] = {
        {concrete, squareHeader, unitConcrete},
        {vonMises, materialVonMisesHeader, vonMisesRecord},
        {wall, masonryHeader, wallRecord},
        {opening, materialOpeningHeader, openingRecord},
    };
    for (const auto& row : cases) {
        // The list starts with one entry to show that csvFields appends to it. The return value
        // holds just the lines added by this call, without "before".
        QStringList lines{QStringLiteral("before")};
        EXPECT_EQ(row.material->csvFields(lines, true), (QStringList{row.header, row.record}))
            << row.record.toStdString();
        EXPECT_EQ(lines, (QStringList{QStringLiteral("before"), row.header, row.record}));
        // Without the header, both the return value and the added text are the single record.
        QStringList alone;
        EXPECT_EQ(row.material->csvFields(alone, false), QStringList{row.record}) << row.record.toStdString();
    }
    // The flag was still on in the expected wall record, which ends in ",true", so this covers the
    // other word the export can write.
    wall->setStressIncreaseWithDepth(false);
    QStringList lines;
    EXPECT_TRUE(wall->csvFields(lines, false).front().endsWith(QLatin1String(",false")));
}

TEST_F(MaterialCsvTest, ImportAddsOnceAndRenamesADifferentRecord)
{
    const struct {
        const char* className;
        QString header;
        QString record;
        // Keeps the name of the first record but differs in a value: the colour for the square,
        // Von Mises and opening rows, the unit weight for the wall, 20 instead of 18.
        QString changed;
        QString name;
    } cases[] = {
        {"zelk::MaterialSquareVoverCriterion", squareHeader, unitConcrete,
         QStringLiteral("Unit MP Concrete,Square Vover Criterion,24,0.25,200_210_210,1,1,1,1,0,90"),
         QStringLiteral("Unit MP Concrete")},
        {"zelk::MaterialVonMises", materialVonMisesHeader, vonMisesRecord,
         QStringLiteral("Von Mises,Von Mises,0,0.25,232_129_201,1.1547"), QStringLiteral("Von Mises")},
        {"zelk::MaterialMasonry", masonryHeader, wallRecord,
         QStringLiteral("Wall,Masonry,20,0.215,150_150_150,0.3,0.9,true"), QStringLiteral("Wall")},
        {"zelk::MaterialOpening", materialOpeningHeader, openingRecord, QStringLiteral("Opening,Opening,197_227_254"),
         QStringLiteral("Opening")},
    };
    for (const auto& row : cases) {
        const QString className = QString::fromLatin1(row.className);
        // The rows share one project, so the count is taken again for each row instead of being
        // compared with a fixed number.
        const int before = definitionCount();
        EXPECT_EQ(import(className, row.header, row.record), 1) << row.className;
        // An identical record is refused with 0 and leaves the count at one above the start. The
        // helper has then deleted the second material.
        EXPECT_EQ(import(className, row.header, row.record), 0) << row.className;
        EXPECT_EQ(definitionCount(), before + 1) << row.className;
        zelk::PhysicalDefinition* first = definitionNamed(row.name);
        ASSERT_NE(first, nullptr) << row.className;
        EXPECT_FALSE(first->isReadOnly());
        EXPECT_EQ(first->material()->className().toQString(), className);
        // Another colour, and another thickness, under the same name: a copy.
        QString changed = row.changed;
        // This touches the square and Von Mises records, whose thickness is 0.25. The wall has
        // 0.215 and the opening no thickness, so those two differ by the one value already changed
        // in the table.
        changed.replace(QLatin1String(",0.25,"), QLatin1String(",0.3,"));
        EXPECT_EQ(import(className, row.header, changed), 1) << row.className;
        // The definition already in the project keeps its name and the newcomer takes the suffix:
        // "Wall" stays and the changed record becomes "Wall_modified1".
        zelk::PhysicalDefinition* second = definitionNamed(row.name + QStringLiteral("_modified1"));
        ASSERT_NE(second, nullptr) << row.className;
        EXPECT_FALSE(second->isReadOnly());
        EXPECT_EQ(definitionCount(), before + 2) << row.className;
    }
}

TEST_F(MaterialCsvTest, ImportedValuesAndColumnNamesInAnyCase)
{
    // Each round imports under its own material name, such as "VM mp", so an earlier round's
    // definition does not turn it into a duplicate or a renamed copy.
    for (const char* column : {"MP", "mp", "Mp"}) {
        const QString header = QStringLiteral("NAME,type,unit weight,THICKNESS,color,") + QLatin1String(column);
        EXPECT_EQ(import(QStringLiteral("zelk::MaterialVonMises"), header,
                         QStringLiteral("VM %1,Von Mises,3,0.3,1_2_3,2.5").arg(QLatin1String(column))),
                  1);
        auto* definition = definitionNamed(QStringLiteral("VM %1").arg(QLatin1String(column)));
        ASSERT_NE(definition, nullptr) << column;
        auto* material = dynamic_cast<zelk::MaterialVonMises*>(definition->material());
        ASSERT_NE(material, nullptr);
        // Reading 2.5 here shows that the strength column was found under this spelling. The other
        // header names are in mixed case too, so the checks after it cover them as well.
        EXPECT_EQ(material->momentCapacity(), 2.5) << column;
        EXPECT_EQ(material->unitWeight(), 3.0);
        EXPECT_EQ(material->thickness(), 0.3);
        EXPECT_EQ(definition->color()->red(), 1);
        EXPECT_EQ(definition->color()->green(), 2);
        EXPECT_EQ(definition->color()->blue(), 3);
    }
    EXPECT_EQ(import(QStringLiteral("zelk::MaterialSquareVoverCriterion"), squareHeader.toUpper(),
                     QStringLiteral("Slab,Square Vover Criterion,24,0.2,1_1_1,2,3,4,5,10,100")),
              1);
    auto* slab = dynamic_cast<zelk::MaterialSquareVoverCriterion*>(definitionNamed(QStringLiteral("Slab"))->material());
    ASSERT_NE(slab, nullptr);
    // The four capacities 2, 3, 4 and 5 all differ, so two swapped columns would show. A plus
    // column feeds the sagging value and a minus column the hogging one.
    EXPECT_EQ(slab->momentCapacity1Sag(), 2.0);
    EXPECT_EQ(slab->momentCapacity1Hog(), 3.0);
    EXPECT_EQ(slab->momentCapacity2Sag(), 4.0);
    EXPECT_EQ(slab->momentCapacity2Hog(), 5.0);
    EXPECT_EQ(slab->angle1(), 10.0);
    EXPECT_EQ(slab->angle2(), 100.0);
}

TEST_F(MaterialCsvTest, BrokenRecordsReadAsAbsentZeroOrBlack)
{
    // Each row gives the values expected after reading one damaged record. The import still
    // returns 1 for these records: a field that cannot be read falls back by itself, and the
    // readable fields beside it keep their values.
    const struct {
        const char* name;
        QString record;
        double unitWeight;
        double thickness;
        double strength1;
        bool depth;
        int red;
    } cases[] = {
        {"short record", QStringLiteral("Short,Masonry,18"), 18, 0, 0, false, 0},
        {"no numbers", QStringLiteral("Words,Masonry,heavy,thin,9_9_9,x,0.9,true"), 0, 0, 0, true, 9},
        {"colour of two parts", QStringLiteral("Two,Masonry,1,0.1,9_9,0.3,0.9,true"), 1, 0.1, 0.3, true, 0},
        {"colour of four parts", QStringLiteral("Four,Masonry,1,0.1,9_9_9_9,0.3,0.9,true"), 1, 0.1, 0.3, true, 0},
        {"capital True", QStringLiteral("Capital,Masonry,1,0.1,9_9_9,0.3,0.9,True"), 1, 0.1, 0.3, false, 9},
    };
    for (const auto& row : cases) {
        ASSERT_EQ(import(QStringLiteral("zelk::MaterialMasonry"), masonryHeader, row.record), 1) << row.name;
        // The name comes from the record through the same splitter the import uses, so the table
        // needs no column for it.
        auto* definition = definitionNamed(lo::CsvLine::split(row.record).front());
        ASSERT_NE(definition, nullptr) << row.name;
        auto* material = dynamic_cast<zelk::MaterialMasonry*>(definition->material());
        ASSERT_NE(material, nullptr) << row.name;
        EXPECT_EQ(material->unitWeight(), row.unitWeight) << row.name;
        EXPECT_EQ(material->thickness(), row.thickness) << row.name;
        EXPECT_EQ(material->flexuralTensileStrength1(), row.strength1) << row.name;
        // The flag is true for the exact word "true". A missing field and "True" both read as
        // false.
        EXPECT_EQ(material->stressIncreaseWithDepth(), row.depth) << row.name;
        // A colour counts when it has exactly three parts, so "9_9" and "9_9_9_9" both give black
        // instead of a partial colour.
        EXPECT_EQ(definition->color()->red(), row.red) << row.name;
        EXPECT_EQ(material->overridenStresses(), nullptr) << row.name;
    }
    // A record with no name reads as the empty name; the opening's, black.
    EXPECT_EQ(import(QStringLiteral("zelk::MaterialOpening"), QStringLiteral("Type"), QStringLiteral("Opening")), 1);
    // Neither Name nor Color is in this header. The assertion must stop the test here, because the
    // next line dereferences the definition.
    ASSERT_NE(definitionNamed(QString()), nullptr);
    EXPECT_EQ(definitionNamed(QString())->color()->blue(), 0);
}

TEST_F(MaterialCsvTest, FieldsWithCommasOrQuotesAreQuotedAndReadBack)
{
    // A comma, a quote and a line break are the characters that would split or end a field if it
    // were written without quotes.
    const QString awkward[] = {QStringLiteral("Slab, level 2"), QStringLiteral("The \"best\" slab"),
                               QStringLiteral("Two\nlines")};
    for (const QString& name : awkward) {
        auto* material = defined(new zelk::MaterialVonMises(2.0), name, 1, 2, 3);
        QStringList lines;
        const QStringList written = material->csvFields(lines, true);
        ASSERT_EQ(written.size(), 2);
        const QStringList fields = lo::CsvLine::split(written[1]);
        // Six fields match the six Von Mises columns. Written without quotes, "Slab, level 2"
        // would split in two and give seven.
        ASSERT_EQ(fields.size(), 6) << written[1].toStdString();
        EXPECT_EQ(fields[0], name);
        EXPECT_EQ(fields[1], QStringLiteral("Von Mises"));
        // The same record read back is the definition already there.
        EXPECT_EQ(import(QStringLiteral("zelk::MaterialVonMises"), written[0], written[1]), 0);
    }
    // A record of another project keeps its name whole.
    EXPECT_EQ(import(QStringLiteral("zelk::MaterialVonMises"), materialVonMisesHeader,
                     QStringLiteral("\"Roof, east\",Von Mises,0,0.25,1_1_1,3")),
              1);
    // The lookup uses the bare name: the surrounding quotes belong to the CSV text and must not
    // reach the material.
    EXPECT_NE(definitionNamed(QStringLiteral("Roof, east")), nullptr);
}

} // namespace
