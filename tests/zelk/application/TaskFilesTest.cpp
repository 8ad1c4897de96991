// The MOSEK back-end's task files on a real solve of the sample: the flag
// that asks for them is set here (nothing in the program sets it), and each
// file, read back by a reader of its own format, gives the last
// optimisation's optimum.
#include "platform/mosek/TaskFileReaders.h"

#include "kernel/CommandLineOptions.h"
#include "mpl/Problem.h"
#include "ult/Matrix.h"
#include "zelk/gui/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ProductSolve, TaskFilesBesideTheProjectGiveTheLastOptimum)
{
    auto* application = dynamic_cast<zelk::Application*>(clf::Application::instance());
    ASSERT_NE(application, nullptr);
    const QString input = application->options()->inputFileName();
    const QDir folder = QFileInfo(input).dir();
    // The sample on a coarse node grid, so that it solves in a moment.
    QFile sample(QStringLiteral(ZELK_SAMPLE_FILE));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    ASSERT_EQ(text.count("refinement=\"500\""), 1);
    text.replace("refinement=\"500\"", "refinement=\"60\"");
    QFile copy(input);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(text);
    copy.close();
    for (const char* name : {"LP_mosek.jtask", "LP_mosek.task", "LP_mosek.cbf", "LP_mosek.mps"})
        QFile::remove(folder.filePath(QLatin1String(name)));
    application->openCommandLineFile();
    ASSERT_EQ(application->currentFileName(), input);

    // The solve makes its own matrix.
    mpl::Matrix::setDefaultDumpTask(1);
    QString message;
    const double answer = application->runSolver(&message);
    mpl::Matrix::setDefaultDumpTask(0);
    ASSERT_NEAR(std::fabs(answer), 9.6, 1e-6) << message.toStdString();
    const double raw = -ult::Matrix::instance()->matrixProblem()->objectiveValue();

    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("LP_mosek.task"))));
    taskfiles::Programme json, cbf;
    ASSERT_TRUE(taskfiles::readJtask(folder.filePath(QStringLiteral("LP_mosek.jtask")), json));
    ASSERT_TRUE(taskfiles::readCbf(folder.filePath(QStringLiteral("LP_mosek.cbf")), cbf));
    const double tolerance = 1e-9 * std::fabs(raw);
    EXPECT_NEAR(taskfiles::solve(json), raw, tolerance);
    EXPECT_NEAR(taskfiles::solve(cbf), raw, tolerance);
    const QString mps = folder.filePath(QStringLiteral("LP_mosek.mps"));
    EXPECT_NEAR(taskfiles::solveMpsWithClp(mps), raw, tolerance);
    if (taskfiles::glpsolProgram().isEmpty())
        GTEST_SKIP() << "glpsol (Debian glpk-utils) is not installed: the MPS file was not given to it";
    EXPECT_NEAR(taskfiles::solveMpsWithGlpsol(mps), raw, tolerance);
}

} // namespace
