#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTranslator>
#include <QUrl>

#include <exception>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QSettings;
class QWidget;

namespace clf {

class CommandLineOptions;
class FormInterface;
class OutputInterface;
class Project;

// Creates the Qt application once (the GUI library's version makes the widget
// application; without it a headless core application is made).
void createQtApplication(int& argc, char** argv);

// Number of processors reported by the system, at least 1.
int processorCount();

// The one application object of the process: command line, run modes,
// output, log, message boxes, crash handling, current project and main form.
class Application : public QObject {
    Q_OBJECT

public:
    // Standard buttons, the values of Qt's message-box buttons.
    enum StandardButton {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        Yes = 0x00004000,
        No = 0x00010000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Cancel = 0x00400000
    };
    // Message-box types; any other value is information.
    enum MessageType { Warning = 0, Critical = 1, Question = 2, Information = 3 };

    // noCommandLine: build the options from no arguments and run in batch
    // mode. splashImage: the image file of the splash window (none when empty).
    Application(int& argc, char** argv, bool noCommandLine = false, const QString& splashImage = QString());
    ~Application() override;

    // The application object. With none it writes the internal-error line,
    // shows it in a box where a window can be shown, and answers null.
    static Application* instance();
    static bool exists();
    // The application object, or null without one (and no internal-error
    // line): for code that also runs without an application.
    static Application* existing();

    virtual void setUrlHandlers();
    virtual void unsetUrlHandlers();
    // The per-user data folder of the running layer, created when missing.
    virtual QString applicationDataPath();
    virtual int exec();
    virtual int execAndClose();
    virtual bool hasCurrentProject();
    // Deletes the "*.part" files left in the folder "updates".
    virtual void removePartialUpdates();
    // The update check's address: the setting "updateServer" followed by
    // "<application name>/win64/latestVersions.html" ("test.html" when
    // QM_UPDATE_SERVER_FILE is set); none without a server.
    void setUpdateUrl();
    virtual void setLanguageLayout(const QString& language);
    virtual void setLayoutDirection(Qt::LayoutDirection direction);
    virtual Qt::LayoutDirection layoutDirection();
    virtual QList<QWidget*> allWidgets();
    virtual bool isLeftToRight();
    virtual bool isRightToLeft();
    virtual void updateLayoutDirection();
    // The main form's project file name (the form is made if there is none).
    virtual QString currentFileName();
    virtual void loadTranslator(const QString& file, const QString& directory);

    virtual void outputTitle(const QString& text);
    virtual void output(const QString& text);
    virtual void showException(const std::exception& exception);
    // The crash dialogue of a catch-all; ends the process unless cancelled.
    virtual void criticalError(const char* function, int line);
    virtual int messageBoxButtons(const QString& text, int type, const QString& button0,
                                  const QString& button1 = QString(), const QString& button2 = QString(),
                                  int defaultButtonNumber = 0, int escapeButtonNumber = -1);
    // Without a user to ask (batch or execute mode, or no window system) the
    // text becomes output and batchAnswer is the answer.
    virtual int messageBox(const QString& text, int type, int buttons = Ok, int defaultButton = NoButton,
                           int batchAnswer = Ok);
    virtual void showMessage(const QString& text);
    virtual void outputStart(const QString& text);
    virtual void outputFinished();
    virtual void outputTableHeader(const QStringList& cells);
    virtual void outputTableRow(const QStringList& cells);
    virtual void updateOutputRow(const QStringList& cells, int column);
    virtual void log(const QString& text);

    virtual bool reservedQuery();
    // A new project (the product makes its own class).
    virtual Project* createProject();
    virtual bool treeFilterEnabled();
    virtual void initialize();
    virtual void setProject(Project* project);
    virtual void unsetProject(Project* project);
    virtual double executeFile(QString* message);
    virtual double runSolver(QString* message);
    virtual void openCommandLineFile();

    // The main form, made and given the current project when none exists.
    FormInterface* form();
    // Registers the main form once; false when one is registered already.
    bool form(FormInterface* mainForm);
    // Makes the framework's form when the application needs one and none is
    // registered (the GUI layers install theirs).
    static void setFormFactory(FormInterface* (*factory)());

    bool isTestMode() const;
    bool isExecuteMode() const;
    bool isSelfTestMode() const;
    bool isCancelled() const;
    void setCancelled(bool cancelled);
    static bool isBatchMode();
    static void setBatchMode(bool batch);
    static bool sceneObjectsEnabled();

    QString displayName() const;
    static void setDisplayName(const QString& name);
    QString applicationName() const;
    QString applicationDirPath() const;
    QString applicationFilePath() const;
    static QString versionText();
    static void setVersionText(const QString& version);
    static QString productName();
    static void setProductName(const QString& name);
    static QString splashText();
    void processEvents();
    QString style() const;
    void setStyle(const QString& name);
    void showSplash();
    void setOpenGLFormat(bool directRendering);

    Project* currentProject() const;
    static QWidget* mainWindowWidget();
    static void setMainWindowWidget(QWidget* widget);
    CommandLineOptions* options() const;
    int runNumber() const;
    QString logText() const;
    static QString batchLogPath();
    static void setBatchLogPath(const QString& path);
    // Writes every console line since start-up to the batch log path, whole
    // and at once; true when there is no such path.
    static bool saveBatchLog();
    double expectedAnswer() const;
    void setExpectedAnswer(double answer);
    double lastAnswer() const;
    bool testFlag() const;
    void setTestFlag(bool flag);
    qint64 runTimeMilliseconds() const;
    // Crash dialogues answered with Cancel so far.
    static int crashCount();

    // True when the form registration found another running instance.
    bool otherInstanceRunning() const;
    // True when the form registration looked for an auto-saved project.
    bool recoveryConsidered() const;
    // Asks whether to recover the auto-saved project (never in batch or
    // execute mode).
    bool askToRecover();

    void writeConsole(const QString& text);
    void openConsole();
    void recordRunStart();
    void recordRunFinish();
    QNetworkReply* networkGet(const QNetworkRequest& request);

signals:
    void solverStarted();
    void SolverFinished();
    void networkAccessManagerFinished(QNetworkReply* reply);

public slots:
    void beep();
    void cancel();
    void exportOutput(const QString& file);
    void exportOutput();
    void emitSolverStarted();
    void emitSolverFinished();
    void helpLinkActivated(const QUrl& link);
    void fileLinkActivated(const QUrl& link);
    void replyFinished(QNetworkReply* reply);

private:
    // Services of other parts of the framework, filled by their owners.
    void createRecoveryFile();
    bool hasRecoveryCopy() const;
    QString lastRecoveryCopy() const;
    void removeRecoveryFile();
    void deleteUndoStack();
    void closeCurrentProject();
    void createAutoUpdate();
    bool compareTestResult();
    int editTestInformation();
    int runRegressionSuite();

    std::unique_ptr<CommandLineOptions> options_;
    QTranslator translator_;
    QElapsedTimer runClock_;
    QElapsedTimer stepClock_;
    std::unique_ptr<QSettings> runHistory_;
    std::unique_ptr<QFile> logFile_;
    QTextStream logStream_;
    QString logText_;
    bool logOpen_ = false;
    double expectedAnswer_ = 0.0;
    double lastAnswer_ = 0.0;
    bool testFlag_ = false;
    QNetworkAccessManager* networkManager_ = nullptr;
    FormInterface* mainForm_ = nullptr;
    Project* currentProject_ = nullptr;
    int runNumber_ = 0;
    bool otherInstanceRunning_ = false;
    bool recoveryConsidered_ = false;
    bool consoleOpen_ = false;
    // Exit code of the batch execution (0, or 65 for a data error).
    int batchExitCode_ = 0;
};

} // namespace clf
