#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDomDocument;

namespace clf {

class Application;
class CommandLineOptions;
class Object;
class Project;

// The non-interactive run modes of the application: batch execution with its
// result files, the test comparison, the editing of test information and the
// regression runner with its JUnit-style report.
class RunModes {
public:
    // Exit code of a run whose command line names one property twice.
    static constexpr int UsageError = 64;
    // Exit code of a run whose input did not open or whose property override
    // matched nothing in the file.
    static constexpr int DataError = 65;
    // Exit code of a process that stopped after an internal error.
    static constexpr int CrashExitCode = 70;
    // Exit code of a run that could not write an output it was asked for.
    static constexpr int OutputError = 73;

    // The input file name up to its last ".".
    static QString baseName(const QString& input);
    // The name of the result files: BASE + suffix, else BASE + "." + the
    // override texts made into one word.
    static QString resultName(const CommandLineOptions& options);
    // The override texts joined by spaces with ":" written "_key".
    static QString overrideText(const QStringList& propertyTexts);
    // The text with every path separator written "_", for the part of a
    // result name added to BASE.
    static QString withoutSeparators(QString text);
    // Why an output of the run is not written where it is named, as a
    // sentence: it is the run's input file (links followed), or a file the
    // running user may not write. Empty when it may be written.
    static QString refusalReason(const CommandLineOptions& options, const QString& path);

    // At start-up of a batch execution with its console copy on: BASE.txt
    // (named as the result files) is chosen before the input is opened, so
    // that it gets every line printed, the lines of opening the input among
    // them. The copy is written once, whole, when the run ends (or crashes),
    // so runs sharing a folder never interleave their lines. Any other run
    // has no console copy.
    static void startConsoleCopy(Application& application);
    // Writes the console copy, if the run has one; false (with the line
    // naming it printed) when it could not be written.
    static bool finishConsoleCopy(Application& application);

    // Notes an output of the run that could not be written: the run ends
    // with OutputError after writing everything else. printLine prints
    // "File %1 could not be saved." (writers that print it themselves pass
    // false).
    static void outputNotWritten(Application& application, const QString& fileName, bool printLine = true);
    // The same for an output refused before writing, with the reason after
    // the line.
    static void outputRefused(Application& application, const QString& fileName, const QString& reason);
    // True when the output may be written; otherwise notes and names it.
    static bool writable(Application& application, const QString& fileName);
    static bool outputsMissing();

    // Before the solve: checks that the input was opened, starts the batch
    // log unless start-up did, refuses overrides that put a word where a
    // number belongs, and saves the project with its overrides. False when
    // the input was not opened or an override was refused (nothing else is
    // done then). An override without a key and one with the project's key
    // name one property: that is refused as the same spelling given twice.
    static bool prepareExecution(Application& application);
    // The exit code of a run that prepareExecution refused: UsageError for
    // a property given twice, DataError otherwise.
    static int refusedRunExitCode();
    // After the solve: report and CSV line; false when an override matched
    // nothing in the file (named in a warning line) and when the answer is
    // NaN (no usable result: the "Answer" field stays empty).
    static bool finishExecution(Application& application, double answer);
    // Whether the last prepareExecution found the input opened.
    static bool inputOpened();
    // The .sol file; true when the test failed.
    static bool compareTestResult(Application& application);
    static int editTestInformation(Application& application);
    static int runRegressionSuite(Application& application);

    // Writes the RTF report of the project; the report layer installs it.
    // Without one (or with an empty one) a batch run writes no report.
    using ReportWriter = std::function<bool(Project* project, const QString& fileName, double answer)>;
    static void setReportWriter(ReportWriter writer);

    // The overrides that matched no object or no attribute of the read model.
    static QStringList unmatchedOverrides(const CommandLineOptions& options, Project* project);
    // Called by an object whose list of references was given a key that
    // names no object of the list's kind (noun, in the user's words), at
    // the index-th item of the value. When a command-line override of that
    // property reached the object, the run names the override as matching
    // nothing and fails, and this answers true; false for a key that came
    // from the file itself.
    static bool overrideNamesNothing(const Object* owner, const QString& property, int index, const QString& noun);
    // The lines naming the overrides whose references named nothing.
    static QStringList unresolvedOverrides(const CommandLineOptions& options, Project* project);
    // The field of a CSV line: quoted, with its quotes doubled, when it holds
    // a comma, a quote or a line break; as it is otherwise.
    static QString csvField(const QString& text);
    // The Answer field of the -sl line: five decimals for a magnitude from
    // 0.1 to 1e12 (and for 0), else E notation of up to six significant
    // digits as the console prints it ("9.6E-301", "1.0049E-03"); empty for
    // no number.
    static QString csvAnswer(double answer);
    // A report document read from the file, or a new one when the file is
    // missing or empty; false when the file exists but does not parse.
    static bool loadReport(const QString& fileName, QDomDocument& document);
    static bool saveReport(const QString& fileName, const QDomDocument& document);
    // The classname path of an input file: its folder relative to the
    // working folder, separators written ".".
    static QString classnamePath(const QString& input);

private:
    static int runFolder(Application& application, const QString& path);
    static int runFile(Application& application, const QString& path);
};

} // namespace clf
