// The product's old-file conversion: the flags of each older root tag, the
// rules they select, and a failed conversion that leaves no project read.
#include "ZelkApplication.h"
#include "kernel/project/CanonicalXml.h"

#include "zelk/XmlIOConverter.h"

#include "kernel/Project.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using zelktest::ZelkAppTest;

using testxml::canonical;
using testxml::parsed;

// An old structural definition: the material beside the definition's base
// element, the material's layout level missing, the references on the
// product levels and the capacities under their old names; and a load case
// with a plain load.
QString oldDocument(const QString& root, const QString& definitionBase = "lo_PhysicalDefinition")
{
    // The definition base is a parameter so that a test can take away the element the materials
    // move into. The support list holds an element with the root's own tag, and the whole list has
    // to be gone after conversion.
    return "<" + root + " owner=\"old\"><support><" + root + " compatability=\"0\"/></support>"
           "<zelk_PhysicalDefinition material=\"5\">"
           "<" + definitionBase + "><eng_PhysicalDefinition/></" + definitionBase + ">"
           "<zelk_MaterialSquareVoverCriterion momentCapacityXSag=\"2\" momentCapacityYHog=\"3\" angle=\"30\" angle2=\"120\">"
           "<zelk_Material physicalDefinition=\"9\"><ult_Material a=\"1\"/><ult_Material a=\"2\"/></zelk_Material>"
           "</zelk_MaterialSquareVoverCriterion>"
           "</zelk_PhysicalDefinition>"
           "<Loads_container><eng_AttachedLoad affectedZone=\"7\"><eng_Load affectedZone=\"12\"/></eng_AttachedLoad>"
           "<eng_Load affectedZone=\"4\"/></Loads_container>"
           "</" + root + ">";
}

// The criterion's opening tag after conversion: X and Y in the capacity names become 1 and 2, and
// angle becomes angle1. The values stay, and angle2 already has its new name.
const char* const renamedCriterion =
    "<zelk_MaterialSquareVoverCriterion momentCapacity1Sag=\"2\" momentCapacity2Hog=\"3\" angle1=\"30\" angle2=\"120\">";

class ProductConversion : public ZelkAppTest {
protected:
    void SetUp() override
    {
        ZelkAppTest::SetUp();
        // The current tag is static state and becomes the root tag of converted documents, so it
        // has to be set before any conversion runs.
        clf::Project::setCurrentFileTag(QStringLiteral("ZELK_file_V_2_3_1"));
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that later tests do not see this product's
        // tag.
        clf::Project::setCurrentFileTag(QStringLiteral("clf_file_V_XXX"));
        ZelkAppTest::TearDown();
    }

    // The converted document of the root tag, or the failure's output.
    QString converted(const QString& root, const QString& definitionBase = "lo_PhysicalDefinition")
    {
        // There are three possible results: the text "not converted" for a tag the converter does
        // not take, the canonical document on success, and the captured error output on failure. A
        // mismatch in a test therefore shows what went wrong.
        QDomDocument document = parsed(oldDocument(root, definitionBase));
        zelk::XmlIOConverter converter;
        if (!converter.setFlagsForFileTag(root))
            return "not converted";
        bool ok = false;
        const QString output = captured([&] { ok = converter.convertFile(document, "old.zelk"); });
        return ok ? canonical(document.documentElement()) : output;
    }
};

TEST_F(ProductConversion, FlagsOfTheOlderRootTags)
{
    struct Case {
        const char* root;
        bool converts;
        int flags;
    };
    // Older tags carry more flags: 1 + 2 + 4 = 7, then 6, then 4, then 0. Flags of 0 do not mean
    // that no conversion is needed, since version 1_0 still converts; only the return value tells
    // that. The lower-case tag shows that the match is case sensitive.
    const Case cases[] = {
        {"clf_file_V_XXX", true, 1 | 2 | 4},
        {"ZELK_file_V_0_5_a", true, 2 | 4},
        {"ZELK_file_V_0_6_b", true, 4},
        {"ZELK_file_V_1_0_a", true, 0},
        {"ZELK_file_V_2_2_2", false, 0},
        {"ZELK_file_V_2_3_1", false, 0},
        {"zelk_file_V_1_0_a", false, 0},
    };
    for (const Case& c : cases) {
        zelk::XmlIOConverter converter;
        EXPECT_EQ(converter.setFlagsForFileTag(c.root), c.converts) << c.root;
        EXPECT_EQ(converter.flags(), c.flags) << c.root;
        EXPECT_EQ(converter.hasCompletionFlag(), (c.flags & 4) != 0) << c.root;
    }
}

TEST_F(ProductConversion, RulesOfEachOlderVersion)
{
    // The rules every version shares: the renamed capacities, the current
    // root, no support list and no attribute of the old root.
    const QString unmovedDefinition = QString("<zelk_PhysicalDefinition material=\"5\">"
                                              "<lo_PhysicalDefinition><eng_PhysicalDefinition/></lo_PhysicalDefinition>")
                                      + renamedCriterion
                                      + "<zelk_Material physicalDefinition=\"9\"><ult_Material a=\"1\"/>"
                                        "<ult_Material a=\"2\"/></zelk_Material>"
                                        "</zelk_MaterialSquareVoverCriterion></zelk_PhysicalDefinition>";
    // With the material rules, the material attribute and the criterion go down into the
    // definition's base element. Each ult_Material gets an lo_Material of its own, and the
    // physicalDefinition attribute goes to the first one only.
    const QString movedDefinition = QString("<zelk_PhysicalDefinition>"
                                            "<lo_PhysicalDefinition material=\"5\"><eng_PhysicalDefinition/>")
                                    + renamedCriterion
                                    + "<zelk_Material><lo_Material physicalDefinition=\"9\"><ult_Material a=\"1\"/>"
                                      "</lo_Material><lo_Material><ult_Material a=\"2\"/></lo_Material></zelk_Material>"
                                      "</zelk_MaterialSquareVoverCriterion></lo_PhysicalDefinition>"
                                      "</zelk_PhysicalDefinition>";
    const QString plainLoads = "<Loads_container><eng_AttachedLoad affectedZone=\"7\"><eng_Load affectedZone=\"12\"/>"
                               "</eng_AttachedLoad><eng_Load affectedZone=\"4\"/></Loads_container>";
    // The plain load of zone 4 is wrapped in an attached load that takes over its zone. The load
    // that was already attached loses its own zone 12, and the outer zone 7 remains.
    const QString attachedLoads = "<Loads_container><eng_AttachedLoad affectedZone=\"7\"><eng_Load/></eng_AttachedLoad>"
                                  "<eng_AttachedLoad affectedZone=\"4\"><eng_Load/></eng_AttachedLoad></Loads_container>";
    // The expected text goes through the same parsing and canonical form as the converted one, so
    // the two can be compared as strings.
    const auto root = [](const QString& content) {
        return canonical(parsed("<ZELK_file_V_2_3_1>" + content + "</ZELK_file_V_2_3_1>").documentElement());
    };
    struct Case {
        const char* root;
        QString expected;
    };
    // Read against the flag table, flag 1 goes with the moved definition and flag 2 with the
    // attached loads. Flag 4 makes no difference to the document: versions 0_6 and 1_0 give the
    // same result.
    const Case cases[] = {
        {"clf_file_V_XXX", root(movedDefinition + attachedLoads)},
        {"ZELK_file_V_0_5_a", root(unmovedDefinition + attachedLoads)},
        {"ZELK_file_V_0_6_b", root(unmovedDefinition + plainLoads)},
        {"ZELK_file_V_1_0_a", root(unmovedDefinition + plainLoads)},
        {"ZELK_file_V_2_2_2", "not converted"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.root), c.expected) << c.root;
}

TEST_F(ProductConversion, MaterialWithoutDefinitionBaseFailsAndKeepsTheDocument)
{
    // Without material rules the materials are not moved, so nothing fails.
    EXPECT_TRUE(converted("ZELK_file_V_0_5_a", "lo_Other").startsWith("<ZELK_file_V_2_3_1>"));

    QDomDocument document = parsed(oldDocument("clf_file_V_XXX", "lo_Other"));
    // Kept as text to show that a failure part way through leaves none of its changes in the
    // caller's document.
    const QString before = document.toString();
    zelk::XmlIOConverter converter;
    ASSERT_TRUE(converter.setFlagsForFileTag("clf_file_V_XXX"));
    application->lines.clear();
    // Starts as true, so the false expected below can only come from the converter.
    bool ok = true;
    const QString output = captured([&] { ok = converter.convertFile(document, "old.zelk"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(document.toString(), before);
    EXPECT_TRUE(output.startsWith("clf::Error: Could not find new parent for this node to move down in function "
                                  "clf::XmlIOConverter::moveNodeOneLevelDown"))
        << output.toStdString();
    EXPECT_TRUE(application->lines.join('\n').contains("Conversion failed.")) << application->lines.join('\n').toStdString();
}

// A product project as far as reading older files goes.
class OldFileProject : public dlo::Project {
public:
    // Hands the project its own converter, the same object that acceptFileTag sets the flags on.
    OldFileProject() : dlo::Project(4) { setConverter(&converter); }
    // Accepts any root tag. Setting the flags also tells whether the tag is an old one, so a
    // single call prepares the converter and decides if conversion is needed.
    bool acceptFileTag(const QDomElement& root, const QString&) override
    {
        setNeedsConversion(converter.setFlagsForFileTag(root.tagName()));
        return true;
    }
    zelk::XmlIOConverter converter;
};

TEST_F(ProductConversion, FailedConversionReadsNoProject)
{
    QTemporaryDir folder;
    // The title is the mark looked for later: a reader that shows it has taken in the file's
    // contents.
    project->setTitle("Old slab");
    const QString saved = folder.filePath("saved.zelk");
    // The file must be plain text, because the test edits it as a string to make the old one.
    bool compress = false;
    ASSERT_TRUE(project->save(saved, compress));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    // The replacement below relies on this exact opening tag without attributes. If it were
    // different, the file would keep its current root and no conversion would be tested.
    ASSERT_TRUE(text.contains("<ZELK_file_V_2_3_1>")) << text.toStdString();

    for (const QString base : {"lo_PhysicalDefinition", "lo_Other"}) {
        // An old file: the old root with a structural definition at its end.
        const QString definition = "<zelk_PhysicalDefinition><" + base + "/><zelk_MaterialVonMises/>"
                                   "</zelk_PhysicalDefinition>";
        QString old = text;
        // The pattern ends with the closing bracket and has no opening one, so it changes both the
        // start and the end tag. The definition then goes in just before the new end tag.
        old.replace("ZELK_file_V_2_3_1>", "clf_file_V_XXX>").replace("</clf_file_V_XXX>", definition + "</clf_file_V_XXX>");
        const QString path = folder.filePath("old.zelk");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(old.toUtf8());
        out.close();

        const bool converts = base == "lo_PhysicalDefinition";
        auto* reader = new OldFileProject;
        application->setProject(reader);
        application->lines.clear();
        // Starts as the opposite of what is expected, so the check fails if open does not set it.
        bool opened = !converts;
        const QString output = captured([&] { opened = reader->open(path); });
        const QString lines = application->lines.join('\n');
        EXPECT_EQ(opened, converts) << base.toStdString() << "\n" << lines.toStdString();
        EXPECT_EQ(reader->title() == "Old slab", converts) << base.toStdString();
        EXPECT_EQ(output.contains("Could not find new parent for this node to move down"), !converts);
        EXPECT_EQ(lines.contains("Conversion failed."), !converts);
        EXPECT_EQ(lines.contains("Failed to convert file " + path), !converts) << lines.toStdString();
        // The application gets the fixture's project back before the reader is deleted, so it is
        // not left pointing at a deleted project.
        application->setProject(project);
        delete reader;
    }
}

} // namespace
