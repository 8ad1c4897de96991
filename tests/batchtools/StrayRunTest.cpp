// Runs met by what is around them rather than by their input: a reader that
// stops early, a settings file that is a FIFO, names holding CSV's own
// characters, a CSV without its last line break or of 100 MB, an override
// naming a definition that is not there or an object by the key of another,
// a file that is not what the option expects, an option that does not exist.
// Each run ends, writes what it can and says why it did not.
#include "EndToEnd.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace batchtest;

// The rows of CSV text as a reader that follows the quoting rules sees them:
// quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> csvRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

class StrayRun : public EndToEnd {
protected:
    QString sample(const QString& name)
    {
        write(work(name), coarseSampleText());
        return work(name);
    }
};

// A pipe into "head -1" closes after the first line; the run goes on, writes
// the report, the CSV line and the console copy whole, and ends as it would.
TEST_F(StrayRun, AReaderThatStopsEarlyDoesNotEndTheRun)
{
    sample(QStringLiteral("m.zelk"));
    QString console;
    ASSERT_EQ(run("/bin/bash",
                  {"-c", "\"$0\" -x -sl:sol.csv m.zelk | head -1 > /dev/null; exit \"${PIPESTATUS[0]}\"",
                   ZELK_PROGRAM},
                  &console),
              0);
    for (const char* name : {"m.rtf", "m.txt", "sol.csv"})
        EXPECT_TRUE(QFileInfo(work(QLatin1String(name))).size() > 0) << name;
    EXPECT_TRUE(read(work(QStringLiteral("m.txt"))).contains(QStringLiteral("Press enter to continue...")));
    EXPECT_EQ(read(work(QStringLiteral("sol.csv"))).count(QLatin1Char('\n')), 2);
}

// A settings file that is a FIFO would block the start until someone writes
// to it; it is named, not read, not replaced, and the defaults serve.
TEST_F(StrayRun, ASettingsFileThatIsNoRegularFileIsNotRead)
{
    sample(QStringLiteral("m.zelk"));
    const QString config = root.path() + QStringLiteral("/config");
    for (const char* name : {"Quellmarch/ZELK2.x.conf", "Quellmarch/zelk.conf", "Quellmarch.conf"}) {
        QDir(config).removeRecursively();
        QDir().mkpath(config + QStringLiteral("/Quellmarch"));
        const QString fifo = config + QLatin1Char('/') + QLatin1String(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "m.zelk"}, &console, nullptr, 30000), 0)
            << name << "\n" << console.toStdString();
        EXPECT_EQ(console.count(QStringLiteral("is not a regular file")), 1) << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("The settings file ") + fifo +
                                     QStringLiteral(" is not a regular file: it is not read, and the defaults serve.")))
            << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("Adequacy factor on applied load(s) is "))) << console.toStdString();
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode)) << name;
    }
}

// Names and override texts holding a comma, a quote or a line break are
// quoted in the CSV line, so that each row reads back as the fields written;
// a plain row is written as ever.
TEST_F(StrayRun, CsvFieldsHoldingCsvCharactersReadBackWhole)
{
    const QStringList names = {QStringLiteral("a,b.zelk"), QStringLiteral("say \"hi\".zelk"),
                               QStringLiteral("two\nlines.zelk"), QStringLiteral("plain.zelk")};
    for (const QString& name : names) {
        sample(name);
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-sl:sol.csv", name}, &console), 0) << console.toStdString();
    }
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-ns", "-sl:sol.csv", "-p:T=x,\"y\"", "plain.zelk"}, &console), 0)
        << console.toStdString();

    const QString text = read(work(QStringLiteral("sol.csv")));
    const QList<QStringList> rows = csvRows(text);
    ASSERT_EQ(rows.size(), 6) << text.toStdString();
    EXPECT_EQ(rows[0], (QStringList{"Timestamp", "Answer", "Input file", "Properties"}));
    for (int i = 0; i < names.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), 4) << text.toStdString();
        EXPECT_EQ(rows[i + 1][1], QStringLiteral("9.60000"));
        EXPECT_EQ(rows[i + 1][2], names[i]);
        EXPECT_EQ(rows[i + 1][3], QString());
    }
    ASSERT_EQ(rows[5].size(), 4);
    EXPECT_EQ(rows[5][2], QStringLiteral("plain.zelk"));
    EXPECT_EQ(rows[5][3], QStringLiteral(" T=x,\"y\""));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\n\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d,9\\.60000,plain\\.zelk,\n"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

// A CSV edited by hand, or saved by a tool that leaves out the last line
// break: the new row starts a line of its own, and the old rows read back as
// they were.
TEST_F(StrayRun, ACsvWithoutItsLastLineBreakKeepsItsLastRow)
{
    sample(QStringLiteral("m.zelk"));
    const QString old = QStringLiteral("Timestamp,Answer,Input file,Properties\n10:00:00 01/12,9.6,slab.zelk,");
    write(work(QStringLiteral("sol.csv")), old);
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-sl:sol.csv", "m.zelk"}, &console), 0) << console.toStdString();
    const QString text = read(work(QStringLiteral("sol.csv")));
    EXPECT_TRUE(text.startsWith(old + QLatin1Char('\n'))) << text.toStdString();
    const QList<QStringList> rows = csvRows(text);
    ASSERT_EQ(rows.size(), 3) << text.toStdString();
    EXPECT_EQ(rows[1], (QStringList{"10:00:00 01/12", "9.6", "slab.zelk", ""}));
    ASSERT_EQ(rows[2].size(), 4) << text.toStdString();
    EXPECT_EQ(rows[2][1], QStringLiteral("9.60000"));
    EXPECT_EQ(rows[2][2], QStringLiteral("m.zelk"));
}

// A CSV of earlier rows: the header, chunks of one megabyte of rows each,
// and a last row, as many runs leave it.
class BigCsv {
public:
    BigCsv(const QString& path, int chunks) : path_(path), chunks_(chunks)
    {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header_);
        for (int i = 0; i < chunks_; ++i)
            EXPECT_EQ(file.write(chunk_), chunk_.size());
        file.write(lastRow);
    }

    // The rows after the earlier ones, which must be byte for byte as written.
    QList<QStringList> tail() const
    {
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(header_.size()), header_);
        for (int i = 0; i < chunks_; ++i)
            if (file.read(chunk_.size()) != chunk_) {
                ADD_FAILURE() << "an earlier row changed in megabyte " << i;
                return {};
            }
        return csvRows(QString::fromUtf8(file.readAll()));
    }

    static inline const QByteArray lastRow{"10:00:00 01/12,1.00000,last.zelk,\n"};

private:
    QString path_;
    int chunks_;
    QByteArray header_{"Timestamp,Answer,Input file,Properties\n"};
    QByteArray chunk_ = [] {
        const QByteArray row("10:00:00 01/12,9.60000,slab.zelk,\n");
        return row.repeated(1024 * 1024 / row.size());
    }();
};

// The line is added at the end of the CSV, which is not read: one of 100 MB
// under an address-space cap of 400 MB gets its line after the report and
// the console copy, its earlier rows byte for byte.
TEST_F(StrayRun, ACsvOf100MbGetsItsLineUnderA400MbCap)
{
    if (addressSanitizer)
        GTEST_SKIP() << "A build with AddressSanitizer cannot start under an address-space cap";
    sample(QStringLiteral("m.zelk"));
    const BigCsv csv(work(QStringLiteral("big.csv")), 100);
    QString console;
    EXPECT_EQ(run("/usr/bin/prlimit",
                  {QStringLiteral("--as=%1").arg(400 * 1024 * 1024), "--", ZELK_PROGRAM, "-x", "-sl:big.csv", "m.zelk"},
                  &console),
              0)
        << console.toStdString();
    for (const char* name : {"m.rtf", "m.txt"})
        EXPECT_GT(QFileInfo(work(QLatin1String(name))).size(), 0) << name;
    const QList<QStringList> rows = csv.tail();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"10:00:00 01/12", "1.00000", "last.zelk", ""}));
    ASSERT_EQ(rows[1].size(), 4);
    EXPECT_EQ(rows[1][1], QStringLiteral("9.60000"));
    EXPECT_EQ(rows[1][2], QStringLiteral("m.zelk"));
}

// A line that does not go in (a file-size limit a few bytes past the end) is
// named, the run ends with 73, and the file is cut back to what it was. No
// address-space cap: this runs under the sanitizers too.
TEST_F(StrayRun, ACsvLineThatDoesNotGoInIsCutBack)
{
    sample(QStringLiteral("m.zelk"));
    const BigCsv csv(work(QStringLiteral("big.csv")), 2);
    const qint64 size = QFileInfo(work(QStringLiteral("big.csv"))).size();
    QString console;
    EXPECT_EQ(run("/usr/bin/prlimit",
                  {QStringLiteral("--fsize=%1").arg(size + 8), "--", ZELK_PROGRAM, "-x", "-nr", "-nl", "-ns",
                   "-sl:big.csv", "m.zelk"},
                  &console),
              73)
        << console.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("File big.csv could not be saved.\n"))) << console.toStdString();
    EXPECT_EQ(QFileInfo(work(QStringLiteral("big.csv"))).size(), size);
    const QList<QStringList> rows = csv.tail();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QStringList{"10:00:00 01/12", "1.00000", "last.zelk", ""}));
}

// A definition key that names no definition is the override's fault: named
// in the user's words, not applied, and the run fails as for an override that
// matches nothing. A key the file holds is taken as ever.
TEST_F(StrayRun, AnOverrideNamingNoDefinitionIsNamed)
{
    sample(QStringLiteral("m.zelk"));
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-ns", "-p:physicalDefinitions:32=9999", "m.zelk"}, &console), 65);
    EXPECT_TRUE(console.contains(QStringLiteral("Warning: the property override physicalDefinitions:32=9999 matched "
                                                "nothing in the file: 9999 names no structural definition.\n")))
        << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("clf::Error"))) << console.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("Adequacy factor on applied load(s) is 9.6\n"))) << console.toStdString();

    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-ns", "-p:physicalDefinitions:32=25", "m.zelk"}, &console), 0)
        << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("Warning"))) << console.toStdString();
}

// An override changes the object whose own key it names. The key of the part
// that holds a vertex, or of the definition that holds the capacities,
// names that part or definition, and -2 (the program's "no key") names no
// object: such an override changes neither the answer nor the saved project
// and is named; beside the vertex's own key, in either order, the vertex
// takes its own value.
TEST_F(StrayRun, AnOverrideNamingTheHolderOfAnObjectChangesNothing)
{
    sample(QStringLiteral("m.zelk"));
    const char* const vertex = "C=\"Vertex V2\"[^>]* x=\"([^\"]*)\"";
    const char* const capacity = "k=\"25\"/>\\s*</eng_PhysicalDefinition>\\s*"
                                 "<zelk_MaterialSquareVoverCriterion [^>]*momentCapacity1Sag=\"([^\"]*)\"";
    const char* const refinement = " refinement=\"([^\"]*)\"";
    const struct {
        QStringList overrides;
        const char* probe;
        const char* saved;
        const char* answer;
        const char* unmatched;
    } cases[] = {
        {{"-p:x:40=4"}, vertex, "5", "9.6", "x:40=4"},
        {{"-p:x:39=6", "-p:x:40=4"}, vertex, "6", "8.847", "x:40=4"},
        {{"-p:x:40=4", "-p:x:39=6"}, vertex, "6", "8.847", "x:40=4"},
        {{"-p:momentCapacity1Sag:25=20"}, capacity, "10", "9.6", "momentCapacity1Sag:25=20"},
        {{"-p:refinement:-2=600"}, refinement, "60", "9.6", "refinement:-2=600"},
        // The objects' own keys.
        {{"-p:x:39=6"}, vertex, "6", "8.847", nullptr},
        {{"-p:momentCapacity1Sag:24=20"}, capacity, "20", "14.25", nullptr},
    };
    for (const auto& c : cases) {
        const std::string given = c.overrides.join(QLatin1Char(' ')).toStdString();
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, QStringList{"-x", "-nr", "-nl", "-sf:_saved"} + c.overrides + QStringList{"m.zelk"},
                      &console),
                  c.unmatched ? 65 : 0)
            << given << "\n"
            << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("Adequacy factor on applied load(s) is %1\n").arg(c.answer)))
            << given << "\n"
            << console.toStdString();
        EXPECT_EQ(console.count(QStringLiteral("matched nothing")), c.unmatched ? 1 : 0) << given;
        EXPECT_TRUE(!c.unmatched ||
                    console.contains(QStringLiteral("Warning: the property override %1 matched nothing in the file.\n")
                                         .arg(QLatin1String(c.unmatched))))
            << given << "\n"
            << console.toStdString();
        QFile saved(work(QStringLiteral("m_saved.zelk")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << given;
        const QString project = QString::fromUtf8(qUncompress(saved.readAll()));
        EXPECT_EQ(QRegularExpression(QLatin1String(c.probe)).match(project).captured(1), QLatin1String(c.saved))
            << given;
    }
}

// The one-shot options on files they cannot use: a plain project given to
// -u, a loop of links, an output the system will not replace.
TEST_F(StrayRun, OneShotOptionsNameWhyAFileIsNotUsed)
{
    sample(QStringLiteral("m.zelk"));
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-u", "m.zelk"}, &console), 66);
    EXPECT_EQ(console, QStringLiteral("The file m.zelk is not compressed.\n"));
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("mUnCompressed.zelk"))));

    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), work(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), work(QStringLiteral("loop-b"))));
    for (const char* option : {"-x", "-u", "-c"}) {
        EXPECT_EQ(run(ZELK_PROGRAM, {QLatin1String(option), "loop-a"}, &console), 66) << option;
        EXPECT_EQ(console, QStringLiteral("The file loop-a cannot be opened: its symbolic links form a loop.\n"))
            << option;
    }

    // A folder in the output's place fails for every user; an immutable file
    // too, where the system lets the test make one.
    QDir(work()).mkdir(QStringLiteral("mCompressed.zelk"));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-c", "m.zelk"}, &console), 73);
    EXPECT_EQ(console, QStringLiteral("File mCompressed.zelk could not be saved. Is a directory.\n"));
    QDir(work()).rmdir(QStringLiteral("mCompressed.zelk"));
    write(work(QStringLiteral("mCompressed.zelk")), QStringLiteral("kept"));
    if (QProcess::execute(QStringLiteral("chattr"), {"+i", work(QStringLiteral("mCompressed.zelk"))}) == 0) {
        EXPECT_EQ(run(ZELK_PROGRAM, {"-c", "m.zelk"}, &console), 73);
        EXPECT_EQ(console, QStringLiteral("File mCompressed.zelk could not be saved. Operation not permitted.\n"));
        QProcess::execute(QStringLiteral("chattr"), {"-i", work(QStringLiteral("mCompressed.zelk"))});
        EXPECT_EQ(read(work(QStringLiteral("mCompressed.zelk"))), QStringLiteral("kept"));
    }
}

// An argument that starts with "-" and names no option ends the process with
// one line, before any option acts and before any window is made: without a
// display a window would wait for ever, unseen.
TEST_F(StrayRun, AnUnknownOptionEndsWith64)
{
    extraEnvironment.insert(QStringLiteral("DISPLAY"), QString());
    extraEnvironment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    sample(QStringLiteral("m.zelk"));
    const struct {
        QStringList arguments;
        const char* named;
    } cases[] = {
        {{"--version"}, "--version"},
        {{"-v", "-bogus:1"}, "-bogus:1"},
        {{"-c", "m.zelk", "-"}, "-"},
        {{"-:", "-h"}, "-:"},
    };
    for (const auto& c : cases) {
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, c.arguments, &console, nullptr, 30000), 64) << c.named;
        EXPECT_EQ(console, QStringLiteral("The option %1 is not known; zelk -h lists the options.\n")
                               .arg(QLatin1String(c.named)));
    }
    EXPECT_EQ(QDir(work()).entryList(QDir::Files), QStringList{"m.zelk"});
}

} // namespace
