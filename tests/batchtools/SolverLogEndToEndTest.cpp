// The solver logs of a batch run: QM_SOLVER_LOG=1 writes the text and CSV
// logs beside the project file, whatever its folder is called.
#include "batchtools/EndToEnd.h"

#include <cmath>

namespace batchtest {
namespace {

// Runs the program as a separate process on a coarse sample and judges it by the log files it
// leaves, its exit code and its console text. Each test sets or removes QM_SOLVER_LOG in
// extraEnvironment before the run that is to see it, and lays the sample in a folder of its own.
// The relative path sampleIn returns is both the program's argument and the stem of the log names,
// so the checks build on it.
class SolverLogRun : public EndToEnd {
protected:
    // The coarse sample in work/<folder>/slab.zelk; answers the path given to the program.
    QString sampleIn(const QString& folder)
    {
        QDir(work()).mkpath(folder);
        const QString relative = folder + QStringLiteral("/slab.zelk");
        write(work(relative), coarseSampleText());
        return relative;
    }

    QStringList logsIn(const QString& folder) const
    {
        // Hidden files count too, so a log under a dotted name would not go unnoticed; folders do
        // not count.
        return QDir(work(folder)).entryList({QStringLiteral("*MOSEK*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(SolverLogRun, LogsBesideTheProjectFileWithARowPerOptimisation)
{
    extraEnvironment.insert(QStringLiteral("QM_SOLVER_LOG"), QStringLiteral("1"));
    // The ł lies outside Latin-1, so the path survives only if it is encoded properly all the way.
    const QString folder = QStringLiteral("Płyty");
    const QString input = sampleIn(folder);
    QString output;
    ASSERT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), input, QStringLiteral("-sl:answers.csv")}, &output), 0)
        << output.toStdString();
    // entryList sorts by name unless told otherwise, which puts csv before txt.
    EXPECT_EQ(logsIn(folder), QStringList({"slab.zelk.MOSEK.csv", "slab.zelk.MOSEK.txt"}));

    const QStringList csv = read(work(input + QStringLiteral(".MOSEK.csv"))).split(QLatin1Char('\n'));
    // Four head lines, at least one row, and the empty piece that split leaves after the final
    // line break.
    ASSERT_GE(csv.size(), 6);
    EXPECT_EQ(csv[0], "Header data");
    EXPECT_EQ(csv[1], "");
    EXPECT_TRUE(csv[2].endsWith(input + QStringLiteral(".MOSEK.csv"))) << csv[2].toStdString();
    EXPECT_TRUE(csv[3].startsWith(QStringLiteral("Iteration, MPL_status, intsolsta, primalobj, ")));
    QStringList last;
    for (int k = 4; k < csv.size() - 1; ++k) {
        last = csv[k].split(QStringLiteral(", "));
        ASSERT_EQ(last.size(), 14) << csv[k].toStdString();
        // Rows are numbered from 1: the first is at k = 4, and 4 - 3 = 1.
        EXPECT_EQ(last[0].toInt(), k - 3);
    }
    EXPECT_EQ(last.mid(1, 2), QStringList({"1", "MSK_SOL_STA_OPTIMAL"}));
    EXPECT_EQ(last[5], "0");

    const QStringList answers = read(work(QStringLiteral("answers.csv"))).split(QLatin1Char('\n'));
    const double answer = answerField(answers.value(answers.size() - 2)).toDouble();
    ASSERT_GT(answer, 0.0) << answers.join(QLatin1Char('\n')).toStdString();
    // The objective may carry the opposite sign, so sizes are compared; the tolerance is relative,
    // 9.6e-9 for an answer of 9.6.
    EXPECT_NEAR(std::fabs(last[8].toDouble()), answer, 1e-9 * answer);

    const QString text = read(work(input + QStringLiteral(".MOSEK.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Adding variables\nAdding coefficients\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Clp0000I Optimal")) || text.contains(QStringLiteral("Clp")));
    // One status per row: six pieces less four head lines and the empty end leave one.
    EXPECT_EQ(text.count(QStringLiteral("Solution status: ")), csv.size() - 5);
}

TEST_F(SolverLogRun, OtherValuesWriteNoLogs)
{
    const QString input = sampleIn(QStringLiteral("quiet"));
    // The list type is spelled out because nullptr and string literals deduce no common type;
    // nullptr stands for the variable being unset.
    for (const char* value : std::initializer_list<const char*>{"", "yes", "2", "0", nullptr}) {
        if (value)
            extraEnvironment.insert(QStringLiteral("QM_SOLVER_LOG"), QLatin1String(value));
        else
            extraEnvironment.remove(QStringLiteral("QM_SOLVER_LOG"));
        ASSERT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), input}), 0);
        EXPECT_TRUE(logsIn(QStringLiteral("quiet")).isEmpty()) << (value ? value : "unset");
    }
}

TEST_F(SolverLogRun, LogsThatCannotBeWrittenAreNamedOnceAndTheSolveGoesOn)
{
    extraEnvironment.insert(QStringLiteral("QM_SOLVER_LOG"), QStringLiteral("1"));
    // The sample comes first, since mkdir makes no parent folders.
    const QString input = sampleIn(QStringLiteral("blocked"));
    // Folders in the way stop even a privileged user from writing.
    for (const char* log : {".MOSEK.csv", ".MOSEK.txt"})
        ASSERT_TRUE(QDir(work()).mkdir(input + QLatin1String(log)));
    QString output;
    ASSERT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), input}, &output), 0);
    // The semicolon ends the path in the message, so each log is matched by its whole name.
    for (const char* log : {".MOSEK.csv;", ".MOSEK.txt;"})
        EXPECT_EQ(output.count(QStringLiteral("Cannot write ") + input + QLatin1String(log)), 1)
            << log << "\n" << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Adequacy factor on applied load(s) is "))) << output.toStdString();
}

} // namespace
} // namespace batchtest
