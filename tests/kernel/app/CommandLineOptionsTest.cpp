/*
 * Starts the application with made-up command lines and checks what its options object took from
 * them. Most tests go through the fixture's start() and drop the application before starting
 * another; the later ones call the option matcher, the help text, the output names and the
 * compression directly. Arguments are handled from right to left, which shows in the order of
 * property texts and of console messages. A file name is taken as input only if the file exists,
 * so tests create real files first. Cases that end the process run as death tests.
 */
#include "AppFixture.h"

#include "kernel/CommandLineOptions.h"
#include "kernel/Compression.h"
#include "kernel/MatchOption.h"

#include <QDir>
#include <QFile>

using namespace clf;

namespace {

// Answers the path even if the file could not be opened, so a failure here shows up later as a
// missing file. Without bytes the file is created empty, which is enough where just its existence
// counts.
QString makeFile(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// These live outside the tests because recordValue is a plain function and has no other place to
// leave its result. They keep their values between tests, so a test that counts must reset handled
// first.
int handled = 0;
QString handledValue;

void recordValue(CommandLineOptions&, const QString& value)
{
    ++handled;
    handledValue = value;
}

} // namespace

TEST_F(AppTest, OptionsSetTheirFields)
{
    const QString slab = makeFile(homeFile(QStringLiteral("slab.zelk")));
    // Mixes "-" with "/" and upper with lower case on purpose, since both spellings must find the
    // same option.
    Application* app = start({QStringLiteral("-NR"), QStringLiteral("/ns"), QStringLiteral("-no_log"),
                              QStringLiteral("-sf:_my_suffix"), QStringLiteral("-sl:C:\\sol_file.csv"),
                              QStringLiteral("-fr:Nightly"), QStringLiteral("-xr:report.xml"), QStringLiteral("-rc"),
                              QStringLiteral("-ed"), slab});
    const CommandLineOptions* options = app->options();
    EXPECT_FALSE(options->isReport());
    EXPECT_FALSE(options->isSave());
    EXPECT_FALSE(options->isLog());
    EXPECT_EQ(options->suffixText(), QStringLiteral("_my_suffix"));
    // The value starts after the first colon of the argument, so the colon of the drive letter
    // stays part of it.
    EXPECT_EQ(options->solFileName(), QStringLiteral("C:\\sol_file.csv"));
    EXPECT_EQ(options->frequency(), 1);
    EXPECT_EQ(options->xmlReportFileName(), QStringLiteral("report.xml"));
    EXPECT_TRUE(options->isRecursive());
    // This flag is expected to stay off although -ed is on the command line.
    EXPECT_FALSE(options->isEditTestInformation());
    EXPECT_EQ(options->inputFileName(), slab);
    EXPECT_FALSE(options->isExecute());
    EXPECT_FALSE(CommandLineOptions::startUpDialogAllowed());
}

TEST_F(AppTest, FrequencyWords)
{
    // Words count in any case, under the short and the long option name. An unknown word and a
    // missing value both give 0, the same as "all".
    const struct {
        const char* argument;
        int frequency;
    } cases[] = {{"-fr:all", 0}, {"-fr:NIGHTLY", 1}, {"-frequency:release", 2}, {"-fr:Always", 3},
                 {"-fr:weekly", 0}, {"-fr", 0}};
    for (const auto& c : cases) {
        start({QString::fromLatin1(c.argument)});
        EXPECT_EQ(application->options()->frequency(), c.frequency) << c.argument;
        application.reset();
    }
}

TEST_F(AppTest, PropertyOverridesWithAndWithoutKey)
{
    Application* app = start({QStringLiteral("-p:refinement:1=100"), QStringLiteral("-property:Load=5"),
                              QStringLiteral("-p:name=a:b")});
    const CommandLineOptions* options = app->options();
    EXPECT_TRUE(options->propertiesWereGiven());
    // Handled right to left; the list starts with one empty text.
    EXPECT_EQ(options->propertyTexts(),
              (QStringList{QString(), QStringLiteral("name=a:b"), QStringLiteral("Load=5"),
                           QStringLiteral("refinement:1=100")}));
    // Four texts give three overrides, as the empty first text yields none. The order stays
    // reversed: index 2 is the first argument, "refinement:1=100", split into name refinement, key
    // 1 and value 100.
    const QList<PropertyOverride> overrides = options->propertyOverrides();
    ASSERT_EQ(overrides.size(), 3);
    EXPECT_EQ(overrides[2].key, 1);
    EXPECT_EQ(overrides[2].name, QStringLiteral("refinement"));
    EXPECT_EQ(overrides[2].value, QStringLiteral("100"));
    // "Load=5" names no key, and -2 stands for that.
    EXPECT_EQ(overrides[1].key, -2);
    // A colon after the equals sign belongs to the value and is not read as the start of a key.
    EXPECT_EQ(overrides[0].value, QStringLiteral("a:b"));
}

TEST_F(AppTest, OpenOptionAndItsArgumentAreNotPassedToChildren)
{
    const QString slab = makeFile(homeFile(QStringLiteral("slab.zelk")));
    testing::internal::CaptureStdout();
    // From the right: -st is dropped from the children's list because it follows "-O:...", and
    // slab because it follows "-o". What stays is -nr and -sf:x.
    Application* app = start({QStringLiteral("-nr"), QStringLiteral("-o"), slab, QStringLiteral("-sf:x"),
                              QStringLiteral("-O:") + slab, QStringLiteral("-st")});
    const std::string console = testing::internal::GetCapturedStdout();
    // Every open form drops the argument after it too.
    EXPECT_EQ(app->options()->arguments(), (QStringList{QStringLiteral("-nr"), QStringLiteral("-sf:x")}));
    // The bare "-o" is handled after the form with a name, and its failed opening must not clear
    // the name already taken.
    EXPECT_EQ(app->options()->inputFileName(), slab);
    // "-o" alone opens the empty name.
    EXPECT_NE(console.find("The file  does not exist!\n"), std::string::npos);
    // The self test is on although -st is not in the list for children: being dropped there does
    // not stop an option from working here.
    EXPECT_TRUE(app->isSelfTestMode());
    EXPECT_TRUE(Application::isBatchMode());
}

TEST_F(AppTest, SlashArgumentIsAnOptionOnlyWhenItNamesOne)
{
    const QString slab = makeFile(homeFile(QStringLiteral("slab.zelk")));
    // The test needs an absolute path that starts with a slash, so that the file name could be
    // mistaken for an option.
    ASSERT_TRUE(slab.startsWith(QLatin1Char('/')));
    Application* app = start({QStringLiteral("/X"), QStringLiteral("/p:depth=2"), slab});
    EXPECT_TRUE(app->isExecuteMode());
    EXPECT_EQ(app->options()->inputFileName(), slab);
    EXPECT_TRUE(app->options()->propertiesWereGiven());
    application.reset();

    testing::internal::CaptureStdout();
    app = start({QStringLiteral("/xyz"), QStringLiteral("/q:1")});
    // Each message is 30 characters long with its newline, so 60 cover exactly these two and later
    // output does not matter. "/xyz" begins like the option /x but must match as a whole, so it is
    // treated as a file name.
    EXPECT_EQ(testing::internal::GetCapturedStdout().substr(0, 60),
              "The file /q:1 does not exist!\nThe file /xyz does not exist!\n");
    EXPECT_TRUE(app->options()->inputFileName().isEmpty());
    EXPECT_FALSE(app->isExecuteMode());
}

TEST_F(AppTest, NumberArgumentIsTheExpectedAnswer)
{
    // A file of that very name exists, which proves that the number wins over the file: the answer
    // is set and no input file is taken.
    makeFile(QDir::currentPath() + QStringLiteral("/12.5"));
    Application* app = start({QStringLiteral("12.5")});
    EXPECT_TRUE(app->testFlag());
    EXPECT_DOUBLE_EQ(app->expectedAnswer(), 12.5);
    EXPECT_TRUE(app->options()->inputFileName().isEmpty());
    QFile::remove(QDir::currentPath() + QStringLiteral("/12.5"));
    application.reset();

    testing::internal::CaptureStdout();
    // Neither zero nor infinity counts as an expected answer, so the flag stays off. The output is
    // captured just to keep it off the console.
    app = start({QStringLiteral("0"), QStringLiteral("inf")});
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(app->testFlag());
}

TEST_F(AppTest, HugeArgumentsAreHarmlessAndAnEmptyOneEndsTheProcess)
{
    testing::internal::CaptureStdout();
    // Arguments that start with "-" and name no option end the process (an
    // end-to-end test shows them).
    Application* app = start({QString(1 << 20, QLatin1Char('a')),
                              QStringLiteral("-p:") + QString(1 << 16, QLatin1Char('c')) + QStringLiteral("=1")});
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(app->options()->inputFileName().isEmpty());
    EXPECT_EQ(app->options()->propertyOverrides().size(), 1);
    application.reset();

    // The start runs in a child process, so its exit with code 64 does not end the test program.
    EXPECT_EXIT(start({QStringLiteral("-nr"), QString()}), testing::ExitedWithCode(64), "");
}

TEST_F(AppTest, RunChildPassesRememberedArgumentsAndAnswersItsExitCode)
{
    // The script stands in for the program: it writes its arguments one per line into a file
    // beside itself and exits with 5, a code that success would not give.
    const QString script = makeFile(homeFile(QStringLiteral("child.sh")),
                                    "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/child-arguments.txt\"\nexit 5\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString slab = makeFile(homeFile(QStringLiteral("slab.zelk")));
    int argc = 5;
    // The argument pointers below point into these arrays, so they must live as long as the
    // options are used.
    QByteArray bytes[] = {script.toLocal8Bit(), QByteArray("-nr"), QByteArray("-o"), slab.toLocal8Bit(),
                          QByteArray("-sf:_a b")};
    char* argv[] = {bytes[0].data(), bytes[1].data(), bytes[2].data(), bytes[3].data(), bytes[4].data(), nullptr};
    CommandLineOptions options(nullptr, argc, argv);
    EXPECT_EQ(options.programPath(), script);
    // The program path is the first argument, so this runs the script. It has to wait for the end
    // of the child, or there would be neither an exit code nor a complete file.
    EXPECT_EQ(options.runChild(QStringLiteral("/tests/a b.zelk")), 5);
    QFile written(homeFile(QStringLiteral("child-arguments.txt")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The remembered "-o" and its file are gone and the new file comes last. Both texts with a
    // blank arrive as one line, so no shell has split them.
    EXPECT_EQ(written.readAll(), QByteArray("-nr\n-sf:_a b\n-o:/tests/a b.zelk\n"));
}

TEST(MatchOption, NameBeforeFirstColonInAnyCase)
{
    // No arguments at all: the object is needed just to be passed on to the handler.
    int argc = 0;
    CommandLineOptions options(nullptr, argc, nullptr);
    const bool noExit = false;
    handled = 0;
    bool matched = false;
    matchOption(QStringLiteral("SL:C:\\sol.csv"), QStringLiteral("sol_file"), QStringLiteral("sl"), recordValue,
                options, &noExit, &matched);
    EXPECT_TRUE(matched);
    EXPECT_EQ(handledValue, QStringLiteral("C:\\sol.csv"));
    // Without a colon the handler gets an empty value. The pointer for the match result may be
    // left out.
    matchOption(QStringLiteral("Sol_File"), QStringLiteral("sol_file"), QStringLiteral("sl"), recordValue, options,
                &noExit);
    EXPECT_EQ(handledValue, QString());
    // Still true from the first call, so it has to be cleared before it can show that the
    // beginning of a name is no match.
    matched = false;
    matchOption(QStringLiteral("sol"), QStringLiteral("sol_file"), QStringLiteral("sl"), recordValue, options, &noExit,
                &matched);
    EXPECT_FALSE(matched);
    EXPECT_EQ(handled, 2);
    const bool exitAfter = true;
    // With the exit flag set, a match ends the process with code 0. That happens in a child
    // process, so the counter here does not change.
    EXPECT_EXIT(matchOption(QStringLiteral("v"), QStringLiteral("version"), QStringLiteral("v"), recordValue, options,
                            &exitAfter),
                testing::ExitedWithCode(0), "");
}

TEST(CommandLineText, HelpTextLines)
{
    // Fifty lines with the examples of one product only.
    const QStringList lines = CommandLineOptions::helpText(QStringLiteral("zelk")).split(QLatin1Char('\n'));
    // Splitting gives one piece more than there are newlines: 49 pieces mean 48 newlines, and the
    // last piece is empty because the text ends with one.
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[8], QStringLiteral("zelk [options] [input_file]"));
    EXPECT_EQ(lines[14], QStringLiteral("  ") + QString(95, QLatin1Char('-')));
    EXPECT_EQ(lines[45], QStringLiteral("The syntax for modifying a property is:  -p:<property>[:<key>]=<value>"));
    EXPECT_EQ(lines[47], QStringLiteral("Press enter to continue..."));
    EXPECT_EQ(lines[48], QString());
    const QStringList wexo = CommandLineOptions::helpText(QStringLiteral("wexo")).split(QLatin1Char('\n'));
    ASSERT_EQ(wexo.size(), 63);
    EXPECT_EQ(wexo[47], QStringLiteral("EXAMPLES:"));
    EXPECT_EQ(wexo[60], QString());
}

TEST(CommandLineText, OutputNamesInsertTheWordBeforeTheExtension)
{
    EXPECT_EQ(CommandLineOptions::insertBeforeExtension(QStringLiteral("m.zelk"), QStringLiteral("Compressed")),
              QStringLiteral("mCompressed.zelk"));
    // The word goes before the last dot of the file name, so "m.v1.zelk" keeps its "v1". In the
    // next case the only dot belongs to the directory, and the word goes to the end.
    EXPECT_EQ(CommandLineOptions::insertBeforeExtension(QStringLiteral("/a.b/m.v1.zelk"), QStringLiteral("UnCompressed")),
              QStringLiteral("/a.b/m.v1UnCompressed.zelk"));
    EXPECT_EQ(CommandLineOptions::insertBeforeExtension(QStringLiteral("/a.b/model"), QStringLiteral("Compressed")),
              QStringLiteral("/a.b/modelCompressed"));
}

TEST(Compression, RoundTripAndNonCompressedData)
{
    // The length has to be given because the data contains a zero byte. The 15 bytes are the 14
    // written ones and the closing zero of the literal.
    const QByteArray data("slab\r\n\0\xff bytes", 15);
    EXPECT_EQ(uncompress(compress(data)), data);
    // Data that was never compressed gives an empty result rather than an error.
    EXPECT_TRUE(uncompress(QByteArray("ab")).isEmpty());
    EXPECT_TRUE(uncompress(QByteArray()).isEmpty());
}
