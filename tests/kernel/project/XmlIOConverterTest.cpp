// The document converter: the copy into the current layout, its steps, the
// restructuring operations subclasses use, and the reader handing it old files.
#include "CanonicalXml.h"
#include "ProjectTestSupport.h"

#include "kernel/XmlFile.h"
#include "kernel/XmlIOConverter.h"

#include <functional>

using namespace projecttest;

namespace {

using testxml::canonical;
using testxml::parsed;

// Overload for expected values written as text. It passes on only the root element, so the doctype
// is not part of a comparison and is checked separately where it matters.
QString canonical(const QString& xml)
{
    return canonical(parsed(xml).documentElement());
}

// Small on purpose, yet it has each case the copy treats differently: an attribute on the root, a
// support list, elements with and without children, and nested attributes.
const char* const oldFile = "<ZELK_file_V_1_0_a owner=\"old\">"
                            "<support><ZELK_file_V_1_0_a compatability=\"0\"/></support>"
                            "<A a=\"1\" b=\"two\"><B><C c=\"3\"/></B><B/></A>"
                            "<options/>"
                            "</ZELK_file_V_1_0_a>";

// A converter whose steps the test writes; it counts the steps called.
class ScriptedConverter : public clf::XmlIOConverter {
public:
    using clf::XmlIOConverter::XmlIOConverter;

    // The tag is noted before the script runs, so the list shows the order of the visits even when
    // the script restructures the tree.
    void renameElements(QDomDocument& document, QDomElement& element) override
    {
        renamed << element.tagName();
        if (rename)
            rename(document, element);
    }
    bool moveElements(QDomElement& root) override
    {
        steps << "move";
        return clf::XmlIOConverter::moveElements(root);
    }
    // Unlike the other steps this one does not call the base class: the script's answer decides,
    // and without a script the step succeeds.
    bool convertStructure(QDomElement& root) override
    {
        steps << "structure";
        return structure ? structure(root) : true;
    }
    bool postConversion(QDomElement& root) override
    {
        steps << "post";
        return clf::XmlIOConverter::postConversion(root);
    }
    bool finishConversion(QDomElement& root) override
    {
        steps << "finish";
        return clf::XmlIOConverter::finishConversion(root);
    }

    // Optional script for renameElements. It receives the old document, which the converter may
    // change while reading it.
    std::function<void(QDomDocument&, QDomElement&)> rename;
    // Optional script for convertStructure. Returning false makes the whole conversion fail.
    std::function<bool(QDomElement&)> structure;
    QStringList renamed;
    // Steps in the order they were called. Calls of renameElements are kept apart in renamed.
    QStringList steps;
};

class XmlIOConverterTest : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Converted files take the current file tag as their root, so it is fixed here for all the
        // expected texts below.
        clf::Project::setCurrentFileTag(QStringLiteral("ZELK_file_V_2_3_1"));
    }
};

TEST_F(XmlIOConverterTest, BaseConverterChangesOnlyTheRootAndDropsTheSupportList)
{
    QDomDocument document = parsed(oldFile);
    ScriptedConverter converter;
    ASSERT_TRUE(converter.convertFile(document, folder.filePath("old.zelk")));
    // The root gets the current tag and loses its owner attribute, the support list is gone, and
    // the rest is copied unchanged.
    EXPECT_EQ(canonical(document.documentElement()),
              canonical("<ZELK_file_V_2_3_1><A a=\"1\" b=\"two\"><B><C c=\"3\"/></B><B/></A><options/>"
                        "</ZELK_file_V_2_3_1>"));
    EXPECT_EQ(document.doctype().name(), "Quellmarch");
    // Elements with content, each before its descendants; the root is not one of them.
    EXPECT_EQ(converter.renamed, QStringList({"support", "A", "B"}));
    EXPECT_EQ(converter.steps, QStringList({"move", "structure", "post", "finish"}));
    EXPECT_EQ(converter.writeFlag(), 0);
}

TEST_F(XmlIOConverterTest, FailedStructureLeavesTheDocumentAsItWas)
{
    QDomDocument document = parsed(oldFile);
    const QString before = document.toString();
    ScriptedConverter converter;
    // Renames change the old tree; they must not reach the caller's document.
    converter.rename = [](QDomDocument& old, QDomElement& element) {
        // Called for support, A and B, but it acts only on A, where each B would end up inside its
        // own W. Any trace of W in the caller's document would show that the converter worked on
        // it directly instead of on a copy.
        clf::XmlIOConverter::wrapChildren(old, element, "A", "B", "W");
    };
    converter.structure = [](QDomElement&) { return false; };
    EXPECT_FALSE(converter.convertFile(document, folder.filePath("old.zelk")));
    EXPECT_EQ(document.toString(), before);
    // A failed structure step ends the conversion at once, so neither postConversion nor
    // finishConversion runs.
    EXPECT_EQ(converter.steps, QStringList({"move", "structure"}));
    EXPECT_TRUE(takeOutput().contains("Conversion failed."));
}

TEST_F(XmlIOConverterTest, WriteFlagWritesTheFileCompressedAndKeepsTheDocument)
{
    QDomDocument document = parsed(oldFile);
    const QString before = document.toString();
    const QString path = folder.filePath("converted.zelk");
    // With the flag at 1 the result goes to the given path and the caller's document stays as it
    // was. With the default of 0 the result replaces the document instead.
    ScriptedConverter converter(1);
    ASSERT_TRUE(converter.convertFile(document, path));
    EXPECT_EQ(document.toString(), before);
    const QByteArray bytes = fileBytes(path);
    ASSERT_FALSE(bytes.isEmpty());
    // The new root tag would be readable in a plain file, so its absence shows that the data was
    // compressed.
    EXPECT_FALSE(bytes.contains("ZELK_file_V_2_3_1")) << "not compressed";
    EXPECT_EQ(canonical(readDocument(path).documentElement()),
              canonical("<ZELK_file_V_2_3_1><A a=\"1\" b=\"two\"><B><C c=\"3\"/></B><B/></A><options/>"
                        "</ZELK_file_V_2_3_1>"));

    // A file that cannot be written is no conversion.
    ScriptedConverter unwritable(1);
    // The document can be used again because the first conversion did not alter it.
    EXPECT_FALSE(unwritable.convertFile(document, folder.filePath("missing/folder/converted.zelk")));
}

TEST_F(XmlIOConverterTest, UnwrapAndSkipTagsShapeTheCopy)
{
    // U has three children: F moves up into the place of U, keeps its own child G first and then
    // receives S2 and S3. K is dropped together with its child X, while A is copied as usual.
    QDomDocument document = parsed("<old><U><F f=\"1\"><G/></F><S2/><S3/></U><K><X/></K><A/></old>");
    ScriptedConverter converter;
    converter.unwrapTags() << "U";
    converter.skipTags() << "K";
    ASSERT_TRUE(converter.convertFile(document, QString()));
    // The first child takes the unwrapped element's place and holds its siblings.
    EXPECT_EQ(canonical(document.documentElement()),
              canonical("<ZELK_file_V_2_3_1><F f=\"1\"><G/><S2/><S3/></F><A/></ZELK_file_V_2_3_1>"));
}

// One table row: the operation runs on the root of before, the tree must then equal after, and the
// returned value must equal result. The name appears in failure messages.
struct Restructuring {
    const char* name;
    const char* before;
    // wrapChildren has no result to report, so the rows using it return true themselves.
    std::function<bool(QDomDocument&, QDomElement)> operation;
    const char* after;
    // A false result also means that the error message about the missing new parent is expected.
    bool result;
};

TEST_F(XmlIOConverterTest, RestructuringOperations)
{
    using C = clf::XmlIOConverter;
    // The attribute moves always take the value from its source, and a target that already has one
    // keeps it: with 7 on A and 12 on C, A stays 7 and the 12 is lost. Node moves look for the
    // target among the node's siblings, before or after it, and append to the first match. A node
    // without such a sibling stops the run, but moves already made remain: of the three m nodes,
    // the first is moved and the third stays although it has an N beside it.
    const Restructuring cases[] = {
        {"wrap each child of the tag, direct children only",
         "<P><c i=\"1\"/><x/><c i=\"2\"><c/></c></P>",
         [](QDomDocument& d, QDomElement e) { C::wrapChildren(d, e, "P", "c", "w"); return true; },
         "<P><w><c i=\"1\"/></w><x/><w><c i=\"2\"><c/></c></w></P>", true},
        {"wrap into the child's own tag",
         "<P><c/><c/></P>",
         [](QDomDocument& d, QDomElement e) { C::wrapChildren(d, e, "P", "c", "c"); return true; },
         "<P><c><c/></c><c><c/></c></P>", true},
        {"wrap with an empty child tag appends one wrapper",
         "<P><c/></P>",
         [](QDomDocument& d, QDomElement e) { C::wrapChildren(d, e, "P", "", "w"); return true; },
         "<P><c/><w/></P>", true},
        {"wrap on an element of another tag",
         "<Q><c/></Q>",
         [](QDomDocument& d, QDomElement e) { C::wrapChildren(d, e, "P", "c", "w"); return true; },
         "<Q><c/></Q>", true},
        {"attribute up to the nearest ancestor",
         "<r><A><A><B><C a=\"5\"/></B></A></A></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeUp(e, "C", "A", "a"); },
         "<r><A><A a=\"5\"><B><C/></B></A></A></r>", true},
        {"attribute up keeps the ancestor's value",
         "<r><A a=\"7\"><C a=\"12\"/></A></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeUp(e, "C", "A", "a"); },
         "<r><A a=\"7\"><C/></A></r>", true},
        {"attribute up without an ancestor is lost",
         "<r><C a=\"12\"/></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeUp(e, "C", "A", "a"); },
         "<r><C/></r>", true},
        {"attribute down to the descendant",
         "<r><P a=\"5\"><x/><y><D/></y></P></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeDown(e, "P", "D", "a"); },
         "<r><P><x/><y><D a=\"5\"/></y></P></r>", true},
        {"attribute down keeps the descendant's value",
         "<r><P a=\"5\"><D a=\"1\"/></P></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeDown(e, "P", "D", "a"); },
         "<r><P><D a=\"1\"/></P></r>", true},
        {"attribute down to an element read as another tag is lost",
         "<r><P a=\"5\"><clf_Arc/></P></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeDown(e, "P", "clf_Curve", "a"); },
         "<r><P><clf_Arc/></P></r>", true},
        {"attribute down of nested parents",
         "<r><P a=\"1\"><D/><P a=\"2\"><D/></P></P></r>",
         [](QDomDocument&, QDomElement e) { return C::moveAttributeDown(e, "P", "D", "a"); },
         "<r><P><D a=\"1\"/><P><D a=\"2\"/></P></P></r>", true},
        {"node already under its new parent",
         "<r><N><m/></N></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodeOneLevelDown(e, "m", "N"); },
         "<r><N><m/></N></r>", true},
        {"node after the last child element of the first sibling of the tag",
         "<r><m i=\"1\"/><N><a/><b/></N><N/></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodeOneLevelDown(e, "m", "N"); },
         "<r><N><a/><b/><m i=\"1\"/></N><N/></r>", true},
        {"node into an empty sibling",
         "<r><s><m/><N/></s><t><N/><m/></t></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodeOneLevelDown(e, "m", "N"); },
         "<r><s><N><m/></N></s><t><N><m/></N></t></r>", true},
        {"node without a sibling of the tag stops with the later ones",
         "<r><s><m i=\"1\"/><N/></s><t><m i=\"2\"/></t><u><m i=\"3\"/><N/></u></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodeOneLevelDown(e, "m", "N"); },
         "<r><s><N><m i=\"1\"/></N></s><t><m i=\"2\"/></t><u><m i=\"3\"/><N/></u></r>", false},
        {"several tags in order",
         "<r><a/><b/><N/></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodesOneLevelDown(e, {"a", "b"}, "N"); },
         "<r><N><a/><b/></N></r>", true},
        {"a failing tag stops the later tags",
         "<r><s><a/></s><b/><N/></r>",
         [](QDomDocument&, QDomElement e) { return C::moveNodesOneLevelDown(e, {"a", "b"}, "N"); },
         "<r><s><a/></s><b/><N/></r>", false},
    };
    for (const Restructuring& c : cases) {
        // Each row parses its own document, because the operations change the tree in place.
        QDomDocument document = parsed(c.before);
        bool result = false;
        testing::internal::CaptureStdout();
        result = c.operation(document, document.documentElement());
        // Capturing ends before the checks, so failure messages reach the real output, and an
        // error printed by one row cannot satisfy another.
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(canonical(document.documentElement()), canonical(c.after)) << c.name;
        // The message must appear exactly when the operation fails. The text stops before the line
        // number, so edits to the converter source do not break the test.
        EXPECT_EQ(output.contains("clf::Error: Could not find new parent for this node to move down in function "
                                  "clf::XmlIOConverter::moveNodeOneLevelDown in line "),
                  !c.result)
            << c.name << ": " << output.toStdString();
    }
}

TEST_F(XmlIOConverterTest, NearestElementSearch)
{
    const QDomDocument document = parsed("<r><P><x><y><D i=\"1\"/></y></x><D i=\"2\"/></P><D i=\"3\"/></r>");
    const QDomElement p = document.documentElement().firstChildElement();
    EXPECT_EQ(clf::findNearestElement("P", p).tagName(), "P");
    // Depth decides, not document order: the D with i=2 is a direct child of P and wins over i=1,
    // which comes earlier but lies two levels deeper. The start element counts as well, so
    // searching for P from P finds P itself.
    EXPECT_EQ(clf::findNearestElement("D", p).attribute("i"), "2");
    // Starting at x leaves only its subtree, where i=1 is the one match. The search does not climb
    // back to the nearer D beside x.
    EXPECT_EQ(clf::findNearestElement("D", p.firstChildElement()).attribute("i"), "1");
    EXPECT_TRUE(clf::findNearestElement("Z", p).isNull());
    // A null start element is allowed and gives a null result.
    EXPECT_TRUE(clf::findNearestElement("D", QDomElement()).isNull());
}

// A project that marks every older file for conversion, with a converter
// that renames one attribute on the way.
class OldTitleConverter : public clf::XmlIOConverter {
public:
    void copyAttributes(QDomDocument& document, const QDomElement& old, const QDomElement& parent,
                        QDomElement& copy) override
    {
        // The base class fills the copy first; before that there would be no oldTitle on it to
        // find. The rename then touches only the copy and leaves the old element alone.
        clf::XmlIOConverter::copyAttributes(document, old, parent, copy);
        if (copy.hasAttribute("oldTitle")) {
            copy.setAttribute("t", copy.attribute("oldTitle"));
            copy.removeAttribute("oldTitle");
        }
    }
};

class ConvertingProject : public clf::Project {
public:
    // The member is already constructed when the constructor body runs, so its address can be
    // handed over here.
    ConvertingProject() { setConverter(&converter); }
    // Accepts whatever tag the file has and asks for a conversion, which makes the reader pass the
    // document to the converter before loading it.
    bool acceptFileTag(const QDomElement&, const QString&) override
    {
        setNeedsConversion(true);
        return true;
    }
    // Held by value, so it lives as long as the project that points to it.
    OldTitleConverter converter;
};

TEST_F(XmlIOConverterTest, ReaderConvertsOlderFilesThroughTheProjectsConverter)
{
    clf::Project* original = freshProject();
    original->setTitle("Old slab");
    const QString path = folder.filePath("old.zelk");
    // The file must be plain text, because the test edits its bytes to make it look older.
    bool compress = false;
    ASSERT_TRUE(original->save(path, compress));
    original->close();
    QByteArray bytes = fileBytes(path);
    // Guards the edit below: replace does nothing when the text is not found, and the test would
    // then fail later for a reason that is hard to see.
    ASSERT_TRUE(bytes.contains(" t=\"Old slab\""));
    // The closing bracket in the pattern limits the change to the start and end tags of the root,
    // which has no attributes. The entry in the support list has one after its name and keeps the
    // current tag. The space before t= prevents a match inside a longer attribute name.
    bytes.replace("ZELK_file_V_2_3_1>", "ZELK_file_V_2_2_0>").replace(" t=\"Old slab\"", " oldTitle=\"Old slab\"");
    writeBytes(path, bytes);

    auto* project = new ConvertingProject;
    EXPECT_TRUE(project->open(path));
    // The request for a conversion is withdrawn once the conversion is done.
    EXPECT_FALSE(project->needsConversion());
    // The title can only arrive through "t", so this shows that copyAttributes of the project's
    // own converter ran before the project was read.
    EXPECT_EQ(project->title(), "Old slab");
    project->close();
}

} // namespace
