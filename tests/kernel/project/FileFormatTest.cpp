// Version comparison of file tags and the checked file writer.
#include "ProjectTestSupport.h"

#include "kernel/FileVersionTag.h"
#include "kernel/XmlFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using clf::FileVersionTag;
using clf::XmlFileProblem;

namespace {

// One comparison: the version found in a file against the program's own.
struct VersionCase {
    const char* file;
    const char* own;
    int expected; // sign of compare(file, own)
};

// Readable, stable test names in place of the bytes of the case.
void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << c.file << " vs " << c.own;
}

class VersionOrder : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, ComparesFieldByField)
{
    const VersionCase& c = GetParam();
    const int result = FileVersionTag::compareVersions(c.file, c.own);
    // Reduces the result to -1, 0 or 1, because only the sign of compareVersions matters and its
    // size may vary.
    EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.file << " vs " << c.own;
}

// Numeric fields compare as numbers: "2_10_0" is newer than "2_3_1" because 10 > 3, although "1"
// sorts before "3" as text, and "02" equals "2". An empty version is older than a real one.
INSTANTIATE_TEST_SUITE_P(Table, VersionOrder,
                         ::testing::Values(VersionCase{"2_2_10", "2_3_1", -1},  // older, as before
                                           VersionCase{"3_0_0", "2_3_1", 1},    // newer, as before
                                           VersionCase{"2_10_0", "2_3_1", 1},   // was "older" as text
                                           VersionCase{"2_3_1", "2_3_1", 0},
                                           VersionCase{"2_3", "2_3_0", 0},      // missing field is 0
                                           VersionCase{"2_3", "2_3_1", -1},
                                           VersionCase{"2_3_10", "2_3_9", 1},
                                           VersionCase{"3_0_b", "3_0_a", 1},    // text fields as text
                                           VersionCase{"02_3_1", "2_3_1", 0},
                                           VersionCase{"", "2_3_1", -1}));

TEST(FileVersionTag, SplitsTheTagForMessages)
{
    const FileVersionTag tag("ZELK_file_V_2_3_1");
    EXPECT_EQ(tag.product(), "ZELK");
    EXPECT_EQ(tag.version(), "2_3_1");
    EXPECT_EQ(tag.shownVersion(), "2.3.1");
    // The last field is replaced by 0, so all versions 2_3_x share this value.
    EXPECT_EQ(tag.minorVersion(), "2_3_0");
    // The comparison looks at the version alone; the differing product names do not matter. As
    // numbers, 2_2_10 is below 2_3_1 and 2_10_0 is above it.
    EXPECT_TRUE(FileVersionTag("WEXO_file_V_2_2_10").isOlderThan(tag));
    EXPECT_FALSE(FileVersionTag("WEXO_file_V_2_10_0").isOlderThan(tag));
    EXPECT_EQ(FileVersionTag("html").version(), "");
}

// The title sits in an attribute of the root's child, where the round trip test looks for it. The
// document type name is set as well, because it has to survive writing and reading.
QDomDocument sampleDocument(const QString& title)
{
    QDomDocument document(QStringLiteral("Quellmarch"));
    QDomElement root = document.createElement(QStringLiteral("ZELK_file_V_2_3_1"));
    document.appendChild(root);
    QDomElement child = document.createElement(QStringLiteral("clf_Project"));
    child.setAttribute(QStringLiteral("t"), title);
    root.appendChild(child);
    return document;
}

// A file that cannot be opened gives empty bytes, so a comparison with real content fails in the
// ordinary way.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class XmlFileRoundTrip : public ::testing::TestWithParam<bool> {};

TEST_P(XmlFileRoundTrip, NonAsciiTitleSurvives)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.zelk"));
    // The literal is split before the "e" because a hexadecimal escape takes in every hex digit
    // that follows; unsplit, the e would become part of \xa9.
    const QString title = QString::fromUtf8("Dalle \xc3\xa9tag\xc3\xa9" "e \xe2\x80\x93 \xd0\x96");
    ASSERT_TRUE(clf::writeXmlFile(sampleDocument(title), path, GetParam()));

    QDomDocument read;
    ASSERT_TRUE(clf::readXmlFile(path, read));
    EXPECT_EQ(read.documentElement().firstChildElement().attribute("t"), title);
    EXPECT_EQ(read.doctype().name(), "Quellmarch");

    const QByteArray bytes = fileBytes(path);
    if (GetParam()) {
        // Four-byte big-endian length of the text, then zlib.
        const QByteArray text = qUncompress(bytes);
        ASSERT_FALSE(text.isEmpty());
        // The bytes are made unsigned before shifting, as a plain char above 127 could be negative
        // and spoil the sum. For example, 0, 0, 1, 44 gives 256 + 44 = 300.
        const quint32 length = (quint8(bytes[0]) << 24) | (quint8(bytes[1]) << 16) | (quint8(bytes[2]) << 8)
            | quint8(bytes[3]);
        EXPECT_EQ(length, static_cast<quint32>(text.size()));
    } else {
        EXPECT_TRUE(bytes.startsWith("<!DOCTYPE Quellmarch>")) << bytes.left(40).constData();
        // The document type has to come first in a plain file; no XML declaration is written.
        EXPECT_FALSE(bytes.contains("<?xml"));
        EXPECT_TRUE(bytes.contains("\n <clf_Project")); // indentation of one space
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, XmlFileRoundTrip, ::testing::Bool());

TEST(XmlFileWrite, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir folder;
    // The disk takes no more than a few bytes: the write must fail without
    // touching the file, and leave no temporary file behind.
    const QString path = folder.filePath(QStringLiteral("sample.zelk"));
    {
        // The inner block closes the file, so the old contents are on disk before the writer is
        // tried.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    {
        // The limit lasts as long as this object, so the reading and writing further down are not
        // affected. The document type line alone is longer than 16 bytes, which makes the write
        // certain to hit the limit.
        const projecttest::FileSizeLimit full(16);
        EXPECT_FALSE(clf::writeXmlFile(sampleDocument("new"), path, false));
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old contents"));
    // Hidden files are counted too, since a leftover temporary file may have a name that starts
    // with a dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A name of the longest length a folder allows is written as any other.
    const QString longest = folder.filePath(QString(255, QLatin1Char('p')));
    EXPECT_TRUE(clf::writeXmlFile(sampleDocument("new"), longest, false));
    EXPECT_TRUE(fileBytes(longest).contains("clf_Project"));
}

TEST(XmlFileWrite, MissingFolderLeavesNoFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/p.zelk"));
    // The writer does not create the missing folder; it reports failure and leaves nothing behind.
    EXPECT_FALSE(clf::writeXmlFile(sampleDocument("x"), path, true));
    EXPECT_FALSE(QFile::exists(path));
}

// A chain of elements, the root included, levels deep.
QDomDocument chain(int levels)
{
    QDomDocument document(QStringLiteral("Quellmarch"));
    // QDomNode is a shared handle, so appending through this copy changes the document itself.
    // appendChild returns the new node, which becomes the next parent: three levels give an e
    // inside an e inside an e.
    QDomNode parent = document;
    for (int i = 0; i < levels; ++i)
        parent = parent.appendChild(document.createElement(QStringLiteral("e")));
    return document;
}

TEST(XmlFileWrite, TheWriterKeepsTheReadersLimits)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("deep.zelk"));
    for (bool compress : {false, true}) {
        // A depth exactly at the limit must be written and read back; one level more must be
        // refused before the file is touched. Otherwise the writer could produce files that the
        // reader rejects.
        ASSERT_TRUE(clf::writeXmlFile(chain(clf::maximumElementDepth), path, compress));
        QDomDocument read;
        EXPECT_TRUE(clf::readXmlFile(path, read));
        // Beyond the limit nothing is written: the previous file stays.
        EXPECT_FALSE(clf::writeXmlFile(chain(clf::maximumElementDepth + 1), path, compress));
        // The same path was used for the refused write, so a successful read shows that the
        // earlier file is still whole.
        EXPECT_TRUE(clf::readXmlFile(path, read));
    }
    QDomDocument crowded = sampleDocument(QStringLiteral("crowded"));
    // The loop runs up to and including the limit, which gives the root one attribute too many.
    for (int i = 0; i <= clf::maximumAttributes; ++i)
        crowded.documentElement().setAttribute(QStringLiteral("a%1").arg(i), i);
    EXPECT_FALSE(clf::writeXmlFile(crowded, path, false));
}

struct BadBytes {
    const char* name;
    QByteArray bytes;
    XmlFileProblem::Kind kind;
};

// Half of a compressed file keeps the length prefix but breaks off the zlib data. It is therefore
// expected to be reported as corrupted, not as text that is no XML.
QByteArray truncatedCompressed()
{
    const QByteArray whole = qCompress(sampleDocument("truncated").toByteArray(1));
    return whole.left(whole.size() / 2);
}

TEST(XmlFileRead, BadFilesGiveAReasonAndNoDocument)
{
    // Silences Qt's own messages during the reads that are meant to fail. The handler belongs to
    // the process, so the previous one is kept and put back at the end.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const BadBytes cases[] = {
        {"empty", QByteArray(), XmlFileProblem::Empty},
        {"text", QByteArray("hello world, not a document"), XmlFileProblem::NotXml},
        {"broken xml", QByteArray("<a><b></a>"), XmlFileProblem::NotXml},
        {"truncated compressed", truncatedCompressed(), XmlFileProblem::Corrupted},
    };
    QTemporaryDir folder;
    for (const BadBytes& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out the buffered bytes; without it the reader could find an empty file
        // and report the wrong kind of problem.
        file.close();
        QDomDocument document;
        // A new object for each case, so that a kind left over from the previous file cannot pass
        // as the answer.
        XmlFileProblem problem;
        EXPECT_FALSE(clf::readXmlFile(path, document, &problem)) << c.name;
        EXPECT_EQ(problem.kind, c.kind) << c.name;
        EXPECT_TRUE(problem.describe(path).contains(path)) << c.name;
    }
    XmlFileProblem missing;
    QDomDocument document;
    // A file that does not exist has its own kind, distinct from one that exists but is empty.
    EXPECT_FALSE(clf::readXmlFile(folder.filePath("none"), document, &missing));
    EXPECT_EQ(missing.kind, XmlFileProblem::CannotOpen);
    qInstallMessageHandler(previous);
}

TEST(XmlFileRead, ParserMessageNamesLineAndColumn)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("broken");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The b element is still open when </a> arrives on the third line, so that is where the parser
    // has to report the error.
    file.write("<a>\n<b>\n</a>");
    file.close();
    QDomDocument document;
    XmlFileProblem problem;
    ASSERT_FALSE(clf::readXmlFile(path, document, &problem));
    EXPECT_EQ(problem.line, 3);
    // The column is only required to be set, because the exact position depends on how the parser
    // counts.
    EXPECT_GT(problem.column, 0);
    EXPECT_FALSE(problem.parserMessage.isEmpty());
    EXPECT_TRUE(problem.describe(path).contains("line 3"));
}

} // namespace
