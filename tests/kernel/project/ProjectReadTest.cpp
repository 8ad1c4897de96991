// Reading project files: round trips, phases, version rules and bad input.
#include "ProjectTestSupport.h"

#include "geometry/Line.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/List.h"
#include "kernelObj/SearchAttributeList.h"
#include "kernelObj/SearchKey.h"
#include "shape/Point.h"

#include <QFile>
#include <QTextStream>

using namespace projecttest;

namespace {

// The fixture inherits the temporary folder and the service resets from ProjectTest, so a test
// here may replace project services without restoring them.
class ProjectRead : public ProjectTest {
protected:
    // The flags are static, so one left set by a read would still be set when the next project
    // opens. lineDefinitionCheck rests at true: the phase test shows it off while elements,
    // attributes and overrides are read, and on again from the init phase.
    void expectPhaseFlagsCleared()
    {
        EXPECT_FALSE(clf::Project::isReadingFile);
        EXPECT_FALSE(clf::Project::isInitialisingAfterRead);
        EXPECT_FALSE(clf::Project::isFinishingRead);
        EXPECT_TRUE(geometry::lineDefinitionCheck);
    }
};

// Tag, sorted attributes and children, so that attribute order does not count.
QString canonicalElement(const QDomElement& element)
{
    // DOM attributes come back in no dependable order, so they are collected as name=value and
    // sorted. An element written with y=2 before x=1 gives the same text as one written with x=1
    // first.
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).toAttr().name() + "=" + map.item(i).toAttr().value();
    attributes.sort();
    QString text = "<" + element.tagName() + " " + attributes.join(' ') + ">";
    // Children are walked in document order, so their order does count, while text nodes and
    // indentation between elements drop out.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        text += canonicalElement(child);
    return text + "</" + element.tagName() + ">";
}

// The options, which hold the version history and the camera, sit beside the project element under
// the root and so stay out of the comparison.
QString projectText(const QString& path)
{
    return canonicalElement(readDocument(path).documentElement().firstChildElement("clf_Project"));
}

class RoundTrip : public ProjectRead, public ::testing::WithParamInterface<bool> {};

// Saves, reopens and saves again. The direct checks cover keys, names, nesting and classes;
// comparing the two files at the end catches other written values that were lost or changed on the
// way.
TEST_P(RoundTrip, ReopensEqualToTheOriginal)
{
    const bool compressed = GetParam();
    clf::Project* original = freshProject();
    // The literal is split before the letter e because a hex escape takes in the hex digits that
    // follow it: joined, a9 and e would be read as the single value a9e.
    const QString title = QString::fromUtf8("Dalle \xc3\xa9tag\xc3\xa9" "e \xe2\x80\x93 \xc3\x9f");
    original->setTitle(title);
    for (int i = 0; i < 5; ++i) // file keys well above the keys of the reading project
        delete new clf::Part;
    auto* slab = new clf::Part;
    slab->setName("Slab A");
    slab->setDelIfEmpty(true);
    original->parts()->add(slab);
    auto* inner = new clf::Part;
    slab->addPart(inner);
    original->parts()->add(new probe::PhaseProbe);
    // The construction-lines part is made on demand, so asking for it before the save is what puts
    // one in the file.
    clf::Part* lines = original->constructionLinesPart();
    // The keys are copied out because freshProject closes the original, and its objects go with
    // it, before they are compared.
    const int slabKey = slab->key();
    const int innerKey = inner->key();
    const int linesKey = lines->key();
    const int projectKey = original->key();

    const QString first = folder.filePath("first.zelk");
    bool compress = compressed;
    ASSERT_TRUE(original->save(first, compress));
    // A plain file would show the element name in its raw bytes, so its absence proves that the
    // compression took place.
    if (compressed) {
        EXPECT_FALSE(fileBytes(first).contains("clf_Project"));
    }

    clf::Project* reopened = freshProject();
    ASSERT_TRUE(reopened->open(first));
    expectPhaseFlagsCleared();
    EXPECT_EQ(reopened->title(), title);
    EXPECT_EQ(reopened->key(), projectKey);
    // A failed ASSERT ends the test, so the indexing below is not reached with too few parts. The
    // construction-lines part is a further child and is not among these two.
    ASSERT_EQ(reopened->parts()->count(), 2);
    EXPECT_EQ(reopened->parts()->at(0)->key(), slabKey);
    EXPECT_EQ(reopened->parts()->at(0)->name(), "Slab A");
    EXPECT_TRUE(reopened->parts()->at(0)->delIfEmpty());
    ASSERT_EQ(reopened->parts()->at(0)->parts()->count(), 1);
    EXPECT_EQ(reopened->parts()->at(0)->parts()->at(0)->key(), innerKey);
    EXPECT_EQ(reopened->parts()->at(0)->parts()->at(0)->parent(), reopened->parts()->at(0));
    // The cast shows that the element was turned back into its own class and not into a plain
    // Part.
    EXPECT_NE(dynamic_cast<probe::PhaseProbe*>(reopened->parts()->at(1)), nullptr);
    // The construction-lines part named by the file is kept, not replaced.
    EXPECT_EQ(reopened->xmlChildren()->size(), 1);
    EXPECT_EQ(reopened->constructionLinesPart()->key(), linesKey);
    // Filling a project from a file must not count as an edit.
    EXPECT_FALSE(reopened->isModified());

    const QString second = folder.filePath("second.zelk");
    ASSERT_TRUE(reopened->save(second, compress));
    EXPECT_EQ(projectText(second), projectText(first));
    EXPECT_TRUE(takeOutput().contains("\n Opened file " + first + " at "));
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, RoundTrip, ::testing::Bool());

// The probe and the two service hooks write to the same event list, so the order between object
// phases and project-wide steps can be checked as one sequence.
TEST_F(ProjectRead, PhasesRunInOrderWithTheirFlags)
{
    clf::Project* original = freshProject();
    for (int i = 0; i < 6; ++i)
        delete new clf::Part;
    auto* probePart = new probe::PhaseProbe;
    original->parts()->add(probePart);
    // Static because the hook below captures nothing and can still read it. The value is assigned
    // separately, since a static initialiser would run only once if the test were repeated in one
    // process.
    static int fileKey = 0;
    fileKey = probePart->key();
    const QString path = folder.filePath("phases.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));

    clf::ProjectServices& services = clf::projectServices();
    services.alignAllPolygons = [] {
        // After renumbering: the probe carries its file key again; and after
        // the construction-lines step, which the file (written without one) needs.
        const bool renumbered = dynamic_cast<probe::PhaseProbe*>(clf::List::instance().find(fileKey)) != nullptr;
        // The file brings no further children, so a size of 1 shows that the missing
        // construction-lines part has been made by now.
        const bool lines = application()->currentProject()->xmlChildren()->size() == 1;
        // Each kind of wrong order gets its own event name, so a failing list comparison tells
        // which step came too late.
        probe::PhaseProbe::events << (!renumbered ? "align before renumbering"
                                                  : lines ? "align" : "align before the construction lines");
        // The hook does not go through the probe's note, so it adds an empty entry to keep the
        // flags lined up with the events.
        probe::PhaseProbe::flags << "";
    };
    // F is recorded here and not by the probe: it shows that the finishing flag is still up when
    // the test information is read.
    services.readTestInformation = [](clf::TestInformation*, const QDomElement& root, const QString&) {
        probe::PhaseProbe::events << (root.tagName() == "ZELK_file_V_2_3_1" ? "test information" : "wrong root");
        probe::PhaseProbe::flags << (clf::Project::isFinishingRead ? "F" : "");
    };
    clf::addPropertyOverride(-2, "t", "From the command line");
    clf::Project* project = freshProject();
    probe::PhaseProbe::events.clear();
    probe::PhaseProbe::flags.clear();
    const bool opened = project->open(path);
    // Overrides outlive the project they were meant for. They are cleared before the ASSERT, which
    // could otherwise leave the test with the override still in force for later ones.
    clf::clearPropertyOverrides();
    ASSERT_TRUE(opened);

    EXPECT_EQ(probe::PhaseProbe::events,
              (QStringList{"elements", "attributes", "overrides", "init", "finish", "align", "test information"}));
    EXPECT_EQ(probe::PhaseProbe::flags, (QStringList{"R", "R", "R", "IG", "G", "", "F"}));
    EXPECT_EQ(project->title(), "From the command line");
    EXPECT_EQ(clf::SearchKey::instance().largestFileKey(), 0); // file keys forgotten
    expectPhaseFlagsCleared();
}

// The columns accepted and refusal are separate because a hook that answers no rejects the file
// without the refusal message, as the second row expects.
struct ReadVersionCase {
    const char* root;
    // An empty list still writes the support element, just without entries. That differs from the
    // dash: a newer file with empty support is refused, while one with no support element is
    // accepted.
    QStringList support; // "-" for no support element; ":1" marks a partly supported entry
    bool hookAnswer;
    bool accepted;
    bool hookAsked;
    bool refusal;
};

// Answers as the table row tells it and counts the questions, so the test can tell a decision made
// by the hook from one made before it.
class AcceptanceProject : public clf::Project {
public:
    bool acceptFileTag(const QDomElement&, const QString&) override
    {
        ++asked;
        return answer;
    }
    int asked = 0;
    bool answer = false;
};

TEST_F(ProjectRead, VersionAcceptanceRules)
{
    // Version parts are compared as numbers. Against 2.3.1, the tag 2_2_10 is older and 2_10_0 is
    // newer; compared as text, 10 would sort before 3 and the latter would go to the hook. Newer
    // files that list 2_3_0 or 2_3_1 are accepted, also under another prefix, and the hook's
    // answer plays no part.
    const ReadVersionCase cases[] = {
        {"ZELK_file_V_2_3_1", {}, false, true, false, false},                        // own tag
        {"clf_file_V_XXX", {"-"}, false, false, true, false},                        // generic: hook decides
        {"clf_file_V_XXX", {"-"}, true, true, true, false},
        {"ZELK_file_V_2_2_10", {"-"}, false, false, true, false},                    // older: hook
        {"ZELK_file_V_2_2_10", {"-"}, true, true, true, false},
        {"ZELK_file_V_2_10_0", {"-"}, false, true, false, false},                    // newer, no support
        {"ZELK_file_V_3_0_0", {"ZELK_file_V_3_0_0"}, true, false, false, true},      // not listed
        {"ZELK_file_V_3_0_0", {}, true, false, false, true},                         // empty support
        {"ZELK_file_V_3_0_0", {"ZELK_file_V_3_0_0", "ZELK_file_V_2_3_0"}, false, true, false, false},
        {"WEXO_file_V_3_0_0", {"WEXO_file_V_2_3_1"}, false, true, false, false},
        {"ZELK_file_V_2_3_1_1", {"ZELK_file_V_2_3_1"}, false, true, false, false},
        {"ZELK_file_V_3_0_0", {"ZELK_file_V_2_3_0:1"}, false, true, false, false},  // opened, partly
    };
    // freshProject makes a plain project, so its steps of closing the old one and setting the
    // current file tag are repeated here for the derived class.
    if (clf::Project* old = application()->currentProject())
        old->close();
    auto* project = new AcceptanceProject;
    clf::Project::setCurrentFileTag(project->fileVersionTag());
    for (const ReadVersionCase& c : cases) {
        QDomDocument document;
        QDomElement root = document.createElement(c.root);
        document.appendChild(root);
        if (c.support != QStringList{"-"}) {
            QDomElement support = document.createElement("support");
            root.appendChild(support);
            for (const QString& tag : c.support) {
                // The text before the colon is the element name and the suffix sets the attribute:
                // ZELK_file_V_2_3_0:1 becomes an entry ZELK_file_V_2_3_0 with the value 1, the
                // other entries get 0.
                QDomElement entry = document.createElement(tag.section(':', 0, 0));
                entry.setAttribute("compatability", tag.endsWith(":1") ? 1 : 0);
                support.appendChild(entry);
            }
        }
        // One project serves all rows, so the counter and the answer are set anew, and the output
        // of the previous row is thrown away before the check.
        project->asked = 0;
        project->answer = c.hookAnswer;
        takeOutput();
        EXPECT_EQ(project->checkFileVersion(root, "f.zelk"), c.accepted) << c.root;
        // Whether the hook was asked matters, not how often.
        EXPECT_EQ(project->asked > 0, c.hookAsked) << c.root;
        const QString refusal = "This Quellmarch:ZELK version 3.0.0 file cannot be opened. It is recommended that "
                                "you use the appropriate software to open it.";
        const QString output = takeOutput();
        EXPECT_EQ(output.contains(refusal), c.refusal) << c.root;
        // Derived from the row itself: a colon suffix in the support list is what calls for the
        // partly supported message, and such a file is still accepted.
        const bool partly = !c.support.filter(":1").isEmpty();
        EXPECT_EQ(output.contains("This Quellmarch:ZELK version 3.0.0 file is only partially supported. You may wish "
                                  "to reopen it in a newer version of the software."),
                  partly)
            << c.root;
    }
}

// A product project that marks files of its older releases for conversion.
class TagConvertingProject : public clf::Project {
public:
    bool acceptFileTag(const QDomElement& root, const QString&) override
    {
        // The mark follows the root tag both ways, so a root renamed to the present version would
        // clear it if the hook were asked again.
        setNeedsConversion(root.tagName() == "ZELK_file_V_2_2_0");
        return true;
    }
};

TEST_F(ProjectRead, OlderFilesAreConvertedBeforeTheyAreRead)
{
    clf::Project* original = freshProject();
    original->setTitle("Old slab");
    const QString path = folder.filePath("old.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    // The edit works on raw bytes, which is why the file was saved uncompressed. The closing
    // bracket in the pattern catches the root's start and end tags together, and leaves alone the
    // same name followed by attributes.
    writeBytes(path, fileBytes(path).replace("ZELK_file_V_2_3_1>", "ZELK_file_V_2_2_0>"));
    original->close();

    // Only the address is needed: the project must have a converter that is not null, and the hook
    // below ignores the argument it gets.
    static int converter = 0;
    for (bool converts : {false, true}) {
        static bool succeeds = false;
        succeeds = converts;
        // The root is renamed even in the failing round, so open has to go by the returned answer
        // and not by the look of the document.
        clf::projectServices().convertFile = [](clf::XmlIOConverter*, QDomDocument& document, const QString&) {
            document.documentElement().setTagName("ZELK_file_V_2_3_1");
            return succeeds;
        };
        auto* project = new TagConvertingProject;
        project->setConverter(reinterpret_cast<clf::XmlIOConverter*>(&converter));
        takeOutput();
        EXPECT_EQ(project->open(path), converts);
        EXPECT_EQ(takeOutput().contains("Failed to convert file " + path), !converts);
        EXPECT_EQ(project->needsConversion(), !converts);
        // After a failed conversion the title is still the one of a new project, which shows that
        // nothing was read from the old file.
        EXPECT_EQ(project->title(), converts ? "Old slab" : "New Project");
        expectPhaseFlagsCleared();
        project->close();
    }
    // Without a converter the file cannot be brought up to date.
    auto* project = new TagConvertingProject;
    EXPECT_FALSE(project->open(path));
    EXPECT_TRUE(takeOutput().contains("Failed to convert file"));
    project->close();
}

struct BadFile {
    const char* name;
    // Bytes and not text, because one case is a cut-off compressed stream.
    QByteArray bytes;
    const char* line; // expected in the output
};

// The support list names only version 9.0.0 itself, so a 2.3.1 program finds no entry it can
// accept and must refuse the otherwise well-formed file.
QByteArray newerUnsupportedFile()
{
    return "<!DOCTYPE Quellmarch>\n<ZELK_file_V_9_0_0>\n <support>\n  <ZELK_file_V_9_0_0 compatability=\"0\"/>\n"
           " </support>\n <clf_Project t=\"x\">\n  <clf_Object k=\"1\"/>\n </clf_Project>\n</ZELK_file_V_9_0_0>\n";
}

TEST_F(ProjectRead, BadInputFailsWithALineAndLeavesNoProjectInUse)
{
    // Silences Qt's own warnings about the damaged input. The handler is put back on the last
    // line, so the checks in between are EXPECTs: an ASSERT would return early and leave the rest
    // of the program silent.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QByteArray compressed = qCompress(newerUnsupportedFile());
    // Cuts a third off the end, so the length header written by qCompress and the start of the
    // stream survive. The file still looks compressed but cannot be unpacked.
    compressed.chop(compressed.size() / 3);
    // The rows fail at successive depths: no bytes, no markup, badly nested markup, a broken
    // stream, a refused version and a valid root without a project. In the nesting case the wrong
    // end tag stands on the third line, hence the expected text.
    const BadFile cases[] = {
        {"empty.zelk", QByteArray(), "is empty"},
        {"text.zelk", "not a project <", "is not a project file"},
        {"broken.zelk", "<a>\n<b>\n</a>", "line 3"},
        {"truncated.zelk", compressed, "is corrupted"},
        {"newer.zelk", newerUnsupportedFile(), "version 9.0.0 file cannot be opened"},
        {"foreign.zelk", "<ZELK_file_V_2_3_1><support/><model/></ZELK_file_V_2_3_1>", "does not hold a project"},
    };
    for (const BadFile& c : cases) {
        const QString path = folder.filePath(c.name);
        writeBytes(path, c.bytes);
        clf::Project* project = freshProject();
        takeOutput();
        EXPECT_FALSE(project->open(path)) << c.name;
        const QString output = takeOutput();
        EXPECT_TRUE(output.contains(c.line)) << c.name << ": " << output.toStdString();
        EXPECT_FALSE(output.contains("Opened file")) << c.name;
        expectPhaseFlagsCleared();
        // As the main form does: the fresh project of a failed open is closed.
        project->close();
        EXPECT_EQ(application()->currentProject(), nullptr);
    }
    // Kept out of the table because the loop writes a file for each row, and here there must be
    // none.
    clf::Project* project = freshProject();
    EXPECT_FALSE(project->open(folder.filePath("missing.zelk")));
    EXPECT_TRUE(takeOutput().contains("could not be opened"));
    qInstallMessageHandler(previous);
}

// Starts with three defects in one file and takes them away from the front. The error reported
// must be that of the first defect left, so the array has to stay in the order in which the reader
// makes its checks.
TEST_F(ProjectRead, BrokenFileRepairedOneDefectAtATime)
{
    clf::Project* original = freshProject();
    original->parts()->add(new clf::Part);
    const QString path = folder.filePath("repaired.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    // An element of a class this program does not know is skipped.
    const QByteArray good = fileBytes(path).replace("</clf_Project>", "<eng_Unknown k=\"3\"/>\n </clf_Project>");

    struct Defect {
        QByteArray (*apply)(QByteArray);
        const char* error;
    } defects[] = {
        {[](QByteArray bytes) { return bytes.left(bytes.lastIndexOf("</")); }, "is not a project file"},
        {[](QByteArray bytes) { return bytes.replace("ZELK_file_V_2_3_1", "ZELK_file_V_9_0_0"); },
         "version 9.0.0 file cannot be opened"},
        {[](QByteArray bytes) { return bytes.replace("clf_Project", "clf_Projekt"); }, "does not hold a project"},
    };
    const int count = int(sizeof defects / sizeof defects[0]);
    // The bound is inclusive: with three defects the rounds are 0 to 3, and in the last one
    // nothing is applied and the file must open.
    for (int repaired = 0; repaired <= count; ++repaired) {
        QByteArray bytes = good;
        // Applied from the back, so the truncation comes last. With repaired at 1, the project
        // element is renamed, then the version is raised, and the version error is expected.
        for (int i = count - 1; i >= repaired; --i)
            bytes = defects[i].apply(bytes);
        writeBytes(path, bytes);
        clf::Project* project = freshProject();
        takeOutput();
        const bool opened = project->open(path);
        const QString output = takeOutput();
        expectPhaseFlagsCleared();
        if (repaired < count) {
            EXPECT_FALSE(opened) << repaired;
            EXPECT_TRUE(output.contains(defects[repaired].error)) << repaired << ": " << output.toStdString();
            EXPECT_FALSE(output.contains("Opened file")) << repaired;
        } else {
            EXPECT_TRUE(opened);
            // The unknown element is still in the file in this round; a count of 1 shows that it
            // added nothing to the parts.
            EXPECT_EQ(project->parts()->count(), 1);
            EXPECT_TRUE(output.contains("Opened file"));
        }
    }
}

TEST_F(ProjectRead, ExceptionDuringTheReadRestoresFlagsAndReleasesTheObjects)
{
    clf::Project* original = freshProject();
    original->parts()->add(new probe::PhaseProbe);
    original->parts()->add(new probe::PhaseProbe);
    const QString path = folder.filePath("throws.zelk");
    bool compress = true;
    ASSERT_TRUE(original->save(path, compress));
    original->close();

    // Taken after the original is closed, so its own two probes do not count towards the
    // difference.
    const int destroyedBefore = probe::PhaseProbe::destroyed;
    probe::PhaseProbe::throwOnAttributes = true;
    clf::Project* project = freshProject();
    EXPECT_FALSE(project->open(path));
    probe::PhaseProbe::throwOnAttributes = false;
    // The exception's text reaches the output, and open answers false instead of letting the
    // exception out.
    EXPECT_TRUE(takeOutput().contains("the probe refuses its attributes"));
    expectPhaseFlagsCleared();
    project->close();
    // The first attribute pass to run throws, yet both probes had been made in the element pass
    // before it, and both must go.
    EXPECT_EQ(probe::PhaseProbe::destroyed - destroyedBefore, 2);
}

TEST_F(ProjectRead, FurtherChildThatFailsItsElementIsReleasedWithTheProject)
{
    clf::Project* original = freshProject();
    // Put among the further children and not the parts, since these are read on a path of their
    // own.
    original->xmlChildren()->append(new probe::PhaseProbe);
    const QString path = folder.filePath("child-throws.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    original->close();

    const int destroyedBefore = probe::PhaseProbe::destroyed;
    // This fails earlier than the attribute switch: the probe throws while its element is being
    // read, when the object exists but is not filled yet. It must still be released exactly once.
    probe::PhaseProbe::throwOnElements = true;
    clf::Project* project = freshProject();
    EXPECT_FALSE(project->open(path));
    probe::PhaseProbe::throwOnElements = false;
    EXPECT_TRUE(takeOutput().contains("the probe refuses its element"));
    expectPhaseFlagsCleared();
    project->close();
    EXPECT_EQ(probe::PhaseProbe::destroyed - destroyedBefore, 1);
}

TEST_F(ProjectRead, MissingReferenceGoesOnWithANewConstructionLinesPart)
{
    clf::Project* original = freshProject();
    // Called for its effect alone: it makes the part, so that the file holds both the part and the
    // attribute that refers to it.
    original->constructionLinesPart();
    const QString path = folder.filePath("missing-reference.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    QDomDocument document = readDocument(path);
    QDomElement projectElement = document.documentElement().firstChildElement("clf_Project");
    // The reference now names a key that no element carries, and the part it used to name is taken
    // out below. The read reports the number and goes on.
    projectElement.setAttribute("constructionLinesPart", "999");
    projectElement.removeChild(projectElement.lastChildElement("clf_Part"));
    writeBytes(path, document.toByteArray(1));

    clf::Project* project = freshProject();
    ASSERT_TRUE(project->open(path));
    EXPECT_TRUE(takeOutput().contains("999"));
    ASSERT_NE(project->constructionLinesPart(), nullptr);
    // Checked after the part was asked for: a single further child means the new part was made
    // once and no leftover stands beside it.
    EXPECT_EQ(project->xmlChildren()->size(), 1);
}

TEST_F(ProjectRead, FurtherChildrenMadeBeforeTheReadAreReleased)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("children.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));

    clf::Project* project = freshProject();
    // Makes a construction-lines part with a point in it before the read. The file has none of its
    // own, so this part would show up afterwards if the read did not clear the list.
    project->addConstructionLine(new clf::Point(1, 1, 0));
    project->xmlChildren()->append(new probe::PhaseProbe);
    const int destroyedBefore = probe::PhaseProbe::destroyed;
    ASSERT_TRUE(project->open(path));
    EXPECT_EQ(probe::PhaseProbe::destroyed - destroyedBefore, 1);
    // The one child left is an empty construction-lines part made during the read. The point count
    // of 0 tells it from the one filled above.
    ASSERT_EQ(project->xmlChildren()->size(), 1);
    EXPECT_EQ(project->constructionLinesPart()->points()->count(), 0);
}

TEST_F(ProjectRead, OlderWexoFilesTakeTheLastFurtherChildAsConstructionLines)
{
    clf::Project* original = freshProject();
    const int linesKey = original->constructionLinesPart()->key();
    const QString path = folder.filePath("wexo.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    const QDomDocument written = readDocument(path);

    // The referring attribute is removed in each case, so only the root tag decides. The versions
    // 3_0_b and 2_3_1 count as the older layout, 3_1_0 does not.
    struct Case {
        const char* root;
        bool olderLayout;
    } cases[] = {{"WEXO_file_V_3_0_b", true}, {"WEXO_file_V_2_3_1", true}, {"WEXO_file_V_3_1_0", false}};
    for (const Case& c : cases) {
        // Copies of a QDomDocument share their nodes, so a deep clone is needed; without it the
        // edits of one case would carry over into the next.
        QDomDocument document = written.cloneNode(true).toDocument();
        document.documentElement().setTagName(c.root);
        document.documentElement().firstChildElement("clf_Project").removeAttribute("constructionLinesPart");
        writeBytes(path, document.toByteArray(1));
        clf::Project* project = freshProject();
        ASSERT_TRUE(project->open(path)) << c.root;
        ASSERT_EQ(project->xmlChildren()->size(), 1) << c.root;
        // A later file keeps only what its attribute names, here nothing.
        EXPECT_EQ(project->constructionLinesPart()->key() == linesKey, c.olderLayout) << c.root;
    }
}

TEST_F(ProjectRead, UnrecognisedAttributesAreListedAfterTheOpenedLine)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("unknown.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    QDomDocument document = readDocument(path);
    document.documentElement().firstChildElement("clf_Project").setAttribute("strength", "12");
    writeBytes(path, document.toByteArray(1));

    // The list is kept outside the project, so it is emptied before the read to count this file's
    // entries alone, and again at the end for the tests that follow.
    clf::clearUnrecognizedProperties();
    clf::Project* project = freshProject();
    ASSERT_TRUE(project->open(path));
    const QString output = takeOutput();
    const int opened = output.indexOf("Opened file");
    const int listed = output.indexOf("Unrecognized properties:");
    // indexOf gives -1 when the text is missing. Without this check a missing opened line would
    // let the order comparison below succeed.
    EXPECT_GE(opened, 0);
    EXPECT_GT(listed, opened);
    const QList<QStringList> rows = clf::unrecognizedProperties();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(1), "strength");
    EXPECT_EQ(rows.first().value(2), "12");
    clf::clearUnrecognizedProperties();
}

TEST_F(ProjectRead, OptionsGiveTheVersionHistoryAndCamera)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("options.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    const QDomDocument written = readDocument(path);

    // Each case edits the options of the same saved file. The history as written comes from the
    // version text that the shared application sets, with the program's name in front.
    struct Case {
        const char* name;
        void (*edit)(QDomElement& root);
        QStringList history;
        bool camera;
    } cases[] = {
        {"as written", [](QDomElement&) {}, {"zelk_gui_Win64_version.2.3.1.26620"}, true},
        {"no options",
         [](QDomElement& root) { root.removeChild(root.firstChildElement("options")); }, {}, false},
        {"no version or camera",
         [](QDomElement& root) {
             // With the version element gone but the options present, the history is one empty
             // entry. With no options at all it is an empty list, and the two must not be mixed
             // up.
             QDomElement options = root.firstChildElement("options");
             options.removeChild(options.firstChildElement("version"));
             options.removeChild(options.firstChildElement("camera"));
         },
         {""}, false},
        {"empty entries kept",
         [](QDomElement& root) {
             // The text holds two separators with nothing but spaces between them and must split
             // into a, an empty entry and b. Dropping the empty one would shift the entries after
             // it.
             QDomElement version = root.firstChildElement("options").firstChildElement("version");
             version.firstChild().setNodeValue("a |  | b");
         },
         {"a", "", "b"}, true},
    };
    for (const Case& c : cases) {
        QDomDocument document = written.cloneNode(true).toDocument();
        QDomElement root = document.documentElement();
        c.edit(root);
        writeBytes(path, document.toByteArray(1));
        clf::Project* project = freshProject();
        ASSERT_TRUE(project->open(path)) << c.name;
        EXPECT_EQ(project->versionHistory(), c.history) << c.name;
        EXPECT_EQ(project->hasStoredCamera(), c.camera) << c.name;
    }
}

TEST_F(ProjectRead, StaleAttributeCacheIsClearedBeforeReading)
{
    clf::Project* original = freshProject();
    original->setTitle("Read through a fresh cache");
    const QString path = folder.filePath("cache.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));

    clf::Project* project = freshProject();
    // Plants an entry for the project class with no attributes. A read that relied on it would
    // find nowhere to put the title, so the title check shows that the entry was dropped.
    clf::SearchAttributeList::instance().addClass("clf::Project");
    clf::SearchAttributeList::instance().addAttributes(clf::XmlAttributes());
    ASSERT_TRUE(project->open(path));
    EXPECT_EQ(project->title(), "Read through a fresh cache");
}

class RefusingOptions : public clf::Project {
public:
    bool readOptions(const QDomElement&) override { return false; }
};

// A refusal from readOptions comes late: reading is over and the geometry checks are back on,
// while the finishing flag stays up until the next read.
TEST_F(ProjectRead, FailedOptionsLeaveTheFinishingFlag)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("options.zelk");
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    original->close();
    auto* project = new RefusingOptions;
    EXPECT_FALSE(project->open(path));
    EXPECT_TRUE(clf::Project::isFinishingRead);
    EXPECT_FALSE(clf::Project::isReadingFile);
    EXPECT_TRUE(geometry::lineDefinitionCheck);
    // The next read puts it back to rest.
    EXPECT_TRUE(freshProject()->open(path));
    expectPhaseFlagsCleared();
}

TEST_F(ProjectRead, DxfOpenAnswersTheImportResult)
{
    static bool readable = false;
    // The hook stands in for the import, so no file is written. The upper-case extension shows
    // that the file type is recognised whatever its case.
    clf::projectServices().readDxf = [](const QString&, QString& message, std::any&) {
        message = readable ? "2 polylines imported" : "no entities";
        return readable;
    };
    for (bool ok : {false, true}) {
        readable = ok;
        clf::Project* project = freshProject();
        EXPECT_EQ(project->open(folder.filePath("plan.DXF")), ok);
        // The import line is written for a successful import only; a false answer must also be the
        // answer of open.
        EXPECT_EQ(takeOutput().contains("Import dxf file"), ok);
    }
    // The framework imports no foreign XML model, and says so.
    EXPECT_FALSE(freshProject()->open(folder.filePath("model.xml")));
}

TEST_F(ProjectRead, OpenedLineIsLeftOutWhileReplaying)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("replay.zelk");
    bool compress = true;
    ASSERT_TRUE(original->save(path, compress));
    // Set after the save, so that only the open runs as a replay. TearDown puts the service back.
    clf::projectServices().isReplaying = [] { return true; };
    clf::Project* project = freshProject();
    ASSERT_TRUE(project->open(path));
    EXPECT_FALSE(takeOutput().contains("Opened file"));
}

TEST_F(ProjectRead, FilePrefixIsTheRootTagBeforeFile)
{
    clf::Project* original = freshProject();
    const QString path = folder.filePath("prefix.zelk");
    bool compress = true;
    ASSERT_TRUE(original->save(path, compress));
    EXPECT_EQ(clf::Project::filePrefix(path), "ZELK");
    EXPECT_EQ(clf::Project::filePrefix(folder.filePath("none")), "");
    // Plain files, read only to their root tag; what a whole read refuses has none.
    const struct {
        const char* text;
        // A root without the _file part gives its whole name. The entity case gives nothing
        // although its root could be read, because the prefix must not promise a file that open
        // would refuse.
        const char* prefix;
    } files[] = {
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE Quellmarch>\n<VORN_file_V_1_0><a/></VORN_file_V_1_0>", "VORN"},
        {"<plain><a/></plain>", "plain"},
        {"<!DOCTYPE d [<!ENTITY e \"x\">]><d>&e;</d>", ""},
        {"not markup at all", ""},
        {"", ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.text);
        const QString plain = folder.filePath("plain.zelk");
        // Opened by hand and not through writeBytes, which passes over a failed open; here such a
        // failure would leave the previous row's text in place.
        QFile out(plain);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file.text);
        out.close();
        EXPECT_EQ(clf::Project::filePrefix(plain), file.prefix);
    }
}

} // namespace
