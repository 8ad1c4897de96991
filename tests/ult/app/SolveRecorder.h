/*
 * Captures what a solve sends to its application and form as plain data that a test can compare
 * afterwards. Output goes into lists, and the table is kept as a header plus rows that later calls
 * may extend. SolveTest::start() connects application, form and project in that order, and
 * TearDown() destroys the application.
 */
#pragma once

// Helpers of the solve tests: an application that keeps its output lines,
// its table and its log, and a form that keeps what the solve shows and
// answers the diagnostics dialog as told.
#include "kernel/WindowlessForm.h"
#include "shape/DiagnosticList.h"
#include "ult/Application.h"
#include "ult/Project.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Readable texts in the test messages.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace ulttest {

class RecordingApplication : public ult::Application {
public:
    RecordingApplication(int& argc, char** argv)
        : ult::Application(argc, argv)
    {
    }
    void output(const QString& text) override { lines << text; }
    void log(const QString& text) override { logLines << text; }
    void outputTableHeader(const QStringList& cells) override
    {
        header = cells;
        // Row indexes in a test therefore count from the latest header.
        rows.clear();
    }
    void outputTableRow(const QStringList& cells) override { rows.push_back(cells); }
    // Changes the newest row only. A short row is padded with empty cells first: one cell for
    // column 6 in a row of 6 cells grows it to 7. Before the first row the update is dropped.
    void updateOutputRow(const QStringList& cells, int column) override
    {
        if (rows.empty())
            return;
        QStringList& row = rows.back();
        while (row.size() < column + cells.size())
            row << QString();
        for (int i = 0; i < cells.size(); ++i)
            row[column + i] = cells[i];
    }

    QStringList lines;
    QStringList logLines;
    QStringList header;
    std::vector<QStringList> rows;
};

class DiagnosticsForm : public clf::WindowlessForm {
public:
    bool showDiagnostics(const clf::DiagnosticList& list, bool withCancel) override
    {
        shown.push_back({list.size(), withCancel});
        return accept;
    }
    void showMessage(const QString& text, int timeout) override { messages.push_back({text, timeout}); }
    void setLoadCaseSpinValue(int n) override { spinValues.push_back(n); }
    void markScenarioTab(int n) override { marks.push_back(n); }
    void update() override { ++updates; }

    // The answer to each showDiagnostics() call until a test changes it.
    bool accept = true;
    std::vector<std::pair<int, bool>> shown;
    std::vector<std::pair<QString, int>> messages;
    std::vector<int> spinValues;
    std::vector<int> marks;
    int updates = 0;
};

// One application named "zelk" with a form and the given project.
class SolveTest : public ::testing::Test {
protected:
    void start(ult::Project* made)
    {
        // The constructor takes the count by reference and the arguments by pointer, so static
        // storage keeps both valid after start() returns.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<RecordingApplication>(count, arguments);
        form = new DiagnosticsForm;
        application->form(form);
        project = made;
        application->setProject(project);
    }
    void TearDown() override
    {
        application.reset();
        // This static value outlives the application, so it is put back for the next test.
        clf::Settings::level = "ult";
    }

    std::unique_ptr<RecordingApplication> application;
    DiagnosticsForm* form = nullptr;
    ult::Project* project = nullptr;
};

} // namespace ulttest
