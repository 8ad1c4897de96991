#include "BatchProject.h"
#include "BatchSupport.h"

#include "kernel/Project.h"
#include "kernel/RunModes.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using batchtest::ApplicationHolder;
using batchtest::SolvingApplication;

// Runs the program's batch path in this process: the application of the
// arguments opens the input through its form and runs exec.
class BatchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        input = path("m.zelk");
        batchtest::writeText(input, batchtest::slabProjectText());
        batchtest::outputCaptured = true;
        // Setting this variable lets the output of the runs through for debugging. TearDown() asks
        // the same question, so that a capture is ended only if one was begun.
        if (qEnvironmentVariableIsEmpty("BATCH_TEST_OUTPUT"))
            testing::internal::CaptureStdout();
        // The report layer's writer stands apart; this one only marks the call.
        clf::RunModes::setReportWriter([](clf::Project*, const QString& fileName, double) {
            QFile file(fileName);
            return file.open(QIODevice::WriteOnly);
        });
    }
    void TearDown() override
    {
        // The writer is held outside the fixture, so it would otherwise stay in place for later
        // tests.
        clf::RunModes::setReportWriter({});
        if (qEnvironmentVariableIsEmpty("BATCH_TEST_OUTPUT"))
            testing::internal::GetCapturedStdout();
        batchtest::outputCaptured = false;
    }

    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }

    int run(QStringList arguments, double answer = 0.0)
    {
        // The answer is static and must be set before the application solves. Each run has its own
        // application, which ends with this function, so a test can run several in a row.
        SolvingApplication::answer = answer;
        ApplicationHolder<SolvingApplication> app(arguments);
        app->form(new batchtest::OpeningForm);
        app->openCommandLineFile();
        return app->exec();
    }

    QString text(const QString& name) const { return QString::fromUtf8(batchtest::fileBytes(path(name))); }

    QTemporaryDir folder;
    QString input;
};

TEST_F(BatchRun, CsvGetsItsHeaderOnceAndOneLinePerRun)
{
    // The name is given without an extension and becomes res.csv. The answer is written with its
    // sign turned: -12.5 appears as 12.50000.
    EXPECT_EQ(run({"-x", input, "-sl:" + path("res")}, -12.5), 0);
    EXPECT_EQ(run({"-x", input, "-sl:" + path("res")}, -13.25), 0);
    const QStringList lines = text("res.csv").split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines and the empty text after the last line end
    EXPECT_EQ(lines.at(0), "Timestamp,Answer,Input file,Properties");
    EXPECT_TRUE(lines.at(1).endsWith(",12.50000," + input + ","));
    EXPECT_TRUE(lines.at(2).endsWith(",13.25000," + input + ","));
    // The time takes 8 characters, the blank 1 and the date 5, which puts the first comma at index
    // 14.
    EXPECT_EQ(lines.at(1).indexOf(','), 14); // "hh:mm:ss dd/MM,"
    EXPECT_TRUE(QFile::exists(path("m.txt")));
    EXPECT_TRUE(QFile::exists(path("m.rtf")));
    // The comparison file belongs to runs that are given an expected value, and these have none.
    EXPECT_FALSE(QFile::exists(path("m.sol")));
}

// Five decimals from 0.1 up, E notation with the console's six significant
// digits below and past 1e12, so that no answer is written as 0 nor loses
// its digits to the decimals' zeros.
TEST_F(BatchRun, CsvAnswerKeepsItsDigitsAtEveryMagnitude)
{
    // Trailing zeros are dropped in E notation but kept in the decimals: 1.0000001e12 rounds to
    // 1.00000E+12 at six digits and is written 1E+12, while 0.1 becomes 0.10000. The limits 0.1
    // and 1e12 themselves still use decimals.
    const struct {
        double answer;
        const char* field;
    } rows[] = {
        {9.6e-301, "9.6E-301"},
        {9.6e-7, "9.6E-07"},
        {0.000999999, "9.99999E-04"},
        {0.001, "1E-03"},
        {0.0010049, "1.0049E-03"},
        {0.00671234, "6.71234E-03"},
        {0.0999999, "9.99999E-02"},
        {0.1, "0.10000"},
        {9.6, "9.60000"},
        {1e12, "1000000000000.00000"},
        {1.0000001e12, "1E+12"},
        {1.23456789e12, "1.23457E+12"},
        {9.6e299, "9.6E+299"},
        {-0.5, "-0.50000"},
        {-2.5e-5, "-2.5E-05"},
        {0.0, "0.00000"},
    };
    for (const auto& row : rows) {
        QFile::remove(path("res.csv"));
        // Negated because the CSV turns the sign back.
        EXPECT_EQ(run({"-x", input, "-sl:" + path("res")}, -row.answer), 0) << row.field;
        const QString line = text("res.csv").split('\n').value(1);
        const QString field = line.section(',', 1, 1);
        EXPECT_EQ(field, QLatin1String(row.field)) << line.toStdString();
        bool number = false;
        const double read = field.toDouble(&number);
        EXPECT_TRUE(number) << line.toStdString();
        // The tolerance is relative, so tiny answers are held to the same number of digits as huge
        // ones; for 0.0 it shrinks to zero and asks for an exact match.
        EXPECT_LE(std::fabs(read - row.answer), 1e-5 * std::fabs(row.answer)) << line.toStdString();
    }
}

TEST_F(BatchRun, OverridesNameTheResultsAndTheSavedProject)
{
    // In file names the key "c:3" is spelled c_key3 and the overrides follow each other without a
    // gap, while the CSV keeps the spelling of the command line with a blank between them. An
    // extension already given, in whatever case, is not added again.
    EXPECT_EQ(run({"-x", input, "-p:c:3=Slab2", "-p:T=Renamed", "-sl:" + path("r.CSV")}), 0);
    const QString saved = path("m.c_key3=Slab2T=Renamed.zelk");
    ASSERT_TRUE(QFile::exists(saved));
    // A plain project starts with the "<" of its XML, so any other first byte means the compressed
    // form.
    EXPECT_NE(batchtest::fileBytes(saved).at(0), '<'); // compressed
    const QDomDocument document = batchtest::readDocument(saved);
    const QDomElement project = document.documentElement().firstChildElement("clf_Project");
    EXPECT_EQ(project.attribute("t"), "Renamed");
    EXPECT_TRUE(QFile::exists(path("m.c_key3=Slab2T=Renamed.txt")));
    EXPECT_TRUE(QFile::exists(path("m.c_key3=Slab2T=Renamed.rtf")));
    EXPECT_EQ(batchtest::slabProjectText(), text("m.zelk")); // the input stays as it was
    EXPECT_TRUE(text("r.CSV").contains(", c:3=Slab2 T=Renamed\n"));
}

TEST_F(BatchRun, SwitchesAndSuffix)
{
    // In this order the switches keep back the saved project, the report and the log.
    EXPECT_EQ(run({"-x", input, "-p:c:3=A", "-ns", "-nr", "-nl"}), 0);
    EXPECT_FALSE(QFile::exists(path("m.c_key3=A.zelk")));
    EXPECT_FALSE(QFile::exists(path("m.c_key3=A.rtf")));
    EXPECT_FALSE(QFile::exists(path("m.c_key3=A.txt")));
    // A suffix of one's own takes the place of the override text in the names, not a place beside
    // it.
    EXPECT_EQ(run({"-x", input, "-p:c:3=A", "-sf:_run"}), 0);
    EXPECT_TRUE(QFile::exists(path("m_run.zelk")));
    EXPECT_TRUE(QFile::exists(path("m_run.txt")));
}

TEST_F(BatchRun, UnopenedInputWritesNoAnswer)
{
    const QString bad = path("bad.zelk");
    batchtest::writeText(bad, "garbage");
    // The expected value 5 is passed too, to show that a failed open leaves neither a CSV line nor
    // a comparison file.
    EXPECT_EQ(run({"-x", bad, "-sl:" + path("res"), "5"}), 65);
    EXPECT_FALSE(QFile::exists(path("res.csv")));
    EXPECT_FALSE(QFile::exists(path("bad.zelk.sol")));
}

TEST_F(BatchRun, UnmatchedOverrideIsNamedAndFailsAfterTheFiles)
{
    // The exit code reports the override that hit nothing, but the results are still written, and
    // the log names the override as it was typed.
    EXPECT_EQ(run({"-x", input, "-p:nothing:3=1", "-sl:" + path("res")}), 65);
    EXPECT_TRUE(QFile::exists(path("res.csv")));
    EXPECT_TRUE(text("m.nothing_key3=1.txt").contains("nothing:3=1 matched nothing"));
    // Here the type exists and the key 9 does not, which counts as no match just the same.
    EXPECT_EQ(run({"-x", input, "-p:c:9=1"}), 65);
}

TEST_F(BatchRun, SolveWithoutResultLeavesTheAnswerEmptyAndFailsAfterTheFiles)
{
    // NaN stands for a solve without a result. The line is still written, with nothing between the
    // two commas, so that a reader of the CSV can tell it from an answer of 0.
    EXPECT_EQ(run({"-x", input, "-sl:" + path("res")}, std::numeric_limits<double>::quiet_NaN()), 65);
    const QStringList lines = text("res.csv").split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(1).endsWith(",," + input + ",")) << lines.at(1).toStdString();
}

TEST_F(BatchRun, TestComparisonPassesUpToOneThousandth)
{
    struct Case {
        double last;
        const char* expected;
        const char* verdict;
        const char* error;
    };
    // The error is in percent of the computed value: 50 against 50.1 gives 0.1 / 50 = 0.2. The
    // limit of 0.1 is inclusive, so 1001 passes for 1000, and 1001.0001 with 0.10001 fails.
    const Case cases[] = {{1000, "1000", "PASS", "0"},
                          {1000, "1001", "PASS", "0.1"},
                          {1000, "999", "PASS", "0.1"},
                          {1000, "1001.0001", "FAIL", "0.10001"},
                          {50, "50.1", "FAIL", "0.2"}};
    for (const Case& c : cases) {
        QFile::remove(path("m.zelk.sol"));
        // The exit code is 0 for FAIL as well; a script has to read the verdict from the file.
        EXPECT_EQ(run({"-x", input, c.expected}, c.last), 0);
        const QString sol = text("m.zelk.sol");
        const QStringList fields = sol.split(',');
        ASSERT_EQ(fields.size(), 4) << c.expected;
        EXPECT_EQ(fields.at(0), QString::number(c.last));
        EXPECT_EQ(fields.at(1), c.error) << c.expected;
        EXPECT_EQ(fields.at(3), c.verdict) << c.expected;
        // Without a line end the verdict is the very last text, so the split above gives exactly
        // four fields.
        EXPECT_FALSE(sol.endsWith('\n'));
    }
}

TEST_F(BatchRun, TestComparisonWithOverridesSavesUncompressed)
{
    // With an expected value the override text follows the input's name after a blank, not a dot,
    // and the comparison file is named after it, so m.zelk.sol does not appear.
    EXPECT_EQ(run({"-x", input, "-p:c:3=B", "2"}, 2), 0);
    EXPECT_TRUE(text("m c_key3=B.sol").endsWith(",PASS"));
    const QByteArray plain = batchtest::fileBytes(path("m c_key3=B.zelk"));
    ASSERT_FALSE(plain.isEmpty());
    // Unlike the saved project of a run without an expected value, this one is plain XML.
    EXPECT_EQ(plain.at(0), '<');
    EXPECT_TRUE(text("m.zelk.log").endsWith(",  c_key3=B\n"));
    EXPECT_FALSE(QFile::exists(path("m.zelk.sol")));
}

} // namespace
