/*
 * Turns the command line into the options of a run. The constructor collects the arguments,
 * refuses empty, unknown and ambiguous ones, then hands them from last to first to
 * parseArgument(), which matches options against optionTable and takes other words for a file name
 * or an expected number. The handlers in the table either set a field or do a whole job at once,
 * as compressing a file through readInput() and writeOutput(). Errors are written to the console
 * and end the process with a code, so code after the constructor sees only a command line that
 * passed these checks.
 */
#include "kernel/CommandLineOptions.h"

#include "kernel/Application.h"
#include "kernel/Compression.h"
#include "kernel/MatchOption.h"
#include "kernel/RunModes.h"
#include "kernel/Settings.h"
#include "kernel/XmlFile.h"
#include "kernelObj/ElementTags.h"
#include "platform/system/FileOutput.h"
#include "platform/system/System.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <sys/stat.h>

namespace clf {

namespace {

// Shared by the whole process: the constructor clears it once an input file is found, and nothing
// here sets it again.
bool startUpDialog = true;

[[noreturn]] void endProcess(int code)
{
    // std::exit() does not unwind the stack, so destructors of local objects in the callers do not
    // run; nobody may rely on them for cleaning up after a refusal.
    std::fflush(stdout);
    std::exit(code);
}

QString currentApplicationName()
{
    return QCoreApplication::applicationName();
}

// Ends the process when the input cannot be read safely: a device or a FIFO
// would be read without end or block, a huge file would exhaust the memory.
void refuseUnreadableInput(const CommandLineOptions& options, const QString& input)
{
    // A missing file or an empty name passes: exists() is false and size() is 0, so the kind stays
    // None and the caller has to deal with it. A folder exists but is no file and is refused as
    // NotRegularFile.
    const QFileInfo info(input);
    XmlFileProblem problem;
    if (info.exists() && !info.isFile())
        problem.kind = XmlFileProblem::NotRegularFile;
    else if (info.size() > maximumProjectFileBytes)
        problem.kind = XmlFileProblem::TooLarge;
    if (problem.kind == XmlFileProblem::None)
        return;
    options.writeConsole(problem.describe(input) + QLatin1Char('\n'));
    endProcess(CommandLineOptions::InputError);
}

// Reads the input of -comp or -uncomp; ends the process when it cannot.
QByteArray readInput(const CommandLineOptions& options)
{
    const QString input = options.inputFileName();
    // A missing file was named already.
    if (input.isEmpty() && options.inputMissing())
        endProcess(CommandLineOptions::InputError);
    // An empty name without the missing mark means that no input was named at all.
    if (input.isEmpty()) {
        options.writeConsole(QStringLiteral("No input file was given.\n"));
        endProcess(CommandLineOptions::InputError);
    }
    refuseUnreadableInput(options, input);
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) {
        options.writeConsole(QStringLiteral("Cannot read the file ") + input + QStringLiteral(".\n"));
        endProcess(CommandLineOptions::InputError);
    }
    const QByteArray bytes = readAtMost(file, maximumProjectFileBytes + 1);
    // A read that fails halfway still returns the bytes it got; without this test they would be
    // taken for the whole file.
    if (file.error() != QFileDevice::NoError) {
        options.writeConsole(QStringLiteral("Cannot read the file ") + input + QStringLiteral(".\n"));
        endProcess(CommandLineOptions::InputError);
    }
    return bytes;
}

void writeOutput(const CommandLineOptions& options, const QString& path, const QByteArray& bytes)
{
    // An empty reason means that the path may be written. With a reason the condition below stops
    // before saveFile(), so a refused path is never touched.
    QString reason = RunModes::refusalReason(options, path);
    QString systemReason;
    if (reason.isEmpty() && platform::saveFile(path, bytes, &systemReason))
        return;
    // The system's reason (an immutable file, a full disk) as a sentence.
    if (reason.isEmpty() && !systemReason.isEmpty())
        reason = systemReason + QLatin1Char('.');
    // The sentence is looked up in the translations of clf::Project, so changing its wording here
    // loses the translation.
    options.writeConsole(QCoreApplication::translate("clf::Project", "File %1 could not be saved.").arg(path) +
                         (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason) + QLatin1Char('\n'));
    endProcess(CommandLineOptions::OutputError);
}

// Whether bytes after the 4-byte length of qCompress data start a zlib
// stream (deflate, header check): a plain project's first bytes would read
// as a length far beyond any project.
bool startsZlibStream(const QByteArray& data)
{
    // Four length bytes and the two bytes of the zlib header are needed before anything can be
    // judged.
    if (data.size() < 6)
        return false;
    const int method = quint8(data[4]);
    const int flags = quint8(data[5]);
    // The low four bits of the first byte must be 8 (deflate), and both bytes read as one number
    // must divide by 31. The bytes 0x78 0x9C pass: 0x78 ends in 8, and 120 * 256 + 156 = 30876 =
    // 31 * 996. A text starting with "<?xml" has "l" (0x6C) in that place, which ends in 12, and
    // fails.
    return (method & 0x0F) == 8 && (method * 256 + flags) % 31 == 0;
}

// The line for an input that is not there, or that cannot be reached: a
// loop of symbolic links exists as a name but never opens.
QString missingInputLine(const QString& name)
{
    const QByteArray path = QFile::encodeName(name);
    struct stat status {};
    // errno means something only after stat() has failed, so it is read last in this condition.
    if (!name.isEmpty() && ::stat(path.constData(), &status) != 0 && errno == ELOOP)
        return QStringLiteral("The file %1 cannot be opened: its symbolic links form a loop.\n").arg(name);
    return QStringLiteral("The file ") + name + QStringLiteral(" does not exist!\n");
}

// Library file names of this platform for the module names of the list.
QString moduleFilePrefix(const QString& module)
{
    // A module without a counterpart here, such as "vcomp" in the list of diagnostic(), gets an
    // empty prefix.
    static const QList<QPair<QString, QString>> counterparts = {
        {QStringLiteral("qtcore4"), QStringLiteral("libQt5Core.so")},
        {QStringLiteral("qtgui4"), QStringLiteral("libQt5Gui.so")},
        {QStringLiteral("qtnetwork4"), QStringLiteral("libQt5Network.so")},
        {QStringLiteral("qtopengl4"), QStringLiteral("libQt5OpenGL.so")},
        {QStringLiteral("qtxml4"), QStringLiteral("libQt5Xml.so")},
        {QStringLiteral("simage1"), QStringLiteral("libsimage.so")},
        {QStringLiteral("soqt1"), QStringLiteral("libSoQt.so")},
        {QStringLiteral("zlib1"), QStringLiteral("libz.so")},
    };
    for (const auto& pair : counterparts)
        if (pair.first == module)
            return pair.second;
    return QString();
}

} // namespace

// The actions of the option table.
struct OptionActions {
    static void version(CommandLineOptions& options, const QString&)
    {
        options.writeConsole(CommandLineOptions::versionLine(currentApplicationName(), Application::versionText()));
    }

    static void help(CommandLineOptions& options, const QString&)
    {
        options.writeConsole(CommandLineOptions::helpText(currentApplicationName()));
    }

    static void uncompress(CommandLineOptions& options, const QString&)
    {
        // Memory that runs out on the way is told as such, not as damage,
        // and ends the run as -x ends on it.
        try {
            // The catch takes failed allocations from reading, unpacking and writing alike;
            // uncompress() can also report the shortage through its flag, and both ways end in
            // endOutOfMemory().
            uncompressInput(options);
        } catch (const std::bad_alloc&) {
            endOutOfMemory(options);
        }
    }

    [[noreturn]] static void endOutOfMemory(const CommandLineOptions& options)
    {
        // Ends with DataError, while damaged or oversized input ends with InputError, so a calling
        // script can tell the two apart.
        XmlFileProblem problem;
        problem.kind = XmlFileProblem::OutOfMemory;
        options.writeConsole(problem.describe(options.inputFileName()) + QLatin1Char('\n'));
        endProcess(CommandLineOptions::DataError);
    }

    static void uncompressInput(CommandLineOptions& options)
    {
        const QByteArray data = readInput(options);
        // An empty file holds no compressed data either: nothing is written.
        const bool hasHeader = data.size() >= 4;
        // The length is stored with its highest byte first: 00 00 01 00 gives 256. Each byte is
        // widened to 64 bits before the shift, so a first byte of 0x80 or more does not turn the
        // result negative. A plain file starting with "<?xm" reads as 1010792557.
        const qint64 declared =
            hasHeader ? (qint64(quint8(data[0])) << 24 | qint64(quint8(data[1])) << 16 | qint64(quint8(data[2])) << 8 |
                         qint64(quint8(data[3])))
                      : 0;
        // An excessive length has two meanings: without a zlib header behind it the file is plain
        // text, with one it is a compressed file that would unpack to too much. Both are refused
        // before memory for the result is asked for.
        if (declared > maximumProjectFileBytes && !startsZlibStream(data)) {
            options.writeConsole(QStringLiteral("The file ") + options.inputFileName() +
                                 QStringLiteral(" is not compressed.\n"));
            endProcess(CommandLineOptions::InputError);
        }
        if (declared > maximumProjectFileBytes) {
            XmlFileProblem problem;
            problem.kind = XmlFileProblem::TooLarge;
            options.writeConsole(problem.describe(options.inputFileName()) + QLatin1Char('\n'));
            endProcess(CommandLineOptions::InputError);
        }
        bool outOfMemory = false;
        const QByteArray result = hasHeader ? clf::uncompress(data, &outOfMemory) : QByteArray();
        if (outOfMemory)
            endOutOfMemory(options);
        // An empty result is right only when the length says 0, as for a compressed empty file.
        // With any other length it means that unpacking failed, and nothing is written.
        if (!hasHeader || (declared != 0 && result.isEmpty())) {
            options.writeConsole(QStringLiteral("The file ") + options.inputFileName() +
                                 QStringLiteral(" does not hold compressed data.\n"));
            endProcess(CommandLineOptions::InputError);
        }
        // The result goes beside the input under a new name, so "a.wexo" gives
        // "aUnCompressed.wexo" and the input stays as it is.
        writeOutput(options, CommandLineOptions::insertBeforeExtension(options.inputFileName(), QStringLiteral("UnCompressed")),
                    result);
    }

    static void compress(CommandLineOptions& options, const QString&)
    {
        const QByteArray data = readInput(options);
        // An empty file stays empty, so that it uncompresses to itself.
        const QByteArray result = data.isEmpty() ? QByteArray() : clf::compress(data, -1);
        writeOutput(options, CommandLineOptions::insertBeforeExtension(options.inputFileName(), QStringLiteral("Compressed")),
                    result);
    }

    static void diagnostic(CommandLineOptions& options, const QString&)
    {
        static const char* const modules[] = {
            "libguide40", "libsndfile", "mosek5_0", "msvcm80", "msvcp80", "msvcr80",
            "pthreadVSE", "qtassistantclient4", "qtcore4", "qtgui4", "qtnetwork4", "qtopengl4",
            "qtxml4", "simage1", "soqt1", "vcomp", "zlib1"};
        for (const char* module : modules) {
            const QString name = QString::fromLatin1(module);
            bool found = false;
            // The flag and the path are separate answers: a module can be loaded although its file
            // name could not be found out.
            const QString path = platform::loadedModulePath(moduleFilePrefix(name), &found);
            const QString text = !found ? QStringLiteral("Not loaded.")
                                 : path.isEmpty() ? QStringLiteral("Module file name discovery failed.")
                                                  : path;
            options.writeConsole(name + QLatin1Char('\t') + text + QLatin1Char('\n'));
        }
    }

    static void prepTest(CommandLineOptions&, const QString&)
    {
        // Without a settings object there is nothing to prepare, and the option does nothing.
        Settings* settings = Settings::instance();
        if (!settings)
            return;
        settings->setFormW(1024);
        settings->setFormH(768);
        settings->setFormX(0);
        settings->setFormY(0);
        settings->setIsMaximized(false);
        settings->setIsNormalClose(true);
        settings->saveIsNormalClose();
        // QSettings may hold changes back for a while; sync() writes them out before this option
        // ends the run.
        Settings::qSettings()->sync();
    }

    static void test(CommandLineOptions&, const QString&)
    {
        Application::setBatchMode(true);
        platform::addNoGpFaultErrorMode();
    }

    // The handlers from here on only store a choice. Opposite options share one field, and as the
    // arguments are handled from last to first, the leftmost wins: for "-r -nr" the field becomes
    // false and then true.
    static void execute(CommandLineOptions& options, const QString&) { options.execute_ = true; }
    static void report(CommandLineOptions& options, const QString&) { options.report_ = true; }
    static void noReport(CommandLineOptions& options, const QString&) { options.report_ = false; }
    static void log(CommandLineOptions& options, const QString&) { options.log_ = true; }
    static void noLog(CommandLineOptions& options, const QString&) { options.log_ = false; }
    static void save(CommandLineOptions& options, const QString&) { options.save_ = true; }
    static void noSave(CommandLineOptions& options, const QString&) { options.save_ = false; }
    static void suffix(CommandLineOptions& options, const QString& value) { options.suffix_ = value; }
    static void solFile(CommandLineOptions& options, const QString& value) { options.solFile_ = value; }

    static void open(CommandLineOptions& options, const QString& value)
    {
        // Every name counts, also that of a missing file, so that the constructor can tell when a
        // run with -x was given more than one input.
        if (!value.isEmpty())
            options.inputsNamed_ << value;
        if (!value.isEmpty() && QFileInfo::exists(value)) {
            options.inputFile_ = value;
        } else {
            // The run goes on here; the constructor ends it only when -x is set and no other input
            // was found, and readInput() does so for -comp and -uncomp.
            options.inputMissing_ = true;
            options.writeConsole(missingInputLine(value));
        }
    }

    static void selfTest(CommandLineOptions& options, const QString&)
    {
        options.selfTest_ = true;
        Application::setBatchMode(true);
    }

    static void edit(CommandLineOptions& options, const QString&) { options.edit_ = true; }
    static void recursive(CommandLineOptions& options, const QString&) { options.recursive_ = true; }

    static void frequency(CommandLineOptions& options, const QString& value)
    {
        // Case does not matter, so "Nightly" gives 1; an unknown word or no value gives 0.
        const QString word = value.toLower();
        options.frequency_ = word == QLatin1String("nightly")   ? 1
                             : word == QLatin1String("release") ? 2
                             : word == QLatin1String("always")  ? 3
                                                                : 0;
    }

    static void xmlReport(CommandLineOptions& options, const QString& value) { options.xmlReportFile_ = value; }
};

namespace {

// The options given at most once: one value would be dropped without a
// word. Some of them do nothing without their value.
enum class Once { No, Yes, WithValue };

// One option of the command line. The names are kept without their "-" or "/"; the handler gets
// the text of the value; endsProcess is passed on to matchOption(), and once is enforced by
// refuseAmbiguousOptions() before any handler runs.
struct OptionRow {
    const char* longName;
    const char* shortName;
    OptionHandler handler;
    bool endsProcess;
    Once once = Once::No;
};

// The single list of known options: the check for unknown ones, the check for repeated ones and
// the parse all read it. A new option needs a row here, and its line in helpText() must be added
// by hand.
const OptionRow optionTable[] = {
    {"version", "v", OptionActions::version, true},
    {"help", "h", OptionActions::help, true},
    {"uncomp", "u", OptionActions::uncompress, true},
    {"comp", "c", OptionActions::compress, true},
    {"diagnostic", "diagnostic", OptionActions::diagnostic, true},
    {"preptest", "preptest", OptionActions::prepTest, true},
    {"test", "test", OptionActions::test, false},
    {"execute", "x", OptionActions::execute, false},
    {"property", "p", CommandLineOptions::argumentOptions, false},
    {"report", "r", OptionActions::report, false},
    {"no_report", "nr", OptionActions::noReport, false},
    {"log", "l", OptionActions::log, false},
    {"no_log", "nl", OptionActions::noLog, false},
    {"save", "s", OptionActions::save, false},
    {"no_save", "ns", OptionActions::noSave, false},
    {"suffix", "sf", OptionActions::suffix, false, Once::WithValue},
    {"sol_file", "sl", OptionActions::solFile, false, Once::WithValue},
    {"open", "o", OptionActions::open, false},
    {"selftest", "st", OptionActions::selfTest, false},
    {"edit", "ed", OptionActions::edit, false},
    {"recursive", "rc", OptionActions::recursive, false},
    {"frequency", "fr", OptionActions::frequency, false, Once::Yes},
    {"xml_report", "xr", OptionActions::xmlReport, false, Once::Yes},
};

// The pointer leads into the static table, so it stays valid and can stand for the option itself,
// whichever of its two names was used.
const OptionRow* optionRow(const QString& argumentWithoutPrefix)
{
    const QString name = optionName(argumentWithoutPrefix);
    for (const OptionRow& row : optionTable)
        if (name == QLatin1String(row.longName) || name == QLatin1String(row.shortName))
            return &row;
    return nullptr;
}

bool namesAnOption(const QString& argumentWithoutPrefix)
{
    return optionRow(argumentWithoutPrefix) != nullptr;
}

// An option given at most once that is given twice, or without the value it
// needs, ends the run before any option acts.
void refuseAmbiguousOptions(const CommandLineOptions& options, const QStringList& arguments)
{
    // The spelling given first, by option.
    QMap<const OptionRow*, QString> given;
    for (const QString& argument : arguments) {
        // An absolute path also starts with "/", but it names no row and is passed over below.
        const bool option = argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
        const OptionRow* row = option ? optionRow(argument.mid(1)) : nullptr;
        if (!row || row->once == Once::No)
            continue;
        // The spelling is the part before the first colon: "-sf:_a" gives "-sf", and the text
        // after position 4 is the value "_a". For "-sf" or "-sf:" nothing is left there, and the
        // option is refused.
        const QString spelling = argument.section(QLatin1Char(':'), 0, 0);
        if (row->once == Once::WithValue && argument.mid(spelling.size() + 1).isEmpty()) {
            options.writeConsole(
                QStringLiteral("The option %1 is given without its value; give it as %1:<value>.\n").arg(spelling));
            endProcess(CommandLineOptions::UsageError);
        }
        // Both names of an option lead to the same row, so "-suffix:_a -sf:_b" counts as given
        // twice; the message names "-suffix", the spelling met first.
        if (given.contains(row)) {
            options.writeConsole(
                QStringLiteral("The option %1 is given more than once; give it once.\n").arg(given[row]));
            endProcess(CommandLineOptions::UsageError);
        }
        given.insert(row, spelling);
    }
}

} // namespace

CommandLineOptions::CommandLineOptions(Application* application, int& argc, char** argv)
    : application_(application)
{
    // Kept as the system passed it, since runChild() starts the same program by it.
    if (argc > 0 && argv)
        programPath_ = QString::fromLocal8Bit(argv[0]);
    // This list keeps the whole line for the checks and the parse, while arguments_ collects what
    // runChild() hands on to a child together with an input of its own.
    QStringList all;
    // A null entry becomes an empty text and is refused below like any other empty argument.
    for (int i = 1; i < argc && argv; ++i)
        all << QString::fromLocal8Bit(argv[i] ? argv[i] : "");

    for (int i = 0; i < all.size(); ++i) {
        const QString lower = all[i].toLower();
        if (lower == QLatin1String("-open") || lower == QLatin1String("-o") || lower.startsWith(QLatin1String("-o:")))
            ++i;
        else
            arguments_ << all[i];
    }

    // An empty argument (an unset shell variable) would be taken for an
    // input that does not exist, and the run would go on without it.
    bool empty = false;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].isEmpty()) {
            // Counted from 1, as the user counts them. The run ends only after the loop, so one
            // start names all empty arguments.
            writeConsole(QStringLiteral("Argument %1 is empty; fill it in or leave it out.\n").arg(i + 1));
            empty = true;
        }
    if (empty)
        endProcess(UsageError);

    // An option that is not known ends the run before any option acts: a
    // misspelt one would otherwise be dropped, and without a display a
    // window would wait that no one sees.
    for (const QString& argument : all)
        if (argument.startsWith(QLatin1Char('-')) && !namesAnOption(argument.mid(1))) {
            // Only words with "-" are refused here. An unknown word with "/" may be a path, and
            // parseArgument() takes it for a file.
            writeConsole(QStringLiteral("The option %1 is not known; %2 -h lists the options.\n")
                             .arg(argument, currentApplicationName()));
            endProcess(UsageError);
        }

    // Must come before the parse: handlers such as compress() write files, and a later refusal
    // would leave their work behind.
    refuseAmbiguousOptions(*this, all);

    // From last to first, because the input file stands last in the usage line: for "-u a.wexo"
    // the name is stored before the handler of -u reads it. Turning the order round would leave
    // that handler without an input.
    for (int i = all.size() - 1; i >= 0; --i)
        parseArgument(all[i]);

    // One run, one input: a second file would be ignored without a word
    // (the arguments were handled last to first, so the leftmost is last).
    if (execute_ && inputsNamed_.size() > 1) {
        // The last entry is the leftmost input, so counting down from the one before it names the
        // others as they were typed. For "-x a b c" the list holds c, b, a, and the lines name b
        // and then c.
        for (int i = inputsNamed_.size() - 2; i >= 0; --i)
            writeConsole(QStringLiteral("Only one input file can be executed; %1 was given as well.\n")
                             .arg(inputsNamed_.at(i)));
        endProcess(UsageError);
    }
    // A named input that is missing, or that cannot be read as a file, is an
    // input error, not a usage error.
    if (execute_ && inputFile_.isEmpty() && inputMissing_)
        endProcess(InputError);
    // An empty name passes this check and is caught by the next one.
    if (execute_)
        refuseUnreadableInput(*this, inputFile_);
    if (execute_ && inputFile_.isEmpty()) {
        // Reached only when no input was named at all, as a missing one ended the run above.
        writeConsole(QStringLiteral("\nYou need to specify an input file, e.g. call:\n%1 -x MyFile.%1\n")
                         .arg(currentApplicationName()));
        endProcess(UsageError);
    }
    // Holds without -x too: a file to open makes the start-up dialog needless.
    if (!inputFile_.isEmpty())
        startUpDialog = false;
}

void CommandLineOptions::parseArgument(const QString& argument)
{
    const bool dash = argument.startsWith(QLatin1Char('-'));
    const bool slash = argument.startsWith(QLatin1Char('/'));
    // A "/" argument is an option only when it names one: absolute paths
    // begin with "/" here.
    if (!dash && !(slash && namesAnOption(argument.mid(1)))) {
        // So "/x" acts like "-x", while "/home/a.wexo" goes on as a file name.
        handleFileArgument(argument);
        return;
    }
    const QString text = argument.mid(1);
    // Each row is offered to matchOption(), which compares the names and calls the handler of the
    // row that fits.
    for (const OptionRow& row : optionTable) {
        const bool endsProcess = row.endsProcess;
        matchOption(text, QLatin1String(row.longName), QLatin1String(row.shortName), row.handler, *this, &endsProcess);
    }
}

void CommandLineOptions::handleFileArgument(const QString& argument)
{
    bool isNumber = false;
    const double number = argument.toDouble(&isNumber);
    // A number such as "0.25" is the answer a test expects and never a file name. "0", "inf" and
    // "nan" fail this condition and are looked for as files. A file whose name is a number has to
    // be given as "-o:12", since open() makes no such test.
    if (isNumber && number != 0.0 && std::isfinite(number)) {
        if (application_) {
            application_->setExpectedAnswer(number);
            application_->setTestFlag(true);
        }
        return;
    }
    // Recorded just as in open(), so that inputs given either way are counted together.
    if (!argument.isEmpty())
        inputsNamed_ << argument;
    if (!argument.isEmpty() && QFileInfo::exists(argument)) {
        inputFile_ = argument;
    } else {
        inputMissing_ = true;
        writeConsole(missingInputLine(argument));
    }
}

void CommandLineOptions::argumentOptions(CommandLineOptions& options, const QString& value)
{
    options.propertiesGiven_ = true;
    bool valid = false;
    // Exactly one "=" is needed: "cu:44=35" gives the target "cu:44" and the value "35". A second
    // "=" makes three parts and is refused, while "cu=" is valid and carries an empty value.
    const QStringList assignment = value.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (assignment.size() == 2) {
        const QStringList target = assignment[0].split(QLatin1Char(':'), Qt::KeepEmptyParts);
        // -2 marks a property given without a key. keyRead starts as true so that a missing key is
        // no error; it turns false for "cu:x" or "cu:", where the part after the colon is no
        // number.
        int key = -2;
        bool keyRead = true;
        if (target.size() == 2)
            key = target[1].toInt(&keyRead, 10);
        if (target.size() <= 2 && keyRead && !target[0].isEmpty()) {
            // Two values for one property of one object: which one the run
            // took would be a guess.
            const bool keyGiven = target.size() == 2;
            // Names are compared without case, so "cu:44=35" and "CU:44=40" collide. The same name
            // with another key, or once with and once without a key, is a different target.
            for (const PropertyOverride& given : options.propertyOverrides_)
                if (given.key == key && given.keyGiven == keyGiven &&
                    given.name.compare(target[0], Qt::CaseInsensitive) == 0) {
                    options.writeConsole(QStringLiteral("The property %1 is given more than once; give it once.\n")
                                             .arg(assignment[0]));
                    endProcess(UsageError);
                }
            // Added to this list also when the table below does not take it, so that a repeated
            // one is still noticed.
            options.propertyOverrides_.append(PropertyOverride{key, target[0], assignment[1], keyGiven});
            // The table keeps overrides without a key under -2: a given -2
            // would reach the project. It names no object and reaches none.
            if (!keyGiven || key != -2)
                addPropertyOverride(key, target[0], assignment[1]);
            options.propertyTexts_ << value;
            valid = true;
        }
    }
    if (!valid) {
        // Every malformed assignment ends here: a wrong number of "=" or ":", a key that is no
        // number, or an empty name.
        options.writeConsole(QStringLiteral("The property you are editing using [%1] is invalid, \n").arg(value));
        options.writeConsole(QStringLiteral("Example:\n"));
        options.writeConsole(QStringLiteral("    -property:refinement:1=100\n"));
        endProcess(UsageError);
    }
}

int CommandLineOptions::runChild(const QString& path) const
{
    // Waits for the child and returns its exit code; QProcess gives -2 when it cannot be started
    // and -1 when it crashes. The input goes last, so the child, which handles its arguments from
    // the end, knows it before any option acts.
    return QProcess::execute(programPath_, arguments_ + QStringList{QStringLiteral("-o:") + path});
}

bool CommandLineOptions::startUpDialogAllowed()
{
    return startUpDialog;
}

QString CommandLineOptions::versionLine(const QString& applicationName, const QString& versionText)
{
    // The compiler fills in __DATE__, so this is the day on which this source file was last
    // compiled, not necessarily the whole program.
    return applicationName + QStringLiteral(" version ") + versionText + QLatin1Char(' ') +
           QStringLiteral(__DATE__) + QLatin1Char('\n');
}

QString CommandLineOptions::helpText(const QString& applicationName)
{
    // Each "%1" stands for the application name, which also serves as the file extension; it is
    // filled in at the end, after the examples have been added.
    QStringList lines = {
        QString(),
        QString(),
        QStringLiteral("COMMAND-LINE HELP"),
        QStringLiteral("-----------------"),
        QString(),
        QStringLiteral("USAGE:"),
        QStringLiteral("------"),
        QString(),
        QStringLiteral("%1 [options] [input_file]"),
        QString(),
        QStringLiteral("OPTIONS:"),
        QStringLiteral("--------"),
        QString(),
        QStringLiteral("  Command       Short    Description"),
        QStringLiteral("  ") + QString(95, QLatin1Char('-')),
        QStringLiteral("  -open         -o       Open the named .%1 file [DEFAULT]"),
        QString(),
        QStringLiteral("  -version      -v       Display the product version number [does not require an input_file]"),
        QStringLiteral("  -help         -h       This help [does not require an input_file]"),
        QString(),
        QStringLiteral("  -comp         -c       Compress the named file, e.g.: %1 -c uncompressed.%1"),
        QStringLiteral("  -uncomp       -u       Uncompress the named file, e.g.: %1 -u compressed.%1"),
        QString(),
        QStringLiteral("  -property     -p       Modify a property in the named file"),
        QStringLiteral("  -execute      -x       Execute the named file [solve and output]"),
        QString(),
        QStringLiteral("  -report       -r       Generate a report file [DEFAULT WHEN FILE EXECUTED]"),
        QStringLiteral("  -save         -s       Save modified input file [DEFAULT WHEN INPUT FILE MODIFIED]"),
        QStringLiteral("  -log          -l       Append solution information to a log file [DEFAULT WHEN FILE EXECUTED]"),
        QStringLiteral("  -no_report    -nr      DO NOT generate a report file"),
        QStringLiteral("  -no_save      -ns      DO NOT save modified input file"),
        QStringLiteral("  -no_log       -nl      DO NOT append solution information to a log file"),
        QString(),
        QStringLiteral("  -suffix       -sf      Add a user-defined suffix to all saved files, e.g.: -suffix:_my_suffix"),
        QStringLiteral("  -sol_file     -sl      Save solve data to a CSV solution file, e.g.: -sl:C:\\sol_file.csv"),
        QString(),
        QStringLiteral("MODIFYING PROPERTIES:"),
        QStringLiteral("---------------------"),
        QString(),
        QStringLiteral("Using the -property command requires knowledge of the appropriate PROPERTY name and object KEY."),
        QStringLiteral("Object keys are displayed in the Property Editor when in GUI mode but are hidden by default. To"),
        QStringLiteral("display the object keys, go to `Tools > Preferences > General' and select the option to `Show"),
        QStringLiteral("additional Property Editor attributes'. Property names are provided in the User Manual. Both"),
        QStringLiteral("Object keys and property names can also be determined by examining the uncompressed .%1 file."),
        QString(),
        QStringLiteral("The syntax for modifying a property is:  -p:<property>[:<key>]=<value>"),
        QString(),
    };
    // The examples name one program and its files literally, so they are added only for a product
    // that asks for them.
    if (clf::Product::of(applicationName).commandLineExamples) {
        lines << QStringLiteral("EXAMPLES:") << QStringLiteral("---------") << QString()
              << QStringLiteral("1) Execute a file named `test.wexo' but do not save the report output:")
              << QStringLiteral("   wexo -x -nr test.wexo") << QString()
              << QStringLiteral("2) In `test.wexo', change the undrained cohesion of the material with key=44 to 35kPa, execute,")
              << QStringLiteral("   save the default output and also a solution file named `solution_file.csv':")
              << QStringLiteral("   wexo -p:cu:44=35 -x -sl:solution_file.csv test.wexo") << QString()
              << QStringLiteral("3) In `footing.wexo', change the shear load on the boundary with key=100 to 1.25kPa, change the")
              << QStringLiteral("   support type of the boundary with key=257 to fixed, execute and save the default output files:")
              << QStringLiteral("   wexo -p:shear:100=1.25 -p:supp:257=Fixed -x footing.wexo") << QString();
    }
    lines << QStringLiteral("Press enter to continue...") << QString();
    // Substituted line by line: an application name holding "%" changes nothing else.
    for (QString& line : lines)
        line.replace(QStringLiteral("%1"), applicationName);
    // The empty last entry makes the text end with a line break.
    return lines.join(QLatin1Char('\n'));
}

QString CommandLineOptions::insertBeforeExtension(const QString& path, const QString& word)
{
    // Without a "/" lastIndexOf() gives -1, so the file name starts at 0.
    const int fileStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension: in "/a.b/file" the name starts at 5 and the dot is
    // at 2, so the word goes to the end. A path without a dot has -1 here and takes the same way.
    // For "dir/test.wexo" the dot at 8 lies behind 4, and "Compressed" gives
    // "dir/testCompressed.wexo".
    if (dot < fileStart)
        return path + word;
    return path.left(dot) + word + path.mid(dot);
}

void CommandLineOptions::writeConsole(const QString& text) const
{
    // The constructor already writes through this function, which works because application_ is
    // set before its body starts. Without an application the text goes straight to the platform's
    // console as UTF-8.
    if (application_)
        application_->writeConsole(text);
    else
        platform::writeConsole(text.toUtf8());
}

} // namespace clf
