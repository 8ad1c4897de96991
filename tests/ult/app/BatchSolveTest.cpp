// A command-line solve of a project file: the file is read into the test
// model, solved by the adaptive loop and its answer written to the CSV
// solution file.
#include "CutProject.h"
#include "SolveRecorder.h"

#include "ult/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <string>
#include <vector>

namespace {

using ulttest::CutProject;

// Makes the cut model as the project that a file is read into.
class BatchApplication : public ulttest::RecordingApplication {
public:
    using RecordingApplication::RecordingApplication;
    // Keeps the pointer in made, so that the test can reach the zone once the file has been read,
    // and gives the zone its three cuts before any solve.
    clf::Project* createProject() override
    {
        made = new CutProject;
        made->zone->potential = {2, 4, 8};
        return made;
    }
    CutProject* made = nullptr;
};

TEST(BatchSolve, TheAnswerOfAFileIsWrittenToTheSolutionFile)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("model.zelk"));
    const QString answers = folder.filePath(QStringLiteral("answers.csv"));
    {
        // The file: one scenario with its factor set.
        int count = 1;
        char program[] = "zelk";
        char* arguments[] = {program, nullptr};
        // The inner block ends this application before the second one is built. What it saves is a
        // plain project without a zone; the cut zone comes from createProject() on reading.
        ulttest::RecordingApplication writer(count, arguments);
        writer.form(new ulttest::DiagnosticsForm);
        auto* project = new ult::Project(4);
        project->setDesignFactorsCount(1);
        project->setLoadCaseCount(1);
        project->loadCase(1)->setDesignFactors(project->designFactors(1));
        bool compress = false;
        ASSERT_TRUE(project->save(input, compress));
    }

    std::vector<std::string> texts = {"zelk", "-x", ("-sl:" + answers).toStdString(), input.toStdString()};
    std::vector<char*> arguments;
    for (std::string& text : texts)
        arguments.push_back(text.data());
    // The array ends with a null pointer that the count leaves out. Its entries point into texts,
    // which therefore must not change or go away while the application lives.
    arguments.push_back(nullptr);
    int count = static_cast<int>(texts.size());
    BatchApplication application(count, arguments.data());
    application.form(new ulttest::DiagnosticsForm);
    // A fifth of the zone's 5 connections is 1, which fits the single cut expected below.
    ult::Settings::instance()->setMemberAddRatio(0.2);
    ult::Settings::instance()->setMaxIterations(100.0);
    application.openCommandLineFile();
    ASSERT_NE(application.made, nullptr);
    ASSERT_EQ(application.currentProject(), application.made);
    ASSERT_EQ(application.made->numLoadCases(), 1);

    EXPECT_EQ(application.executeFile(nullptr), -8.0);
    // Without cuts the load factor is 1, so the cuts measure 2, 4 and 8. Once 8 is applied the
    // factor is 8 and the others measure 0.25 and 0.5, so they are never added.
    EXPECT_EQ(application.made->zone->applied, std::vector<double>({8}));
    QFile file(answers);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Timestamp,Answer,Input file,Properties");
    const QStringList fields = lines[1].split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 4);
    // The file holds the load factor as a positive number, while executeFile() answers it negated.
    EXPECT_EQ(fields[1], "8.00000");
    EXPECT_EQ(fields[2], input);
    EXPECT_EQ(application.lines.last(), "Adequacy factor on applied load(s) is 8");
    clf::Settings::level = "ult";
}

} // namespace
