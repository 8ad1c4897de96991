// The product project: what a new one holds, its file identity (root tag,
// readable-by list, old tags converted with their flags, newer files), the
// project details, what a read adds (unit load definitions, the loads of
// old files, adjacency and the file's factor sets), its factories and
// queries, the deformation slider and undo.
#include "ProductProject.h"

#include "zelk/MaterialMasonry.h"
#include "zelk/MaterialOpening.h"
#include "zelk/MaterialVonMises.h"
#include "zelk/XmlIOConverter.h"

#include "dlo/Solid.h"

#include "eng/LoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PressureLoadInfo.h"
#include "eng/Zone.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernel/ProjectServices.h"
#include "kernel/Settings.h"
#include "obj/BaseSupport.h"
#include "shape/Point.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

namespace {

using zelktest::TestZone;

// A file that cannot be opened gives an empty array and no failure, so a test that relies on the
// content must check that it is not empty.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Truncate drops the previous content first, so writing a shorter text over a longer file leaves
// no old tail behind the closing tag.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QDomDocument documentOf(const QString& path)
{
    QDomDocument document;
    document.setContent(fileBytes(path));
    return document;
}

// The names come in container order, so comparing the list also checks the order. A null container
// gives an empty list, the same as one without entries.
QStringList names(const Container<eng::LoadInfo>* infos)
{
    QStringList list;
    for (int i = 0; infos && i < infos->count(); ++i)
        list << infos->at(i)->name().toQString();
    return list;
}

// A rigid solid of the scenario whose corners lie at heights z and -z / 2.
// Closed, as the solid finder leaves every solid: an open outline of two
// edges would have only its first edge deleted with it.
dlo::Solid* solidAt(ult::LoadCase* scenario, double z)
{
    auto* solid = new dlo::Solid;
    solid->addVertex(geometry::Point(1.0, 1.0, z));
    solid->addVertex(geometry::Point(2.0, 1.0, -z / 2.0));
    solid->addVertex(geometry::Point(2.0, 2.0, 0.0));
    solid->close();
    scenario->solids()->add(solid);
    return solid;
}

// Tests change the current project, save it, alter the file's bytes if needed and reopen it. Once
// reopen has run, product stands for the opened project, so a second save writes what was just
// read and not the project built at the start.
class ProductProject : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // The project goes first, its test record freed by the services that
    // made it.
    void TearDown() override
    {
        ProductProjectTest::TearDown();
        clf::ProjectServices::reset();
    }

    // Writes whichever project is current into the test's own folder and returns the path even if
    // writing failed, as the expectation is not fatal. Saving twice under one name replaces the
    // first file, so tests that compare two files pass different names.
    QString save(const QString& name = QStringLiteral("slab.zelk"))
    {
        const QString path = folder.filePath(name);
        // The file has to stay plain XML, because retag replaces text in its bytes and documentOf
        // parses them directly.
        bool compress = false;
        EXPECT_TRUE(product->writeFile(path, compress));
        return path;
    }
    // The file read into a new current project.
    zelk::Project* reopen(const QString& path, bool* read = nullptr)
    {
        // The current project is replaced before the file is read. Callers copy the labels and
        // names they need beforehand and look objects up again afterwards, rather than keeping
        // pointers from the earlier project.
        zelk::Project* opened = replaceProject();
        const bool ok = opened->readFile(path);
        // A caller that expects a failed read passes a pointer and judges the result itself;
        // without one, a failed read fails the test.
        if (read)
            *read = ok;
        else
            EXPECT_TRUE(ok) << path.toStdString();
        return opened;
    }
    // In place of the converter's rules: the current tag put in place, the
    // converter's flags recorded, success as told.
    void installRecordingConverter(bool succeeds = true)
    {
        // Both records start afresh on each call, so a test that loops over rows must install the
        // converter again for every row. A flagsSeen of -1 means that no product converter ran,
        // which keeps it apart from a conversion with flags 0.
        conversions = 0;
        flagsSeen = -1;
        // The function holds a pointer to this fixture and writes to its counters, so it must not
        // be called once the fixture is gone.
        clf::projectServices().convertFile = [this, succeeds](clf::XmlIOConverter* converter, QDomDocument& document,
                                                              const QString&) {
            ++conversions;
            // Inside this function product is the converter cast to its zelk type, and it hides
            // the fixture's project of the same name.
            const auto* product = dynamic_cast<const zelk::XmlIOConverter*>(converter);
            flagsSeen = product ? product->flags() : -1;
            // The tag is changed even when the conversion is told to fail, so in that case only
            // the returned false can stop the read.
            document.documentElement().setTagName(QStringLiteral("ZELK_file_V_2_3_1"));
            return succeeds;
        };
    }
    // The search text ends in ">", so it matches the root's opening and closing tags but not the
    // entry of the same name in the support list, where an attribute follows the name. This holds
    // as long as the root tag itself has no attributes. A file that was already retagged no longer
    // matches and stays unchanged.
    static void retag(const QString& path, const QString& tag)
    {
        writeBytes(path, fileBytes(path).replace("ZELK_file_V_2_3_1>", (tag + QStringLiteral(">")).toLatin1()));
    }

    // Each test gets a new fixture and with it a new folder, which is removed with its files when
    // the fixture is destroyed.
    QTemporaryDir folder;
    int conversions = 0;
    int flagsSeen = -1;
};

TEST_F(ProductProject, NewProjectHasTheProductTagDefaultsAndNoLoadDefinitions)
{
    EXPECT_EQ(product->fileVersionTag(), "ZELK_file_V_2_3_1");
    EXPECT_EQ(clf::Project::currentFileTag(), "ZELK_file_V_2_3_1");
    EXPECT_EQ(product->converterFlags(), 0);
    EXPECT_NE(dynamic_cast<zelk::XmlIOConverter*>(product->converter()), nullptr);
    EXPECT_EQ(product->defaultPhysicalDefinitions()->count(), 8);
    EXPECT_EQ(product->loadInfos()->count(), 0);
    EXPECT_FALSE(product->filterPassAllowed());
    EXPECT_EQ(ult::problemType, 4);
    EXPECT_DOUBLE_EQ(clf::Settings::instance()->hatchWidth(), 0.3);
    // The width above is in force although the stored settings have no such key, so it is a
    // default and not a saved choice.
    EXPECT_FALSE(clf::Settings::qSettings()->contains(clf::Settings::key("hatchWidth")));
    EXPECT_NE(product->reportData(), nullptr);
    EXPECT_FALSE(product->offersFreeBodyDiagrams());
    EXPECT_FALSE(product->useAdaptiveConnectionAdding());
}

TEST_F(ProductProject, SavedFileListsElevenReadableVersionsAndWritesEveryDetail)
{
    const QDomDocument document = documentOf(save());
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "ZELK_file_V_2_3_1");
    QStringList support;
    const QDomElement listed = root.firstChildElement("support");
    for (QDomElement e = listed.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        support << e.tagName();
        EXPECT_EQ(e.attribute("compatability"), "0");
    }
    // The comparison is exact in order and in repeats. The current tag stands both first and last,
    // and 2_0_b stands between 2_1_d and 2_1_e, so sorting the list or dropping the repeat in the
    // writer would fail here.
    EXPECT_EQ(support, QStringList({"ZELK_file_V_2_3_1", "ZELK_file_V_2_1_a", "ZELK_file_V_2_1_b",
                                    "ZELK_file_V_2_1_c", "ZELK_file_V_2_1_d", "ZELK_file_V_2_0_b",
                                    "ZELK_file_V_2_1_e", "ZELK_file_V_2_2_0", "ZELK_file_V_2_2_1",
                                    "ZELK_file_V_2_2_2", "ZELK_file_V_2_3_1"}));
    // The search covers all descendants of the root. If nothing is found, item(0) is a null node
    // and its element is null too, which the next line catches.
    const QDomElement element = root.elementsByTagName("zelk_Project").item(0).toElement();
    ASSERT_FALSE(element.isNull());
    // This test sets none of the details, so the attributes have to be written even where nothing
    // was entered.
    for (const char* name : {"Name", "reference", "location", "engineer", "organization", "comments", "tags"})
        EXPECT_TRUE(element.hasAttribute(name)) << name;
}

TEST_F(ProductProject, ProjectDetailsComeBackFromTheFile)
{
    product->setTitle(clf::String("Deck"));
    product->setReference("R-7");
    product->setLocation("Quay 3");
    product->setEngineer("A. Engineer");
    product->setOrganization("Office");
    product->setComments(clf::String("checked"));
    product->setTags(clf::String("deck, quay"));
    // The argument is evaluated first, so the file is written from the filled project before
    // reopen replaces it.
    zelk::Project* opened = reopen(save());
    EXPECT_EQ(opened->title().toQString(), "Deck");
    EXPECT_EQ(opened->reference(), "R-7");
    EXPECT_EQ(opened->location(), "Quay 3");
    EXPECT_EQ(opened->engineer(), "A. Engineer");
    EXPECT_EQ(opened->organization(), "Office");
    EXPECT_EQ(opened->comments().toQString(), "checked");
    EXPECT_EQ(opened->tags().toQString(), "deck, quay");
}

TEST_F(ProductProject, ACustomizedSupportKeepsItsFixedDirectionsThroughSaveAndReopen)
{
    // Collects the boundary zones in the order of the parts. Parts that are not zones give a null
    // cast and are skipped.
    auto boundaries = [](zelk::Project* opened) {
        QList<eng::Zone*> zones;
        for (clf::Part* part : *opened->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && zone->isBoundary())
                zones << zone;
        return zones;
    };
    // Writes a support as a short text with one place per axis: x and z fixed with y free gives
    // "x-z", nothing fixed gives "---". An "r" follows if at least one rotation is fixed, so the
    // expected texts also state that no rotation is.
    auto fixity = [](const clf::BaseSupport* s) {
        return QString(s->isXFixed() ? "x" : "-") + (s->isYFixed() ? "y" : "-") + (s->isZFixed() ? "z" : "-")
               + (s->isXRotationFixed() || s->isYRotationFixed() || s->isZRotationFixed() ? "r" : "");
    };

    // The sample has no support element: its supports read free throughout.
    const QByteArray sample = fileBytes(QStringLiteral(ZELK_SAMPLE_FILE));
    // Without this check an unreadable sample would give empty bytes, and the next line would pass
    // without having tested anything.
    ASSERT_FALSE(sample.isEmpty());
    ASSERT_FALSE(sample.contains("clf_BaseSupport"));
    QList<eng::Zone*> zones = boundaries(reopen(QStringLiteral(ZELK_SAMPLE_FILE)));
    // Fatal on purpose, because zones[1] is used below.
    ASSERT_EQ(zones.size(), 4);
    for (eng::Zone* zone : zones) {
        EXPECT_EQ(fixity(zone->support()), "---");
        EXPECT_EQ(zone->supportType(), "Simple");
    }

    // One edge customized as the support dialog does: x and z fixed, y free.
    eng::Zone* edge = zones[1];
    // The name is copied now, since the edge belongs to the project that the next reopen replaces.
    // It is the key for finding the same edge again.
    const QString edgeName = edge->name().toQString();
    edge->setSupportType(QStringLiteral("Customized"));
    edge->support()->fixX();
    edge->support()->fixZ();
    // Narrows only the upper z limit, after z was fixed. The lower limit is expected back as -1e30
    // and the upper one as 50, which shows that the two are stored separately.
    edge->support()->setMaxZ(50.0);
    const QString first = save(QStringLiteral("customized.zelk"));
    const QByteArray firstBytes = fileBytes(first);
    // The text searched for begins with "<", so closing tags are not counted and the number is
    // that of the elements.
    EXPECT_EQ(firstBytes.count("<clf_BaseSupport"), 1) << "only the edge that restrains something";

    zones = boundaries(reopen(first));
    ASSERT_EQ(zones.size(), 4);
    QStringList kept;
    for (eng::Zone* zone : zones) {
        kept << fixity(zone->support());
        if (zone->name().toQString() != edgeName)
            continue;
        const clf::BaseSupport* support = zone->support();
        EXPECT_EQ(zone->supportType(), "Customized");
        // x was fixed with no limit of its own and comes back as 1e30 and -1e30, while the free y
        // direction has a maximum of 0.
        EXPECT_DOUBLE_EQ(support->maxX(), 1e30);
        EXPECT_DOUBLE_EQ(support->minX(), -1e30);
        EXPECT_DOUBLE_EQ(support->maxY(), 0.0);
        EXPECT_DOUBLE_EQ(support->maxZ(), 50.0);
        EXPECT_DOUBLE_EQ(support->minZ(), -1e30);
        EXPECT_FALSE(zone->allowsRotation()) << "a fixed translation holds the edge";
    }
    // Sorting makes the check independent of the order in which the zones are read. "-" sorts
    // before "x", so the three free edges come first.
    kept.sort();
    EXPECT_EQ(kept, QStringList({"---", "---", "---", "x-z"}));
    // This save writes the reopened project. Equal bytes mean that reading lost, added or
    // reordered nothing that the writer puts out.
    EXPECT_EQ(fileBytes(save(QStringLiteral("again.zelk"))), firstBytes) << "saved again, the same bytes";
}

TEST_F(ProductProject, ProjectDetailsGroupHoldsItsSixEntriesInOrder)
{
    clf::PEAttributes rows;
    product->peAttributes(rows);
    const clf::PEAttrib* group = nullptr;
    for (clf::PEAttrib* row : rows)
        if (row->name().toQString() == QLatin1String("Project Details"))
            group = row;
    // Stays null if no row has the group's name, so this must stop the test before the pointer is
    // used.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sortKey(), "2");
    ASSERT_NE(group->children(), nullptr);
    QStringList children;
    QStringList keys;
    for (clf::PEAttrib* child : *group->children()) {
        children << child->name().toQString();
        keys << child->sortKey();
    }
    EXPECT_EQ(children, QStringList({"Reference Number", "Location", "Engineer", "Organization", "Comments", "Tags"}));
    // The keys are texts and skip "3". They are checked in the order of the children, so a new
    // entry must fit both lists.
    EXPECT_EQ(keys, QStringList({"1", "2", "4", "5", "6", "7"}));
}

TEST_F(ProductProject, OldRootTagsAreConvertedWithTheirFlags)
{
    const QString path = save();
    // The untouched bytes are kept because every row has to start from the current tag; retag
    // would find nothing to replace in the file left by the row before.
    const QByteArray current = fileBytes(path);
    const struct {
        const char* tag;
        bool converted;
        // The older the tag, the more bits are set: 1 | 2 | 4 is 7, then 2 | 4 is 6, then 4, then
        // 0. The completion flag checked below follows bit 4 alone, so it is true for the first
        // three rows.
        int flags;
    } rows[] = {
        {"clf_file_V_XXX", true, 1 | 2 | 4},
        {"ZELK_file_V_0_5_a", true, 2 | 4},
        {"ZELK_file_V_0_6_b", true, 4},
        {"ZELK_file_V_1_0_a", true, 0},
        {"ZELK_file_V_2_2_2", false, 0},
    };
    for (const auto& row : rows) {
        writeBytes(path, current);
        retag(path, QString::fromLatin1(row.tag));
        installRecordingConverter();
        zelk::Project* opened = reopen(path);
        EXPECT_EQ(conversions, row.converted ? 1 : 0) << row.tag;
        // Separates the last two rows: 1_0_a is converted with flags 0, while 2_2_2 is read as it
        // is and leaves the record at -1.
        EXPECT_EQ(flagsSeen, row.converted ? row.flags : -1) << row.tag;
        EXPECT_EQ(opened->converterFlags(), row.flags) << row.tag;
        EXPECT_EQ(opened->hasCompletionFlag(), (row.flags & 4) != 0) << row.tag;
    }
}

TEST_F(ProductProject, FailedConversionReadsNothing)
{
    // The file holds a solid and a load case, so the zero counts below show that the read was
    // dropped and not that the file was empty.
    solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    cases(1);
    const QString path = save();
    retag(path, QStringLiteral("ZELK_file_V_0_6_b"));
    installRecordingConverter(false);
    // Starts as true so that the false expected below can only come from readFile.
    bool read = true;
    zelk::Project* opened = reopen(path, &read);
    EXPECT_FALSE(read);
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(opened->parts()->count(), 0);
    EXPECT_EQ(opened->numLoadCases(), 0);
    // The unit definitions, which a successful read adds to a file that has none, must not appear
    // after a failed one either.
    EXPECT_EQ(opened->loadInfos()->count(), 0);
}

TEST_F(ProductProject, NewerFileOpensOnlyWhenItsSupportListsThisVersion)
{
    const struct {
        // The version 2_10_0 is newer than 2_3_1 only when its parts are compared as numbers; as
        // text "1" would sort before "3". The second row shows that a listed 2_3_0 is enough for
        // 2_3_1, so the last number need not match, while the third shows that 2_2_2 is not
        // enough.
        QStringList listed;
        bool opens;
    } rows[] = {
        {{"ZELK_file_V_2_10_0", "ZELK_file_V_2_3_1"}, true},
        {{"ZELK_file_V_2_3_0"}, true},
        {{"ZELK_file_V_2_10_0", "ZELK_file_V_2_2_2"}, false},
    };
    for (const auto& row : rows) {
        QDomDocument document;
        QDomElement root = document.createElement("ZELK_file_V_2_10_0");
        document.appendChild(root);
        QDomElement support = document.createElement("support");
        root.appendChild(support);
        for (const QString& tag : row.listed) {
            QDomElement entry = document.createElement(tag);
            entry.setAttribute("compatability", 0);
            support.appendChild(entry);
        }
        // The version check gets the root element directly. No file of this name is written.
        EXPECT_EQ(product->checkFileVersion(root, "newer.zelk"), row.opens) << row.listed.join(' ').toStdString();
        // Holds for the refused row as well: a newer file is either opened as it is or turned
        // away, but not marked for conversion.
        EXPECT_FALSE(product->needsConversion());
    }
}

TEST_F(ProductProject, ReadingAFileWithoutLoadDefinitionsAddsTheUnitOnes)
{
    int reloads = 0;
    zelk::projectHooks().reloadLoadsExplorer = [&reloads](zelk::Project*) { ++reloads; };
    // A new project has no load definitions, so the file saved from it has none and the read has
    // to add them.
    zelk::Project* opened = reopen(save());
    EXPECT_EQ(names(opened->loadInfos()), QStringList({"Unit point", "Unit line", "Unit pressure"}));
    const int shapes[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(opened->loadInfos()->at(i)->shape(), shapes[i]);
        EXPECT_EQ(opened->loadInfos()->at(i)->value(), 1.0);
        EXPECT_EQ(opened->loadInfos()->at(i)->category(), 1);
    }
    // One call for the whole read, although three definitions were added.
    EXPECT_EQ(reloads, 1);

    // A file with any definition keeps just its own.
    replaceProject();
    // Added to a fresh project, because the one opened above already holds the three unit
    // definitions and would save them along with this one.
    product->loadInfos()->add(new eng::PressureLoadInfo(QStringLiteral("Snow")));
    zelk::Project* again = reopen(save(QStringLiteral("own.zelk")));
    EXPECT_EQ(names(again->loadInfos()), QStringList({"Snow"}));
    // Still 1: the second read added no definitions, so the explorer was not told to reload.
    EXPECT_EQ(reloads, 1);
}

TEST_F(ProductProject, ConvertedOldFilesGetOnePressurePerSolid)
{
    // The pressures appear only if all conditions meet: a tag converted with flag 4, exactly one
    // load case, no load in it, and a definition named "Unit pressure". Apart from the generic
    // tag, which also gets them, each later row breaks one condition. In the row with a load, the
    // single pressure is the saved one.
    const struct {
        const char* what;
        const char* tag;
        int cases;
        bool loaded;
        bool ownDefinition;
        int pressures;
    } rows[] = {
        {"0.6 with one empty case", "ZELK_file_V_0_6_b", 1, false, false, 3},
        {"generic tag", "clf_file_V_XXX", 1, false, false, 3},
        {"two cases", "ZELK_file_V_0_6_b", 2, false, false, 0},
        {"a case with a load", "ZELK_file_V_0_6_b", 1, true, false, 1},
        {"1.0", "ZELK_file_V_1_0_a", 1, false, false, 0},
        {"current", "ZELK_file_V_2_3_1", 1, false, false, 0},
        {"definitions without unit pressure", "ZELK_file_V_0_6_b", 1, false, true, 0},
    };
    for (const auto& row : rows) {
        replaceProject();
        TestZone* first = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
        solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        solid({{8, 0}, {12, 0}, {12, 4}, {8, 4}});
        const std::vector<zelk::Scenario*> made = cases(row.cases);
        if (row.loaded)
            pressure(made[0], first, -2.0);
        // A definition in the file keeps the read from adding the unit ones, so there is no "Unit
        // pressure" for the new loads to refer to and the case stays empty.
        if (row.ownDefinition)
            product->loadInfos()->add(new eng::PressureLoadInfo(QStringLiteral("Snow")));
        const QString path = save();
        retag(path, QString::fromLatin1(row.tag));
        installRecordingConverter();
        zelk::Project* opened = reopen(path);
        ASSERT_GE(opened->numLoadCases(), 1) << row.what;
        const Container<eng::Load>* loads = opened->loadCase(1)->loads();
        ASSERT_EQ(loads->count(), row.pressures) << row.what;
        // The load of this row was put in by the test with its own value, so the checks for the
        // unit pressure do not apply to it.
        if (row.loaded)
            continue;
        QStringList zones;
        for (int i = 0; i < loads->count(); ++i) {
            const auto* load = dynamic_cast<const eng::PressureLoad*>(loads->at(i));
            ASSERT_NE(load, nullptr);
            // The unit definition has the value 1.0, while the load made from it acts with -1.0
            // along z.
            EXPECT_EQ(load->fz(), -1.0) << row.what;
            EXPECT_TRUE(load->adequacy()) << row.what;
            EXPECT_EQ(load->direction(), 1) << row.what;
            EXPECT_EQ(load->category(), 1) << row.what;
            ASSERT_NE(load->info(), nullptr);
            EXPECT_EQ(load->info()->name().toQString(), "Unit pressure");
            zones << load->affectedZone()->shortLabel();
        }
        // The rows without pressures never enter the loop above. With three, the order of the
        // labels shows that the loads follow the order of the solids.
        if (row.pressures == 3) {
            EXPECT_EQ(zones, QStringList({"S1", "S2", "S3"})) << row.what;
        }
    }
}

// No recording converter is installed here, so the conversion takes its regular path. The files
// have the current content under an old root tag, and the two solids of the old one get a pressure
// each.
TEST_F(ProductProject, OldFileThroughTheProductConverterGetsItsPressures)
{
    const struct {
        const char* tag;
        int pressures;
    } rows[] = {{"ZELK_file_V_0_6_b", 2}, {"ZELK_file_V_1_0_a", 0}};
    for (const auto& row : rows) {
        replaceProject();
        square();
        solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        cases(1);
        const QString path = save();
        retag(path, QString::fromLatin1(row.tag));
        zelk::Project* opened = reopen(path);
        ASSERT_EQ(opened->numLoadCases(), 1) << row.tag;
        EXPECT_EQ(opened->loadCase(1)->loads()->count(), row.pressures) << row.tag;
    }
}

TEST_F(ProductProject, ReadFileHasZoneAdjacencyAndTheFilesFactorSets)
{
    TestZone* slab = solid({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Kept as text to find the solid again, since the read creates new zones.
    const QString slabLabel = slab->shortLabel();
    // The count before adding is also the index of the set added next. With three sets present, at
    // 0 to 2, the new one would be at 3, and that is the index the scenario gets below.
    const int builtIn = product->partialSafetyFactors()->count();
    product->addPartialSafetyFactorSet(new eng::PartialSafetyFactors(QStringLiteral("Design"), 1.35, 1.5, 1.0));
    cases(1)[0]->setPsfIndex(builtIn);
    zelk::Project* opened = reopen(save());

    // The sets that every project starts with must not be doubled when the file's sets are read;
    // only "Design" comes on top.
    EXPECT_EQ(opened->partialSafetyFactors()->count(), builtIn + 1);
    auto* scenario = dynamic_cast<zelk::Scenario*>(opened->loadCase(1));
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->factorSetName().toQString(), "Design");
    eng::Zone* readSolid = nullptr;
    eng::Zone* boundary = nullptr;
    for (int i = 0; i < opened->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(opened->parts()->at(i))) {
            if (zone->isSolid() && zone->shortLabel() == slabLabel)
                readSolid = zone;
            // The first boundary will do, because the project has a single solid and its edges are
            // the only boundaries.
            if (zone->isBoundary() && !boundary)
                boundary = zone;
        }
    ASSERT_NE(readSolid, nullptr);
    ASSERT_NE(boundary, nullptr);
    EXPECT_TRUE(boundary->isAdjacentBody(readSolid));
}

TEST_F(ProductProject, NewDefinitionNamesTakeTheSmallestFreeNumber)
{
    EXPECT_EQ(product->newPhysicalDefinitionName(), "New Structural Definition 1");
    slabDefinition(0.25, 0.0, QStringLiteral("New Structural Definition 1"));
    slabDefinition(0.25, 0.0, QStringLiteral("New Structural Definition 3"));
    // The numbers 1 and 3 are taken, so the gap is filled before counting on to 4.
    EXPECT_EQ(product->newPhysicalDefinitionName(), "New Structural Definition 2");
    EXPECT_EQ(product->physicalDefinitionByMaterialName("New Structural Definition 3")->material()->name().toQString(),
              "New Structural Definition 3");
    EXPECT_EQ(product->physicalDefinitionByMaterialName("Missing"), nullptr);
}

TEST_F(ProductProject, MasonryMaterialsAreFoundInTheZonesDefinitions)
{
    EXPECT_FALSE(product->hasMasonryMaterial()) << "no zones";
    const struct {
        const char* what;
        // A function instead of an object, so that each material is made only when its row runs,
        // after the project has been replaced.
        std::function<zelk::Material*()> make;
        bool masonry;
    } rows[] = {
        {"square criterion", [] { return new zelk::MaterialSquareVoverCriterion; }, false},
        {"Von Mises", [] { return new zelk::MaterialVonMises; }, false},
        {"opening", [] { return new zelk::MaterialOpening; }, true},
        {"masonry", [] { return new zelk::MaterialMasonry(1.0, 1.0); }, true},
    };
    for (const auto& row : rows) {
        replaceProject();
        TestZone* first = square();
        first->addPhysicalDefinition(slabDefinition());
        // The material under test goes into the second zone, while the first has a plain slab
        // definition. A search that stopped at the first zone would miss it.
        TestZone* second = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
        second->addPhysicalDefinition(definitionOf(row.make(), QString::fromLatin1(row.what)));
        EXPECT_EQ(product->hasMasonryMaterial(), row.masonry) << row.what;
    }
}

// Records the order in which the project's walk reaches its zones.
class OrderedZone : public TestZone {
public:
    using TestZone::TestZone;
    // Needs order to be set, as it writes through the pointer unchecked. The test uses this method
    // as the probe because it is virtual, so a call through eng::Zone ends up here.
    void shapesChanged() override { order->push_back(this); }
    std::vector<eng::Zone*>* order = nullptr;
};

TEST_F(ProductProject, ForEachZoneVisitsSolidsFirst)
{
    std::vector<eng::Zone*> order;
    std::vector<OrderedZone*> made;
    const auto add = [&](clf::Shape* shape) {
        auto* zone = new OrderedZone;
        // Set before the zone joins the project and gets its shape, since building may already
        // call shapesChanged.
        zone->order = &order;
        product->parts()->add(zone);
        zone->addShape(shape);
        made.push_back(zone);
    };
    auto* a = new clf::Point(0, 0, 0);
    auto* b = new clf::Point(4, 0, 0);
    auto* c = new clf::Point(4, 4, 0);
    auto* d = new clf::Point(0, 4, 0);
    const auto polygon = [](std::initializer_list<clf::Point*> corners) {
        auto* made = new clf::Polygon;
        for (clf::Point* p : corners)
            made->addVertex(p);
        made->close();
        return made;
    };
    add(a);
    add(b);
    add(c);
    add(new clf::StraightLine(a, b));
    add(polygon({a, b, c}));
    add(d);
    add(polygon({a, c, d}));
    // The expected order rests on these two polygons counting as solids, so the test stops if they
    // do not.
    ASSERT_TRUE(made[4]->isSolid());
    ASSERT_TRUE(made[6]->isSolid());
    // Drops whatever was recorded while the zones were built, leaving only the walk itself.
    order.clear();
    product->forEachZone(&eng::Zone::shapesChanged);
    // The solids come first and the rest follow, both groups in the order they were made. The last
    // point was added between the two polygons, at index 5, so a walk in plain order would not
    // pass.
    EXPECT_EQ(order, (std::vector<eng::Zone*>{made[4], made[6], made[0], made[1], made[2], made[3], made[5]}));
}

TEST_F(ProductProject, ResultIsTheZonesContributionOnlyWithSimplification)
{
    square();
    // Without a simplification factor the result passes through unchanged; with one it is replaced
    // by what the zones contribute, which is 0 here.
    EXPECT_EQ(product->adjustResult(7.5), 7.5);
    product->setSimplificationFactor(0.5);
    EXPECT_EQ(product->adjustResult(7.5), 0.0) << "no vover lines";
}

TEST_F(ProductProject, SliderScalesTheCurrentSolids)
{
    // Plan 10 × 4: at slider 1 the largest displacement is 4 / 5.
    const struct {
        const char* what;
        double maximum;
        std::vector<double> slider;
        // The scale runs linearly from 1 at slider 0 to the full scale at slider 1. The target of
        // 0.8 over a maximum of 0.2 gives 4, and half way gives 1 + 0.5 × 3 = 2.5, which lifts 0.2
        // to 0.5. With a maximum of 0 there is nothing to divide by and the scale stays 1.
        double scale;
        double z;
    } rows[] = {
        {"factor 0", 0.2, {0.0}, 1.0, 0.2},
        {"maximum 0", 0.0, {1.0}, 1.0, 0.2},
        {"factor 1", 0.2, {1.0}, 4.0, 0.8},
        {"half way", 0.2, {0.5}, 2.5, 0.5},
        {"same factor twice", 0.2, {1.0, 1.0}, 4.0, 0.8},
        {"there and back", 0.2, {1.0, 0.0}, 1.0, 0.2},
    };
    for (const auto& row : rows) {
        replaceProject();
        solid({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
        // The plan size used by the slider comes from this box, so it has to be updated once the
        // solid exists and before the slider moves.
        product->updateBoundingBox();
        zelk::Scenario* scenario = cases(1)[0];
        product->setCurrentLoadCase(scenario);
        scenario->setDeformationScaleMax(row.maximum);
        dlo::Solid* lifted = solidAt(scenario, 0.2);
        // Each step must undo the scale before it. Setting 1 twice gives 4 and not 16, and going
        // back to 0 restores the original height.
        for (double s : row.slider)
            product->showDeformation(s);
        EXPECT_DOUBLE_EQ(scenario->solidsScale(), row.scale) << row.what;
        EXPECT_NEAR(lifted->point(0)->z(), row.z, 1e-12) << row.what;
        EXPECT_NEAR(lifted->point(1)->z(), -row.z / 2.0, 1e-12) << row.what;
        EXPECT_NEAR(lifted->maximumHeight(), row.z, 1e-12) << row.what;
    }
}

TEST_F(ProductProject, SliderNeverStoresAScaleOfZero)
{
    // No plan size: a slider of 1 would give scale 0 and a division by it next.
    vertexAt(1.0, 1.0);
    zelk::Scenario* scenario = cases(1)[0];
    product->setCurrentLoadCase(scenario);
    product->updateBoundingBox();
    scenario->setDeformationScaleMax(0.2);
    dlo::Solid* lifted = solidAt(scenario, 0.2);
    // The values run one after the other on the same solid without a reset, so a bad scale stored
    // by one step would spoil the next.
    for (double s : {1.0, 0.5, std::nan("")}) {
        product->showDeformation(s);
        EXPECT_TRUE(std::isfinite(scenario->solidsScale())) << s;
        EXPECT_NE(scenario->solidsScale(), 0.0) << s;
        EXPECT_TRUE(std::isfinite(lifted->point(0)->z())) << s;
        EXPECT_NE(lifted->point(0)->z(), 0.0) << s;
    }
    // Back at slider 0 the original height returns, which is possible only if the stored scale
    // still matched the heights after all three steps.
    product->showDeformation(0.0);
    EXPECT_DOUBLE_EQ(lifted->point(0)->z(), 0.2);
}

TEST_F(ProductProject, PostProcessingWithoutRotationLeavesTheMechanismUndeformed)
{
    zelk::Scenario* scenario = cases(1)[0];
    scenario->attachProblem();
    product->setCurrentLoadCase(scenario);
    // The largest rotation is shared by all zones and outlives a single run, so a leftover value
    // is planted here to show that post-processing clears it.
    zelk::Zone::setLargestRotation(3.0);
    product->postProcessCurrentLoadCase();
    EXPECT_EQ(zelk::Zone::largestRotation(), 0.0) << "reset before the zones report";
    EXPECT_EQ(scenario->deformationScaleMax(), 0.0);
}

TEST_F(ProductProject, UndoMakesLoadCaseOneCurrent)
{
    const std::vector<zelk::Scenario*> made = cases(2);
    product->setCurrentLoadCase(made[1]);
    // Load cases are numbered from 1, so made[1] is number 2. The check makes sure that the undo
    // really has something to change.
    ASSERT_EQ(product->currentLoadCaseNumber(), 2);
    product->restoreAfterUndo();
    EXPECT_EQ(product->currentLoadCaseNumber(), 1);
}

TEST_F(ProductProject, FactoriesMakeProductObjects)
{
    const int before = product->parts()->count();
    zelk::Zone* zone = product->createZone();
    // createZone adds the zone to the project's parts itself, so the test does not delete it.
    EXPECT_EQ(product->parts()->count(), before + 1);
    EXPECT_EQ(product->parts()->at(before), zone);
    EXPECT_TRUE(zone->hasNoPhysicalDefinition());

    // Unlike a zone, a new load case is not added to the project, as the count below shows, so the
    // test holds and frees it.
    std::unique_ptr<ult::LoadCase> scenario(product->createLoadCase());
    EXPECT_NE(dynamic_cast<zelk::Scenario*>(scenario.get()), nullptr);
    EXPECT_EQ(product->numLoadCases(), 0);

    auto* point = new ult::CalculationPoint;
    // Called through the base class, where the returned type is only clf::Node; the cast below
    // shows that the product's own node was made.
    std::unique_ptr<clf::Node> node(static_cast<clf::Project*>(product)->createNode(point, false));
    EXPECT_NE(dynamic_cast<zelk::Node*>(node.get()), nullptr);
    // The typed null selects the overload for calculation points and shows that a node can be made
    // without one.
    std::unique_ptr<zelk::Node> direct(product->createNode(static_cast<ult::CalculationPoint*>(nullptr)));
    EXPECT_NE(direct, nullptr);
    delete point;
}

TEST_F(ProductProject, EditLockFollowsTheSlider)
{
    // Static so that the function below can read it without a capture and stays valid if it is
    // called after the test has returned.
    static int slider = 0;
    zelk::projectHooks().sliderValue = [] { return slider; };
    product->setLocked(true);
    slider = 0;
    // The edit lock needs both conditions, a locked project and a slider at 0. Moving the slider
    // lifts it although the project is still locked, and an unlocked project is not edit locked at
    // 0 either.
    EXPECT_TRUE(product->isEditLocked());
    slider = 30;
    EXPECT_FALSE(product->isEditLocked());
    product->setLocked(false);
    slider = 0;
    EXPECT_FALSE(product->isEditLocked());
}

} // namespace
