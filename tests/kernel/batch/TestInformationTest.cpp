/*
 * Checks how batch test records are parsed, stored and turned into report entries. The first test
 * feeds text lines to the temperature helpers. The record tests send settings through a DOM tree
 * or read them from a file beside the project. The report tests follow a fixed order:
 * reportDocument supplies the skeleton, writeTestCase appends an entry to it, and lastCase fetches
 * the newest one for inspection. The records are built without a project, which makes the actual
 * temperature 0 wherever a temperature check runs.
 */
#include "BatchSupport.h"

#include "kernel/Project.h"
#include "kernel/RunModes.h"
#include "kernel/TestInformation.h"

#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// The tests rely on loadReport leaving a root element with a "testsuite" child in the document,
// because lastCase and the checks on the suite look there.
QDomDocument reportDocument()
{
    QDomDocument document;
    clf::RunModes::loadReport(QString(), document);
    return document;
}

// Finds the entry by position, so it has to be called right after the write it is meant to check.
// If the suite or the entry is absent, the result is a null element whose attributes read as
// empty, and the expectations fail without a crash.
QDomElement lastCase(const QDomDocument& document)
{
    return document.documentElement().firstChildElement("testsuite").lastChildElement("testcase");
}

TEST(TemperatureTests, LinesAndTexts)
{
    const QString line = "x: 1 y: 2 Temperature: 30 Tolerance: 5";
    EXPECT_TRUE(clf::isTemperatureTestLine(line));
    // The second blank after "x: 1" is enough to have the line refused: the fields must be
    // separated by single blanks.
    EXPECT_FALSE(clf::isTemperatureTestLine("x: 1  y: 2 Temperature: 30 Tolerance: 5"));
    EXPECT_FALSE(clf::isTemperatureTestLine("x: 1 y: 2 Temperature: hot Tolerance: 5"));
    const clf::TemperatureTest test(line);
    EXPECT_DOUBLE_EQ(test.temperature, 30.0);
    // The line has no time field, so time stays 0. The missing tolerance of the short line below
    // is treated the same way.
    EXPECT_DOUBLE_EQ(test.time, 0.0);
    EXPECT_EQ(test.text(), line);
    const clf::TemperatureTest shortLine("x: 1");
    EXPECT_DOUBLE_EQ(shortLine.tolerance, 0.0);
    // The quotes around the coordinates are dropped, the parts are joined with single blanks, and
    // the second argument becomes the tolerance at the end. Without a coordinate part, as in the
    // next check, the result is empty.
    EXPECT_EQ(clf::temperatureTestLine({"\"x: 1 y: 2\"", "Temperature: 30"}, 5), line);
    EXPECT_TRUE(clf::temperatureTestLine({"Temperature: 30"}, 5).isEmpty());
    // The error is taken relative to the second argument: |99 - 100| / 100 is exactly 1 percent.
    // Dividing by 99 would give about 1.0101 and fail here.
    EXPECT_DOUBLE_EQ(clf::relativeErrorPercent(99, 100), 1.0);
}

TEST(TestInformationRecord, WritesReadsAndAppendsTemperatureTests)
{
    clf::TestInformation record(nullptr);
    record.setEnabled(true);
    record.setFrequent(2);
    record.setAnswerAccepted(12.5);
    record.setSection("Slabs");
    // The blank line between the two tests must not become a test of its own, hence two child
    // nodes further down.
    record.setTemperatureTestsText("x: 1 y: 2 Temperature: 30 Tolerance: 5\n\nx: 3 y: 4 Temperature: 40 Tolerance: 1");
    QDomDocument document;
    QDomElement root = document.createElement("ZELK_file_V_2_3_1");
    document.appendChild(root);
    record.write(document, root);
    const QDomElement input = root.firstChildElement("TestInformation").firstChildElement("Input");
    EXPECT_EQ(input.attribute("frequent"), "2");
    EXPECT_EQ(input.firstChildElement("Online").attribute("section"), "Slabs");
    EXPECT_EQ(input.firstChildElement("temperatureTests").childNodes().size(), 2);

    clf::TestInformation copy(nullptr);
    // The path names no file, so the values can come from the element alone. Reading again
    // overwrites the single values, but the list of temperature tests grows from 2 to 4.
    copy.read(&root, "/no/such/file");
    copy.read(&root, "/no/such/file");
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_DOUBLE_EQ(copy.answerAccepted(), 12.5);
    EXPECT_EQ(copy.temperatureTests().size(), 4u); // reading twice appends

    clf::TestInformation none(nullptr);
    // An element without a "TestInformation" child leaves the record disabled, and a disabled
    // record writes nothing, so a project without test data stays free of the element.
    QDomElement empty = document.createElement("ZELK_file_V_2_3_1");
    none.read(&empty, "/no/such/file");
    EXPECT_FALSE(none.isEnabled());
    none.write(document, empty);
    EXPECT_TRUE(empty.firstChildElement("TestInformation").isNull());
}

TEST(TestInformationRecord, TestFileBesideTheProjectWins)
{
    QTemporaryDir folder;
    const QString project = folder.path() + "/p.zelk";
    batchtest::writeText(project + ".test",
                         "<TestInformation><Input frequent=\"3\" answerAccepted=\"7\"/></TestInformation>");
    clf::TestInformation record(nullptr);
    // With no element given, the file named after the project plus ".test" is the one source of
    // values. Its content has no flag for enabling, so finding the record there is what switches
    // it on.
    record.read(nullptr, project);
    EXPECT_TRUE(record.isEnabled());
    EXPECT_EQ(record.frequent(), 3);
    EXPECT_DOUBLE_EQ(record.answerAccepted(), 7.0);
}

TEST(TestCases, AnswerChecksRunOnlyForRunTests)
{
    struct Case {
        double answer;
        double accepted;
        const char* status;
        bool failure;
    };
    // The second and third rows enclose the permitted error: 10 against 10.0009 is off by about
    // 0.009 percent and passes, while 10 against 10.01 is off by about 0.1 percent and fails.
    const Case cases[] = {{10, 10, "", false},
                          {10, 10.0009, "", false},
                          {10, 10.01, "", true},
                          {0, 0, "", false},         // 0/0: equal answers pass
                          {0, 5, "", true},          // infinite error fails
                          {std::nan(""), 5, "", true}, // a non-number never passes
                          {0, 5, "skip", false}};    // not run: nothing to compare
    for (const Case& c : cases) {
        clf::TestInformation record(nullptr);
        record.setAnswerAccepted(c.accepted);
        // Without a project the actual temperature is 0, so the check fails
        // whenever it runs.
        if (QString(c.status) == "skip")
            record.temperatureTests().emplace_back(1, 2, 30, 5, 0);
        QDomDocument document = reportDocument();
        // The duration goes in as 1500 and shows up in the report as "1.5", so the argument counts
        // thousandths of the reported unit.
        const bool failed = record.writeTestCase(document, "suite", "t.zelk", "suite/t.zelk", c.answer, 1500,
                                                 c.status, QString());
        const QDomElement testCase = lastCase(document);
        EXPECT_EQ(failed, c.failure) << c.answer << " " << c.accepted << " " << c.status;
        // The return value and the "failure" element have to agree, since a caller may look at
        // either of them.
        EXPECT_EQ(testCase.firstChildElement("failure").isNull(), !c.failure) << c.answer;
        EXPECT_EQ(testCase.attribute("classname"), "win.64.gui.suite");
        EXPECT_EQ(testCase.attribute("time"), "1.5");
        // The count is the same for passed, failed and skipped cases. Adding or dropping a detail
        // in writeTestCase means changing this number.
        EXPECT_EQ(testCase.firstChildElement("details").childNodes().size(), 12);
        EXPECT_EQ(testCase.firstChildElement("temperatureTests").attribute("number"),
                  QString::number(record.temperatureTests().size()));
    }
}

TEST(TestCases, TemperatureOutsideItsTolerance)
{
    clf::TestInformation record(nullptr);
    record.temperatureTests().emplace_back(1, 2, 30, 5, 0);
    QDomDocument document = reportDocument();
    // The actual temperature is 0 and the accepted one 30, so the difference of 30 exceeds the
    // tolerance of 5 and the case fails.
    EXPECT_TRUE(record.writeTestCase(document, "s", "t", "t", 0, 0, QString(), QString()));
    EXPECT_TRUE(lastCase(document).firstChildElement("failure").attribute("message").startsWith(
        "Actual temperature 0 != accepted temperature 30"));
}

TEST(TestCases, ErrorsAndDiagnosticWarnings)
{
    clf::TestInformation record(nullptr);
    // The answer passed below is also 3, so the answer check passes and the warning in the log is
    // left as the reason for the failure.
    record.setAnswerAccepted(3);
    record.setFailOnDiagnosticWarning(true);
    QDomDocument document = reportDocument();
    EXPECT_TRUE(record.writeTestCase(document, "s", "a", "a", 3, 0, QString(), "Solver WARNING: slow"));
    EXPECT_EQ(lastCase(document).firstChildElement("failure").attribute("message"), "Solver WARNING: slow");
    // A status text that is not empty is reported as an "error" element: the message attribute is
    // a fixed phrase, and the status itself becomes the element's text.
    record.writeTestCase(document, "s", "b", "b", 3, 0, "Unknown exception", QString());
    const QDomElement error = lastCase(document).firstChildElement("error");
    EXPECT_EQ(error.attribute("message"), "Test crashed");
    EXPECT_EQ(error.text(), "Unknown exception");
    // Both writes went into the same suite, one entry each; the second did not replace the first.
    EXPECT_EQ(document.documentElement().firstChildElement("testsuite").childNodes().size(), 2);
    EXPECT_TRUE(document.documentElement().firstChildElement("testsuite").attribute("name").startsWith('{'));
}

} // namespace
