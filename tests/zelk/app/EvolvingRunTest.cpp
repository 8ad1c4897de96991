// An evolving solve of the sample from the command line: the passes with
// their area report, the same answer as the plain solve, the slab where it
// was; the runs that cannot evolve end with 65 and say why.
#include <gtest/gtest.h>

#include "kernel/Compression.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Runs the real program as a child process on a copy of the sample project and judges it by its
// exit code, its printed lines and the project it saves. The fixture prepares the input and a
// private environment, starts the program and collects its output; small helpers then pick out the
// lines about passes, the adequacy factor and the saved vertices. The tests compare an evolving
// solve with a plain one, try an edge that cannot evolve, and feed in pass counts that are not
// whole numbers.
struct ProgramRun {
    int exitCode = -1;
    QStringList lines;
};

class EvolvingRunTest : public ::testing::Test {
protected:
    ProgramRun zelk(const QStringList& arguments, const QString& input)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With both display variables gone, the program has to manage without a window system.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Settings, data and runtime files go into the test's own folder, so a run neither reads
        // nor changes those of the user.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = folders.path() + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(folder);
            // Owner-only access is what the XDG rules demand of the runtime folder, and Qt warns
            // when it is wider.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QLatin1String(name), folder);
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folders.path());
        process.start(QStringLiteral(ZELK_BINARY), QStringList(arguments) << QStringLiteral("-x") << input);
        // Closes the child's standard input, so a read there meets the end of input instead of
        // waiting.
        process.closeWriteChannel();
        ProgramRun run;
        // The limit is 300000 ms, five minutes. A run that exceeds it is killed and returned with
        // exit code -1 and no lines.
        if (!process.waitForFinished(300000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        // After a crash the exit code has no meaning, so -1 stands for it.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // Only standard output is read. Blank lines are dropped, but the others keep their spaces,
        // which matters for the area report that ends in one.
        for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                run.lines << line;
        return run;
    }
    // A copy of the sample, optionally with the project element's attribute.
    QString sample(const QString& attribute = QString())
    {
        QFile in(QStringLiteral(ZELK_SAMPLE_FILE));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        // The replacement looks for the bare opening tag and leaves the bytes as they are if the
        // tag is written differently.
        if (!attribute.isEmpty())
            bytes.replace("<ult_Project>", "<ult_Project " + attribute.toUtf8() + ">");
        const QString path = folders.path() + QStringLiteral("/slab.zelk");
        // The name is the same at each call, and opening for writing truncates, so a later sample
        // replaces an earlier one.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // The lines that name a pass, report an area or give the answer.
    static QStringList story(const ProgramRun& run)
    {
        QStringList found;
        for (const QString& line : run.lines)
            if (line.startsWith(QLatin1String("Solving evolving")) || line.startsWith(QLatin1String("Solving final")) ||
                line.startsWith(QLatin1String("At iteration")) || line.startsWith(QLatin1String("In all previous")) ||
                line.startsWith(QLatin1String("Adequacy factor")))
                found << line;
        return found;
    }
    static double answer(const ProgramRun& run)
    {
        // Anchored at both ends and limited to digits and points, so a line saying that the factor
        // could not be computed does not match and the result is -1.
        const QRegularExpression pattern(QStringLiteral("^Adequacy factor on applied load\\(s\\) is ([0-9.]+)$"));
        for (const QString& line : run.lines) {
            const QRegularExpressionMatch match = pattern.match(line);
            if (match.hasMatch())
                return match.captured(1).toDouble();
        }
        return -1.0;
    }
    // "Vertex V1" … "Vertex V4" of the saved (compressed) project as "x,y".
    QStringList savedVertices(const QString& name)
    {
        QFile file(folders.path() + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("no file ") + name};
        QByteArray bytes = file.readAll();
        // A project that is plain XML starts with "<"; anything else is taken as compressed and
        // unpacked first.
        if (!bytes.startsWith('<'))
            bytes = clf::uncompress(bytes);
        QStringList vertices;
        const QRegularExpression point(QStringLiteral("<clf_Point C=\"Vertex V\\d\"[^>]*>"));
        // The leading space keeps the pattern from matching the end of a longer attribute name.
        const QRegularExpression x(QStringLiteral(" x=\"([^\"]*)\"")), y(QStringLiteral(" y=\"([^\"]*)\""));
        for (auto it = point.globalMatch(QString::fromUtf8(bytes)); it.hasNext();) {
            const QString element = it.next().captured(0);
            // A coordinate missing from the element counts as 0, so a corner without either
            // attribute is listed as "0,0".
            const QString px = x.match(element).hasMatch() ? x.match(element).captured(1) : QStringLiteral("0");
            const QString py = y.match(element).hasMatch() ? y.match(element).captured(1) : QStringLiteral("0");
            vertices << px + QLatin1Char(',') + py;
        }
        return vertices;
    }

    QTemporaryDir folders;
};

TEST_F(EvolvingRunTest, TwoEvolvingPassesReportNoChangeAndGiveThePlainAnswer)
{
    const ProgramRun plain = zelk({}, sample());
    ASSERT_EQ(plain.exitCode, 0) << plain.lines.join('\n').toStdString();
    const double expected = answer(plain);
    // Allows half a percent, 0.048 on either side of 9.6. It is asserted because the evolving run
    // is measured against this answer.
    ASSERT_NEAR(expected, 9.6, 9.6 * 0.005);

    const ProgramRun run = zelk({QStringLiteral("-p:evolvingIterationNo=2")}, sample());
    EXPECT_EQ(run.exitCode, 0) << run.lines.join('\n').toStdString();
    // The space at the end is part of the printed line.
    const QString same = QStringLiteral(
        "Original area = 25, new area = 25 (25, feed in: 0, feed out: 0): Change in area = 0% ");
    // The whole story is compared, so an extra pass, a missing report or another order fails too.
    // The last line reuses the plain run's answer, formatted again as text.
    EXPECT_EQ(story(run), QStringList({"Solving evolving geometry, iteration 1",
                                       "At iteration 1: " + same,
                                       "In all previous 1 iteration(s), total change in area = 0%",
                                       "Solving evolving geometry, iteration 2",
                                       "At iteration 2: " + same,
                                       "In all previous 2 iteration(s), total change in area = 0%",
                                       "Solving final geometry again",
                                       "Adequacy factor on applied load(s) is " + QString::number(expected)}))
        << run.lines.join('\n').toStdString();
    // The program adds the text of the -p option to the name of the saved file. The corners
    // enclose 5 by 5, the area of 25 reported above.
    EXPECT_EQ(savedVertices(QStringLiteral("slab.evolvingIterationNo=2.zelk")),
              QStringList({"0,0", "5,0", "5,5", "0,5"}));
}

TEST_F(EvolvingRunTest, AnEvolvingEdgeOfTheProductSlabLinksMovesNothingAndGivesNoNumber)
{
    const ProgramRun run =
        zelk({QStringLiteral("-p:evolvingIterationNo=2"), QStringLiteral("-p:SupportType:52=Free (Evolving)")},
             sample());
    EXPECT_EQ(run.exitCode, 65);
    const QStringList lines = story(run);
    // One report for each of the two passes: both still run, and neither changes the area.
    EXPECT_EQ(lines.filter(QStringLiteral("Change in area = 0% ")).size(), 2) << lines.join('\n').toStdString();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("could not be computed"))) << lines.last().toStdString();
    // Confirms that no number was printed anywhere in the output, not just that the last line
    // reports a failure.
    EXPECT_EQ(answer(run), -1.0);
    // Its solid carries no load, so no line does work: said once, not at
    // every retry of every pass, and not as a program fault.
    EXPECT_EQ(run.lines.filter(QStringLiteral("No work row")).size(), 1) << run.lines.join('\n').toStdString();
    EXPECT_TRUE(run.lines.filter(QStringLiteral("clf::Error")).isEmpty()) << run.lines.join('\n').toStdString();
}

TEST_F(EvolvingRunTest, ACountOfPassesThatIsNoWholeNumberIsNamedAndRunsNone)
{
    // A negative number, a word and a fraction. The value is placed in the project file here, not
    // given with -p as in the other tests.
    for (const char* text : {"-1", "abc", "2.5"}) {
        const ProgramRun run = zelk({}, sample(QStringLiteral("evolvingIterationNo=\"%1\"").arg(QLatin1String(text))));
        EXPECT_EQ(run.exitCode, 0) << text;
        EXPECT_TRUE(run.lines.contains(QStringLiteral("Warning: evolvingIterationNo \"%1\" is no whole number of "
                                                      "passes; it was read as 0.")
                                           .arg(QLatin1String(text))))
            << text << run.lines.join('\n').toStdString();
        // Reading the count as 0 means that the plain solve runs alone, and its usual answer is
        // checked next.
        EXPECT_TRUE(run.lines.filter(QStringLiteral("Solving evolving")).isEmpty()) << text;
        EXPECT_NEAR(answer(run), 9.6, 9.6 * 0.005) << text;
    }
}

} // namespace
