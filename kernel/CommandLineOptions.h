#pragma once

#include <QString>
#include <QStringList>

namespace clf {

class Application;

// One property override of the command line: key -2 without keyGiven
// stands for no key (the project's property).
struct PropertyOverride {
    int key;
    QString name;
    QString value;
    // Given as "name:key"; a given key of -2 names no object.
    bool keyGiven;
};

// The options of the process arguments. Parsing runs the one-shot options
// (version, help, compress, …), which end the process.
class CommandLineOptions {
public:
    // Exit codes of the failures that end the process while parsing.
    enum ExitCode { UsageError = 64, DataError = 65, InputError = 66, OutputError = 73 };

    CommandLineOptions(Application* application, int& argc, char** argv);

    QString inputFileName() const { return inputFile_; }
    QString programPath() const { return programPath_; }
    // Every argument but the open option and the argument after it.
    QStringList arguments() const { return arguments_; }
    QStringList propertyTexts() const { return propertyTexts_; }
    QList<PropertyOverride> propertyOverrides() const { return propertyOverrides_; }
    bool isExecute() const { return execute_; }
    bool isReport() const { return report_; }
    bool isLog() const { return log_; }
    bool isSave() const { return save_; }
    bool isRecursive() const { return recursive_; }
    bool isSelfTest() const { return selfTest_; }
    bool isEditTestInformation() const { return edit_ && selfTest_; }
    bool propertiesWereGiven() const { return propertiesGiven_; }
    // Whether an input file named on the command line does not exist (its
    // line was printed).
    bool inputMissing() const { return inputMissing_; }
    QString solFileName() const { return solFile_; }
    QString suffixText() const { return suffix_; }
    QString xmlReportFileName() const { return xmlReportFile_; }
    int frequency() const { return frequency_; }

    // Runs the program again on one file and answers the child's exit code.
    int runChild(const QString& path) const;

    // The handler of -property.
    static void argumentOptions(CommandLineOptions& options, const QString& value);

    // Whether the main window may offer its start-up dialog: not when the
    // command line named an input file.
    static bool startUpDialogAllowed();

    // The version line and the help text of the program.
    static QString versionLine(const QString& applicationName, const QString& versionText);
    static QString helpText(const QString& applicationName);
    // The "<name>Compressed.ext" form of a path.
    static QString insertBeforeExtension(const QString& path, const QString& word);

    Application* application() const { return application_; }
    void writeConsole(const QString& text) const;

private:
    friend struct OptionActions;

    void parseArgument(const QString& argument);
    void handleFileArgument(const QString& argument);

    Application* application_;
    QString inputFile_;
    QString programPath_;
    QStringList arguments_;
    bool recursive_ = false;
    QString xmlReportFile_;
    int frequency_ = 0;
    bool propertiesGiven_ = false;
    bool execute_ = false;
    bool inputMissing_ = false;
    // Every input file named (positional or with -open), last argument first.
    QStringList inputsNamed_;
    QStringList propertyTexts_{QString()};
    bool edit_ = false;
    bool selfTest_ = false;
    bool report_ = true;
    bool log_ = true;
    bool save_ = true;
    QString solFile_;
    QString suffix_;
    QList<PropertyOverride> propertyOverrides_;
};

} // namespace clf
