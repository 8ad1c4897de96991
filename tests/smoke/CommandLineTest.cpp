// End-to-end runs of the program's command line: one-shot options, usage
// errors and their exit codes, compressed copies. Every run has its own
// settings, data and runtime folders and no display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

namespace {

// What one run left behind. The code stays -1 when the run timed out or did not end normally, a
// value that no test here expects; after a timeout both texts are empty as well.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// GoogleTest builds a new fixture for each test, so a test begins with empty folders. Runs within
// one test share them, which lets a -u run read what a -c run wrote, but also means that files of
// an earlier run are still there.
class CommandLine : public ::testing::Test {
protected:
    // The caller's environment is kept apart from a few entries, so that things such as library
    // paths still reach the program. The folders are made again on each call, which does no harm
    // when they exist.
    QProcessEnvironment environment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these three gone the program can neither reach the desktop of whoever runs the
        // tests nor take a Qt platform from the shell; it has to cope by itself.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString folder = folders.path() + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(folder);
            // A runtime folder has to belong to its owner alone. mkpath follows the umask, which
            // often gives 755, so the rights are narrowed to 700 afterwards.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QLatin1String(name), folder);
        }
        return environment;
    }

    // Runs the program to its end and collects its output. No shell is involved, so an argument
    // such as -p:a=b=c arrives exactly as written. Nothing is written to the program's input: a
    // run that waited for a key would end in the timeout.
    ProgramRun zelk(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        // Output named by a relative path then lands in the temporary folder too.
        process.setWorkingDirectory(folders.path());
        process.start(QStringLiteral(ZELK_BINARY), arguments);
        ProgramRun run;
        // False also when the program could not be started. The second wait lets the killed
        // process end before its QProcess is destroyed, and the untouched run reports -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        // After a crash exitCode() means nothing, so the exit status is asked first.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Writes an input file and returns its absolute path. The QFile closes on return, so the bytes
    // are on disk before a run reads them; an existing file of that name is overwritten.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = folders.path() + QLatin1Char('/') + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    // The marker keeps a file that is absent apart from one that is empty: a comparison with
    // QByteArray() fails if the file was never written.
    static QByteArray read(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Deleted with its contents when the fixture goes.
    QTemporaryDir folders;
};

// Compared with the program's output as a whole, so each blank, line break and dash counts, and a
// change to the program's help has to be repeated here. The doubled backslash stands for a single
// one in the output.
const char* const helpText =
    "\n"
    "\n"
    "COMMAND-LINE HELP\n"
    "-----------------\n"
    "\n"
    "USAGE:\n"
    "------\n"
    "\n"
    "zelk [options] [input_file]\n"
    "\n"
    "OPTIONS:\n"
    "--------\n"
    "\n"
    "  Command       Short    Description\n"
    "  -----------------------------------------------------------------------------------------------\n"
    "  -open         -o       Open the named .zelk file [DEFAULT]\n"
    "\n"
    "  -version      -v       Display the product version number [does not require an input_file]\n"
    "  -help         -h       This help [does not require an input_file]\n"
    "\n"
    "  -comp         -c       Compress the named file, e.g.: zelk -c uncompressed.zelk\n"
    "  -uncomp       -u       Uncompress the named file, e.g.: zelk -u compressed.zelk\n"
    "\n"
    "  -property     -p       Modify a property in the named file\n"
    "  -execute      -x       Execute the named file [solve and output]\n"
    "\n"
    "  -report       -r       Generate a report file [DEFAULT WHEN FILE EXECUTED]\n"
    "  -save         -s       Save modified input file [DEFAULT WHEN INPUT FILE MODIFIED]\n"
    "  -log          -l       Append solution information to a log file [DEFAULT WHEN FILE EXECUTED]\n"
    "  -no_report    -nr      DO NOT generate a report file\n"
    "  -no_save      -ns      DO NOT save modified input file\n"
    "  -no_log       -nl      DO NOT append solution information to a log file\n"
    "\n"
    "  -suffix       -sf      Add a user-defined suffix to all saved files, e.g.: -suffix:_my_suffix\n"
    "  -sol_file     -sl      Save solve data to a CSV solution file, e.g.: -sl:C:\\sol_file.csv\n"
    "\n"
    "MODIFYING PROPERTIES:\n"
    "---------------------\n"
    "\n"
    "Using the -property command requires knowledge of the appropriate PROPERTY name and object KEY.\n"
    "Object keys are displayed in the Property Editor when in GUI mode but are hidden by default. To\n"
    "display the object keys, go to `Tools > Preferences > General' and select the option to `Show\n"
    "additional Property Editor attributes'. Property names are provided in the User Manual. Both\n"
    "Object keys and property names can also be determined by examining the uncompressed .zelk file.\n"
    "\n"
    "The syntax for modifying a property is:  -p:<property>[:<key>]=<value>\n"
    "\n"
    "Press enter to continue...\n";

} // namespace

TEST_F(CommandLine, VersionLineWithoutDisplay)
{
    const ProgramRun run = zelk({QStringLiteral("-v")});
    EXPECT_EQ(run.exitCode, 0);
    // The day may begin with a blank, the padding that __DATE__ uses: the fourth of a month is
    // printed as " 4", which [ 1-3][0-9] accepts.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^zelk version 2\\.3\\.1\\.26620 "
                                                  "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3][0-9] "
                                                  "[0-9]{4}\\n$"))
                    .match(run.out)
                    .hasMatch())
        << run.out.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("display"))) << run.err.toStdString();
}

TEST_F(CommandLine, HelpInEveryCaseAndPrefix)
{
    // Either a dash or a slash introduces an option, and capitals make no difference: the four
    // spellings must give the same text.
    for (const char* option : {"-h", "-HELP", "/h", "-Help"}) {
        const ProgramRun run = zelk({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, QString::fromLatin1(helpText)) << option;
    }
    // "--help" names no option: the run ends before any option acts.
    const ProgramRun run = zelk({QStringLiteral("--help"), QStringLiteral("-v")});
    // Had -v been acted on, the version line would stand in the output, which is compared whole.
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(run.out, QStringLiteral("The option --help is not known; zelk -h lists the options.\n"));
}

TEST_F(CommandLine, UsageErrorsExitWith64)
{
    // The message repeats the option that lacked its file, here -x.
    ProgramRun run = zelk({QStringLiteral("-x")});
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(run.out, QStringLiteral("\nYou need to specify an input file, e.g. call:\nzelk -x MyFile.zelk\n"));

    const QString slab = file(QStringLiteral("slab.zelk"), "text");
    // Each form breaks -p:<property>[:<key>]=<value> in its own way: a key that is not a number,
    // an empty name, one colon too many, a second equals sign, nothing at all, and a name without
    // a value. The file exists, so the property alone is at fault.
    for (const char* property : {"-p:refinement:x=100", "-p:=100", "-p:a:b:c=1", "-p:a=b=c", "-p", "-property:a"}) {
        run = zelk({QString::fromLatin1(property), slab});
        EXPECT_EQ(run.exitCode, 64) << property;
        // Everything after the first colon, later colons included: -p:a:b:c=1 gives a:b:c=1. A
        // bare -p has no such part, so the message is expected to show empty brackets.
        const QString value = QString::fromLatin1(property).section(QLatin1Char(':'), 1);
        EXPECT_EQ(run.out, QStringLiteral("The property you are editing using [") + value +
                               QStringLiteral("] is invalid, \nExample:\n    -property:refinement:1=100\n"))
            << property;
    }
}

TEST_F(CommandLine, MissingFileIsReported)
{
    const ProgramRun run = zelk({QStringLiteral("-x"), QStringLiteral("/no/such/slab.zelk")});
    // A code different from the 64 of a usage error: the command was well formed, but its input
    // could not be used.
    EXPECT_EQ(run.exitCode, 66);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("The file /no/such/slab.zelk does not exist!\n")))
        << run.out.toStdString();
}

TEST_F(CommandLine, AbsolutePathIsAnInputFile)
{
    const QString slab = file(QStringLiteral("slab.zelk"), "text");
    // A slash also introduces options, as in /h, so a path that starts with one could be taken for
    // an unknown option. Without this leading slash the test would prove nothing.
    ASSERT_TRUE(slab.startsWith(QLatin1Char('/')));
    // Not a project: the execution fails, but on the file that was named.
    const ProgramRun run = zelk({QStringLiteral("-x"), slab});
    EXPECT_NE(run.exitCode, 64) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(slab)) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("does not exist")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("You need to specify")));
}

TEST_F(CommandLine, CompressThenUncompressGivesTheOriginalBytes)
{
    // The length is given because the array would otherwise end at the first zero byte. The 20
    // bytes are the 19 written ones and the literal's closing zero; mixed line ends, a zero and
    // 0xff would show a copy made in text mode.
    QByteArray bytes("<?xml?>\r\n\0\x01\xff\r\rline\n", 20);
    // 7919 is odd, so i * 7919 passes through all 256 byte values in every 256 steps: 0, 239, 222
    // and so on.
    for (int i = 0; i < 2000; ++i)
        bytes.append(static_cast<char>((i * 7919) % 256));
    // The second dot checks that just the last suffix is cut off: slab.v2.zelk becomes
    // slab.v2Compressed.zelk.
    const QString slab = file(QStringLiteral("slab.v2.zelk"), bytes);
    ProgramRun run = zelk({QStringLiteral("-c"), slab});
    EXPECT_EQ(run.exitCode, 0);
    const QString compressed = folders.path() + QStringLiteral("/slab.v2Compressed.zelk");
    // Ties the format to qCompress at its default level, a four-byte length followed by zlib data,
    // and not merely to something that -u can read back.
    EXPECT_EQ(read(compressed), qCompress(bytes));
    run = zelk({QStringLiteral("-u"), compressed});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(read(folders.path() + QStringLiteral("/slab.v2CompressedUnCompressed.zelk")), bytes);
}

// An empty file compresses to itself, but holds no compressed data.
TEST_F(CommandLine, EmptyFileStaysEmptyAndDoesNotUncompress)
{
    const QString empty = file(QStringLiteral("empty.zelk"), QByteArray());
    EXPECT_EQ(zelk({QStringLiteral("-c"), empty}).exitCode, 0);
    // qCompress turns no data into four zero bytes, so an empty copy is a case of its own.
    EXPECT_EQ(read(folders.path() + QStringLiteral("/emptyCompressed.zelk")), QByteArray());
    EXPECT_EQ(zelk({QStringLiteral("-u"), empty}).exitCode, 66);
    EXPECT_FALSE(QFile::exists(folders.path() + QStringLiteral("/emptyUnCompressed.zelk")));
}

TEST_F(CommandLine, FailedCopiesWriteNothingAndExitAsFailures)
{
    // Three ways of not being compressed: shorter than the four-byte length, text whose first
    // bytes would be read as a length, and a believable length of 16 followed by bytes that are
    // not zlib data. The last one begins with zeros and so needs its size of 11 spelled out.
    const struct {
        const char* name;
        QByteArray bytes;
    } notCompressed[] = {{"short.zelk", QByteArray("ab")},
                         {"plain.zelk", QByteArray("<ZELK_file_V_2_3_1>plain text</ZELK_file_V_2_3_1>")},
                         {"header.zelk", QByteArray("\x00\x00\x00\x10garbage", 11)}};
    for (const auto& c : notCompressed) {
        const QString input = file(QString::fromLatin1(c.name), c.bytes);
        const ProgramRun run = zelk({QStringLiteral("-u"), input});
        EXPECT_EQ(run.exitCode, 66) << c.name;
        EXPECT_FALSE(run.out.isEmpty()) << c.name;
        // Cutting five characters removes ".zelk": short.zelk would have become
        // shortUnCompressed.zelk.
        EXPECT_FALSE(QFile::exists(input.left(input.size() - 5) + QStringLiteral("UnCompressed.zelk"))) << c.name;
    }
    // -c acts before the file argument to its left is known.
    const QString slab = file(QStringLiteral("slab.zelk"), "text");
    ProgramRun run = zelk({slab, QStringLiteral("-c")});
    EXPECT_EQ(run.exitCode, 66);
    // Has to stand before the folder of this name is made below, since exists() is true for
    // folders as well.
    EXPECT_FALSE(QFile::exists(folders.path() + QStringLiteral("/slabCompressed.zelk")));
    run = zelk({QStringLiteral("-c"), folders.path() + QStringLiteral("/none.zelk")});
    EXPECT_EQ(run.exitCode, 66);

    // The output name is taken by a folder.
    QDir().mkpath(folders.path() + QStringLiteral("/slabCompressed.zelk"));
    run = zelk({QStringLiteral("-c"), slab});
    // A code of its own for output that cannot be written, against 66 for input that cannot be
    // used.
    EXPECT_EQ(run.exitCode, 73);
    EXPECT_TRUE(run.out.contains(QStringLiteral("slabCompressed.zelk"))) << run.out.toStdString();
}

TEST_F(CommandLine, DiagnosticListsLoadedLibrariesOnly)
{
    const ProgramRun run = zelk({QStringLiteral("-diagnostic")});
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An assertion that ends the test, because the lines are indexed up to 16 below.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], QStringLiteral("libguide40\tNot loaded."));
    // The label is fixed text and need not match the library found: qtcore4 is followed by a tab
    // and the absolute path of libQt5Core.
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("qtcore4\t/"))) << lines[8].toStdString();
    EXPECT_TRUE(lines[8].contains(QStringLiteral("libQt5Core")));
    EXPECT_TRUE(lines[16].startsWith(QStringLiteral("zlib1\t")));
    EXPECT_EQ(lines[15], QStringLiteral("vcomp\tNot loaded."));
}

TEST_F(CommandLine, PrepTestStoresWindowState)
{
    EXPECT_EQ(zelk({QStringLiteral("-preptest")}).exitCode, 0);
    // The settings land here because environment() points XDG_CONFIG_HOME at this folder. The keys
    // are looked for one by one, so their order in the file does not matter.
    const QByteArray stored = read(folders.path() + QStringLiteral("/XDG_CONFIG_HOME/Quellmarch/ZELK2.x.conf"));
    for (const char* line : {"FormW=1024", "FormH=768", "FormX=0", "FormY=0", "isMaximized=false",
                             "isNormalClose=true"})
        EXPECT_TRUE(stored.contains(line)) << line << "\n" << stored.toStdString();
}

TEST_F(CommandLine, InteractiveStartWithoutDisplayRegistersItsWindow)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(folders.path());
    process.start(QStringLiteral(ZELK_BINARY), QStringList());
    ASSERT_TRUE(process.waitForStarted());
    const QString settings = folders.path() + QStringLiteral("/XDG_CONFIG_HOME/Quellmarch/ZELK2.x.conf");
    // The window is registered once the crash marker is stored.
    for (int i = 0; i < 100 && !read(settings).contains("isNormalClose=false"); ++i)
        QThread::msleep(100);
    // Taken before the kill, after which the process would not be running in any case.
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    // The streamed text is evaluated on failure alone, so on success the error output is still
    // unread for the last check.
    EXPECT_TRUE(running) << process.readAllStandardError().toStdString();
    // A killed program cannot store a normal close, so the marker must still say false.
    EXPECT_TRUE(read(settings).contains("isNormalClose=false"));
    EXPECT_TRUE(read(settings).contains("counterString=1"));
    const QByteArray history = read(folders.path() + QStringLiteral("/XDG_CONFIG_HOME/Quellmarch/zelk.conf"));
    // QSettings writes a blank in a key as %20: the key is "count of runs".
    EXPECT_TRUE(history.contains("count%20of%20runs=1")) << history.toStdString();
    EXPECT_FALSE(process.readAllStandardError().contains("display"));
}

TEST_F(CommandLine, AnOutlineDrawingIsImportedWithoutWaitingForADialog)
{
    QFile drawing(QStringLiteral(DXF_IMPORT_DATA "/lshape.dxf"));
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    // The run gets a copy, so that whatever it writes beside its input stays out of the test data.
    const QString path = file(QStringLiteral("lshape.dxf"), drawing.readAll());
    // The slab has no material, support or load: the solve refuses it.
    const ProgramRun run = zelk({QStringLiteral("-x"), path});
    // A dialog would hold the run until the time limit and give -1; 65 shows that it got as far as
    // the refusal by itself.
    EXPECT_EQ(run.exitCode, 65) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Identified 6 DXF Line(s)"))) << run.out.toStdString();
}
