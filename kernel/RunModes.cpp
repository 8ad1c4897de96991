/*
 * Carries out command-line runs: a solve of one input with property overrides, or a regression
 * suite over files and folders. prepareExecution checks the opened project and the overrides
 * before a solve; finishExecution writes the report and the answer line afterwards and names
 * overrides that had no effect. Files named after the input pass writable first, so that a result
 * does not replace the input. Variables of the file scope keep refusals and failed writes until
 * the run's end. A folder run starts one child process per file, and the children add their test
 * cases to one shared report.
 */
#include "kernel/RunModes.h"

#include "kernel/Application.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernel/TestInformation.h"
#include "kernel/XmlFile.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"
#include "kernelObj/SearchKey.h"
#include "platform/system/FileOutput.h"
#include "platform/system/System.h"
#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTime>
#include <QUuid>

#include <cmath>
#include <exception>

namespace clf {

namespace {

// Set by prepareExecution when the current project really is the input of the run; inputOpened
// hands it out.
bool opened = false;
// Once set it stays set, so one lost output marks the whole run.
bool missingOutput = false;
// The console copy's name when it was refused (see refusalReason), for the
// line at the run's end.
QString refusedCopy;
QString refusedCopyReason;
// The exit code for a run that prepareExecution refused: UsageError for a property given twice,
// DataError otherwise.
int refusedRunCode = RunModes::DataError;

// A reference of an override that named no object (see overrideNamesNothing).
struct UnresolvedReference {
    // The key as written in the file, not the object's key at the time of recording, because
    // unresolvedOverrides compares it with the key typed on the command line.
    int ownerFileKey;
    QString property;
    QString part;
    QString noun;
};

QList<UnresolvedReference>& unresolvedReferences()
{
    // Filled through overrideNamesNothing and read by unresolvedOverrides at the end of the run.
    static QList<UnresolvedReference> references;
    return references;
}

// Empty until the report layer installs its writer: no report then.
RunModes::ReportWriter& reportWriter()
{
    static RunModes::ReportWriter writer;
    return writer;
}

QString joinedOverrides(const QStringList& texts)
{
    // The leading empty text of orderedOverrides turns into a leading space: "", "w=2", "h=3"
    // become " w=2 h=3". resultName removes the spaces, compareTestResult keeps them in its file
    // names.
    return texts.join(QLatin1Char(' '));
}

// The override texts in command-line order (the options are handled from
// the last argument to the first), after the leading empty text.
QStringList orderedOverrides(const CommandLineOptions& options)
{
    // For the arguments w=2 h=3 the handled list is "", "h=3", "w=2". Walking it backwards and
    // stopping before index 0 gives "", "w=2", "h=3".
    const QStringList handled = options.propertyTexts();
    QStringList ordered{QString()};
    for (int i = handled.size() - 1; i >= 1; --i)
        ordered << handled.at(i);
    return ordered;
}

void console(Application& application, const QString& text)
{
    application.writeConsole(text + QLatin1Char('\n'));
}

// A test case of a child that crashed or never started.
void recordCrash(const QString& reportFile, const QString& testFile)
{
    if (reportFile.isEmpty())
        return;
    // A crashed child could not add its own test case, so the parent does it. A report that cannot
    // be read is left untouched.
    QDomDocument document;
    if (!RunModes::loadReport(reportFile, document))
        return;
    // A QDomElement is a handle into the document, so appending to this suite changes what
    // saveReport writes. loadReport has made sure that the suite exists.
    QDomElement suite = document.documentElement().firstChildElement(QStringLiteral("testsuite"));
    QDomElement testCase = document.createElement(QStringLiteral("testcase"));
    testCase.setAttribute(QStringLiteral("name"), QFileInfo(testFile).fileName());
    testCase.setAttribute(QStringLiteral("classname"),
                          QStringLiteral("win.64.gui.") + RunModes::classnamePath(testFile));
    testCase.setAttribute(QStringLiteral("time"), 0.0);
    QDomElement error = document.createElement(QStringLiteral("error"));
    error.setAttribute(QStringLiteral("message"), QStringLiteral("Test crashed"));
    testCase.appendChild(error);
    suite.appendChild(testCase);
    RunModes::saveReport(reportFile, document);
}

// Runs the program on one file or folder. The input given without the open
// option is left out, or the child would run the parent's folder again.
int runChild(const CommandLineOptions& options, const QString& path)
{
    // The other options are passed on unchanged, among them the report file and the recursion, so
    // the child works under the same conditions as its parent.
    QStringList arguments = options.arguments();
    arguments.removeOne(options.inputFileName());
    QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty())
        program = options.programPath();
    // Blocks until the child ends. QProcess::execute answers -2 when the program cannot be started
    // and -1 when it crashes; childCrashed tests for both.
    return QProcess::execute(program, arguments + QStringList{QStringLiteral("-o:") + path});
}

bool childCrashed(int code)
{
    return code == -1 || code == -2 || code == RunModes::CrashExitCode;
}

} // namespace

QString RunModes::baseName(const QString& input)
{
    // Cuts at the last dot: "case.v2.prj" gives "case.v2", and a name without a dot is returned
    // whole.
    const int dot = input.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? input : input.left(dot);
}

QString RunModes::overrideText(const QStringList& propertyTexts)
{
    // The text becomes part of file names, where Windows does not allow a colon: "w:5=2" turns
    // into "w_key5=2".
    QString text = joinedOverrides(propertyTexts);
    text.replace(QLatin1Char(':'), QLatin1String("_key"));
    return text;
}

// A suffix or an override value holding "/" would put the results in
// another folder (or in none): they stay beside the input.
QString RunModes::withoutSeparators(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('_'));
}

QString RunModes::resultName(const CommandLineOptions& options)
{
    // A suffix takes precedence over the overrides. Without one, input "case.prj" with the
    // overrides w:5=2 and h=3 gives "case.w_key5=2h=3", and without overrides plain "case".
    // Callers append the extension, so the outputs of one run share this stem.
    QString name = baseName(options.inputFileName());
    if (!options.suffixText().isEmpty())
        return name + withoutSeparators(options.suffixText());
    if (options.propertiesWereGiven()) {
        QString overrides = overrideText(orderedOverrides(options));
        overrides.remove(QLatin1Char(' '));
        name += QLatin1Char('.') + withoutSeparators(overrides);
    }
    return name;
}

QString RunModes::refusalReason(const CommandLineOptions& options, const QString& path)
{
    // An empty answer means that the path may be written. The comparison is left to isSameFile
    // rather than done on the strings, since one file can be spelled in several ways.
    if (platform::isSameFile(path, options.inputFileName()))
        return QStringLiteral("It is the input file of the run.");
    if (platform::isWriteProtected(path))
        return platform::writeProtectedReason();
    return QString();
}

void RunModes::setReportWriter(ReportWriter writer)
{
    reportWriter() = std::move(writer);
}

bool RunModes::inputOpened()
{
    return opened;
}

namespace {

// A copy that may not be written where it is named collects no lines (so
// that not even a crash writes it) and is named at the run's end.
void startCopy(const CommandLineOptions& options, const QString& path)
{
    // Sets three things together: the reason, the refused name and the batch log path. Either the
    // refused name or the log path is empty afterwards, which finishConsoleCopy relies on to tell
    // the two cases apart.
    refusedCopyReason = RunModes::refusalReason(options, path);
    refusedCopy = refusedCopyReason.isEmpty() ? QString() : path;
    Application::setBatchLogPath(refusedCopy.isEmpty() ? path : QString());
}

bool isCoordinate(const QString& name)
{
    return name.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0;
}

QString overrideSpelling(const PropertyOverride& entry)
{
    // Gives the override back as the user typed it, "w:5" or "w", so that messages can be matched
    // with the command line.
    return entry.keyGiven ? entry.name + QLatin1Char(':') + QString::number(entry.key) : entry.name;
}

// The object an override names: the project when it has no key, none when
// its key is -2 (the key of no object).
Object* overrideTarget(const PropertyOverride& entry, Project* project)
{
    if (!entry.keyGiven)
        return project;
    return entry.key == -2 ? nullptr : List::instance().find(entry.key);
}

// The overrides whose value is no number for an attribute that holds one
// (a word where a capacity belongs): the file's value would be replaced by
// a meaningless one. A coordinate that is no finite number is refused too:
// it would reach the geometry's own arithmetic, which has no word for it.
QStringList nonNumericOverrides(const CommandLineOptions& options, Project* project, QStringList& nonFinite)
{
    // Answers the words given for numeric attributes and adds non-finite coordinates to nonFinite,
    // so that the caller can explain the two differently. Overrides without a target are passed
    // over here; unmatchedOverrides lists them after the solve.
    QStringList refused;
    for (const PropertyOverride& entry : options.propertyOverrides()) {
        Object* target = overrideTarget(entry, project);
        if (!target)
            continue;
        bool number = false;
        const double value = entry.value.trimmed().toDouble(&number);
        if (number && isCoordinate(entry.name) && !std::isfinite(value)) {
            nonFinite << overrideSpelling(entry) + QLatin1Char('=') + entry.value;
            continue;
        }
        // A number is accepted for an attribute of either kind; just a word needs the look at what
        // the attribute holds.
        if (number)
            continue;
        XmlAttributes attributes;
        target->xmlAttributes(attributes);
        // The attribute's value on the target decides: w=wide is refused when w holds a number
        // there and accepted when it holds text. An unknown name is not refused here.
        for (XmlAttrib* attribute : attributes)
            if (attribute && attribute->name().toQString().compare(entry.name, Qt::CaseInsensitive) == 0 &&
                attribute->getVal(target).isNumber()) {
                refused << overrideSpelling(entry) + QLatin1Char('=') + entry.value;
                break;
            }
    }
    return refused;
}

// An override without a key reaches the project, as one with the project's
// key does: two values for one property. The spelling given first on the
// command line is named, as for the same spelling twice.
QString propertyGivenTwice(const CommandLineOptions& options, Project* project)
{
    // Read objects carry their file keys again.
    const int projectKey = project->key();
    // Handled from the last argument to the first: the later entry was given first.
    const QList<PropertyOverride> overrides = options.propertyOverrides();
    // With project key 1, the arguments w=3 w:1=4 are stored as w:1=4, w=3. The outer loop starts
    // at w=3, the inner one finds w:1, the keys agree, and "w" is returned as the spelling given
    // first. Pairs that both have a key or both lack one are not compared here.
    for (int later = overrides.size() - 1; later >= 0; --later)
        for (int earlier = 0; earlier < later; ++earlier) {
            const PropertyOverride& first = overrides.at(later);
            const PropertyOverride& second = overrides.at(earlier);
            const bool oneWithoutKey = first.keyGiven != second.keyGiven;
            const int key = first.keyGiven ? first.key : second.key;
            if (oneWithoutKey && key == projectKey && first.name.compare(second.name, Qt::CaseInsensitive) == 0)
                return overrideSpelling(first);
        }
    return QString();
}

QString notSavedLine(const QString& fileName)
{
    // Uses the translation context of clf::Project, so the line is looked up among that class's
    // texts although it is printed from here.
    return QCoreApplication::translate("clf::Project", "File %1 could not be saved.").arg(fileName);
}

} // namespace

void RunModes::startConsoleCopy(Application& application)
{
    // The options may be null; batch is then false and the later tests are not reached. Outside a
    // batch run, or without the log option, the empty path switches the copy off.
    const CommandLineOptions* options = application.options();
    const bool batch = options && (options->isExecute() || application.testFlag());
    if (batch && options->isLog() && !options->inputFileName().isEmpty())
        startCopy(*options, resultName(*options) + QStringLiteral(".txt"));
    else
        Application::setBatchLogPath(QString());
}

bool RunModes::finishConsoleCopy(Application& application)
{
    // A refused copy has an empty log path, so it must be tested first; the test of the path below
    // would take it for a run without a copy and answer true.
    if (!refusedCopy.isEmpty()) {
        outputRefused(application, refusedCopy, refusedCopyReason);
        return false;
    }
    const QString path = Application::batchLogPath();
    if (path.isEmpty())
        return true;
    if (Application::saveBatchLog())
        return true;
    // The copy is closed: the line goes to the console only.
    Application::setBatchLogPath(QString());
    outputNotWritten(application, path);
    return false;
}

void RunModes::outputNotWritten(Application& application, const QString& fileName, bool printLine)
{
    // Pass printLine as false when the failing call has already named the file, as Project::save
    // does; the loss is then recorded without a second line.
    missingOutput = true;
    if (printLine)
        console(application, notSavedLine(fileName));
}

void RunModes::outputRefused(Application& application, const QString& fileName, const QString& reason)
{
    missingOutput = true;
    console(application, notSavedLine(fileName) + QLatin1Char(' ') + reason);
}

bool RunModes::writable(Application& application, const QString& fileName)
{
    // To be asked before the write itself. A refusal is printed and recorded here, so callers just
    // skip the write and must not report it again.
    const QString reason = refusalReason(*application.options(), fileName);
    if (reason.isEmpty())
        return true;
    outputRefused(application, fileName, reason);
    return false;
}

bool RunModes::outputsMissing()
{
    return missingOutput;
}

bool RunModes::prepareExecution(Application& application)
{
    CommandLineOptions& options = *application.options();
    const QString input = options.inputFileName();
    Project* project = application.currentProject();
    // A current project alone is not enough: it could be another one than the input. The
    // comparison of the names makes sure that the overrides and the answer belong to the requested
    // file.
    opened = project && !input.isEmpty() && application.currentFileName() == input;
    if (!opened) {
        console(application, QStringLiteral("The file %1 could not be opened as a project; no answer was written.")
                                 .arg(input));
        return false;
    }
    const QString name = resultName(options);
    const QString copy = name + QStringLiteral(".txt");
    // The copy may already run, or may already have been refused, under this name from
    // startConsoleCopy. Starting it again is left for a name that differs from both.
    if (options.isLog() && Application::batchLogPath() != copy && refusedCopy != copy)
        startCopy(options, copy);
    // Possible only after the opening, because the project's key is known from then on.
    const QString twice = propertyGivenTwice(options, project);
    if (!twice.isEmpty()) {
        console(application, QStringLiteral("The property %1 is given more than once; give it once.").arg(twice));
        // A usage error writes nothing, as when the command line is read.
        Application::setBatchLogPath(QString());
        refusedCopy.clear();
        refusedRunCode = UsageError;
        return false;
    }
    refusedRunCode = DataError;
    // Both lists are collected before anything is returned, so the user sees the complete set of
    // refused overrides in one run.
    QStringList nonFinite;
    const QStringList refused = nonNumericOverrides(options, project, nonFinite);
    for (const QString& text : refused)
        console(application, QStringLiteral("The property override %1 is refused: the property holds a number.").arg(text));
    for (const QString& text : nonFinite)
        console(application,
                QStringLiteral("The property override %1 is refused: a coordinate must be a finite number.").arg(text));
    if (!refused.isEmpty() || !nonFinite.isEmpty())
        return false;
    // Comes after the checks, so a refused override does not reach a saved copy. A failed save
    // does not stop the solve; it is recorded for outputsMissing.
    if (options.isSave() && options.propertiesWereGiven()) {
        const QString target = name + QLatin1Char('.') + application.applicationName();
        // The input file is never replaced by its modified copy.
        if (writable(application, target)) {
            bool compress = true;
            // The project prints the line naming the file itself.
            if (!project->save(target, compress))
                outputNotWritten(application, target, false);
        }
    }
    return true;
}

bool RunModes::finishExecution(Application& application, double answer)
{
    CommandLineOptions& options = *application.options();
    const QString name = resultName(options);
    Project* project = application.currentProject();
    // Without an installed writer the report option has no effect. writable is evaluated first, so
    // the writer does not run for a refused file.
    if (options.isReport() && reportWriter()) {
        const QString report = name + QStringLiteral(".rtf");
        if (writable(application, report) && !reportWriter()(project, report, answer))
            outputNotWritten(application, report);
    }

    QString solFile = options.solFileName();
    if (!solFile.isEmpty()) {
        // The extension is added unless the name contains ".csv" in either case: "answers" becomes
        // "answers.csv" and "answers.CSV" stays.
        if (!solFile.contains(QLatin1String(".csv"), Qt::CaseInsensitive))
            solFile += QStringLiteral(".csv");
        // Answer -1.25 for case.prj with w=2 gives a line such as "12:30:00
        // 05/03,1.25000,case.prj, w=2". Without overrides the last comma remains, so the line
        // keeps the four columns of the header. The sign is turned as in runFile.
        QString line = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss dd/MM,")) +
                       csvAnswer(-answer) + QLatin1Char(',') +
                       csvField(options.inputFileName()) + QLatin1Char(',');
        if (options.propertiesWereGiven())
            line += csvField(joinedOverrides(orderedOverrides(options)));
        line += QLatin1Char('\n');
        // Earlier lines stay as they were when this one cannot be added.
        if (writable(application, solFile) &&
            !platform::appendToFile(solFile, line.toUtf8(), QByteArrayLiteral("Timestamp,Answer,Input file,Properties\n")))
            outputNotWritten(application, solFile);
    }

    // These overrides were not refused beforehand; the results are already written, and the
    // warnings make the run fail through the return value.
    const QStringList unmatched = unmatchedOverrides(options, project);
    for (const QString& text : unmatched)
        console(application, QStringLiteral("Warning: the property override %1 matched nothing in the file.").arg(text));
    const QStringList unresolved = unresolvedOverrides(options, project);
    for (const QString& text : unresolved)
        console(application, text);
    // A solve without a usable result has written its files and its reasons;
    // the run still fails.
    return unmatched.isEmpty() && unresolved.isEmpty() && !std::isnan(answer);
}

int RunModes::refusedRunExitCode()
{
    return refusedRunCode;
}

bool RunModes::overrideNamesNothing(const Object* owner, const QString& property, int index, const QString& noun)
{
    // True tells the caller that the bad reference came from an override and has been recorded;
    // false that no override is in force for this property.
    const QString value = propertyOverride(owner, property);
    if (!owner || value.isEmpty())
        return false;
    // The index picks one entry of a comma-separated value: index 1 of "3, 7" is "7". Beyond the
    // end, value() gives an empty text instead of failing.
    const QString part = value.split(QLatin1Char(',')).value(index).trimmed();
    unresolvedReferences().append(
        UnresolvedReference{SearchKey::instance().fileKey(owner->key()), property, part, noun});
    return true;
}

QStringList RunModes::unresolvedOverrides(const CommandLineOptions& options, Project* project)
{
    QStringList lines;
    const int projectKey = project ? project->key() : -1;
    for (const PropertyOverride& entry : options.propertyOverrides()) {
        // An override without a key belongs to the project, so the project's key stands in for the
        // comparison with the recorded owner.
        const int key = entry.keyGiven ? entry.key : projectKey;
        QStringList parts;
        QString noun;
        // Gathers the bad parts of one override into one line and drops repeats, since the same
        // reference may have been recorded more than once.
        for (const UnresolvedReference& reference : unresolvedReferences())
            if (reference.ownerFileKey == key && reference.property.compare(entry.name, Qt::CaseInsensitive) == 0 &&
                !parts.contains(reference.part)) {
                parts << reference.part;
                noun = reference.noun;
            }
        // For zones=3,9 with both parts unknown and the noun "zone" the line ends in "3, 9 name no
        // zone."; a single part takes "names". The single arg() call fills the five places at
        // once, so a "%1" inside the value is not replaced in turn.
        if (!parts.isEmpty())
            lines << QStringLiteral("Warning: the property override %1=%2 matched nothing in the file: %3 %4 no %5.")
                         .arg(overrideSpelling(entry), entry.value, parts.join(QStringLiteral(", ")),
                              parts.size() == 1 ? QStringLiteral("names") : QStringLiteral("name"), noun);
    }
    return lines;
}

QString RunModes::csvAnswer(double answer)
{
    // No usable answer leaves the field empty, so the columns of the line stay in place.
    if (std::isnan(answer))
        return QString();
    const double size = std::fabs(answer);
    // Five decimals keep five digits or more from 0.1 up; below, they would
    // keep fewer (0.0010049 read "0.00100").
    if (size == 0.0 || std::isinf(size) || (size >= 0.1 && size <= 1e12))
        return QString::number(answer, 'f', 5);
    // 0.0010049 becomes "1.00490E-03" and, without its trailing zeros, "1.0049E-03". Zero and
    // infinity have to leave above: the text of an infinity has no "E" to search from.
    QString text = QString::number(answer, 'E', 5);
    const int exponent = text.indexOf(QLatin1Char('E'));
    int end = exponent;
    // Stops at the decimal point at the latest. 0.002 gives "2.00000E-03", is cut back to "2." and
    // loses the point as well, which leaves "2E-03".
    while (text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (text.at(end - 1) == QLatin1Char('.'))
        --end;
    return text.remove(end, exponent - end);
}

QString RunModes::csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    // Inner quotes are doubled and the whole is quoted, as CSV readers expect: the text a "b", c
    // becomes "a ""b"", c".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList RunModes::unmatchedOverrides(const CommandLineOptions& options, Project* project)
{
    QStringList unmatched;
    const QList<PropertyOverride> overrides = options.propertyOverrides();
    for (const PropertyOverride& entry : overrides) {
        // No target, as with an unknown key or the key -2, counts as unmatched without a look at
        // attributes. Otherwise the name has to agree with an attribute of the target, regardless
        // of case.
        Object* target = overrideTarget(entry, project);
        bool found = false;
        if (target) {
            XmlAttributes attributes;
            target->xmlAttributes(attributes);
            for (XmlAttrib* attribute : attributes)
                if (attribute && attribute->name().toQString().compare(entry.name, Qt::CaseInsensitive) == 0)
                    found = true;
        }
        if (!found)
            unmatched << overrideSpelling(entry) + QLatin1Char('=') + entry.value;
    }
    return unmatched;
}

bool RunModes::compareTestResult(Application& application)
{
    // True means that the test failed. Without overrides the result goes to "case.prj.sol"; with
    // w:5=2 it goes to "case w_key5=2.sol", and the modified project is saved as "case
    // w_key5=2.prj", so variants of one input do not overwrite each other.
    CommandLineOptions& options = *application.options();
    const QString input = options.inputFileName();
    const double last = application.lastAnswer();
    const double expected = application.expectedAnswer();
    QString resultFile = input + QStringLiteral(".sol");
    const QString overrides = overrideText(orderedOverrides(options));
    if (options.propertiesWereGiven()) {
        const QString base = baseName(input);
        resultFile = base + withoutSeparators(overrides) + QStringLiteral(".sol");
        const int dot = input.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : input.mid(dot);
        bool compress = false;
        const QString saved = base + withoutSeparators(overrides) + extension;
        if (Project* project = application.currentProject())
            if (writable(application, saved) && !project->save(saved, compress))
                outputNotWritten(application, saved, false);
        // The log is named after the input without the overrides, so the variants collect in one
        // file; the overrides are part of the line instead.
        const QString log = input + QStringLiteral(".log");
        const QString line = QString::number(last, 'g', 6) + QStringLiteral(", ") + QTime::currentTime().toString() +
                             QStringLiteral(", ") + overrides + QLatin1Char('\n');
        if (writable(application, log) && !platform::appendToFile(log, line.toUtf8()))
            outputNotWritten(application, log);
    }
    // The deviation in percent of the computed answer: 1.250 expected and 1.251 computed give
    // about 0.08, which is within 0.1 and passes. An answer that is not a number fails, because a
    // comparison with NaN is false.
    const double error = std::fabs((expected - last) * 100.0 / last);
    const bool passed = error <= 0.1;
    const QString result = QString::number(last, 'g', 6) + QLatin1Char(',') + QString::number(error, 'g', 6) +
                           QLatin1Char(',') + QString::number(application.runTimeMilliseconds() * 0.001, 'g', 6) +
                           (passed ? QStringLiteral(",PASS") : QStringLiteral(",FAIL"));
    if (writable(application, resultFile) && !platform::saveFile(resultFile, result.toUtf8()))
        outputNotWritten(application, resultFile);
    return !passed;
}

int RunModes::editTestInformation(Application& application)
{
    // Answers 0 when the file was written, 1 when it could not be read and 2 when it could not be
    // written.
    const QString input = application.options()->inputFileName();
    QDomDocument document;
    if (!readXmlFile(input, document))
        return 1;
    QDomElement root = document.documentElement();
    TestInformation record(nullptr);
    record.read(&root, input);
    // The record has been read by now, so its old element can go. Left in place, it would stand
    // beside the one that write adds.
    QDomElement old = root.firstChildElement(QStringLiteral("TestInformation"));
    if (!old.isNull())
        root.removeChild(old);
    // The dialog of the GUI layers edits the record here; headless runs keep it.
    record.write(document, root);
    return writeXmlFile(document, input, true) ? 0 : 2;
}

int RunModes::runRegressionSuite(Application& application)
{
    const QString path = application.options()->inputFileName();
    // A folder is handled through child processes, a single file in this process. The children of
    // a folder run come through here again with their own path.
    const QFileInfo info(path);
    if (info.isDir())
        return runFolder(application, path);
    if (info.isFile())
        return runFile(application, path);
    application.writeConsole(QStringLiteral("Cannot find ") + path + QLatin1Char('\n'));
    return 0;
}

int RunModes::runFolder(Application& application, const QString& path)
{
    CommandLineOptions& options = *application.options();
    // Projects with the older suffix take part too when the product defines one.
    QStringList filters{QStringLiteral("*.") + Application::productName()};
    if (!clf::product().olderProjectSuffix.isEmpty())
        filters << QStringLiteral("*.") + clf::product().olderProjectSuffix;
    const QDir folder(path);
    int result = 0;
    const QStringList files =
        folder.entryList(filters, QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The children run one after another because runChild waits. This matters for the report: each
    // process reads it, adds its case and writes it back, and two at once could lose a case.
    for (const QString& file : files) {
        const QString child = folder.absolutePath() + QLatin1Char('/') + file;
        const int code = runChild(options, child);
        if (childCrashed(code)) {
            recordCrash(options.xmlReportFileName(), child);
            result = 1;
        } else if (code == 1) {
            // Exit code 2, which runFile gives for an unreadable file without an enabled record,
            // does not fail the folder.
            result = 1;
        }
    }
    if (options.isRecursive()) {
        // Leaving out "." and ".." keeps a child from running this folder or its parent again.
        // Deeper levels are reached by the child itself, which gets the recursive option too.
        const QStringList folders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& sub : folders)
            if (runChild(options, folder.absolutePath() + QLatin1Char('/') + sub) != 0)
                result = 1;
    }
    return result;
}

QString RunModes::classnamePath(const QString& input)
{
    // Relative to the working directory, with dots for both kinds of separators:
    // "suite/zones/a.prj" gives "suite.zones", which report readers show as a package name.
    QString folder = QDir::current().relativeFilePath(QFileInfo(input).absolutePath());
    folder.replace(QLatin1Char('/'), QLatin1Char('.'));
    folder.replace(QLatin1Char('\\'), QLatin1Char('.'));
    return folder;
}

bool RunModes::loadReport(const QString& fileName, QDomDocument& document)
{
    QByteArray content;
    QFile file(fileName);
    if (!fileName.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text))
        content = file.readAll();
    // A missing or blank report starts a new document with one empty suite, so callers can append
    // without asking whether the file is new.
    if (content.trimmed().isEmpty()) {
        document = QDomDocument();
        document.appendChild(
            document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement suites = document.createElement(QStringLiteral("testsuites"));
        QDomElement suite = document.createElement(QStringLiteral("testsuite"));
        suite.setAttribute(QStringLiteral("name"), QUuid::createUuid().toString());
        suite.setAttribute(QStringLiteral("timestamp"),
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
        suites.appendChild(suite);
        document.appendChild(suites);
        return true;
    }
    // The same checked reader as project files: a report file is outside input too.
    if (!readXmlBytes(content, document))
        return false;
    // Callers append to the first testsuite, so well-formed XML of another shape is refused too.
    // On false they must not save, or the file's content would be lost.
    return document.documentElement().tagName() == QLatin1String("testsuites") &&
           !document.documentElement().firstChildElement(QStringLiteral("testsuite")).isNull();
}

bool RunModes::saveReport(const QString& fileName, const QDomDocument& document)
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setCodec("UTF-8");
    // Takes the encoding for the XML declaration from the stream, so the codec has to be set
    // before and the declaration agrees with the bytes.
    document.save(out, 1, QDomNode::EncodingFromTextStream);
    // The stream buffers its text; without the flush the end of the document could be absent from
    // the bytes.
    out.flush();
    return platform::saveFile(fileName, bytes);
}

int RunModes::runFile(Application& application, const QString& path)
{
    CommandLineOptions& options = *application.options();
    Application::setBatchMode(true);
    platform::addNoGpFaultErrorMode();
    if (Settings* settings = Settings::instance()) {
        settings->setShowStartUpDialog(false);
        settings->saveShowStartUpDialog();
    }
    // Read before the project is opened, since the record decides whether the file runs at all.
    TestInformation record(application.currentProject());
    QDomDocument input;
    if (readXmlFile(path, input)) {
        QDomElement root = input.documentElement();
        record.read(&root, path);
    } else {
        // An unreadable file can still have an enabled record, and then goes on as a test.
        // Otherwise it is no test, and 2 is answered.
        record.read(nullptr, path);
        if (!record.isEnabled())
            return 2;
    }

    // Record value 0 is skipped under each setting. Option 1 leaves out records of 2, option 2
    // leaves out records of 1, and option 3 runs nothing but records of 3. The conditions only
    // ever add a skip, so their order does not matter.
    const int frequency = options.frequency();
    const int frequent = record.frequent();
    bool skip = frequent == 0;
    if (frequency == 1 && frequent == 2)
        skip = true;
    if (frequency == 2 && frequent == 1)
        skip = true;
    if (frequency == 3 && frequent != 3)
        skip = true;
    if (record.mode() != 0 && record.mode() != 1)
        skip = true;
    if (record.platform() != 0 && record.platform() != 1)
        skip = true;
    if (record.arch() != 0 && record.arch() != 2)
        skip = true;

    // Stays empty for a run without trouble. Otherwise it holds "skip" or the text of the error,
    // and the return value below is derived from it.
    QString status;
    QString message;
    double answer = 0.0;
    if (skip) {
        status = QStringLiteral("skip");
    } else {
        // Exceptions end as a status text, so a throwing test still gets its case in the report
        // and does not end the process.
        try {
            application.openCommandLineFile();
            // Turned in sign before testResultValue gets it, so the project may replace the
            // already turned value.
            answer = -application.executeFile(&message);
            if (!inputOpened())
                status = QStringLiteral("The file %1 could not be opened.").arg(path);
            if (Project* project = application.currentProject())
                answer = project->testResultValue(answer);
        } catch (const std::exception& exception) {
            status = QString::fromLocal8Bit(exception.what());
        } catch (int code) {
            status = QString::number(code);
        } catch (...) {
            status = QStringLiteral("Unknown exception");
        }
    }
    // The project the record was bound to was replaced by the one just opened.
    record.rebind(application.currentProject());

    const QString reportFile = options.xmlReportFileName();
    bool failed = false;
    if (!reportFile.isEmpty()) {
        QDomDocument report;
        if (!loadReport(reportFile, report)) {
            application.writeConsole(
                QStringLiteral("The report file %1 could not be read; it was left as it was.\n").arg(reportFile));
            return 1;
        }
        // The verdict on the answer comes from writeTestCase, so without a report file the status
        // alone decides the exit code.
        failed = record.writeTestCase(report, classnamePath(path), QFileInfo(path).fileName(), path, answer,
                                     application.runTimeMilliseconds(), status, message);
        if (!saveReport(reportFile, report)) {
            application.writeConsole(notSavedLine(reportFile) + QLatin1Char('\n'));
            return 1;
        }
    }
    // A skipped test has a status but is no error: it answers 0 unless the record reports a
    // failure.
    const bool erred = !status.isEmpty() && status != QLatin1String("skip");
    return failed || erred ? 1 : 0;
}

} // namespace clf
