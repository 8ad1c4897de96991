/*
 * Keeps a project's regression record, moves it between XML and memory, and judges a finished run
 * against it. read() fills the fields and decides whether the record is enabled, which write()
 * then obeys; writeTestCase() works from the same fields whether enabled or not. The name and
 * project comments belong to the bound project, and two texts prepared by read() stand in when
 * there is none. read() does not clear first: absent attributes keep their present values and
 * temperature tests are appended, so a fresh record needs reset() before it.
 */
#include "kernel/TestInformation.h"

#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/OutputInterface.h"
#include "kernel/Project.h"
#include "kernel/XmlFile.h"

#include <QDateTime>
#include <QFile>
#include <QTime>

#include <cmath>

namespace clf {

namespace {

double number(const QDomElement& element, const char* name, double fallback)
{
    if (!element.hasAttribute(QLatin1String(name)))
        return fallback;
    return element.attribute(QLatin1String(name)).toDouble();
}

// Same rule as number(); text such as "1.5" is not an integer and reads as 0.
int integer(const QDomElement& element, const char* name, int fallback)
{
    if (!element.hasAttribute(QLatin1String(name)))
        return fallback;
    return element.attribute(QLatin1String(name)).toInt();
}

// Six significant digits, so 1234567 becomes "1.23457e+06".
QString general6(double value)
{
    return QString::number(value, 'g', 6);
}

// The relative error in per cent; a non-finite error passes only when the
// two values are exactly equal (0 and 0).
bool exceeds(double accepted, double actual, double tolerance, double* error)
{
    *error = std::fabs((accepted - actual) * 100.0 / actual);
    // A NaN error compares false with everything, so without this branch a NaN answer would pass.
    // Here accepted != NaN is true and the value is reported as exceeding. Accepted 5 against
    // actual 0 gives infinity and also fails.
    if (!std::isfinite(*error))
        return accepted != actual;
    // The error is relative to the actual value, not the accepted one: accepted 100 and actual 80
    // give 25, not 20. An error equal to the tolerance passes.
    return *error > tolerance;
}

// Takes the text of the output dock when the form has one, otherwise the application's log; empty
// when no application exists.
QString outputText()
{
    if (!Application::exists())
        return QString();
    Application* app = Application::instance();
    FormInterface* form = app->form();
    OutputInterface* dock = form ? form->outputDock() : nullptr;
    return dock ? dock->plainText() : app->logText();
}

} // namespace

TestInformation::TestInformation(Project* project) : project_(project)
{
    reset();
}

void TestInformation::reset()
{
    frequent_ = 0;
    mode_ = 0;
    platform_ = 0;
    arch_ = 0;
    answerTol_ = 0.01;
    answerAccepted_ = 0.0;
    answerTheory_ = 0.0;
    discrepancy_ = 0.0;
    online_ = false;
    section_.clear();
    subsection_.clear();
    comments_.clear();
    failOnDiagnosticWarning_ = false;
    temperatureTests_.clear();
}

bool TestInformation::read(const QDomNode* root, const QString& fileName)
{
    QDomElement candidate;
    QDomElement searched;
    if (root && !root->isNull()) {
        candidate = root->firstChildElement(QStringLiteral("TestInformation"));
        searched = root->toElement();
    }
    const QString testFile = fileName + QStringLiteral(".test");
    QDomDocument testDocument;
    // A test file that exists but cannot be read counts as absent, and root is used alone.
    const bool hasTestFile = QFile::exists(testFile) && readXmlFile(testFile, testDocument);
    if (hasTestFile) {
        // The test file takes precedence over root. If its top element is not the record, the
        // candidate found under root stays, but searched still moves to the test file.
        const QDomElement testRoot = testDocument.documentElement();
        if (testRoot.tagName() == QLatin1String("TestInformation"))
            candidate = testRoot;
        searched = testRoot;
    }
    // With no record found, only the enabled flag changes; the other fields keep their values.
    if (candidate.isNull() || ((!root || root->isNull()) && !hasTestFile)) {
        enabled_ = false;
        return true;
    }
    enabled_ = true;
    if (!project_) {
        QDomElement second = searched.firstChildElement();
        second = second.nextSiblingElement();
        disabledName_ = QStringLiteral("[Disabled] ") + second.attribute(QStringLiteral("Name"));
        disabledComments_ =
            QStringLiteral("[Disabled until a project is opened]\n") + second.attribute(QStringLiteral("comments"));
    }
    // A record without an Input element is still enabled and keeps the present field values.
    const QDomElement input = candidate.firstChildElement(QStringLiteral("Input"));
    if (input.isNull())
        return true;
    // Each present value is passed as its own fallback, so an attribute missing from the file
    // leaves the field alone.
    answerTol_ = number(input, "answerTol", answerTol_);
    answerAccepted_ = number(input, "answerAccepted", answerAccepted_);
    if (input.hasAttribute(QStringLiteral("comments")))
        comments_ = input.attribute(QStringLiteral("comments"));
    frequent_ = integer(input, "frequent", frequent_);
    mode_ = integer(input, "mode", mode_);
    platform_ = integer(input, "platform", platform_);
    arch_ = integer(input, "arch", arch_);
    // Flags are stored as integers and any nonzero number means true. The word "true" would read
    // as 0, hence false; write() puts out 1 or 0 to match.
    failOnDiagnosticWarning_ = integer(input, "failOnDiagnosticWarning", failOnDiagnosticWarning_ ? 1 : 0) != 0;

    const QDomElement online = input.firstChildElement(QStringLiteral("Online"));
    if (!online.isNull()) {
        if (online.hasAttribute(QStringLiteral("section")))
            section_ = online.attribute(QStringLiteral("section"));
        if (online.hasAttribute(QStringLiteral("subsection")))
            subsection_ = online.attribute(QStringLiteral("subsection"));
        answerTheory_ = number(online, "answerTheory", answerTheory_);
        discrepancy_ = number(online, "discrepancy", discrepancy_);
        online_ = integer(online, "online", online_ ? 1 : 0) != 0;
    }
    const QDomElement tests = input.firstChildElement(QStringLiteral("temperatureTests"));
    // Without a temperatureTests element, tests is null, has no first child, and the loop does not
    // run. Child tags are not checked, and a missing attribute becomes 0.
    for (QDomNode node = tests.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement test = node.toElement();
        temperatureTests_.emplace_back(number(test, "x", 0), number(test, "y", 0), number(test, "temperature", 0),
                                       number(test, "tolerance", 0), number(test, "time", 0));
    }
    return true;
}

// The attribute names must stay the same as those read() looks up, or saved values would silently
// fall back to the present ones on loading.
void TestInformation::write(QDomDocument& document, QDomNode& root) const
{
    if (!enabled_)
        return;
    QDomElement information = document.createElement(QStringLiteral("TestInformation"));
    QDomElement input = document.createElement(QStringLiteral("Input"));
    input.setAttribute(QStringLiteral("frequent"), frequent_);
    input.setAttribute(QStringLiteral("mode"), mode_);
    input.setAttribute(QStringLiteral("platform"), platform_);
    input.setAttribute(QStringLiteral("arch"), arch_);
    input.setAttribute(QStringLiteral("answerTol"), answerTol_);
    input.setAttribute(QStringLiteral("answerAccepted"), answerAccepted_);
    input.setAttribute(QStringLiteral("comments"), comments_);
    input.setAttribute(QStringLiteral("failOnDiagnosticWarning"), failOnDiagnosticWarning_ ? 1 : 0);
    QDomElement online = document.createElement(QStringLiteral("Online"));
    online.setAttribute(QStringLiteral("online"), online_ ? 1 : 0);
    online.setAttribute(QStringLiteral("answerTheory"), answerTheory_);
    online.setAttribute(QStringLiteral("section"), section_);
    online.setAttribute(QStringLiteral("subsection"), subsection_);
    online.setAttribute(QStringLiteral("discrepancy"), discrepancy_);
    input.appendChild(online);
    // An empty list writes no element, which read() accepts as no tests.
    if (!temperatureTests_.empty()) {
        QDomElement tests = document.createElement(QStringLiteral("temperatureTests"));
        for (const TemperatureTest& test : temperatureTests_) {
            QDomElement entry = document.createElement(QStringLiteral("Test"));
            entry.setAttribute(QStringLiteral("x"), test.x);
            entry.setAttribute(QStringLiteral("y"), test.y);
            entry.setAttribute(QStringLiteral("temperature"), test.temperature);
            entry.setAttribute(QStringLiteral("tolerance"), test.tolerance);
            entry.setAttribute(QStringLiteral("time"), test.time);
            tests.appendChild(entry);
        }
        input.appendChild(tests);
    }
    information.appendChild(input);
    root.appendChild(information);
}

QString TestInformation::name() const
{
    return project_ ? project_->title().toQString() : disabledName_;
}

void TestInformation::setName(const QString& name)
{
    if (project_)
        project_->setTitle(String(name));
}

QString TestInformation::projectComments() const
{
    return project_ ? project_->comments().toQString() : disabledComments_;
}

void TestInformation::setProjectComments(const QString& comments)
{
    if (project_)
        project_->setComments(String(comments));
}

QString TestInformation::temperatureTestsText() const
{
    QStringList lines;
    for (const TemperatureTest& test : temperatureTests_)
        lines << test.text();
    return lines.join(QLatin1Char('\n'));
}

// Replaces the whole list, so time values held by the earlier entries are lost. Lines are not
// checked here: a malformed one still makes an entry, with 0 for the values that cannot be read.
void TestInformation::setTemperatureTestsText(const QString& text)
{
    temperatureTests_.clear();
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.isEmpty())
            temperatureTests_.emplace_back(line);
}

bool TestInformation::writeTestCase(QDomDocument& document, const QString& classnamePath, const QString& name,
                                    const QString& filePath, double answer, qint64 elapsedMilliseconds,
                                    const QString& status, const QString& message) const
{
    QDomElement suite = document.documentElement();
    if (suite.tagName() != QLatin1String("testsuites"))
        suite = document.firstChildElement(QStringLiteral("testsuites"));
    // The document must already hold a testsuite. Otherwise suite is null and the case is attached
    // nowhere, though the checks still run and give their result.
    suite = suite.firstChildElement(QStringLiteral("testsuite"));
    QDomElement testCase = document.createElement(QStringLiteral("testcase"));
    testCase.setAttribute(QStringLiteral("name"), name);
    testCase.setAttribute(QStringLiteral("classname"), QStringLiteral("win.64.gui.") + classnamePath);
    // The report takes seconds: 1500 ms becomes 1.5.
    testCase.setAttribute(QStringLiteral("time"), static_cast<double>(elapsedMilliseconds) * 0.001);
    suite.appendChild(testCase);

    // The status has three meanings: "skip" for a test that did not run, empty for one without an
    // error, and other text as the error itself. An error status does not make the method return
    // true; the checks below still run and decide that.
    const bool skipped = status == QLatin1String("skip");
    if (skipped) {
        testCase.appendChild(document.createElement(QStringLiteral("skipped")));
    } else if (!status.isEmpty()) {
        QDomElement error = document.createElement(QStringLiteral("error"));
        error.setAttribute(QStringLiteral("message"), QStringLiteral("Test crashed"));
        error.appendChild(document.createTextNode(status));
        testCase.appendChild(error);
    }

    // Findings from all the checks are gathered here and become a single failure element at the
    // end. The two lists need not match line for line: a wrong answer adds one failure but two
    // details.
    QStringList failures;
    QStringList details;
    const QString answers = QStringLiteral("Actual answer %1 | Accepted answer %2 | Theoretical answer %3")
                                .arg(answer)
                                .arg(answerAccepted_)
                                .arg(answerTheory_);
    // A test that did not run has no answer to compare.
    if (!skipped) {
        double error = 0.0;
        // For example, accepted 10, actual 10.02 and tolerance 0.01 give an error of about 0.2 per
        // cent, which fails.
        if (exceeds(answerAccepted_, answer, answerTol_, &error)) {
            failures << QStringLiteral("Actual answer %1 != accepted answer %2 (error = %3 > %4)")
                            .arg(answer)
                            .arg(answerAccepted_)
                            .arg(error)
                            .arg(answerTol_);
            details << answers << QStringLiteral("Output: %1").arg(outputText());
        }
        // The word "error" counts as well as "warning", in either case and anywhere in the
        // message, so "0 errors" is a match too.
        if (failOnDiagnosticWarning_ && !message.isEmpty()) {
            const QString lower = message.toLower();
            if (lower.contains(QLatin1String("warning")) || lower.contains(QLatin1String("error"))) {
                failures << message;
                details << answers;
            }
        }
    }

    QDomElement detailsElement = document.createElement(QStringLiteral("details"));
    detailsElement.setAttribute(QStringLiteral("filePath"), filePath);
    // The method is called through this because the parameter name hides it: the parameter names
    // the test case, the method gives the project's title.
    const QList<QPair<QString, QString>> entries = {
        {QStringLiteral("time_now"), QTime::currentTime().toString()},
        {QStringLiteral("answerAccepted"), general6(answerAccepted_)},
        {QStringLiteral("answerActual"), general6(answer)},
        {QStringLiteral("tolerance"), general6(answerTol_)},
        {QStringLiteral("online"), online_ ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("name"), this->name()},
        {QStringLiteral("answerTheory"), general6(answerTheory_)},
        {QStringLiteral("section"), section_},
        {QStringLiteral("subsection"), subsection_},
        {QStringLiteral("discrepancy"), general6(discrepancy_)},
        {QStringLiteral("projectName"), this->name()},
        {QStringLiteral("projectComments"), projectComments()}};
    // Each detail element carries one attribute, with the entry's key as the attribute name.
    for (const auto& entry : entries) {
        QDomElement detail = document.createElement(QStringLiteral("detail"));
        detail.setAttribute(entry.first, entry.second);
        detailsElement.appendChild(detail);
    }
    testCase.appendChild(detailsElement);

    // Unlike in write(), this element is present even with no tests, with number 0.
    QDomElement tests = document.createElement(QStringLiteral("temperatureTests"));
    tests.setAttribute(QStringLiteral("number"), static_cast<int>(temperatureTests_.size()));
    // Read once and compared with every entry. Without a project it is 0, so every nonzero
    // accepted temperature of a test that ran is reported as a failure.
    const double actualTemperature = project_ ? project_->temperatureActual() : 0.0;
    for (const TemperatureTest& test : temperatureTests_) {
        QDomElement entry = document.createElement(QStringLiteral("test"));
        entry.setAttribute(QStringLiteral("x"), test.x);
        entry.setAttribute(QStringLiteral("y"), test.y);
        entry.setAttribute(QStringLiteral("temperatureAccepted"), test.temperature);
        entry.setAttribute(QStringLiteral("tolerance"), test.tolerance);
        entry.setAttribute(QStringLiteral("time"), test.time);
        entry.setAttribute(QStringLiteral("temperatureActual"), actualTemperature);
        tests.appendChild(entry);
        double error = 0.0;
        // A skipped test still lists its temperature entries above; just the comparison is left
        // out.
        if (!skipped && exceeds(test.temperature, actualTemperature, test.tolerance, &error)) {
            failures << QStringLiteral("Actual temperature %1 != accepted temperature %2 (error = %3 > %4 at (%5, %6))")
                            .arg(actualTemperature)
                            .arg(test.temperature)
                            .arg(error)
                            .arg(test.tolerance)
                            .arg(test.x)
                            .arg(test.y);
            details << QStringLiteral("Actual temperature %1 | Accepted temperature %2")
                           .arg(actualTemperature)
                           .arg(test.temperature);
        }
    }
    testCase.appendChild(tests);

    // Messages go into the attribute and details into the element's text, one per line. A case
    // that passed gets no failure element.
    if (!failures.isEmpty()) {
        QDomElement failure = document.createElement(QStringLiteral("failure"));
        failure.setAttribute(QStringLiteral("message"), failures.join(QLatin1Char('\n')));
        failure.appendChild(document.createTextNode(details.join(QLatin1Char('\n'))));
        testCase.appendChild(failure);
    }
    return !failures.isEmpty();
}

} // namespace clf
