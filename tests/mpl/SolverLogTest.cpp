// The MOSEK back-end's solver logs and task files, on the Clp-served layer,
// in a working folder of their own (no application: no project file name).
#include "Programmes.h"

#include "platform/mosek/TaskFileReaders.h"

#include "mpl/MosekMatrix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mpltest;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file. Tests that index
// into the text therefore check its number of lines or fields first.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A working folder and a value of QM_SOLVER_LOG for one test.
class SolverLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        // The logs and task files land in the current folder, so each test moves into its own. The
        // old path is saved before the move, because TearDown needs it to get back.
        QDir::setCurrent(folder.path());
        hadValue = qEnvironmentVariableIsSet("QM_SOLVER_LOG");
        value = qgetenv("QM_SOLVER_LOG");
    }
    void TearDown() override
    {
        // The process leaves the folder here, before the QTemporaryDir member is destroyed and
        // removes it; some platforms refuse to delete a current folder.
        QDir::setCurrent(previous);
        if (hadValue)
            qputenv("QM_SOLVER_LOG", value);
        else
            qunsetenv("QM_SOLVER_LOG");
    }

    // min -x - y, x + 2y <= 4, 3x + y <= 6: raw optimum -2.8.
    std::unique_ptr<mpl::Matrix> example()
    {
        auto m = matrixFor(mpl::Mosek);
        mpl::Constraint* a = m->addConstraint('L', 4);
        mpl::Constraint* b = m->addConstraint('L', 6);
        // Each column lists its coefficients by row: x has 1 in a and 3 in b, y has 2 and 1. Both
        // rows bind at x = 1.6, y = 1.2, which gives -1.6 - 1.2 = -2.8.
        column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
        return m;
    }

    QString file(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
    QString previous;
    // Needed beside the value, since an unset variable and an empty one both read as empty bytes,
    // yet TearDown must unset the first and write back the second.
    bool hadValue = false;
    QByteArray value;
};

} // namespace

TEST(SolverLogNames, SolutionStatusNames)
{
    // The codes have a gap: 7 and 8 sit between named ones and must give the fallback text, as
    // must the negative code.
    const std::pair<int, const char*> names[] = {{0, "MSK_SOL_STA_UNKNOWN"},
                                                 {1, "MSK_SOL_STA_OPTIMAL"},
                                                 {2, "MSK_SOL_STA_PRIM_FEAS"},
                                                 {3, "MSK_SOL_STA_DUAL_FEAS"},
                                                 {4, "MSK_SOL_STA_PRIM_AND_DUAL_FEAS"},
                                                 {5, "MSK_SOL_STA_PRIM_INFEAS_CER"},
                                                 {6, "MSK_SOL_STA_DUAL_INFEAS_CER"},
                                                 {7, "Not Mosek error!"},
                                                 {8, "Not Mosek error!"},
                                                 {9, "MSK_SOL_STA_INTEGER_OPTIMAL"},
                                                 {-1, "Not Mosek error!"}};
    for (const auto& name : names)
        EXPECT_STREQ(mpl::MosekMatrix::solutionStatusName(name.first), name.second) << name.first;
}

TEST_F(SolverLog, OnlyAValueReadingAsTheIntegerOneSwitchesLoggingOn)
{
    // The value is read as a leading integer: blanks, a plus sign, leading zeros and trailing
    // letters don't matter. "10" reads as ten and "x1" as no number, so both are among the values
    // that leave logging off.
    for (const char* on : {"1", "01", " +1", "1x"}) {
        qputenv("QM_SOLVER_LOG", on);
        EXPECT_TRUE(mpl::MosekMatrix::loggingRequested()) << on;
    }
    for (const char* off : {"", "yes", "2", "0", "-1", "10", "x1"}) {
        qputenv("QM_SOLVER_LOG", off);
        EXPECT_FALSE(mpl::MosekMatrix::loggingRequested()) << off;
        // A real solve for each value gives a wrongly enabled log the chance to create its file.
        // The folder is checked once, after the last solve, with hidden files included.
        example()->solve();
    }
    qunsetenv("QM_SOLVER_LOG");
    EXPECT_FALSE(mpl::MosekMatrix::loggingRequested());
    example()->solve();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(SolverLog, TextAndCsvLogsOfEverySolve)
{
    qputenv("QM_SOLVER_LOG", "1");
    auto m = example();
    EXPECT_TRUE(near(m->solve(), -2.8));
    // A second optimisation on the same task: one more row.
    mpl::Constraint* c = m->addConstraint('L', 1);
    // The new row is x <= 1, which cuts off the first optimum at x = 1.6. The second solve has to
    // move to x = 1, y = 1.5 with objective -2.5, so it can't just repeat the old answer.
    m->addCoefficient(m->variables()[0], c, 1.0);
    m->solve();

    const QStringList csv = read(file("MOSEK.csv")).split(QLatin1Char('\n'));
    // Seven pieces are four heading lines, two result rows and the empty piece after the final
    // line break. A heading repeated by the second solve, or a file started afresh, would change
    // the count.
    ASSERT_EQ(csv.size(), 7) << read(file("MOSEK.csv")).toStdString();
    EXPECT_EQ(csv[0], "Header data");
    EXPECT_EQ(csv[1], "");
    EXPECT_EQ(csv[2], "MOSEK.csv");
    EXPECT_EQ(csv[3], "Iteration, MPL_status, intsolsta, primalobj, dualobj, ratio, ratio2, scaleFactor, "
                      "primalobjScaled, dualobjScaled, pviolcon, pviolvar, dviolcon, dviolvar");
    // Fields follow the order of the heading line, counted from 0: 3 and 4 are the raw objectives,
    // 7 the scale factor and 8 the scaled primal objective.
    const QStringList first = csv[4].split(QStringLiteral(", "));
    ASSERT_EQ(first.size(), 14);
    EXPECT_EQ(first.mid(0, 3), QStringList({"1", "1", "MSK_SOL_STA_OPTIMAL"}));
    EXPECT_TRUE(near(first[3].toDouble(), -2.8));
    EXPECT_TRUE(near(first[4].toDouble(), -2.8));
    EXPECT_EQ(first[5], "0");
    EXPECT_EQ(first[6], "1e+30"); // f.P below 1e-6
    EXPECT_EQ(first[7], "1");
    EXPECT_TRUE(near(first[8].toDouble(), -2.8));
    EXPECT_TRUE(csv[5].startsWith(QStringLiteral("2, 1, MSK_SOL_STA_OPTIMAL, ")));
    EXPECT_EQ(csv[6], "");

    const QString text = read(file("MOSEK.txt"));
    // Loading is logged once although there are two solves: the second extends the task already
    // built. The solution status, in contrast, is logged after each solve.
    EXPECT_EQ(text.count(QStringLiteral("Adding variables\n")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Adding coefficients\n")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Clp"))) << text.toStdString(); // Clp's own progress
    EXPECT_EQ(text.count(QStringLiteral("Solution status: 1")), 2);
    EXPECT_FALSE(text.contains(QStringLiteral("IMPORTANT")));
}

TEST_F(SolverLog, AScaleFactorOtherThanOneIsEchoed)
{
    qputenv("QM_SOLVER_LOG", "1");
    auto m = example();
    m->firstProblem()->setScaleFactor(2);
    m->solve();
    const QString text = read(file("MOSEK.txt"));
    // The raw optimum -2.8 times the factor 2 gives the corrected -5.6. Both numbers are
    // right-aligned with six decimals, so the minus sign takes the place of one blank.
    EXPECT_TRUE(text.contains(QStringLiteral("\n### IMPORTANT: Scale factor to multiply raw MOSEK solution above by "
                                             "=     2.000000 ###")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("i.e. corrected solution =    -5.600000 ###\n\n\n")));
    // Taking the line with value(4) yields an empty string when the file is too short, so the size
    // assertion below fails instead of an index running out of range.
    const QStringList row = read(file("MOSEK.csv")).split(QLatin1Char('\n')).value(4).split(QStringLiteral(", "));
    ASSERT_EQ(row.size(), 14);
    EXPECT_EQ(row[7], "2");
    EXPECT_TRUE(near(row[8].toDouble(), -5.6));
}

TEST_F(SolverLog, UnwritableLogsAndTaskFilesAreNamedOnceAndTheSolveGoesOn)
{
    qputenv("QM_SOLVER_LOG", "1");
    // Folders in the way stop even a privileged user from writing.
    for (const char* name : {"MOSEK.csv", "MOSEK.txt", "LP_mosek.mps"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(QLatin1String(name)));
    // Capturing starts before the matrix exists and ends after the second solve, so a warning
    // given at any point between is counted.
    testing::internal::CaptureStderr();
    auto m = example();
    m->setDumpTask(1);
    const double first = m->solve();
    m->solve();
    const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(near(first, -2.8));
    EXPECT_EQ(m->firstProblem()->status(), mpl::Optimal);
    // Two solves meet the same three obstacles, yet each name may appear in one warning only. The
    // jtask file has no folder in its way and must still be written, so one failed file doesn't
    // stop the others.
    for (const char* name : {"MOSEK.csv", "MOSEK.txt", "LP_mosek.mps"})
        EXPECT_EQ(errors.count(QStringLiteral("Cannot write %1;").arg(QLatin1String(name))), 1)
            << name << "\n" << errors.toStdString();
    EXPECT_TRUE(QFile::exists(file("LP_mosek.jtask")));
}

TEST_F(SolverLog, TaskFilesBeforeEachOptimisationGiveItsOptimum)
{
    auto m = example();
    m->setDumpTask(1);
    const double raw = m->solve();
    EXPECT_TRUE(near(raw, -2.8));
    EXPECT_FALSE(QFile::exists(file("LP_mosek.task")));
    EXPECT_FALSE(QFile::exists(file("MOSEK.txt")));
    // The written files are read back and solved apart from the matrix that wrote them. Equal
    // optima show that bounds, costs and coefficients survived in each format.
    taskfiles::Programme json, cbf;
    ASSERT_TRUE(taskfiles::readJtask(file("LP_mosek.jtask"), json));
    ASSERT_TRUE(taskfiles::readCbf(file("LP_mosek.cbf"), cbf));
    EXPECT_NEAR(taskfiles::solve(json), raw, 1e-9);
    EXPECT_NEAR(taskfiles::solve(cbf), raw, 1e-9);
    EXPECT_NEAR(taskfiles::solveMpsWithClp(file("LP_mosek.mps")), raw, 1e-9);
    // Names in the file count from 1: this is the coefficient 1 of x in the first row, x + 2y <=
    // 4.
    EXPECT_TRUE(read(file("LP_mosek.mps")).contains(QStringLiteral(" C1 R1 1\n")));
}
