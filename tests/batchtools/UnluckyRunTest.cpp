// Runs that would lose data or take a value without a word: an output named
// like the input, a protected output, CSV lines appended at once, a property
// given twice, a second input, names holding a separator, values that are no
// index or no coordinate. Each is written or refused, and named.
#include "EndToEnd.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace batchtest;

QString adequacyFactor(const QString& console)
{
    return QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"))
        .match(console)
        .captured(1);
}

class UnluckyRun : public EndToEnd {
protected:
    QString sample(const QString& name)
    {
        write(work(name), coarseSampleText());
        return work(name);
    }

    static void readOnly(const QString& path)
    {
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
};

const QString inputReason = QStringLiteral(" could not be saved. It is the input file of the run.");
const QString protectedReason = QStringLiteral(" could not be saved. The file is write-protected.");

// Result names are the input's up to its last ".": an input named like a
// result, or a link to it, is never written over. The run still solves and
// writes its other files, and ends with 73.
TEST_F(UnluckyRun, NoOutputIsWrittenOverTheInput)
{
    const struct {
        const char* input;
        QStringList options;
        const char* refused;
    } cases[] = {
        {"slab.txt", {"-nr"}, "slab.txt"},
        {"slab.zelk.txt", {"-nr"}, "slab.zelk.txt"},
        {"slab.rtf", {"-nl"}, "slab.rtf"},
        // -sl takes a name holding ".csv" as it stands.
        {"in.csv.zelk", {"-nr", "-sl:in.csv.zelk"}, "in.csv.zelk"},
    };
    for (const auto& c : cases) {
        const QString input = sample(QLatin1String(c.input));
        const QString before = read(input);
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, QStringList{"-x"} + c.options + QStringList{c.input}, &console), 73)
            << c.input << "\n"
            << console.toStdString();
        EXPECT_EQ(read(input), before) << c.input;
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + QLatin1String(c.refused) + inputReason))
            << console.toStdString();
        EXPECT_FALSE(adequacyFactor(console).isEmpty()) << "the run goes on\n" << console.toStdString();
        QFile::remove(input);
    }

    // Links are followed: a symbolic link as the CSV and as the modified
    // project, a hard link as the console copy, a symbolic link as the
    // compressed copy.
    const QString input = sample(QStringLiteral("m.zelk"));
    const QString before = read(input);
    const QString modified = QStringLiteral("m.momentCapacity1Sag_key24=12");
    ASSERT_TRUE(QFile::link(input, work(QStringLiteral("alias.csv"))));
    ASSERT_TRUE(QFile::link(input, work(modified + QStringLiteral(".zelk"))));
    ASSERT_EQ(::link(QFile::encodeName(input).constData(),
                     QFile::encodeName(work(modified + QStringLiteral(".txt"))).constData()),
              0);
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-sl:alias.csv", "-p:momentCapacity1Sag:24=12", "m.zelk"}, &console), 73)
        << console.toStdString();
    for (const QString& name : {QStringLiteral("alias.csv"), modified + QStringLiteral(".zelk"),
                                modified + QStringLiteral(".txt")})
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + name + inputReason)) << console.toStdString();
    EXPECT_EQ(read(input), before);
    EXPECT_TRUE(QFileInfo(work(QStringLiteral("alias.csv"))).isSymLink());

    ASSERT_TRUE(QFile::link(input, work(QStringLiteral("mCompressed.zelk"))));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-c", "m.zelk"}, &console), 73);
    EXPECT_EQ(console, QStringLiteral("File ") + work(QStringLiteral("mCompressed.zelk")).section('/', -1) +
                           inputReason + QLatin1Char('\n'))
        << console.toStdString();
    EXPECT_EQ(read(input), before);
}

// A file the user may not write stays as it is, whoever runs: the test runs
// as root too, for whom the system lets every write through, so the mode
// bits are the statement (a file nobody may write).
TEST_F(UnluckyRun, AWriteProtectedOutputIsNotReplaced)
{
    sample(QStringLiteral("m.zelk"));
    const QString result = QStringLiteral("m.momentCapacity1Sag_key24=12");
    const QStringList kept = {result + ".txt", result + ".rtf", result + ".zelk", "sol.csv"};
    for (const QString& name : kept) {
        write(work(name), QStringLiteral("kept ") + name);
        readOnly(work(name));
    }
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-sl:sol.csv", "-p:momentCapacity1Sag:24=12", "m.zelk"}, &console), 73);
    for (const QString& name : kept) {
        EXPECT_EQ(read(work(name)), QStringLiteral("kept ") + name);
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + name + protectedReason))
            << name.toStdString() << "\n"
            << console.toStdString();
    }
    EXPECT_FALSE(adequacyFactor(console).isEmpty()) << console.toStdString();

    write(work(QStringLiteral("mCompressed.zelk")), QStringLiteral("kept"));
    readOnly(work(QStringLiteral("mCompressed.zelk")));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-c", "m.zelk"}, &console), 73);
    EXPECT_TRUE(console.contains(protectedReason)) << console.toStdString();
    EXPECT_EQ(read(work(QStringLiteral("mCompressed.zelk"))), QStringLiteral("kept"));

    // A file the user may write is replaced as ever.
    ASSERT_TRUE(QFile::setPermissions(work(QStringLiteral("sol.csv")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-nl", "-sl:sol.csv", "m.zelk"}, &console), 0) << console.toStdString();
    EXPECT_TRUE(read(work(QStringLiteral("sol.csv"))).startsWith(QStringLiteral("kept sol.csv")));
    EXPECT_EQ(read(work(QStringLiteral("sol.csv"))).count(QStringLiteral(",m.zelk,")), 1);
}

// Sixteen runs adding their line to one CSV at once: sixteen whole lines.
TEST_F(UnluckyRun, RunsAppendingToOneCsvAtOnceKeepEveryLine)
{
    write(work(QStringLiteral("t.zelk")),
          read(QStringLiteral(ZELK_SAMPLE_FILE)).replace(QStringLiteral("t=\"Simply supported square slab\""),
                                                         QStringLiteral("t=\"answer 7.25\"")));
    constexpr int runs = 16;
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (int i = 0; i < runs; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(environment);
        processes.back()->setWorkingDirectory(work());
        processes.back()->start(QStringLiteral(ZELK_TEST_PROGRAM),
                                {"-x", "-nr", "-nl", "-sl:sol.csv", QStringLiteral("-sf:_%1").arg(i), "t.zelk"});
    }
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardOutput().constData();
    }
    const QStringList lines = read(work(QStringLiteral("sol.csv"))).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), runs + 2) << read(work(QStringLiteral("sol.csv"))).toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("Timestamp,Answer,Input file,Properties"));
    const QRegularExpression whole(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d,7\\.25000,t\\.zelk,$"));
    for (int i = 1; i <= runs; ++i)
        EXPECT_TRUE(whole.match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_TRUE(lines.last().isEmpty());
}

TEST_F(UnluckyRun, AmbiguousCommandLinesEndWith64NamingTheCause)
{
    sample(QStringLiteral("m.zelk"));
    sample(QStringLiteral("n.zelk"));
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"-x", "-p:momentCapacity1Sag:24=10", "-p:momentCapacity1Sag:24=20", "m.zelk"},
         "The property momentCapacity1Sag:24 is given more than once"},
        // Names are matched without regard to case.
        {{"-x", "-p:MOMENTCAPACITY1SAG:24=10", "-p:momentCapacity1Sag:24=10", "m.zelk"},
         "is given more than once"},
        {{"-x", "-p:T=a", "-p:t=b", "m.zelk"}, "The property T is given more than once"},
        // Without a key an override reaches the project, whose key is 1.
        {{"-x", "-p:refinement=300", "-p:refinement:1=600", "m.zelk"}, "The property refinement is given more than once"},
        {{"-x", "-p:refinement:1=600", "-p:REFINEMENT=300", "m.zelk"},
         "The property refinement:1 is given more than once"},
        {{"-x", "--version", "m.zelk"}, "The option --version is not known; zelk -h lists the options.\n"},
        {{"-x", "-nr", "m.zelk", "-"}, "The option - is not known"},
        {{"-x", "m.zelk", "n.zelk"}, "Only one input file can be executed; n.zelk was given as well."},
        {{"-x", "-o:m.zelk", "n.zelk"}, "Only one input file can be executed; n.zelk was given as well."},
        {{"-x", "m.zelk", "missing.zelk"}, "Only one input file can be executed; missing.zelk was given as well."},
        // An option that takes one value, given twice or without it; the
        // spelling given first is named.
        {{"-x", "-sl:a.csv", "-sl:b.csv", "m.zelk"}, "The option -sl is given more than once; give it once.\n"},
        {{"-x", "-sl:a.csv", "-SOL_FILE:b.csv", "m.zelk"}, "The option -sl is given more than once; give it once.\n"},
        {{"-x", "-sf:_one", "-sf:_two", "m.zelk"}, "The option -sf is given more than once; give it once.\n"},
        {{"-x", "-xr:r.xml", "-xml_report:s.xml", "m.zelk"}, "The option -xr is given more than once; give it once.\n"},
        {{"-x", "-sl", "m.zelk"}, "The option -sl is given without its value; give it as -sl:<value>.\n"},
        {{"-x", "-nr", "-sf:", "m.zelk"}, "The option -sf is given without its value; give it as -sf:<value>.\n"},
        // An empty shell variable.
        {{"-x", "-nr", "", "m.zelk"}, "Argument 3 is empty; fill it in or leave it out.\n"},
    };
    for (const auto& c : cases) {
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, c.arguments, &console), 64) << c.arguments.join(' ').toStdString() << "\n"
                                                                 << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String(c.line))) << console.toStdString();
        EXPECT_TRUE(adequacyFactor(console).isEmpty()) << console.toStdString();
    }
    EXPECT_EQ(QDir(work()).entryList(QDir::Files), QStringList({"m.zelk", "n.zelk"}));

    // A missing input of -u is named once.
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-u", "missing.zelk"}, &console), 66);
    EXPECT_EQ(console, QStringLiteral("The file missing.zelk does not exist!\n"));
}

// A "/" in a title override or a suffix would make the result names paths:
// the results stay beside the input.
TEST_F(UnluckyRun, SeparatorsInResultNamesKeepTheResultsBesideTheInput)
{
    sample(QStringLiteral("m.zelk"));
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-p:T=a/b", "m.zelk"}, &console), 0) << console.toStdString();
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("m.T=a_b.txt"))));
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("m.T=a_b.zelk"))));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-sf:/../x", "m.zelk"}, &console), 0) << console.toStdString();
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("m_.._x.txt"))));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/x.txt")));
}

// Values the model cannot take are named as they were given, before the
// geometry or the solve uses them.
TEST_F(UnluckyRun, ValuesThatAreNoIndexOrNoCoordinateAreNamedAsGiven)
{
    for (const char* index : {"abc", "0.5", "99999999999"}) {
        write(work(QStringLiteral("m.zelk")), coarseSampleText().replace(QStringLiteral("psfIndex=\"0\""),
                                                                         QStringLiteral("psfIndex=\"%1\"").arg(index)));
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "m.zelk"}, &console), 65) << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("names partial factor set %1, which does not exist.").arg(index)))
            << console.toStdString();
    }

    sample(QStringLiteral("m.zelk"));
    for (const char* value : {"nan", "inf", "-inf"}) {
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", QStringLiteral("-p:x:39=%1").arg(value), "m.zelk"}, &console),
                  65)
            << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("The property override x:39=%1 is refused").arg(value)))
            << console.toStdString();
        for (const char* internal : {"clf::Error", "quadratic"})
            EXPECT_FALSE(console.contains(QLatin1String(internal))) << console.toStdString();
    }
}

// A slab too small to solve is refused in plain words: no link text.
TEST_F(UnluckyRun, ATinySlabIsRefusedInPlainText)
{
    QString text = coarseSampleText();
    text.replace(QRegularExpression(QStringLiteral("(<clf_Point [^>]*[xy]=)\"5\"")), QStringLiteral("\\1\"0.005\""));
    text.replace(QRegularExpression(QStringLiteral("(<clf_Point [^>]*[xy]=)\"5\"")), QStringLiteral("\\1\"0.005\""));
    write(work(QStringLiteral("tiny.zelk")), text);
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "tiny.zelk"}, &console), 65) << console.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("the total area of the problem is too small."))) << console.toStdString();
    for (const char* link : {"see here", "For more details", "<", "href"})
        EXPECT_FALSE(console.contains(QLatin1String(link))) << link << "\n" << console.toStdString();
}

} // namespace
