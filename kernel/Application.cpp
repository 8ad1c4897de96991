/*
 * Holds the application object that interactive, execute and test runs share: it starts Qt and the
 * kernel services, runs the chosen mode and shuts everything down in a fixed order. Text given to
 * output() goes to the log, to the form's output dock and, in execute mode, to the console.
 * Questions go to the user through GUI hooks, or get a preset answer when nobody can be asked.
 * State such as the object pointer, the batch flag and the console copy is file-level, so static
 * functions, hooks and the fault handler can reach it. A stored normal-close flag, cleared when
 * the form is set up and set again by the destructor, tells the next start whether to offer
 * recovery.
 */
#include "kernel/Application.h"
#include "kernel/Project.h"

#include "clfbase/InternalError.h"
#include "clfbase/Words.h"
#include "kernel/ActionsStack.h"
#include "kernel/AutoUpdate.h"
#include "kernel/CommandLineOptions.h"
#include "kernel/FileNameCodec.h"
#include "kernel/FormInterface.h"
#include "kernel/FrameworkServices.h"
#include "kernel/GuiHooks.h"
#include "kernel/OutputInterface.h"
#include "kernel/OutputText.h"
#include "kernel/RecoveryFile.h"
#include "kernel/RunModes.h"
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "platform/system/FileOutput.h"
#include "platform/system/System.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace clf {

namespace {

Application* theApplication = nullptr;
bool batchMode = false;
bool sceneObjects = false;
bool cancelRequested = false;
// Counts the critical errors after which the user chose to go on; criticalError() stops offering
// that choice at three.
int crashes = 0;
QWidget* mainWidget = nullptr;
QString theDisplayName;
QString theSplashText;
QString theVersionText = QStringLiteral("0");
QString theProductName;
QString theBatchLogPath;
// The console lines of the run, for the copy written at its end.
QByteArray theBatchLog;
// The copy's path as the file system takes it, for the crash handler.
QByteArray theBatchLogNativePath;

// A process killed by a fault still leaves its console copy: written with
// the calls a signal handler may make, then the signal's own ending.
void saveBatchLogAndDie(int signalNumber)
{
    if (!theBatchLogNativePath.isEmpty()) {
        // A buffer on the stack, because a signal handler must not allocate memory.
        char temporary[4096];
        const int length = theBatchLogNativePath.size();
        // Leaves room for ".crash" and its closing zero; a longer path skips the copy rather than
        // overrun the buffer.
        if (length + 8 < static_cast<int>(sizeof(temporary))) {
            std::memcpy(temporary, theBatchLogNativePath.constData(), static_cast<size_t>(length));
            std::memcpy(temporary + length, ".crash", 7);
            // Written under a temporary name and renamed only when complete, so a copy already at
            // the final path is never replaced by half a file.
            const int descriptor = ::open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (descriptor >= 0) {
                const char* data = theBatchLog.constData();
                qint64 left = theBatchLog.size();
                while (left > 0) {
                    // write may take only part of the data, so the loop moves on by what was
                    // accepted and gives up on an error.
                    const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
                    if (written <= 0)
                        break;
                    data += written;
                    left -= written;
                }
                ::close(descriptor);
                if (left == 0)
                    ::rename(temporary, theBatchLogNativePath.constData());
                else
                    ::unlink(temporary);
            }
        }
    }
    // The default action is restored first; otherwise raise would lead back into this handler
    // instead of ending the process by the signal.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}
QString theStyleName;
FormInterface* (*formFactory)() = nullptr;
// The Qt application made by createQtApplication, deleted with the application.
QCoreApplication* createdQtApplication = nullptr;

const char* const runningMutexName = "Local\\Quellmarch_Software_RUNNING";

void setOrganisation()
{
    QCoreApplication::setOrganizationDomain(QStringLiteral("quellmarch.com"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quellmarch"));
}

Settings* settings()
{
    return Settings::instance();
}

// The object kernel reaches the application through its hooks.
void fillKernelHooks()
{
    KernelHooks& hooks = kernelHooks();
    hooks.applicationExists = true;
    hooks.messageBox = [](int type, const QString& text) {
        // The hook can be called when no application object exists. The text then goes to standard
        // output and the answer is Ok.
        if (!Application::exists()) {
            std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
            return static_cast<int>(Application::Ok);
        }
        return Application::instance()->messageBox(text, type, Application::Ok, Application::NoButton,
                                                   Application::Ok);
    };
    hooks.messageBoxButtons = [](int type, const QString& text, const QStringList& buttons) {
        if (!Application::exists()) {
            std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
            // Without an application the first button, number 0, counts as pressed.
            return 0;
        }
        return Application::instance()->messageBoxButtons(text, type, buttons.value(0), buttons.value(1),
                                                          buttons.value(2), 0, -1);
    };
    hooks.displayName = [] { return theDisplayName; };
    hooks.showKeys = [] {
        // The cast gives null when there are no settings or they are of another class, and keys
        // are then not shown.
        auto* settings = dynamic_cast<Settings*>(BaseSettings::instance());
        return settings && settings->showKeys();
    };
}

// The framework's drawable classes, checked at start-up.
bool frameworkClassesRegistered()
{
    static const char* const classes[] = {"clf::Point",         "clf::Part",       "clf::StraightLine",
                                          "clf::Quadrilateral", "clf::SingleArc",  "clf::Column",
                                          "clf::MultiArc"};
    for (const char* name : classes)
        if (!Prototype::find(QString::fromLatin1(name)))
            return false;
    return true;
}

// Exits at once, keeping the crash marker: the application object is not
// destroyed, so the next interactive start offers recovery.
[[noreturn]] void exitAfterCrash()
{
    std::fflush(stdout);
    // Saved here because the ordinary end of the run, which would write the console copy, is not
    // reached.
    Application::saveBatchLog();
    if (Settings::instance())
        Settings::qSettings()->sync();
    // _Exit runs no destructors and no exit handlers, so the normal-close flag stays false in the
    // settings.
    std::_Exit(70);
}

} // namespace

void createQtApplication(int& argc, char** argv)
{
    // A Qt application made by the caller is kept and remains the caller's: createdQtApplication
    // stays null, so the destructor does not delete it.
    if (QCoreApplication::instance())
        return;
    // Qt warns on every start without a session runtime folder; it gets the
    // private one the instance lock uses.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = platform::runtimeFolder();
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QLocale locale;
    // Numbers formatted through the default locale come out as 12345 rather than 12,345.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
    // The GUI hook can supply an application with windows; without it a console-only
    // QCoreApplication is enough.
    if (guiHooks().createQtApplication)
        createdQtApplication = guiHooks().createQtApplication(argc, argv);
    else
        createdQtApplication = new QCoreApplication(argc, argv);
    setOrganisation();
}

int processorCount()
{
    return platform::processorCount();
}

Application::Application(int& argc, char** argv, bool noCommandLine, const QString& splashImage)
{
    // Past a file-size limit a write fails (and is reported) instead of
    // killing the process with its outputs half written.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that stops early (a pipe into head) must not end the run
    // before its files are written: console writes then fail quietly.
    std::signal(SIGPIPE, SIG_IGN);
    // Before the arguments are read: a file name in any encoding opens.
    FileNameCodec::install();
    // An application made by the caller may have no organisation set, but recordRunStart() opens
    // its store under that name.
    if (QCoreApplication::instance() && QCoreApplication::organizationName().isEmpty())
        setOrganisation();
    // Without a command line the options are built from zero arguments and the run becomes a batch
    // run. initialize() called from here runs this class's version, since a derived part is not
    // built yet.
    if (noCommandLine) {
        int noArguments = 0;
        options_ = std::make_unique<CommandLineOptions>(this, noArguments, nullptr);
        batchMode = true;
        initialize();
    } else {
        // The options see the arguments before the Qt application does, because Qt removes the
        // ones it recognises from argc and argv.
        options_ = std::make_unique<CommandLineOptions>(this, argc, argv);
    }
    setOpenGLFormat(false);
    setUrlHandlers();
    createQtApplication(argc, argv);
    runClock_.start();
    if (theApplication)
        CLF_INTERNAL_ERROR(QStringLiteral("An application has already been created"));
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(&translator_);
    // Set before the hooks and services are installed, as the message hooks find the application
    // through this pointer.
    theApplication = this;
    fillKernelHooks();
    installFrameworkServices();
    sceneObjects = true;
    theSplashText = QStringLiteral("version: ") + theVersionText + QStringLiteral(" (x64)") + QStringLiteral("\n\n");
    // The last argument is true only for an interactive run: not execute mode, not batch and not
    // self-test.
    if (!splashImage.isEmpty() && guiHooks().createSplash)
        guiHooks().createSplash(splashImage, theSplashText,
                                !options_->isExecute() && !batchMode && !options_->isSelfTest());
    stepClock_.start();
    QCoreApplication* qtApplication = QCoreApplication::instance();
    // The signal is looked up by name because a plain QCoreApplication has none called
    // lastWindowClosed. The text-based connect also keeps this code free of the GUI classes.
    if (qtApplication && qtApplication->metaObject()->indexOfSignal("lastWindowClosed()") >= 0)
        connect(qtApplication, SIGNAL(lastWindowClosed()), qtApplication, SLOT(quit()));
    currentProject_ = nullptr;
    mainForm_ = nullptr;
    recordRunStart();
    // Called for its side effect: it creates the data folder when that is not there yet.
    applicationDataPath();
    if (!frameworkClassesRegistered())
        CLF_INTERNAL_ERROR(QStringLiteral("Some classes were not registered"));
    createAutoUpdate();
    RunModes::startConsoleCopy(*this);
}

Application::~Application()
{
    // Goes first, so that no network reply reaches an object that is already partly taken down.
    delete networkManager_;
    networkManager_ = nullptr;
    cancelRequested = true;
    // Must come before runHistory_ is reset below, as it writes the finish time and the log text
    // into that store.
    recordRunFinish();
    unsetUrlHandlers();
    options_.reset();
    deleteUndoStack();
    runHistory_.reset();
    // The stream writes into logFile_, so it is flushed before the file is closed and released.
    logStream_.flush();
    if (logFile_)
        logFile_->close();
    logFile_.reset();
    closeCurrentProject();
    currentProject_ = nullptr;
    delete mainForm_;
    mainForm_ = nullptr;
    if (Settings* store = settings()) {
        // Marked only after the project and the form are gone. A run that ends earlier leaves the
        // false value that form() stored, which the next start reads as a crash.
        store->setIsNormalClose(true);
        store->saveIsNormalClose();
        Settings::qSettings()->sync();
    }
    removeRecoveryFile();
    // Cleared before the Qt application is deleted, so anything that asks during that deletion is
    // told there is no application.
    theApplication = nullptr;
    delete createdQtApplication;
    createdQtApplication = nullptr;
}

Application* Application::instance()
{
    // Unlike existing(), which quietly returns null, this reports the missing application and then
    // still returns null, so callers that may run without one should use existing().
    if (!theApplication) {
        const QString text = QStringLiteral("Cannot create Application instance with passing argc& ref");
        CLF_INTERNAL_ERROR(text);
        if (guiHooks().messageBox)
            guiHooks().messageBox(nullptr, QStringLiteral("ERROR"), text, Critical, Ok, NoButton);
    }
    return theApplication;
}

bool Application::exists()
{
    return theApplication != nullptr;
}

Application* Application::existing()
{
    return theApplication;
}

void Application::setUrlHandlers()
{
    if (guiHooks().setUrlHandlers)
        guiHooks().setUrlHandlers(this);
}

void Application::unsetUrlHandlers()
{
    if (guiHooks().unsetUrlHandlers)
        guiHooks().unsetUrlHandlers();
}

QString Application::applicationDataPath()
{
    QString base = platform::userAppDataPath();
    // With no user data folder, or one that cannot be made, the temporary folder serves as the
    // base, so the result is never an empty path.
    if (base.isEmpty() || !QDir().mkpath(base))
        base = QDir::tempPath();
    const QString path = base + QStringLiteral("/Quellmarch/") + QString::fromLatin1(Settings::level).toUpper();
    QDir().mkpath(path);
    return QDir::toNativeSeparators(path);
}

int Application::exec()
{
    try {
        // Both cases run the file straight through without an event loop, and the application
        // object is not deleted here.
        if (testFlag_ || options_->isExecute()) {
            executeFile(nullptr);
            if (testFlag_ && RunModes::inputOpened())
                compareTestResult();
            RunModes::finishConsoleCopy(*this);
            // Everything that could be written was: a missing output fails the run.
            return RunModes::outputsMissing() ? RunModes::OutputError : batchExitCode_;
        }
        if (options_->isEditTestInformation())
            return editTestInformation();
        if (options_->isSelfTest())
            return runRegressionSuite();
        const int result = QCoreApplication::exec();
        // The object deletes itself, so it must have been made with new and must not be used after
        // exec() returns. The result is held in a local variable for that reason.
        delete this;
        return result;
    } catch (...) {
        // Returns only when the user chose to go on; exec() then ends with -1.
        criticalError("clf::Application::exec", __LINE__);
    }
    return -1;
}

int Application::execAndClose()
{
    // The event loop runs for about one second before it is told to quit; then the object deletes
    // itself as in exec().
    QTimer::singleShot(1000, QCoreApplication::instance(), &QCoreApplication::quit);
    const int result = QCoreApplication::exec();
    delete this;
    return result;
}

bool Application::hasCurrentProject()
{
    return currentProject_ != nullptr;
}

void Application::removePartialUpdates()
{
    QDir updates(applicationDataPath() + QDir::separator() + QStringLiteral("updates"));
    if (!updates.exists())
        return;
    // Only names ending in ".part", in any case, are removed; other files in the updates folder
    // stay.
    for (const QString& name : updates.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.endsWith(QLatin1String(".part"), Qt::CaseInsensitive))
            updates.remove(name);
}

void Application::setUpdateUrl()
{
    Settings* store = settings();
    QString base = store ? store->updateServer().trimmed() : QString();
    QString address;
    if (!base.isEmpty()) {
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        // With server S and application A the address is S/A/win64/latestVersions.html; a
        // non-empty QM_UPDATE_SERVER_FILE selects test.html instead. A server given with a closing
        // slash gets no second one.
        const QString file = qEnvironmentVariableIsEmpty("QM_UPDATE_SERVER_FILE") ? QStringLiteral("latestVersions.html")
                                                                                  : QStringLiteral("test.html");
        address = base + QStringLiteral("%1/%2/").arg(QCoreApplication::applicationName(), QStringLiteral("win64")) + file;
    }
    // Also reached with an empty address when no server is set, which replaces an address given
    // before.
    AutoUpdate::standard()->setUrl(address);
}

void Application::setLanguageLayout(const QString& language)
{
    setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
}

void Application::setLayoutDirection(Qt::LayoutDirection direction)
{
    if (guiHooks().setLayoutDirection)
        guiHooks().setLayoutDirection(direction);
}

Qt::LayoutDirection Application::layoutDirection()
{
    return guiHooks().layoutDirection ? guiHooks().layoutDirection() : Qt::LeftToRight;
}

QList<QWidget*> Application::allWidgets()
{
    return guiHooks().allWidgets ? guiHooks().allWidgets() : QList<QWidget*>();
}

bool Application::isLeftToRight()
{
    return layoutDirection() == Qt::LeftToRight;
}

bool Application::isRightToLeft()
{
    return layoutDirection() == Qt::RightToLeft;
}

void Application::updateLayoutDirection()
{
    // The direction is compared before and after, so widgets are touched only on a real change.
    // Without a GUI hook both values are left-to-right and nothing happens.
    const Qt::LayoutDirection before = layoutDirection();
    if (Settings* store = settings())
        setLanguageLayout(store->language());
    const Qt::LayoutDirection after = layoutDirection();
    if (after != before && guiHooks().setWidgetLayoutDirection)
        for (QWidget* widget : allWidgets())
            guiHooks().setWidgetLayoutDirection(widget, after);
}

QString Application::currentFileName()
{
    // form() makes the main form on first use when a factory is set, so even this query can
    // trigger its construction.
    FormInterface* mainForm = form();
    return mainForm ? mainForm->fileName() : QString();
}

void Application::loadTranslator(const QString& file, const QString& directory)
{
    translator_.load(file, directory, QStringLiteral(""), QStringLiteral(""));
    words::retranslate();
}

void Application::outputTitle(const QString& text)
{
    output(QStringLiteral("[[ ") + text + QStringLiteral(" ]]\n"));
}

void Application::output(const QString& text)
{
    if (text.isEmpty())
        return;
    // Each target gets its own form of the text: the log takes it as given, the dock wraps it in
    // HTML, and the console gets it with the markup stripped.
    log(text);
    if (OutputInterface* dock = mainForm_ ? mainForm_->outputDock() : nullptr)
        dock->addText(QStringLiteral("<html><body><br>") + text + QStringLiteral("</br></body></html>"));
    if (isExecuteMode())
        writeConsole(stripHtml(text) + QLatin1Char('\n'));
}

void Application::showException(const std::exception& exception)
{
    // The exception's text is used as the translation key; without a translation Qt gives the same
    // text back.
    messageBox(QCoreApplication::translate("clf::Application", exception.what()), Critical, Ok, NoButton, Ok);
}

void Application::criticalError(const char* function, int line)
{
    if (guiHooks().removeOverrideCursor)
        guiHooks().removeOverrideCursor();
    QString text = QStringLiteral("An error has been encountered that is likely to cause the application to become "
                                  "unstable. %1 will now close down. To attempt to recover your project please close "
                                  "down any other running instances of %1 and restart the software.")
                       .arg(theDisplayName);
    if (qEnvironmentVariableIsSet("QM_CRASH"))
        text += QStringLiteral("\n\nAt function %1 line %2").arg(QString::fromLatin1(function)).arg(line);
    // Cancel is offered while crashes is 0, 1 or 2. After three continued errors the fourth box
    // has only Ok, and the program then closes.
    const int buttons = crashes < 3 ? (Ok | Cancel) : Ok;
    // In batch and execute mode the preset answer is Ok, so an unattended run exits here without
    // waiting for anyone.
    if (messageBox(text, Critical, buttons, Ok, Ok) == Cancel) {
        ++crashes;
        return;
    }
    exitAfterCrash();
}

int Application::messageBoxButtons(const QString& text, int type, const QString& button0, const QString& button1,
                                   const QString& button2, int defaultButtonNumber, int escapeButtonNumber)
{
    // In the three cases where nobody can be asked the text is only written out and 0, the first
    // button, is returned. Callers should therefore put the answer fit for an unattended run
    // first.
    if (batchMode) {
        output(text);
        return 0;
    }
    if (isExecuteMode()) {
        outputTitle(text);
        return 0;
    }
    if (!guiHooks().messageBoxButtons) {
        output(text);
        return 0;
    }
    // Remembers whether a cursor was really pushed, so that the pop below stays balanced.
    const bool pushed = guiHooks().pushArrowCursor && guiHooks().pushArrowCursor();
    const int answer = guiHooks().messageBoxButtons(mainWidget, theDisplayName + QLatin1Char(' '), text, type, button0,
                                                    button1, button2, defaultButtonNumber, escapeButtonNumber);
    if (pushed && guiHooks().popCursor)
        guiHooks().popCursor();
    return answer;
}

int Application::messageBox(const QString& text, int type, int buttons, int defaultButton, int batchAnswer)
{
    // batchAnswer is what the caller gets whenever no box can be shown: in batch mode, in execute
    // mode or without a GUI hook. It can differ from defaultButton, which only goes to the box.
    if (batchMode) {
        output(text);
        return batchAnswer;
    }
    if (isExecuteMode()) {
        outputTitle(text);
        return batchAnswer;
    }
    if (!guiHooks().messageBox) {
        output(text);
        return batchAnswer;
    }
    const bool pushed = guiHooks().pushArrowCursor && guiHooks().pushArrowCursor();
    const int answer = guiHooks().messageBox(mainWidget, theDisplayName + QLatin1Char(' '), text, type, buttons,
                                             defaultButton);
    if (pushed && guiHooks().popCursor)
        guiHooks().popCursor();
    return answer;
}

void Application::showMessage(const QString& text)
{
    messageBox(QCoreApplication::translate("clf::Application", text.toUtf8().constData()), Warning, Ok, NoButton, Ok);
}

void Application::outputStart(const QString& text)
{
    // There is one step clock, so a second start before the finish restarts it and only the latest
    // step is timed.
    stepClock_.restart();
    output(text + QStringLiteral("..."));
}

void Application::outputFinished()
{
    output(QStringLiteral("-finished in ") + QString::number(stepClock_.elapsed()) + QStringLiteral(" ms"));
}

void Application::outputTableHeader(const QStringList& cells)
{
    // Tables go to the dock and the console but not through log(), so they are missing from the
    // log file and from logText_.
    if (OutputInterface* dock = mainForm_ ? mainForm_->outputDock() : nullptr) {
        dock->beginTable(cells.size());
        dock->addTableRow(cells);
    }
    if (isExecuteMode())
        writeConsole(consoleTableRow(cells) + QLatin1Char('\n'));
}

void Application::outputTableRow(const QStringList& cells)
{
    if (OutputInterface* dock = mainForm_ ? mainForm_->outputDock() : nullptr)
        dock->addTableRow(cells);
    if (isExecuteMode())
        writeConsole(consoleTableRow(cells));
}

void Application::updateOutputRow(const QStringList& cells, int column)
{
    // The dock changes its last row in place, while a printed console line cannot be changed, so
    // the whole row is printed again there.
    if (OutputInterface* dock = mainForm_ ? mainForm_->outputDock() : nullptr)
        dock->updateLastRow(cells, column);
    if (isExecuteMode())
        writeConsole(consoleTableRow(cells));
}

void Application::log(const QString& text)
{
    Settings* store = settings();
    // The log file is set up at the first line logged. logFile_ is created even when there is no
    // home folder, so the opening is tried only once and logOpen_ remembers how it went.
    if (!logFile_) {
        const QString home = store ? store->homePath() : QString();
        // No home folder means no log file (not one at the file-system root).
        logFile_ = std::make_unique<QFile>(home.isEmpty() ? QString() : home + QStringLiteral("/logfile.txt"));
        logOpen_ = !home.isEmpty() && logFile_->open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (logOpen_)
            logStream_.setDevice(logFile_.get());
    }
    if (logOpen_) {
        logStream_ << text << '\n';
        // Flushed after each text, so the lines before a crash are already out of the stream's
        // buffer.
        logStream_.flush();
    }
    // Kept in memory even when no file is open: recordRunFinish() and exportOutput() take the log
    // from here.
    logText_ += text + QLatin1Char('\n');
    // In execute mode the console is standard output and already gets the
    // line from output(); echoing it here would print it twice.
    if (store && store->outputToConsoleInGUImode() && !isExecuteMode())
        platform::writeConsole((stripHtml(text) + QLatin1Char('\n')).toUtf8());
}

bool Application::reservedQuery()
{
    return false;
}

Project* Application::createProject()
{
    return new Project;
}

bool Application::treeFilterEnabled()
{
    return true;
}

void Application::initialize()
{
}

void Application::setProject(Project* project)
{
    currentProject_ = project;
    if (mainForm_)
        mainForm_->showInViewer(project);
}

void Application::unsetProject(Project* project)
{
    // A project that is not the current one is ignored, so its closing does not empty the viewer.
    if (!project || project != currentProject_)
        return;
    currentProject_ = nullptr;
    if (mainForm_)
        mainForm_->showInViewer(nullptr);
}

double Application::executeFile(QString* message)
{
    // A refused run sets only the exit code, which exec() returns later; the answer handed back is
    // the one from before.
    if (!RunModes::prepareExecution(*this)) {
        batchExitCode_ = RunModes::refusedRunExitCode();
        return lastAnswer_;
    }
    lastAnswer_ = runSolver(message);
    // A failed finish turns the exit code into DataError; otherwise the code already set stays as
    // it is.
    if (!RunModes::finishExecution(*this, lastAnswer_))
        batchExitCode_ = RunModes::DataError;
    return lastAnswer_;
}

double Application::runSolver(QString*)
{
    // This version solves nothing; executeFile() records the 0.0 as the answer.
    return 0.0;
}

void Application::openCommandLineFile()
{
    if (options_->inputFileName().isEmpty())
        return;
    if (FormInterface* mainForm = form())
        mainForm->openProject(options_->inputFileName());
}

FormInterface* Application::form()
{
    if (!mainForm_ && formFactory) {
        // Goes through the overload below, which refuses null, so mainForm_ can still be null
        // afterwards when the factory made nothing.
        form(formFactory());
        if (mainForm_ && currentProject_)
            mainForm_->showInViewer(currentProject_);
    }
    return mainForm_;
}

bool Application::form(FormInterface* mainForm)
{
    // The form is accepted once; a second one or null is refused, with no change to the counters
    // or the recovery state.
    if (mainForm_ || !mainForm)
        return false;
    if (currentProject_)
        CLF_INTERNAL_ERROR(QStringLiteral("project was built before the form"));
    Settings* store = settings();
    if (store) {
        const double count = store->counterString().toDouble() + 1.0;
        // A stored "41" becomes 42. Text that is no number reads as 0 and gives 1; a result below
        // 1 or from 9.0e18 up also restarts at 1, which keeps the cast within the range of qint64.
        const qint64 counter = (count >= 1.0 && count < 9.0e18) ? static_cast<qint64>(count) : 1;
        store->setCounterString(QString::number(counter));
        store->saveCounterString();
        // A first-run time of zero seconds since the epoch counts as not recorded yet.
        if (store->firstRunTime().toSecsSinceEpoch() == 0)
            store->setFirstRunTime(QDateTime::currentDateTimeUtc());
    }
    otherInstanceRunning_ = !platform::createRunningMutex(QString::fromLatin1(runningMutexName));
    bool recover = false;
    // Recovery is left alone while another instance runs, as that instance's files are still in
    // use.
    if (!batchMode && !testFlag_ && !otherInstanceRunning_) {
        recoveryConsidered_ = true;
        // Must come before hasRecoveryCopy(), which is false as long as no recovery file object
        // exists.
        createRecoveryFile();
        // This reads the flag stored by the previous run, so it has to happen before the flag is
        // set to false further down.
        if (store && !store->isNormalClose() && hasRecoveryCopy() && !options_->isExecute())
            recover = askToRecover();
    }
    // Set before the widgets are built, so a call to form() during that work returns this form
    // instead of asking the factory again.
    mainForm_ = mainForm;
    mainForm_->buildWidgets();
    mainForm_->initialise();
    mainForm_->updateRecentFiles();
    // The recovered file is opened only once the widgets exist and the form is initialised.
    if (recover)
        mainForm_->openRecoveryFile();
    if (store) {
        // From now on the stored state says the run did not close normally. Syncing at once puts
        // that on disk before any work is done, so even a sudden end is noticed at the next start.
        store->setIsNormalClose(false);
        store->saveIsNormalClose();
        Settings::qSettings()->sync();
    }
    return true;
}

void Application::setFormFactory(FormInterface* (*factory)())
{
    formFactory = factory;
}

bool Application::askToRecover()
{
    if (batchMode || options_->isExecute() || !guiHooks().askYesNo)
        return false;
    return guiHooks().askYesNo(theDisplayName + QLatin1Char(' '),
                               QStringLiteral("An auto-save file has been found. Do you want to recover your previous work?"));
}

bool Application::isTestMode() const
{
    return batchMode || testFlag_;
}

bool Application::isExecuteMode() const
{
    // options_ is null while the options are still being built and after the destructor has reset
    // them; the answer is then false.
    return options_ && options_->isExecute();
}

bool Application::isSelfTestMode() const
{
    return options_ && options_->isSelfTest();
}

bool Application::isCancelled() const
{
    return cancelRequested;
}

void Application::setCancelled(bool cancelled)
{
    cancelRequested = cancelled;
}

bool Application::isBatchMode()
{
    return batchMode;
}

void Application::setBatchMode(bool batch)
{
    batchMode = batch;
}

bool Application::sceneObjectsEnabled()
{
    return sceneObjects;
}

QString Application::displayName() const
{
    return theDisplayName;
}

void Application::setDisplayName(const QString& name)
{
    theDisplayName = name;
}

QString Application::applicationName() const
{
    return QCoreApplication::applicationName();
}

QString Application::applicationDirPath() const
{
    return QCoreApplication::applicationDirPath();
}

QString Application::applicationFilePath() const
{
    return QCoreApplication::applicationFilePath();
}

QString Application::versionText()
{
    return theVersionText;
}

void Application::setVersionText(const QString& version)
{
    // The splash text is put together in the constructor, so the version has to be set before the
    // application is made to appear there.
    theVersionText = version;
}

QString Application::productName()
{
    return theProductName;
}

void Application::setProductName(const QString& name)
{
    theProductName = name;
}

QString Application::splashText()
{
    return theSplashText;
}

void Application::processEvents()
{
    QCoreApplication::processEvents();
}

QString Application::style() const
{
    return theStyleName;
}

void Application::setStyle(const QString& name)
{
    theStyleName = name;
    if (guiHooks().setStyle)
        guiHooks().setStyle(name);
}

void Application::showSplash()
{
    if (guiHooks().showSplash)
        guiHooks().showSplash();
}

void Application::setOpenGLFormat(bool directRendering)
{
    if (guiHooks().setOpenGLFormat)
        guiHooks().setOpenGLFormat(directRendering);
}

Project* Application::currentProject() const
{
    return currentProject_;
}

QWidget* Application::mainWindowWidget()
{
    return mainWidget;
}

void Application::setMainWindowWidget(QWidget* widget)
{
    mainWidget = widget;
}

CommandLineOptions* Application::options() const
{
    return options_.get();
}

int Application::runNumber() const
{
    return runNumber_;
}

QString Application::logText() const
{
    return logText_;
}

QString Application::batchLogPath()
{
    return theBatchLogPath;
}

void Application::setBatchLogPath(const QString& path)
{
    theBatchLogPath = path;
    // Encoded now because the fault handler may not do the conversion itself; the two paths must
    // change together.
    theBatchLogNativePath = path.isEmpty() ? QByteArray() : QFile::encodeName(path);
    // A new name keeps the lines so far (the copy is renamed once the input
    // is open); no name ends the copy.
    if (path.isEmpty()) {
        theBatchLog.clear();
        return;
    }
    // The handlers stay installed when the path is emptied later. They then find no native path,
    // skip the copy and just let the signal end the process.
    for (int fault : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(fault, saveBatchLogAndDie);
}

double Application::expectedAnswer() const
{
    return expectedAnswer_;
}

void Application::setExpectedAnswer(double answer)
{
    expectedAnswer_ = answer;
}

double Application::lastAnswer() const
{
    return lastAnswer_;
}

bool Application::testFlag() const
{
    return testFlag_;
}

void Application::setTestFlag(bool flag)
{
    testFlag_ = flag;
}

qint64 Application::runTimeMilliseconds() const
{
    // Gives 0 until the constructor has started the clock, as an unstarted timer has no usable
    // elapsed time.
    return runClock_.isValid() ? runClock_.elapsed() : 0;
}

int Application::crashCount()
{
    return crashes;
}

bool Application::otherInstanceRunning() const
{
    return otherInstanceRunning_;
}

bool Application::recoveryConsidered() const
{
    return recoveryConsidered_;
}

void Application::writeConsole(const QString& text)
{
    if (!consoleOpen_)
        openConsole();
    QByteArray bytes = text.toUtf8();
    // The text is cut at its first zero byte, so "ab", a zero and "cd" print as "ab".
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    platform::writeConsole(bytes);
    // Gathers the same bytes that went to the console, but only while a path is set;
    // saveBatchLog() writes them out as a whole.
    if (!theBatchLogPath.isEmpty())
        theBatchLog += bytes;
}

bool Application::saveBatchLog()
{
    // With no path there is nothing to save, and that counts as success.
    return theBatchLogPath.isEmpty() || platform::saveFile(theBatchLogPath, theBatchLog);
}

void Application::openConsole()
{
    // Standard output is the console here: nothing to attach.
    consoleOpen_ = true;
}

void Application::recordRunStart()
{
    runHistory_.reset(Settings::openStore(QCoreApplication::organizationName(), QCoreApplication::applicationName()));
    // A stored count of 7 makes this run number 8, and its entries go under the group "8".
    const int previous = runHistory_->value(QStringLiteral("count of runs"), 0).toInt();
    runNumber_ = previous + 1;
    runHistory_->setValue(QStringLiteral("count of runs"), runNumber_);
    const QString group = QString::number(runNumber_);
    runHistory_->setValue(group + QStringLiteral("/Run number"), group);
    runHistory_->setValue(group + QStringLiteral("/Start time"), QTime::currentTime().toString());
    // Synced at once, so the run number is used up even if the run never reaches
    // recordRunFinish().
    runHistory_->sync();
}

void Application::recordRunFinish()
{
    if (!runHistory_)
        return;
    const QString group = QString::number(runNumber_);
    runHistory_->setValue(group + QStringLiteral("/Finish time"), QTime::currentTime().toString());
    runHistory_->setValue(group + QStringLiteral("/Log file"), logText_);
    runHistory_->sync();
}

QNetworkReply* Application::networkGet(const QNetworkRequest& request)
{
    // Made at the first request: made with the application, its bearer
    // plug-ins took a tenth of a batch run's start-up.
    if (!networkManager_) {
        networkManager_ = new QNetworkAccessManager(this);
        connect(networkManager_, &QNetworkAccessManager::finished, this, &Application::replyFinished);
    }
    Settings* store = settings();
    // While the proxy is in use its settings are read again for each request. A port text that is
    // not a number from 0 to 65535 becomes 0.
    if (store && store->useProxy())
        networkManager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, store->proxyServerName(),
                                                static_cast<quint16>(store->proxyPortNumber().toUShort())));
    return networkManager_->get(request);
}

void Application::beep()
{
    if (guiHooks().beep)
        guiHooks().beep();
}

void Application::cancel()
{
    cancelRequested = true;
}

void Application::exportOutput(const QString& file)
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text))
        out.write(logText_.toLatin1());
}

void Application::exportOutput()
{
    // A bare file name, so the log lands in the current working folder.
    exportOutput(QStringLiteral("logFile.txt"));
}

void Application::emitSolverStarted()
{
    emit solverStarted();
}

void Application::emitSolverFinished()
{
    emit SolverFinished();
}

void Application::helpLinkActivated(const QUrl& link)
{
    if (FormInterface* mainForm = form())
        mainForm->showHelp(link.toString());
}

void Application::fileLinkActivated(const QUrl& link)
{
    // Only a project file opens, and only after the question about the work
    // open now: any other file (a report, a picture) is not a project.
    const QString path = link.toLocalFile();
    // The extension must equal the application name, in any case. A link that is not a local file
    // gives an empty path and stops here too.
    if (path.isEmpty() || QFileInfo(path).suffix().compare(applicationName(), Qt::CaseInsensitive) != 0)
        return;
    FormInterface* mainForm = form();
    // The new project opens only if closeProject() agrees; otherwise the open one stays.
    if (mainForm && mainForm->closeProject())
        mainForm->openProject(path);
}

void Application::replyFinished(QNetworkReply* reply)
{
    emit networkAccessManagerFinished(reply);
}

void Application::createRecoveryFile()
{
    RecoveryFile::instance();
}

bool Application::hasRecoveryCopy() const
{
    // exists() is asked first because instance() is also what creates the object, and a mere query
    // must not do that.
    return RecoveryFile::exists() && RecoveryFile::instance()->hasRecoveryCopy();
}

QString Application::lastRecoveryCopy() const
{
    return RecoveryFile::exists() ? RecoveryFile::instance()->lastRecoveryCopy() : QString();
}

void Application::removeRecoveryFile()
{
    if (!RecoveryFile::exists())
        return;
    if (ActionsStack::exists())
        RecoveryFile::instance()->remove();
    RecoveryFile::destroy();
}

void Application::deleteUndoStack()
{
    ActionsStack::destroy();
}

void Application::closeCurrentProject()
{
    if (Project* project = currentProject_) {
        // Cleared before close(), so code that runs during the closing sees no current project,
        // and a call to unsetProject() from there does nothing.
        currentProject_ = nullptr;
        project->close();
    }
}

void Application::createAutoUpdate()
{
    // The checker lives as long as the application object.
    AutoUpdate* checker = AutoUpdate::standard();
    if (!checker->parent())
        checker->setParent(this);
}

bool Application::compareTestResult()
{
    return RunModes::compareTestResult(*this);
}

int Application::editTestInformation()
{
    return RunModes::editTestInformation(*this);
}

int Application::runRegressionSuite()
{
    // exec() returns this result directly, without deleting the application object as the
    // interactive path does.
    return RunModes::runRegressionSuite(*this);
}

} // namespace clf
