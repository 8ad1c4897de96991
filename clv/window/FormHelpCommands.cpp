// The main window's help, about and external-tool commands.
#include "clv/window/Form.h"

#include "kernel/Application.h"
#include "platform/launcher/Launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTextStream>

namespace clv {

namespace {

// Contents and topic help both pass this limit to the launcher, so a change here reaches both.
constexpr int kHelpViewerStartTimeout = 30000;

QString programFolder()
{
    clf::Application* application = clf::Application::instance();
    return application ? application->applicationDirPath() : QString();
}

QString applicationName()
{
    clf::Application* application = clf::Application::instance();
    return application ? application->applicationName() : QString();
}

void outputLine(const QString& text)
{
    if (clf::Application* application = clf::Application::instance())
        application->output(text);
}

// Runs an external tool and waits for it; one output line when it cannot start.
void runTool(const QString& program)
{
    if (!platform::Launcher::instance().run(program))
        outputLine(Form::tr("Could not start %1.").arg(program));
}

QString underSystemRoot(const char* path)
{
    // The path must bring its own leading backslash: "C:\Windows" and "\system32\calc.exe" join to
    // "C:\Windows\system32\calc.exe". An unset variable leaves just the path.
    return QString::fromLocal8Bit(qgetenv("SystemRoot")) + QLatin1String(path);
}

// The help viewer: the one beside the program when it has one, else the
// one installed with Qt's tools (Debian: /usr/lib/qt5/bin/assistant).
QString helpViewerProgram()
{
    // A file of this name that may not be executed does not count, and Qt's own tools folder is
    // used instead.
    const QString beside = programFolder() + QStringLiteral("/assistant");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
}

} // namespace

// Drops the last dotted part, so help files are shared by builds that differ only there: "7.1.3"
// gives "7.1". A version without a dot is returned whole.
QString Form::getVersionNumberForHelp()
{
    const QString version = clf::Application::versionText();
    const int last = version.lastIndexOf(QLatin1Char('.'));
    return last < 0 ? version : version.left(last);
}

QString Form::getAppAndVersionForHelp()
{
    return applicationName() + getVersionNumberForHelp();
}

// Must match the collection file's name in the doc folder: name "App" and version "7.1.3" give
// "App7.1.win64.qhc".
QString Form::getQhcForHelp()
{
    return getAppAndVersionForHelp() + QStringLiteral(".win64") + QStringLiteral(".qhc");
}

// The help viewer's arguments, the same for the contents and for a topic.
static QStringList helpViewerArguments(Form& form)
{
    // The remote control switch makes the viewer read commands from its standard input; without it
    // the setSource line sent at the start would have no effect. The three panes are shown first,
    // then contents is brought to the front.
    return {QStringLiteral("-collectionFile"),
            programFolder() + QStringLiteral("/../doc/") + form.getQhcForHelp(),
            QStringLiteral("-enableRemoteControl"),
            QStringLiteral("-show"), QStringLiteral("contents"),
            QStringLiteral("-show"), QStringLiteral("index"),
            QStringLiteral("-show"), QStringLiteral("search"),
            QStringLiteral("-activate"), QStringLiteral("contents")};
}

void Form::help()
{
    openHelpViewer();
}

void Form::openHelpViewer()
{
    const QString command = QStringLiteral("expandToc 2;setSource qthelp://") + helpNamespace
        + QLatin1Char('/') + getAppAndVersionForHelp() + QLatin1Char('/') + applicationName()
        + QStringLiteral("Index.html\n");
    if (!platform::Launcher::instance().startWithInput(
            helpViewerProgram(), helpViewerArguments(*this), command.toUtf8(), kHelpViewerStartTimeout,
            this))
        outputLine(tr("The help viewer could not be started."));
}

// The index file holds a key on one line and its page on the next. The first line equal to the
// key, case included, decides the page. A file that cannot be opened or a key that is not found
// opens no viewer and gives no message.
void Form::helpAtTopic(const QString& key, const QString& indexFile)
{
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        if (in.readLine() != key)
            continue;
        // A key on the last line names no page.
        if (in.atEnd())
            return;
        const QString page = in.readLine();
        const QString command = QStringLiteral("hide index;expandToc 2;setSource qthelp://")
            + helpNamespace + QLatin1Char('/') + getAppAndVersionForHelp() + QLatin1Char('/')
            + page + QLatin1Char('\n');
        if (!platform::Launcher::instance().startWithInput(
                helpViewerProgram(), helpViewerArguments(*this), command.toUtf8(),
                kHelpViewerStartTimeout, this))
            outputLine(tr("The help viewer could not be started."));
        return;
    }
}

void Form::showHelp(const QString& key)
{
    helpAtTopic(key, programFolder() + QStringLiteral("/../doc/") + QStringLiteral("index.txt"));
}

void Form::about()
{
    if (clf::Application* application = clf::Application::instance())
        application->showSplash();
}

void Form::notepadRun()
{
    runTool(underSystemRoot("\\system32\\notepad.exe"));
}

void Form::calcRun()
{
    runTool(underSystemRoot("\\system32\\calc.exe"));
}

void Form::paintRun()
{
    runTool(underSystemRoot("\\system32\\mspaint.exe"));
}

void Form::IERun()
{
    runTool(QStringLiteral("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE"));
}

void Form::mozillaRun()
{
    const QString firefox = QStringLiteral("C:\\Program Files\\Mozilla Firefox\\firefox.EXE");
    // A missing Firefox is passed over in silence, while the other tools go straight to runTool,
    // which reports a failed start.
    if (QFile::exists(firefox))
        runTool(firefox);
}

} // namespace clv
