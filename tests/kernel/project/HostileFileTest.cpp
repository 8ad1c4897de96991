// Project files under hostile input: the nesting limit, bad bytes of every
// kind, damaged elements reported with counts, and saves that give the same
// bytes every time.
#include "ProjectTestSupport.h"

#include "kernel/XmlFile.h"

#include <QtEndian>

#include <sys/stat.h>

using namespace projecttest;

namespace {

// Assembles project files as byte strings, writes them to the test folder and opens each in a
// fresh project. header() leaves the root element open, and project() and nestedParts() add the
// project and close the root. For refused files the tests look for the message in takeOutput();
// for readable ones most go on to expectStableRoundTrip(). That helper saves the application's
// current project, so it has to follow a successful open.
class HostileFile : public ProjectTest {
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(QString::fromLatin1(name));
        writeBytes(path, bytes);
        return path;
    }

    // Saves the current project plain and compressed, reopens each and saves
    // it again: the second file must equal the first.
    void expectStableRoundTrip(const QString& tag)
    {
        // The compressed pass starts from the project the plain pass reopened. A failed ASSERT
        // returns from this helper only; the calling test goes on with its next statement.
        for (bool compress : {false, true}) {
            SCOPED_TRACE(compress ? "compressed" : "plain");
            const QString first = folder.filePath(tag + QStringLiteral("-1"));
            const QString second = folder.filePath(tag + QStringLiteral("-2"));
            bool flag = compress;
            ASSERT_TRUE(application()->currentProject()->save(first, flag));
            ASSERT_TRUE(freshProject()->open(first)) << takeOutput().toStdString();
            flag = compress;
            ASSERT_TRUE(application()->currentProject()->save(second, flag));
            EXPECT_EQ(fileBytes(first), fileBytes(second));
        }
    }
};

QByteArray header()
{
    return "<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>\n <support>\n  <ZELK_file_V_2_3_1 compatability=\"0\"/>\n"
           " </support>\n";
}

// A project of parts each nested in the previous one. The root is level 1,
// the project 2, its parts container 3; each part adds two levels. The
// innermost part holds one more part, without its object element, in its
// parts container.
QByteArray nestedParts(int parts)
{
    QByteArray text = header() + "<clf_Project t=\"deep\"><clf_Object k=\"1\"/><parts_container>";
    // Each P repeats the k of the element around it: part 0 has k 10 and P 1, the project's k;
    // part 1 has k 11 and P 10. Part i lies at level 4 + 2i and its container at 5 + 2i.
    for (int i = 0; i < parts; ++i)
        text += "<clf_Part><clf_Object k=\"" + QByteArray::number(10 + i) + "\" P=\""
            + QByteArray::number(i == 0 ? 1 : 9 + i) + "\"/><parts_container>";
    text += "<clf_Part/>";
    for (int i = 0; i < parts; ++i)
        text += "</parts_container></clf_Part>";
    return text + "</parts_container></clf_Project>\n</ZELK_file_V_2_3_1>\n";
}

QByteArray project(const QByteArray& attributes, const QByteArray& inside)
{
    // The attributes follow the tag name directly, so a text that is not empty must begin with a
    // space.
    return header() + " <clf_Project" + attributes + ">\n" + inside + " </clf_Project>\n</ZELK_file_V_2_3_1>\n";
}

QByteArray withLength(QByteArray compressed, quint32 length)
{
    // qCompress puts the uncompressed length, big-endian, in the first four bytes. Only these are
    // replaced, so the zlib stream behind them stays intact, and the caller's array is untouched
    // because it was passed by value.
    qToBigEndian(length, compressed.data());
    return compressed;
}

// The title and count more attributes of no meaning.
QByteArray attributes(int count)
{
    // The title counts too: attributes(1023) gives an element with 1024 attributes. The numbered
    // names differ because XML forbids the same attribute twice in one element.
    QByteArray text = " t=\"many\"";
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return text;
}

int nesting(clf::Project* project)
{
    // Follows the first part of each container, so siblings do not count. The count is asked
    // before at(0), so an empty container ends the walk, and a project without parts gives 0.
    int depth = 0;
    for (clf::Part* part = project->parts()->count() ? project->parts()->at(0) : nullptr; part;
         part = part->parts()->count() ? part->parts()->at(0) : nullptr)
        ++depth;
    return depth;
}

TEST_F(HostileFile, NestingUpToTheLimitOpensAndSavesBeyondItIsRefusedAtOnce)
{
    // 126 parts put the last one, without its object element, at level 256,
    // the limit. It would be written one level deeper, so it is skipped and
    // the rest opens and saves.
    const int partsAtLimit = (clf::maximumElementDepth - 4) / 2;
    // The division is exact for an even limit: (256 - 4) / 2 = 126. An odd limit would round down
    // and leave the last part one level short.
    const QString atLimit = write("limit.zelk", nestedParts(partsAtLimit));
    ASSERT_TRUE(freshProject()->open(atLimit)) << takeOutput().toStdString();
    EXPECT_TRUE(takeOutput().contains("Warning: 1 element that could not be read was skipped (clf_Part in "
                                      "parts_container)."));
    EXPECT_EQ(nesting(application()->currentProject()), partsAtLimit);
    expectStableRoundTrip(QStringLiteral("limit"));
    takeOutput();
    // One level less, it is read without its object element and saved with one.
    ASSERT_TRUE(freshProject()->open(write("below.zelk", nestedParts(partsAtLimit - 1))));
    // The 125 nested parts and the innermost one, now kept, make 126 again.
    EXPECT_EQ(nesting(application()->currentProject()), partsAtLimit);
    expectStableRoundTrip(QStringLiteral("below"));
    takeOutput();

    // With 127 parts the last container comes at level 257 and the empty part at 258, in a file
    // that is otherwise well formed.
    const QByteArray beyond = nestedParts(partsAtLimit + 1);
    const QByteArray deep = header() + QByteArray(25000, 'x').replace("x", "<a>");
    // The opening tags of 9000 parts take about 520000 bytes, so the cut falls before any nested
    // part closes. The limit is passed long before that, so the depth is reported and not the
    // missing end.
    const QByteArray truncated = nestedParts(9000).left(500000);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"one level beyond.zelk", beyond},
        {"one level beyond, compressed.zelk", qCompress(beyond)},
        {"25000 levels.zelk", deep},
        {"25000 levels, compressed.zelk", qCompress(deep)},
        {"truncated half a megabyte.zelk", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        EXPECT_FALSE(freshProject()->open(path));
        const QString output = takeOutput();
        // The number is written out here while partsAtLimit follows clf::maximumElementDepth, so a
        // changed limit needs this text changed too.
        EXPECT_TRUE(output.contains(path + QStringLiteral(" is not read: its elements nest deeper than 256 levels")))
            << output.toStdString();
    }
}

TEST_F(HostileFile, BadBytesGiveOneClearLineAndNoProject)
{
    // The sound file behind four cases: one cuts off its last six bytes, three change only the
    // length in front. A length wrong by one either way counts as corruption; 0x7FFFFF00 is
    // refused for its size.
    const QByteArray good = qCompress(project(" t=\"x\"", "  <clf_Object k=\"1\"/>\n"));
    // Here b expands to six times the ten letters of a, just 60 characters, so the refusal is for
    // declaring entities and not for their size.
    const QByteArray entities = "<!DOCTYPE Quellmarch [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                                "<ZELK_file_V_2_3_1><clf_Project t=\"&b;\"><clf_Object k=\"1\"/></clf_Project>"
                                "</ZELK_file_V_2_3_1>";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"not xml", "PK\x03\x04 a zip, perhaps", "is not a project file"},
        {"truncated compressed", good.left(good.size() - 6), "is corrupted"},
        {"length promising more", withLength(good, qFromBigEndian<quint32>(good.constData()) + 1), "is corrupted"},
        {"length promising less", withLength(good, qFromBigEndian<quint32>(good.constData()) - 1), "is corrupted"},
        {"length of 2 GB on a small stream", withLength(good, 0x7FFFFF00u), "larger than 512 MB"},
        {"10000 attributes", project(attributes(9999), "  <clf_Object k=\"1\"/>\n"),
         "carries more than 1024 attributes"},
        {"entity declarations", entities, "declares entities"},
        {"entity declarations, compressed", qCompress(entities), "declares entities"},
    };
    // Silences Qt's own log lines. The handler is process-wide and has to be put back after the
    // loop, which uses EXPECT and no ASSERT so that a failed check does not skip that step.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named .zelk: a name ending in "xml" would be a foreign import.
        const QString path = write((QByteArray(c.name) + ".zelk").constData(), c.bytes);
        // This variable hides the project() function inside the loop, so the files are built
        // before it.
        clf::Project* project = freshProject();
        EXPECT_FALSE(project->open(path));
        const QString output = takeOutput();
        EXPECT_TRUE(output.contains(path)) << output.toStdString();
        EXPECT_TRUE(output.contains(QString::fromLatin1(c.message))) << output.toStdString();
        EXPECT_EQ(project->parts()->count(), 0);
    }
    qInstallMessageHandler(previous);
}

// What File, Open is given may be no file at all: it is refused at once,
// never read without end or waited on.
TEST_F(HostileFile, SpecialFilesAreRefusedBeforeTheyAreRead)
{
    // Opening a pipe to read normally blocks until a writer comes, and /dev/zero has no end, so a
    // late check would show as a hang. Mode 0600 lets the owner read the pipe, which rules out a
    // refusal over permissions.
    const QString fifo = folder.filePath(QStringLiteral("pipe.zelk"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        clf::Project* project = freshProject();
        EXPECT_FALSE(project->open(path));
        const QString output = takeOutput();
        EXPECT_TRUE(output.contains(QStringLiteral("File %1 is not read: it is not a regular file.").arg(path)))
            << output.toStdString();
    }
}

TEST_F(HostileFile, OddButReadableFilesOpenCleanlyAndSaveTheSameTwice)
{
    const QByteArray part = "  <parts_container>\n   <clf_Part><clf_Object C=\"A\" k=\"3\" P=\"1\"/></clf_Part>\n";
    // A null title is not compared; those cases check that the file opens, the number of parts and
    // the repeated saves.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* title;
        int parts;
    } cases[] = {
        {"a title of 200 KB", project(" t=\"" + QByteArray(200 * 1024, 'w') + "\"", "  <clf_Object k=\"1\"/>\n"),
         nullptr, 0},
        {"1024 attributes", project(attributes(1023), "  <clf_Object k=\"1\"/>\n"), "many", 0},
        {"duplicated keys", project(" t=\"dup\"", "  <clf_Object k=\"1\"/>\n" + part
                                                        + "   <clf_Part><clf_Object C=\"B\" k=\"3\" P=\"1\"/></clf_Part>\n"
                                                          "  </parts_container>\n"),
         "dup", 2},
        {"numbers that are not numbers",
         project(" t=\"nan\" constructionLinesPart=\"many\"",
                 "  <clf_Object k=\"one\" P=\"1e999\"/>\n  <parts_container>\n"
                 "   <clf_Part delIfEmpty=\"perhaps\"><clf_Object k=\"-7\" P=\"x\" S=\"2\"/></clf_Part>\n"
                 "  </parts_container>\n"),
         "nan", 1},
        {"characters XML cannot carry", project(" t=\"a&#x1;b&#9;c&#xd;\"", "  <clf_Object k=\"1\"/>\n"), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.name, c.bytes);
        clf::Project* project = freshProject();
        ASSERT_TRUE(project->open(path)) << takeOutput().toStdString();
        if (c.title) {
            EXPECT_EQ(project->title().toQString(), QString::fromLatin1(c.title));
        }
        EXPECT_EQ(project->parts()->count(), c.parts);
        expectStableRoundTrip(QString::fromLatin1(c.name));
        takeOutput();
    }
}

TEST_F(HostileFile, DamagedElementsAreCountedInOneWarningPerKind)
{
    // Of the container's children the first and the last survive, hence two parts. The last has no
    // clf_Object of its own and shares a warning with the project, which makes 2; its inner part
    // is not in the project's count.
    const QByteArray parts = "  <parts_container>\n"
                             "   <clf_Part><clf_Object C=\"Kept\" k=\"3\" P=\"1\"/></clf_Part>\n"
                             "   <eng_Zone k=\"4\"/>\n   <eng_Zone k=\"5\"/>\n"
                             "   <clf_Point k=\"6\"/>\n"
                             "   <probe_PhaseProbe><clf_Object k=\"7\"/></probe_PhaseProbe>\n"
                             "   <clf_Part><parts_container><clf_Part><clf_Object k=\"9\"/></clf_Part>"
                             "</parts_container></clf_Part>\n"
                             "  </parts_container>\n";
    struct Case {
        const char* name;
        QByteArray inside;
        int parts;
        QStringList warnings;
    } cases[] = {
        {"project without its object element", parts,
         2,
         {"Warning: 2 elements were read without their base element, which must come first (first: clf_Project "
          "without clf_Object).",
          "Warning: 2 elements of an unknown class were skipped (first: eng_Zone in parts_container).",
          "Warning: 1 element was skipped: its container cannot hold its class (clf_Point in parts_container).",
          "Warning: 1 element that could not be read was skipped (probe_PhaseProbe in parts_container)."}},
        {"sound file", "  <clf_Object k=\"1\"/>\n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // project() has to be called before the next line, whose variable hides it.
        const QString path = write(c.name, project(" t=\"damaged\"", c.inside));
        clf::Project* project = freshProject();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(project->open(path));
        testing::internal::GetCapturedStdout();
        const QString output = takeOutput();
        // What could be read is kept: the sound part, the probe is not; the
        // part without its object element keeps its sub-part.
        EXPECT_EQ(project->parts()->count(), c.parts);
        // The warnings are compared as one ordered list, so a missing, extra or reordered line
        // fails, and the sound file must give none.
        QStringList warnings;
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Warning:")))
                warnings << line;
        EXPECT_EQ(warnings, c.warnings) << output.toStdString();
    }
}

} // namespace
