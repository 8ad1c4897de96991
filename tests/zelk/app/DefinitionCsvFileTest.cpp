// The structural definitions' CSV file: the exported text line by line, the
// import's count, names and message, its one undo step, and files that are
// hand-edited, broken or cannot be written.
#include "MaterialFixture.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialMasonryShear.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/PhysicalDefinition.h"

#include "lo/CsvLine.h"
#include "lo/DefinitionCsvFile.h"

#include "clfbase/Color.h"
#include "kernel/ActionsStack.h"
#include "kernelObj/KernelHooks.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using zelktest::MaterialFixture;

// Drives the structural definitions' CSV export and import against a real project and a temporary
// folder. The fixture pins the version text and the type names, empties the project and the undo
// stack, and replaces the message box by a recorder, so that files, counts and messages can be
// compared as exact text. Tests build definitions with the helpers, export them or write bytes by
// hand, import, and then look at the returned count, the project, the undo steps and the recorded
// messages. A subclass that throws after reading covers the rollback.
const QString title = QStringLiteral("Structural Definitions");
// The trailing space belongs to the expected text. The number at the front is the version text
// that SetUp installs.
const QString firstLine = QStringLiteral("2.3.1.26620 **If editing this file by hand note that all "
                                         "units are metric. "
                                         "And all grids are at the end of the file. ** ");
// Header lines depend on the material class: the shared columns come first and the fields of the
// class follow. An opening has neither weight nor thickness and keeps just three columns.
const QString vonMisesHeader = QStringLiteral("Name,Type,Unit Weight,Thickness,Color,Mp");
const QString openingHeader = QStringLiteral("Name,Type,Color");

class DefinitionCsvFileTest : public MaterialFixture
{
protected:
    void SetUp() override
    {
        MaterialFixture::SetUp();
        // The version text is static state of the application, so it is kept here and put back in
        // TearDown for the tests that run later.
        keptVersion = clf::Application::versionText();
        clf::Application::setVersionText(QStringLiteral("2.3.1.26620"));
        // These names appear in the Type column on export and are matched on import. They are set
        // explicitly because the expected files spell them out.
        zelk::MaterialSquareVoverCriterion::buildId().setName(QStringLiteral("Square Vover Criterion"));
        zelk::MaterialVonMises::buildId().setName(QStringLiteral("Von Mises"));
        zelk::MaterialMasonry::buildId().setName(QStringLiteral("Masonry"));
        zelk::MaterialOpening::buildId().setName(QStringLiteral("Opening"));
        // Starts from an empty list, so that definitionCount() gives just what a test or its
        // import has added.
        project->defaultPhysicalDefinitions()->deleteAll();
        // Destroyed after the list is emptied, so the stack that the tests then ask for starts at
        // 0 steps.
        clf::ActionsStack::destroy();
        keptBox = clf::kernelHooks().messageBox;
        // Records each message as its type number, a space and the text, for example "3 0
        // structural definitions(s) imported…". Returning at once keeps the tests from waiting on
        // a dialog.
        clf::kernelHooks().messageBox = [this](int type, const QString& text) {
            messages << QStringLiteral("%1 %2").arg(type).arg(text);
            return 0;
        };
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override
    {
        // The recorder captures this fixture by pointer, so the hook must be put back before the
        // fixture is destroyed.
        clf::kernelHooks().messageBox = keptBox;
        clf::ActionsStack::destroy();
        clf::Application::setVersionText(keptVersion);
        MaterialFixture::TearDown();
    }

    // Names the material, wraps it in a coloured definition and adds that to the project. The
    // default colour is the 228_211_213 seen in the expected rows.
    zelk::PhysicalDefinition* define(
        zelk::Material* material, const QString& name, int red = 228, int green = 211, int blue = 213)
    {
        material->setName(clf::String(name));
        auto* definition = new zelk::PhysicalDefinition(material);
        definition->setColor(new clf::Color(red, green, blue, 255));
        project->addDefaultPhysicalDefinition(definition);
        return definition;
    }
    // Returns the material and not the definition, and gives it the default colour of define().
    zelk::MaterialVonMises* vonMises(const QString& name, double unitWeight, double thickness, double mp)
    {
        auto* material = new zelk::MaterialVonMises(mp);
        material->setUnitWeight(unitWeight);
        material->setThickness(thickness);
        define(material, name);
        return material;
    }
    // Von Mises, Von Mises, Opening, Von Mises, masonry shear.
    void goldenProject()
    {
        // Values chosen for their printed form: 0.0001 stays in plain notation, while 1e-7 comes
        // out as 1e-07.
        vonMises(QStringLiteral("Slab"), 25, 0.0001, 1e-7);
        vonMises(QStringLiteral("Roof"), 24, 0.2, 12.5);
        // The opening splits the Von Mises definitions into two runs, which makes the export
        // repeat their header before Floor.
        define(new zelk::MaterialOpening, QStringLiteral("Hole"), 197, 227, 255);
        vonMises(QStringLiteral("Floor"), 23.5, 0.25, 40);
        // Masonry shear has no row in the exported text, so the five definitions give four
        // records.
        define(new zelk::MaterialMasonryShear, QStringLiteral("Shear"));
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // EXPECT is used because ASSERT needs a function returning void. The file closes when this
        // helper returns, so the bytes are on disk before a test imports them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    QString exported(const QString& name = QStringLiteral("out.csv"))
    {
        EXPECT_TRUE(csv.exportTo(path(name)));
        return path(name);
    }
    int definitionCount() const { return project->defaultPhysicalDefinitions()->count(); }
    // Gives null both when no material has the name and when the definition found is not a product
    // one.
    zelk::PhysicalDefinition* named(const QString& name) const
    {
        return dynamic_cast<zelk::PhysicalDefinition*>(project->physicalDefinitionByMaterialName(name));
    }
    // The message carries the bare file name, unlike the warnings about files that cannot be
    // opened, which carry the whole path. The leading 3 is the message box type added by the
    // recorder.
    static QString imported(int count, const QString& file)
    {
        return QStringLiteral("3 %1 structural definitions(s) imported from file "
                              "%2 into the Structural "
                              "Definitions Explorer.")
            .arg(count)
            .arg(file);
    }

    lo::DefinitionCsvFile csv{title};
    QTemporaryDir folder;
    QStringList messages;

private:
    QString keptVersion;
    std::function<int(int, const QString&)> keptBox;
};

TEST_F(DefinitionCsvFileTest, ExportWritesTheVersionLineHeadersPerRunOfOneClassAndEveryLineEnded)
{
    goldenProject();
    QFile file(exported());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString expected = firstLine + "\n" + vonMisesHeader + "\n"
        + "Slab,Von Mises,25,0.0001,228_211_213,1e-07\n"
          "Roof,Von Mises,24,0.2,228_211_213,12.5\n"
        + openingHeader + "\n" + "Hole,Opening,197_227_255\n" + vonMisesHeader + "\n"
        + "Floor,Von Mises,23.5,0.25,228_211_213,40\n";
    // Converted to std::string so that a failure prints both texts readably.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).toStdString(), expected.toStdString());
    EXPECT_EQ(csv.proposedName(QStringLiteral("slab")), QStringLiteral("slab_structural definitions"));

    // The masonry's flag, and a shear definition between two of one class
    // still ends the run.
    project->defaultPhysicalDefinitions()->deleteAll();
    // Two masonry walls with a shear definition between them. Shear writes nothing itself, yet the
    // masonry header appears again before Low, so runs are judged on the project's list and not on
    // the rows written.
    auto* wall = new zelk::MaterialMasonry(0.3, 0.9);
    wall->setStressIncreaseWithDepth(true);
    define(wall, QStringLiteral("Wall"));
    define(new zelk::MaterialMasonryShear, QStringLiteral("Shear"));
    auto* low = new zelk::MaterialMasonry(0.1, 0.2);
    low->setStressIncreaseWithDepth(false);
    define(low, QStringLiteral("Low"));
    const QString masonryHeader =
        QStringLiteral("Name,Type,Unit Weight,Thickness,Color,flexural_1,flexural_2,Stress depth increase\n");
    // Reads the text directly, without going through a file.
    EXPECT_EQ(csv.text().toStdString(),
              (firstLine + "\n" + masonryHeader + "Wall,Masonry,0,0.25,228_211_213,0.3,0.9,true\n" + masonryHeader +
               "Low,Masonry,0,0.25,228_211_213,0.1,0.2,false\n")
                  .toStdString());
}

TEST_F(DefinitionCsvFileTest, ReimportOfTheProjectsOwnExportAddsNothingAndRecordsNoStep)
{
    // The shear definition is in the project but not in the file; the import must neither miss it
    // nor remove it.
    goldenProject();
    // Seven digits in the file are six: the own export still reads as equal.
    vonMises(QStringLiteral("Long"), 24, 0.25, 1.154700538);
    const QString file = exported();
    // Taken before the import, so an addition cannot hide in the expected value.
    const int before = definitionCount();
    EXPECT_EQ(csv.importFrom(file), 0);
    EXPECT_EQ(definitionCount(), before);
    EXPECT_EQ(clf::ActionsStack::instance()->count(), 0);
    // The message still appears when nothing was added, with a count of 0.
    EXPECT_EQ(messages, QStringList{imported(0, QStringLiteral("out.csv"))});
}

TEST_F(DefinitionCsvFileTest, ChangedRecordsBecomeModifiedCopiesInOneUndoStep)
{
    // The rows below build on each other, since the project is not emptied between them. A record
    // is therefore compared with the copies made earlier as well as with Concrete itself.
    vonMises(QStringLiteral("Concrete"), 24, 0.25, 10);
    const QString header = firstLine + "\n" + vonMisesHeader + "\n";
    const struct {
        const char* why;
        const char* record;
        // The number in the name counts on through the copies: 1 for the weight, 2 for the colour,
        // 3 for the capacity, 4 for the thickness.
        const char* name; // the copy made; null when the record is the same
    } cases[] = {
        {"unit weight of more digits", "Concrete,Von Mises,23.5678912,0.25,228_211_213,10", "Concrete_modified1"},
        {"the same again", "Concrete,Von Mises,23.5678912,0.25,228_211_213,10", nullptr},
        {"another colour", "Concrete,Von Mises,24,0.25,1_2_3,10", "Concrete_modified2"},
        {"a hand-edited capacity", "Concrete,Von Mises,24,0.25,228_211_213,11", "Concrete_modified3"},
        {"a hand-edited thickness", "Concrete,Von Mises,24,0.3,228_211_213,10", "Concrete_modified4"},
        {"the original", "Concrete,Von Mises,24,0.25,228_211_213,10", nullptr},
    };
    int steps = 0;
    for (const auto& row : cases) {
        messages.clear();
        const QString file = write(QStringLiteral("in.csv"), (header + row.record + "\n").toUtf8());
        const int count = row.name ? 1 : 0;
        EXPECT_EQ(csv.importFrom(file), count) << row.why;
        EXPECT_EQ(messages, QStringList{imported(count, QStringLiteral("in.csv"))}) << row.why;
        // An import that adds nothing leaves no undo step. Over the six rows the expected total
        // runs 1, 1, 2, 3, 4, 4.
        steps += count;
        clf::ActionsStack* stack = clf::ActionsStack::instance();
        ASSERT_EQ(stack->count(), steps) << row.why;
        if (!row.name)
            continue;
        // The newest step has the highest index, so steps - 1 is the import just made.
        EXPECT_TRUE(stack->undoTip(steps - 1).toQString().contains(QStringLiteral("Import Structural Definitionss")))
            << stack->undoTip(steps - 1).toQString().toStdString();
        zelk::PhysicalDefinition* copy = named(QString::fromLatin1(row.name));
        ASSERT_NE(copy, nullptr) << row.why;
        EXPECT_FALSE(copy->isReadOnly());
        EXPECT_EQ(copy->color()->alpha(), 255);
    }
    // Shows that the copy takes the file's capacity, 11, and not the 10 of the definition it was
    // compared with.
    ASSERT_NE(named(QStringLiteral("Concrete_modified3")), nullptr);
    EXPECT_EQ(dynamic_cast<zelk::MaterialVonMises*>(named(QStringLiteral("Concrete_modified3"))->material())
                  ->momentCapacity(),
        11.0);
}

TEST_F(DefinitionCsvFileTest, NamesWithCommasQuotesOrTheWordNameRoundTrip)
{
    // Contains the letters "name" without being a header, so a data row must not be taken for a
    // header line because of them.
    vonMises(QStringLiteral("Unnamed 1"), 24, 0.25, 10);
    // The comma would split the field and the quotes would end it early unless the export quotes
    // and the import unquotes them.
    vonMises(QStringLiteral("Slab, \"east\""), 24, 0.25, 10);
    vonMises(QStringLiteral("Après"), 24, 0.25, 10);
    vonMises(QStringLiteral("Last"), 24, 0.25, 10);
    const QString file = exported();
    project->defaultPhysicalDefinitions()->deleteAll();
    EXPECT_EQ(csv.importFrom(file), 4);
    for (const char* name : {"Unnamed 1", "Slab, \"east\"", "Après", "Last"})
        EXPECT_NE(named(QString::fromUtf8(name)), nullptr) << name;
    // The second import finds all four names already present with equal values, so quoting and the
    // accented letter also compare as equal.
    EXPECT_EQ(csv.importFrom(file), 0);
}

TEST_F(DefinitionCsvFileTest, HandEditedAndBrokenFilesAddWhatTheyCanAndNeverHalfImport)
{
    const QByteArray header = (firstLine + "\n" + vonMisesHeader + "\n").toUtf8();
    QByteArray binary;
    // As 37 is odd, i * 37 modulo 256 passes through all 256 byte values before repeating, 16
    // times over in 4096 bytes. Line ends, commas, quotes and zero bytes are thus all included.
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xff);
    // Many rows, and one name of a megabyte.
    QByteArray huge = header;
    // Together with the long-named row below this makes the 2001 records the table expects.
    for (int i = 0; i < 2000; ++i)
        huge += "Row " + QByteArray::number(i) + ",Von Mises,24,0.25,1_1_1,10\n";
    huge += QByteArray(1 << 20, 'n') + ",Von Mises,24,0.25,1_1_1,10\n";
    const struct {
        const char* why;
        // The first line is skipped whatever it holds, so without a version line the header is
        // lost and rows are ignored until the next one. The Type column takes a display name or a
        // class name: "Von Mises" and zelk::MaterialVonMises both work, while
        // lo::PhysicalDefinition, being no material, adds nothing.
        QByteArray bytes;
        // Short and long rows both count, but a row without a type does not, hence 2 for the three
        // ragged rows.
        int count;
        const char* name; // a definition the file makes, if any
    } cases[] = {
        {"empty", QByteArray(), 0, nullptr},
        {"only the first line", firstLine.toUtf8(), 0, nullptr},
        {"binary", binary, 0, nullptr},
        {"first line deleted: rows to the next header are lost",
            vonMisesHeader.toUtf8() + "\nLost,Von Mises,1,1,1_1_1,1\n" + openingHeader.toUtf8()
                + "\nKept,Opening,1_1_1\n",
            1, "Kept"},
        {"rows before any header", "x\nEarly,Von Mises,1,1,1_1_1,1\n", 0, nullptr},
        {"truncated in a quoted field", header + "Before,Von Mises,1,1,1_1_1,1\n\"Open,Von Mises,1,1,1_1_1,1\n", 1,
            "Before"},
        {"ragged rows", header + "Short,Von Mises\nLong,Von Mises,1,1,1_1_1,1,9,9,9\nNo type\n", 2, "Long"},
        {"unknown and non-material types",
            header
                + "A,Nothing,1,1,1_1_1,1\nB,lo::PhysicalDefinition,1,1,1_1_1,"
                  "1\nC,zelk::MaterialVonMises,1,1,1_1_1,1\n",
            1, "C"},
        {"numbers out of range", header + "Big,Von Mises,1e999,nan,1_1_1,inf\n", 1, "Big"},
        {"TRUE and a two-part colour", "v\nName,Type,Color,Stress depth increase\nWall,Masonry,9_9,TRUE\n", 1, "Wall"},
        {"masonry shear counts nothing", header + "Shear,zelk::MaterialMasonryShear,1,1,1_1_1,1\n", 0, nullptr},
        {"CR LF line ends", (firstLine + "\r\n" + vonMisesHeader + "\r\nDos,Von Mises,1,1,1_1_1,1\r\n").toUtf8(), 1,
            "Dos"},
        {"huge", huge, 2001, "Row 1999"},
    };
    for (const auto& row : cases) {
        // Emptied for each row, so the project's count can be compared directly with the row's
        // count.
        project->defaultPhysicalDefinitions()->deleteAll();
        messages.clear();
        const QString file = write(QStringLiteral("bad.csv"), row.bytes);
        EXPECT_EQ(csv.importFrom(file), row.count) << row.why;
        EXPECT_EQ(definitionCount(), row.count) << row.why;
        // Even an empty or binary file gives only the usual closing message, with its count, and
        // no warning.
        EXPECT_EQ(messages, QStringList{imported(row.count, QStringLiteral("bad.csv"))}) << row.why;
        if (row.name) {
            EXPECT_NE(named(QString::fromUtf8(row.name)), nullptr) << row.why;
        }
    }
    // Numbers that are no finite number read as 0; TRUE is false; two parts
    // black.
    project->defaultPhysicalDefinitions()->deleteAll();
    // Uses -inf where the table has inf, so both signs are covered.
    csv.importFrom(write(QStringLiteral("big.csv"), header + "Big,Von Mises,1e999,nan,1_1_1,-inf\n"));
    auto* material = dynamic_cast<zelk::MaterialVonMises*>(named(QStringLiteral("Big"))->material());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->unitWeight(), 0.0);
    EXPECT_EQ(material->thickness(), 0.0);
    EXPECT_EQ(material->momentCapacity(), 0.0);
    csv.importFrom(
        write(QStringLiteral("wall.csv"), "v\nName,Type,Color,Stress depth increase\nWall,Masonry,9_9,TRUE\n"));
    auto* wall = dynamic_cast<zelk::MaterialMasonry*>(named(QStringLiteral("Wall"))->material());
    ASSERT_NE(wall, nullptr);
    // The export writes this flag in lower case, and TRUE in capitals does not read as set.
    EXPECT_FALSE(wall->stressIncreaseWithDepth());
    // 9_9 lacks its third part, so the colour is dropped as a whole: red is 0 and not 9.
    EXPECT_EQ(named(QStringLiteral("Wall"))->color()->red(), 0);
}

// A reader that fails after the rows were added.
class FailingFile : public lo::DefinitionCsvFile
{
public:
    using lo::DefinitionCsvFile::DefinitionCsvFile;
    // importFrom reaches this override through the virtual call. The base first adds its rows for
    // real, so the exception arrives when there is something to take out.
    int readDefinitions(const QList<QStringList>& rows) override
    {
        lo::DefinitionCsvFile::readDefinitions(rows);
        throw std::runtime_error("broken");
    }
};

TEST_F(DefinitionCsvFileTest, AFailureMidImportTakesOutWhatItAddedAndRecordsNothing)
{
    vonMises(QStringLiteral("Kept"), 24, 0.25, 10);
    const QString file = write(QStringLiteral("fail.csv"),
        (firstLine + "\n" + vonMisesHeader + "\nA,Von Mises,1,1,1_1_1,1\nB,Von Mises,1,1,1_1_1,1\n").toUtf8());
    FailingFile failing(title);
    EXPECT_EQ(failing.importFrom(file), 0);
    // Only Kept is left: A and B were added before the exception and removed after it, while a
    // definition from before the import stays.
    EXPECT_EQ(definitionCount(), 1);
    EXPECT_EQ(named(QStringLiteral("A")), nullptr);
    EXPECT_NE(named(QStringLiteral("Kept")), nullptr);
    EXPECT_EQ(clf::ActionsStack::instance()->count(), 0);
    // Two messages in this order: the warning about the file, then the closing message with a
    // count of 0.
    EXPECT_EQ(messages,
        (QStringList{QStringLiteral("1 The file you tried to import is not valid, it is recommended "
                                    "to close this project."),
            imported(0, QStringLiteral("fail.csv"))}));
}

TEST_F(DefinitionCsvFileTest, UnwritableTargetOrUnreadableSourceIsNamedInAWarning)
{
    vonMises(QStringLiteral("Slab"), 24, 0.25, 10);
    // The parent folder does not exist, so opening the path fails for writing and for reading
    // alike.
    const QString missing = path(QStringLiteral("no/such/folder/out.csv"));
    EXPECT_FALSE(csv.exportTo(missing));
    EXPECT_EQ(messages, QStringList{QStringLiteral("0 File %1 could not be saved.").arg(missing)});
    messages.clear();
    // -1 means that the file could not be opened; a file that opens but yields nothing returns 0.
    EXPECT_EQ(csv.importFrom(missing), -1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("0 The file %1 could not be opened.").arg(missing)});
    EXPECT_EQ(definitionCount(), 1);
}

} // namespace
