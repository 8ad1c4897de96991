// The engine project's import of an outline from an XML file.
#include "ZoneFixture.h"

#include "kernelObj/BaseContainer.h"
#include "shape/Part.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Gives each test a folder of its own for the XML and reads results back from the project's parts.
// Imports go through a real file because importXml() takes a path.
class XmlImportTest : public ZoneTest
{
protected:
    // With the default name each call overwrites the same outline.xml. The file is closed when the
    // QFile leaves scope, so the bytes are on disk before the path is used. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString fileWith(const QByteArray& bytes, const char* name = "outline.xml")
    {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    bool import(const QByteArray& bytes) { return project->importXml(fileWith(bytes)); }

    // Solid, vertex and boundary zones of the project.
    std::vector<int> counts() const
    {
        int solids = 0, vertices = 0, boundaries = 0;
        for (int k = 0; k < project->parts()->count(); ++k) {
            const auto* zone = dynamic_cast<const eng::Zone*>(project->parts()->at(k));
            // Parts that are no zones are passed over, not counted.
            if (!zone)
                continue;
            // Each answer adds 0 or 1.
            solids += zone->isSolid();
            vertices += zone->isVertex();
            boundaries += zone->isBoundary();
        }
        return {solids, vertices, boundaries};
    }

    // Takes the question as a member pointer, such as &eng::Zone::isSolid, and keeps the order of
    // the parts, which the numbering check on S1 and S3 relies on.
    std::vector<eng::Zone*> zonesWhere(bool (eng::Zone::*kind)() const) const
    {
        std::vector<eng::Zone*> found;
        for (int k = 0; k < project->parts()->count(); ++k) {
            auto* zone = dynamic_cast<eng::Zone*>(project->parts()->at(k));
            if (zone && (zone->*kind)())
                found.push_back(zone);
        }
        return found;
    }

    QTemporaryDir folder;
};

// A rectangle 4 wide and 3 high from the origin: one solid, four vertices and four boundaries.
// Neighbours in other tests are placed against its right edge at x = 4.
const QByteArray rectangle = R"(<SOLID name="S" materials="M"><p x="0" y="0"/><p x="4" y="0"/><p x="4" y="3"/><p x="0" y="3"/></SOLID>)";

} // namespace

TEST_F(XmlImportTest, SolidsWithTheirVertexAndBoundaryZones)
{
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<int> counts; // solids, vertices, boundaries
    };
    // Corners and edges that coincide are counted once: two rectangles sharing an edge have 4 + 4
    // - 2 = 6 vertices and 4 + 4 - 1 = 7 boundaries. Crossings are not cut: the overlapping pair
    // keeps 4 + 3 = 7 of each, and the self-crossing outline keeps its 4. Six listed corners with
    // two repeats come down to 4.
    const Case cases[] = {
        {"one rectangle", "<file>" + rectangle + "</file>", {1, 4, 4}},
        {"two rectangles sharing an edge",
         "<file>" + rectangle + R"(<SOLID><p x="4" y="0"/><p x="8" y="0"/><p x="8" y="3"/><p x="4" y="3"/></SOLID></file>)",
         {2, 6, 7}},
        {"nested anywhere, also outside file",
         "<root><a><b>" + rectangle + R"(</b></a><file><SOLID><p x="10" y="0"/><p x="12" y="0"/><p x="11" y="2"/></SOLID></file></root>)",
         {2, 7, 7}},
        {"materials make nothing",
         R"(<file><SETTINGS/><MATERIALS><Concrete fc="30" strength="x"/>text<!-- note --></MATERIALS>)" + rectangle
             + "</file>",
         {1, 4, 4}},
        {"no file, no solid", "<other/>", {0, 0, 0}},
        {"two corners", R"(<SOLID><p x="0" y="0"/><p x="4" y="0"/></SOLID>)", {0, 0, 0}},
        {"repeated corners, the first again at the end",
         R"(<SOLID><p x="0" y="0"/><p x="0" y="0"/><p x="4" y="0"/><p x="4" y="3"/><p x="0" y="3"/><p x="0" y="0"/></SOLID>)",
         {1, 4, 4}},
        {"self-crossing", R"(<SOLID><p x="0" y="0"/><p x="4" y="3"/><p x="4" y="0"/><p x="0" y="3"/></SOLID>)",
         {1, 4, 4}},
        {"overlapping", "<file>" + rectangle + R"(<SOLID><p x="1" y="1"/><p x="5" y="1"/><p x="5" y="4"/></SOLID></file>)",
         {2, 7, 7}},
        // Comments and text inside a SOLID are no corners.
        {"a comment among the corners",
         R"(<SOLID><p x="0" y="0"/><!-- c --><p x="4" y="0"/> text <p x="4" y="3"/></SOLID>)", {1, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty project, or the counts would add up from row to row.
        delete project;
        project = new eng::Project;
        restoreHooks();
        // True is expected for each row, also where no solid results: having nothing to import is
        // no failure.
        EXPECT_TRUE(import(c.text));
        EXPECT_EQ(counts(), c.counts);
    }
    // Checked once after the loop, so a message from any row would show up here.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(XmlImportTest, ASharedEdgeIsOneBoundaryAdjacentToBothSolids)
{
    ASSERT_TRUE(import("<file>" + rectangle
                       + R"(<SOLID><p x="4" y="0"/><p x="8" y="0"/><p x="8" y="3"/><p x="4" y="3"/></SOLID></file>)"));
    int shared = 0;
    // Of the seven boundaries, the one at x = 4 touches two solids; the outer ones touch one each.
    for (eng::Zone* boundary : zonesWhere(&eng::Zone::isBoundary))
        if (boundary->adjacentBodies()->count() == 2)
            ++shared;
    EXPECT_EQ(shared, 1);
    // A second import goes on numbering the solids.
    ASSERT_TRUE(import(R"(<SOLID><p x="20" y="0"/><p x="24" y="0"/><p x="24" y="3"/></SOLID>)"));
    const std::vector<eng::Zone*> solids = zonesWhere(&eng::Zone::isSolid);
    // Two solids from the first file and one from the second. The assertion also guards the
    // indices used below.
    ASSERT_EQ(solids.size(), 3u);
    EXPECT_EQ(solids[0]->shortLabel(), "S1");
    EXPECT_EQ(solids[2]->shortLabel(), "S3");
}

// A corner read as 0 would make a rectangle a triangle or move it onto
// another: the file is refused whole, naming the SOLID, the corner and the
// text, and the project keeps what it had.
TEST_F(XmlImportTest, ACornerThatIsNoNumberRefusesTheWholeFile)
{
    ASSERT_TRUE(import("<file>" + rectangle + "</file>"));
    const std::vector<int> before = counts();
    // Deliberately left open: each row supplies the third corner, and the closing tag is added at
    // the import. That is why the messages speak of SOLID 2, corner 3, both counted from 1.
    const QByteArray second = R"(<SOLID><p x="10" y="0"/><p x="14" y="0"/>)";
    // Being readable as a floating-point value is not enough: "nan" and "inf" are refused, and so
    // is "1e400", which is beyond the range of a double. A decimal comma is refused too, and a
    // missing attribute gets its own wording.
    const struct {
        QByteArray corner;
        const char* named;
    } rows[] = {
        {R"(<p x="nan" y="3"/>)", R"(in SOLID 2, corner 3 has x="nan", which is not a number.)"},
        {R"(<p x="14,5" y="3"/>)", R"(in SOLID 2, corner 3 has x="14,5", which is not a number.)"},
        {R"(<p x="" y="3"/>)", R"(in SOLID 2, corner 3 has x="", which is not a number.)"},
        {R"(<p x="1e400" y="3"/>)", R"(in SOLID 2, corner 3 has x="1e400", which is not a number.)"},
        {R"(<p x="14" y="inf"/>)", R"(in SOLID 2, corner 3 has y="inf", which is not a number.)"},
        {R"(<p y="3"/>)", "in SOLID 2, corner 3 has no x."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.named);
        // Cleared for each row so that the size check below counts this import's message alone.
        messages.clear();
        // The good rectangle first: nothing of the file is kept.
        EXPECT_FALSE(import("<file>" + rectangle + second + row.corner + "</SOLID></file>"));
        EXPECT_EQ(counts(), before);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().startsWith(QStringLiteral("The XML file ")));
        EXPECT_TRUE(messages.front().endsWith(QLatin1String(row.named))) << messages.front().toStdString();
    }
    messages.clear();
    // A SOLID with a name is reported by its number and its name.
    EXPECT_FALSE(import(R"(<file><SOLID name="east"><p x="0" y="0"/><p x="abc" y="0"/></SOLID></file>)"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().endsWith(R"(in SOLID 1 "east", corner 2 has x="abc", which is not a number.)"));
    // Blanks around a number are no fault.
    messages.clear();
    EXPECT_TRUE(import(R"(<SOLID><p x=" 20" y="0 "/><p x="24" y="0"/><p x="24" y="3"/></SOLID>)"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(XmlImportTest, UnreadableFilesAnswerFalseAndChangeNothing)
{
    ASSERT_TRUE(import(rectangle));
    const std::vector<int> before = counts();
    QByteArray deep;
    for (int k = 0; k < 10000; ++k)
        deep += "<a>";
    const QByteArray refused[] = {
        "not xml at all",
        "<file><SOLID><p x=\"0\"",                                           // cut short
        deep,                                                                  // deeper than the reader takes
        "<!DOCTYPE f [<!ENTITY e \"x\">]><file>&e;" + rectangle + "</file>", // entity declarations
        QByteArray("\xff\xfe<\x00f\x00", 6) + "\x80\x81\xc3",                // bytes of no encoding
    };
    for (const QByteArray& bytes : refused) {
        // Only the start of the bytes is printed, since the nested input alone is 30000 bytes
        // long.
        EXPECT_FALSE(import(bytes)) << bytes.left(40).toStdString();
        EXPECT_EQ(counts(), before);
    }
    EXPECT_FALSE(project->importXml(QString()));
    EXPECT_FALSE(project->importXml(folder.filePath(QStringLiteral("missing.xml"))));
    EXPECT_EQ(counts(), before);
    // Unlike a bad corner, an unreadable or missing file is refused without a message.
    EXPECT_TRUE(messages.isEmpty());
    // The attempt on missing.xml must not have created it, and the imports may leave no other
    // files beside the one the test wrote.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"outline.xml"});
}

// Ten thousand solids in a 100 x 100 grid of unit squares, a second apart.
TEST_F(XmlImportTest, ManySolidsImportWhole)
{
    QByteArray text = "<file>";
    for (int k = 0; k < 10000; ++k) {
        // The remainder gives the column and the quotient the row; doubling both leaves a gap of
        // one unit between squares. For k = 205 that is column 5 and row 2, so x runs from 10 to
        // 11 and y from 4 to 5.
        const QByteArray x0 = QByteArray::number(2 * (k % 100)), x1 = QByteArray::number(2 * (k % 100) + 1);
        const QByteArray y0 = QByteArray::number(2 * (k / 100)), y1 = QByteArray::number(2 * (k / 100) + 1);
        text += "<SOLID><p x=\"" + x0 + "\" y=\"" + y0 + "\"/><p x=\"" + x1 + "\" y=\"" + y0 + "\"/><p x=\"" + x1
                + "\" y=\"" + y1 + "\"/><p x=\"" + x0 + "\" y=\"" + y1 + "\"/></SOLID>";
    }
    ASSERT_TRUE(import(text + "</file>"));
    // No square touches another, so nothing is shared and each brings its full four vertices and
    // four boundaries.
    EXPECT_EQ(counts(), (std::vector<int>{10000, 40000, 40000}));
}
