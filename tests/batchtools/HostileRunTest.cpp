// The program's command line as a hostile user or a hostile machine tries
// it: full and read-only file systems, names too long, devices and FIFOs as
// inputs and outputs, sizes and values that mean nothing, runs side by side.
// Every output asked for is written or named in a line with exit code 73;
// every refused input ends the run at once.
#include "EndToEnd.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

using namespace batchtest;

const QString notSaved = QStringLiteral(" could not be saved.");

bool isFifo(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

bool isCharacterDevice(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

QString solvedFactor(const QString& console)
{
    return QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)"))
        .match(console)
        .captured(1);
}

// A small file system of the test's own, mounted where it runs as root.
class SmallDisk {
public:
    SmallDisk(const QString& folder, const char* size)
        : folder_(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            why_ = QStringLiteral("it runs as a user who cannot mount a small file system");
            return;
        }
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
            why_ = QStringLiteral("mounting a tmpfs failed: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString whyNot() const { return why_; }

    // No byte left: a filler takes every block.
    void fill() const
    {
        QFile filler(folder_ + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    void makeReadOnly() const
    {
        ASSERT_EQ(::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr),
                  0)
            << std::strerror(errno);
    }

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
};

class HostileRun : public EndToEnd {
protected:
    // The coarse sample under the name, in the working folder unless the
    // name is a path.
    QString sample(const QString& name)
    {
        const QString path = name.startsWith(QLatin1Char('/')) ? name : work(name);
        write(path, coarseSampleText());
        return path;
    }

    // The sample at its own target as m.zelk, its answers shown to nine digits.
    void sampleWithNineDigits()
    {
        QDir(root.path()).mkpath(QStringLiteral("config/Quellmarch"));
        write(root.path() + QStringLiteral("/config/Quellmarch/ZELK2.x.conf"),
              QStringLiteral("[defaultOptions]\nsolveAnswerPrecision=9\n"));
        write(work(QStringLiteral("m.zelk")), read(QStringLiteral(ZELK_SAMPLE_FILE)));
    }

    // Lines of the console that say a file could not be saved.
    static QStringList notSavedLines(const QString& console)
    {
        QStringList lines;
        for (const QString& line : console.split(QLatin1Char('\n')))
            if (line.endsWith(notSaved))
                lines << line;
        return lines;
    }
};

TEST_F(HostileRun, FullDiskEndsWith73AndLeavesEveryOldFile)
{
    const QString disk = work(QStringLiteral("disk"));
    SmallDisk small(disk, "1m");
    if (!small.mounted())
        GTEST_SKIP() << "The full-disk case is not run: " << small.whyNot().toStdString();
    const QString input = sample(disk + QStringLiteral("/slab.zelk"));
    const QString result = disk + QStringLiteral("/slab.momentCapacity1Sag_key24=12");
    // The CSV fills its last page: the line, added in place, needs one more.
    const int page = static_cast<int>(::sysconf(_SC_PAGESIZE));
    const QString oldCsv = QStringLiteral("old csv\n") + QString(page - 9, QLatin1Char('x')) + QLatin1Char('\n');
    const QMap<QString, QString> old = {{disk + QStringLiteral("/sol.csv"), oldCsv},
                                        {result + QStringLiteral(".zelk"), QStringLiteral("old project")},
                                        {result + QStringLiteral(".rtf"), QStringLiteral("old report")},
                                        {result + QStringLiteral(".txt"), QStringLiteral("old console")}};
    for (auto file = old.begin(); file != old.end(); ++file)
        write(file.key(), file.value());
    small.fill();

    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-sl:" + disk + "/sol.csv", "-p:momentCapacity1Sag:24=12", input}, &console),
              73);
    // Every output named once, the solve itself done.
    EXPECT_EQ(notSavedLines(console).size(), old.size()) << console.toStdString();
    for (auto file = old.begin(); file != old.end(); ++file) {
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + file.key() + notSaved)) << file.key().toStdString();
        EXPECT_EQ(read(file.key()), file.value()) << file.key().toStdString();
    }
    EXPECT_FALSE(solvedFactor(console).isEmpty()) << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("Saved file"))) << console.toStdString();
    // No temporary file is left behind.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden).size(), old.size() + 2);

    const QString compressed = disk + QStringLiteral("/slabCompressed.zelk");
    EXPECT_EQ(run(ZELK_PROGRAM, {"-c", input}, &console), 73);
    EXPECT_EQ(console, QStringLiteral("File ") + compressed + notSaved + QStringLiteral(" No space left on device.\n"));
    EXPECT_FALSE(QFile::exists(compressed));
}

TEST_F(HostileRun, ReadOnlyFolderAndOverlongNamesGiveALinePerMissingFileAnd73)
{
    // 250 characters with the extension: every result name adds the
    // override to that and passes the file system's limit.
    const QString longName = QString(245, QLatin1Char('a')) + QStringLiteral(".zelk");
    sample(longName);
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-p:momentCapacity1Sag:24=12", longName}, &console), 73);
    const QString result = QString(245, QLatin1Char('a')) + QStringLiteral(".momentCapacity1Sag_key24=12");
    for (const char* extension : {".zelk", ".rtf", ".txt"})
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + result + QLatin1String(extension) + notSaved))
            << extension << "\n"
            << console.toStdString();
    EXPECT_EQ(notSavedLines(console).size(), 3) << console.toStdString();

    // Under a file-size limit the report cannot be written: a line, not a
    // process killed by the limit's signal.
    sample(QStringLiteral("m.zelk"));
    EXPECT_EQ(run("/usr/bin/prlimit", {"--fsize=4096", "--", ZELK_PROGRAM, "-x", "m.zelk"}, &console), 73);
    EXPECT_TRUE(console.contains(QStringLiteral("File m.rtf") + notSaved)) << console.toStdString();
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("m.rtf"))));

    const QString disk = work(QStringLiteral("readonly"));
    SmallDisk small(disk, "4m");
    if (!small.mounted())
        GTEST_SKIP() << "The read-only case is not run (root bypasses folder permissions, so it needs a read-only "
                        "mount): "
                     << small.whyNot().toStdString();
    const QString input = sample(disk + QStringLiteral("/slab.zelk"));
    small.makeReadOnly();
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-sl:" + disk + "/sol", input}, &console), 73);
    for (const char* name : {"/slab.rtf", "/slab.txt", "/sol.csv"})
        EXPECT_TRUE(console.contains(QStringLiteral("File ") + disk + QLatin1String(name) + notSaved))
            << name << "\n"
            << console.toStdString();
    EXPECT_EQ(notSavedLines(console).size(), 3) << console.toStdString();
}

TEST_F(HostileRun, DevicesAndFifosGivenAsOutputsStayWhatTheyAre)
{
    sample(QStringLiteral("m.zelk"));
    const QString fifo = work(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);

    // Nobody reads the FIFO: the line cannot be written, at once.
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-sl:pipe.csv", "m.zelk"}, &console), 73);
    EXPECT_TRUE(console.contains(QStringLiteral("File pipe.csv") + notSaved)) << console.toStdString();
    EXPECT_TRUE(isFifo(fifo));

    // A reader gets the line.
    QProcess reader;
    reader.start(QStringLiteral("cat"), {fifo});
    ASSERT_TRUE(reader.waitForStarted());
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-sl:pipe.csv", "m.zelk"}, &console), 0) << console.toStdString();
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(reader.readAllStandardOutput()).contains(QStringLiteral(",m.zelk,")));
    EXPECT_TRUE(isFifo(fifo));

    if (::geteuid() != 0)
        GTEST_SKIP() << "The device case is not run: making a device node needs root";
    // The null device's numbers, on nodes of the test's own folder.
    const QStringList devices = {work(QStringLiteral("m.rtf")), work(QStringLiteral("m.txt")),
                                 work(QStringLiteral("dev.csv"))};
    for (const QString& device : devices) {
        QFile::remove(device);
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0)
            << std::strerror(errno);
    }
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-sl:dev.csv", "m.zelk"}, &console), 0) << console.toStdString();
    for (const QString& device : devices)
        EXPECT_TRUE(isCharacterDevice(device)) << device.toStdString();
}

TEST_F(HostileRun, InputsThatAreNoRegularFileOrTooLargeAreRefusedWith66)
{
    const QString fifo = work(QStringLiteral("in.zelk"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Sparse: larger than the limit, taking no room.
    const QString huge = work(QStringLiteral("huge.zelk"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(600) * 1024 * 1024));
    }
    const struct {
        const char* option;
        QString input;
        const char* line;
    } cases[] = {
        {"-x", QStringLiteral("/dev/zero"), "is not a regular file"},
        {"-x", fifo, "is not a regular file"},
        {"-u", fifo, "is not a regular file"},
        {"-c", QStringLiteral("/dev/zero"), "is not a regular file"},
        {"-x", huge, "larger than 512 MB"},
        {"-c", huge, "larger than 512 MB"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {c.option, c.input}, &console), 66) << c.option << ' ' << c.input.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String(c.line))) << console.toStdString();
        EXPECT_LT(clock.elapsed(), 30000) << c.option << ' ' << c.input.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/zero.txt")));
    EXPECT_EQ(QDir(work()).entryList(QDir::Files | QDir::System).size(), 2);

    // A compressed file whose length field passes the limit.
    QByteArray packed = qCompress(QByteArray(4096, ' '));
    packed[0] = '\x30';
    write(work(QStringLiteral("packed.zelk")), QString());
    {
        QFile file(work(QStringLiteral("packed.zelk")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(packed);
    }
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-u", "packed.zelk"}, &console), 66);
    EXPECT_TRUE(console.contains(QStringLiteral("larger than 512 MB"))) << console.toStdString();
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "packed.zelk"}, &console), 65);
    EXPECT_TRUE(console.contains(QStringLiteral("larger than 512 MB"))) << console.toStdString();

    // Missing, or empty where compressed data is needed: 66, nothing written.
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "missing.zelk"}), 66);
    write(work(QStringLiteral("empty.zelk")), QString());
    EXPECT_EQ(run(ZELK_PROGRAM, {"-u", "empty.zelk"}, &console), 66);
    EXPECT_FALSE(QFile::exists(work(QStringLiteral("emptyUnCompressed.zelk"))));
}

TEST_F(HostileRun, NodalDensitiesBeyondMemoryOrMeaningAreRefusedBeforeTheBuild)
{
    // A cap on the address space: a run that built the ground structure
    // would fail its allocations long before a refusal could be printed.
    // AddressSanitizer reserves terabytes of address space for its shadow
    // and cannot start under a cap: such a build runs without one, refused
    // by the machine's own memory.
    const QString cap = QStringLiteral("--as=%1").arg(qint64(3) * 1024 * 1024 * 1024);
    const auto capped = [&](QString* console) {
        const QStringList arguments = {ZELK_PROGRAM, "-x", "-nr", "m.zelk"};
        return addressSanitizer ? run(ZELK_PROGRAM, arguments.mid(1), console)
                                : run("/usr/bin/prlimit", QStringList({cap, "--"}) + arguments, console);
    };
    const struct {
        const char* target;
        const char* line;
    } cases[] = {
        {"4000000000", "The target number of nodes 4000000000 is refused"},
        {"200000", "The target number of nodes 200000 is refused"},
        {"-1", "The target number of nodes \"-1\" is refused"},
        {"0", "The target number of nodes \"0\" is refused"},
        {"12.5", "The target number of nodes \"12.5\" is refused"},
        {"4294967296", "The target number of nodes \"4294967296\" is refused"},
    };
    for (const auto& c : cases) {
        QString text = coarseSampleText();
        text.replace(QStringLiteral("refinement=\"60\""), QStringLiteral("refinement=\"%1\"").arg(c.target));
        write(work(QStringLiteral("m.zelk")), text);
        QString console;
        EXPECT_EQ(capped(&console), 65)
            << c.target << "\n"
            << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String(c.line))) << console.toStdString();
        EXPECT_TRUE(solvedFactor(console).isEmpty()) << console.toStdString();
    }
    QString console;
    QString text = coarseSampleText();
    write(work(QStringLiteral("m.zelk")), text.replace(QStringLiteral("refinement=\"60\""),
                                                       QStringLiteral("refinement=\"4000000000\"")));
    capped(&console);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("largest target this machine's memory allows is about [0-9]+"))
                    .match(console)
                    .hasMatch())
        << console.toStdString();
}

// The size limit on inputs is a bound, not an allocation: a small model
// opens, solves and compresses in a small address space.
TEST_F(HostileRun, ASmallModelRunsUnderASmallAddressSpaceCap)
{
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer cannot start under an address-space cap";
    sample(QStringLiteral("small.zelk"));
    const QString cap = QStringLiteral("--as=%1").arg(qint64(600) * 1024 * 1024);
    QString console;
    EXPECT_EQ(run("/usr/bin/prlimit", {cap, "--", ZELK_PROGRAM, "-x", "-nr", "small.zelk"}, &console), 0)
        << console.toStdString();
    EXPECT_NEAR(solvedFactor(console).toDouble(), 9.6, 0.05) << console.toStdString();
    EXPECT_EQ(run("/usr/bin/prlimit", {cap, "--", ZELK_PROGRAM, "-c", "small.zelk"}, &console), 0)
        << console.toStdString();
    EXPECT_TRUE(QFile::exists(work(QStringLiteral("smallCompressed.zelk"))));
}

// Which values of the sample a solve takes, by override and in the file.
TEST_F(HostileRun, ValuesThatMeanNothingAreRefusedNamingTheValue)
{
    sample(QStringLiteral("m.zelk"));
    const struct {
        const char* override;
        const char* line;
    } refused[] = {
        {"-p:momentCapacity1Sag:24=-10", "Structural definition Isotropic slab has a negative moment capacity: "
                                         "momentCapacity1Sag = -10."},
        {"-p:momentCapacity2Hog:24=nan", "Structural definition Isotropic slab holds a value that is not a number."},
        {"-p:momentCapacity2Hog:24=1e400", "The property override momentCapacity2Hog:24=1e400 is refused"},
        {"-p:momentCapacity2Hog:24=inf", "Structural definition Isotropic slab holds a value that is not a number."},
        {"-p:value:73=nan", "Load definition Unit pressure has the value nan, which is not a number."},
        {"-p:value:73=inf", "Load definition Unit pressure has the value inf, which is not a number."},
        {"-p:value:73=0", "Load definition Unit pressure has the value 0, but an adequacy load takes its value"},
        {"-p:psfIndex:67=-5", "names partial factor set -5, which does not exist."},
        {"-p:psfIndex:67=7", "names partial factor set 7, which does not exist."},
        {"-p:momentCapacity1Sag:24=ten", "The property override momentCapacity1Sag:24=ten is refused: the property "
                                         "holds a number."},
    };
    for (const auto& c : refused) {
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", c.override, "m.zelk"}, &console), 65)
            << c.override << "\n"
            << console.toStdString();
        EXPECT_TRUE(console.contains(QLatin1String(c.line))) << c.override << "\n" << console.toStdString();
        EXPECT_TRUE(endsItsLastLine(console)) << c.override << "\n" << console.toStdString();
        EXPECT_TRUE(solvedFactor(console).isEmpty()) << console.toStdString();
    }
    // A zero capacity is a weak slab, an upward load a hogging mechanism:
    // both are solved.
    for (const char* legal : {"-p:momentCapacity1Hog:24=0", "-p:value:73=-1"}) {
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", legal, "m.zelk"}, &console), 0)
            << legal << "\n"
            << console.toStdString();
        EXPECT_GT(solvedFactor(console).toDouble(), 0.0) << legal << "\n" << console.toStdString();
    }
}

// The sample at 2 kN/m² collapses at half its factor: 24 m / (2 L²) = 4.8,
// whether the definition's value is changed in the file or by override.
TEST_F(HostileRun, LoadDefinitionValueReachesTheSolve)
{
    const double expected = 24.0 * 10.0 / (2.0 * 5.0 * 5.0);
    QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
    const QString unit = QStringLiteral("shape=\"3\" usedInLoads=\"74\" value=\"1\"");
    ASSERT_EQ(text.count(unit), 1) << "the sample's pressure definition has moved";
    write(work(QStringLiteral("file.zelk")), QString(text).replace(unit, QString(unit).replace("\"1\"", "\"2\"")));
    write(work(QStringLiteral("override.zelk")), text);
    const QStringList runs[] = {{"-x", "-nr", "file.zelk"}, {"-x", "-nr", "-ns", "-p:value:73=2", "override.zelk"}};
    for (const QStringList& arguments : runs) {
        QString console;
        ASSERT_EQ(run(ZELK_PROGRAM, arguments, &console), 0) << console.toStdString();
        EXPECT_NEAR(solvedFactor(console).toDouble(), expected, 0.005 * expected) << console.toStdString();
    }
}

// The collapse load is proportional to the capacities: the sample with all
// four at m answers 24 m / L² = 9.6 m / 10, to the nine digits the answer is
// shown in here. At 1e9 the optimiser barely moved for minutes, at 1e12 its
// answer was taken for a locked slab.
TEST_F(HostileRun, CapacitiesOfEveryMagnitudeAnswerInProportion)
{
    sampleWithNineDigits();
    for (const char* m : {"1e-4", "1", "1e4", "1e8", "1e9", "1e12"}) {
        QStringList arguments{"-x", "-nr", "-ns"};
        for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
            arguments << QStringLiteral("-p:momentCapacity%1:24=%2").arg(QLatin1String(name), QLatin1String(m));
        arguments << QStringLiteral("m.zelk");
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, arguments, &console, nullptr, 60000), 0) << m << "\n" << console.toStdString();
        const double expected = 9.6 * std::atof(m) / 10.0;
        EXPECT_NEAR(solvedFactor(console).toDouble(), expected, 1e-4 * expected) << m << "\n" << console.toStdString();
    }
}

// Capacities against a load whose answer no number holds (9.6e-598 lies
// below the smallest) are refused before the solve, where every round was
// once "optimal" at 0 for minutes; an answer that is a number, a subnormal
// one too, still comes.
TEST_F(HostileRun, AnswersNoNumberHoldsAreRefusedBeforeTheSolve)
{
    sampleWithNineDigits();
    const struct {
        const char* capacity;
        const char* pressure;
        bool refused;
    } rows[] = {
        {"1e-300", "1e297", true},
        {"1e-200", "1e200", true},
        {"1e-150", "1e150", false},
        {"1e-300", "1e10", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.capacity << " " << row.pressure);
        QStringList arguments{"-x", "-nr", "-ns"};
        for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
            arguments << QStringLiteral("-p:momentCapacity%1:24=%2").arg(QLatin1String(name),
                                                                       QLatin1String(row.capacity));
        arguments << QStringLiteral("-p:value:73=%1").arg(QLatin1String(row.pressure)) << QStringLiteral("m.zelk");
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, arguments, &console, nullptr, 60000), row.refused ? 65 : 0)
            << console.toStdString();
        if (row.refused) {
            EXPECT_EQ(console.count(QStringLiteral("Scenario Load Case 1 has an answer too small to solve with")), 1)
                << console.toStdString();
            EXPECT_FALSE(console.contains(QStringLiteral("Solving problem"))) << console.toStdString();
        } else {
            const double expected = 9.6 * std::atof(row.capacity) / 10.0 / std::atof(row.pressure);
            EXPECT_NEAR(solvedFactor(console).toDouble(), expected, 1e-4 * expected) << console.toStdString();
        }
    }
}

// Nearer the least numbers the solve ends "unknown" only where the answer
// itself would keep fewer than six digits, below 2^-1054 (5.18e-318),
// whatever the programme's optimum. Judged by the factor that scales the
// sample's optimum (375 at these capacities) to its answer, the answers
// from 1.9e-315 down ended so, and one of 9.6e-315 came out 9.59999914E-315.
TEST_F(HostileRun, AnswersDownToTheLeastThatKeepsSixDigitsComeWithThem)
{
    sampleWithNineDigits();
    // The sample answers 9.6 m / 10 / p at capacities m = 1e-300.
    const struct {
        const char* pressure;
        bool held;
    } rows[] = {
        {"1e14", true},       // 9.6e-315
        {"5e14", true},       // 1.92e-315
        {"4e16", true},       // 2.4e-317
        {"1.853e17", true},   // 5.18079e-318, 0.003 % above the bound
        {"1.8531e17", false}, // 5.18051e-318, 0.003 % below
        {"1e18", false},      // 9.6e-319
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pressure);
        QStringList arguments{"-x", "-nr", "-ns"};
        for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
            arguments << QStringLiteral("-p:momentCapacity%1:24=1e-300").arg(QLatin1String(name));
        arguments << QStringLiteral("-p:value:73=%1").arg(QLatin1String(row.pressure)) << QStringLiteral("m.zelk");
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, arguments, &console, nullptr, 60000), row.held ? 0 : 65)
            << console.toStdString();
        if (row.held) {
            // Its digits: rounded once at its own size, within the least
            // subnormal, and printed to nine.
            const double expected = 9.6e-301 / std::atof(row.pressure);
            EXPECT_NEAR(solvedFactor(console).toDouble(), expected, 0x1p-1074 + 1e-8 * expected)
                << console.toStdString();
        } else {
            EXPECT_TRUE(console.contains(QStringLiteral("Load Case 1: the solver found no solution (unknown).")))
                << console.toStdString();
        }
    }
}

// Beyond the largest double an answer is refused naming its size, whether
// the check before the solve finds it or the solve's first round: the sample
// with capacities of 1e150 answered up to 1.79742e308 and from 1.8e308 to
// 1e316 ended "the solver found no solution (unknown)." with nothing to act on.
TEST_F(HostileRun, AnswersBeyondTheLargestDoubleAreRefusedNamingTheirSize)
{
    sampleWithNineDigits();
    // The sample answers 9.6 m / 10 / p.
    const struct {
        const char* pressure;
        const char* line; // none: it answers
    } rows[] = {
        {"5.341e-159", nullptr},
        {"5.333333333e-159", "the answer is too large to hold: of the order of 2e+308"},
        {"9.6e-167", "the answer is too large to hold: of the order of 1e+316"},
        {"1e-169", "has an answer too large to solve with: of the order of 4e+317"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pressure);
        QStringList arguments{"-x", "-nr", "-ns"};
        for (const char* name : {"1Sag", "1Hog", "2Sag", "2Hog"})
            arguments << QStringLiteral("-p:momentCapacity%1:24=1e150").arg(QLatin1String(name));
        arguments << QStringLiteral("-p:value:73=%1").arg(QLatin1String(row.pressure)) << QStringLiteral("m.zelk");
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, arguments, &console, nullptr, 60000), row.line ? 65 : 0)
            << console.toStdString();
        if (!row.line) {
            const double expected = 9.6e149 / std::atof(row.pressure);
            EXPECT_NEAR(solvedFactor(console).toDouble(), expected, 1e-6 * expected) << console.toStdString();
            continue;
        }
        EXPECT_TRUE(console.contains(QLatin1String(row.line))) << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("no solution"))) << console.toStdString();
    }
}

// Inputs that once gave the program's own error lines (a function, a file,
// a column of the programme, seven times over): a sound run prints none of
// them, a wrong value is named once, in the user's words.
TEST_F(HostileRun, InputsAreNamedOnceInTheUsersWordsNeverByTheProgramsInternals)
{
    QString empty = coarseSampleText();
    const QString unit = QStringLiteral("shape=\"3\" usedInLoads=\"74\" value=\"1\"");
    ASSERT_EQ(empty.count(unit), 1) << "the sample's pressure definition has moved";
    write(work(QStringLiteral("empty.zelk")), empty.replace(unit, QString(unit).replace("\"1\"", "\"\"")));
    sample(QStringLiteral("m.zelk"));
    const struct {
        QStringList arguments;
        int code;
        const char* line;  // said exactly once; nullptr: the run solves
    } rows[] = {
        {{"empty.zelk"}, 65, "Load definition Unit pressure has the value \"\", which is not a number."},
        {{"-p:refinement=1", "m.zelk"}, 0, nullptr},
        {{"-p:refinement=2", "m.zelk"}, 0, nullptr},
        {{"-p:angle2:24=1e308", "m.zelk"}, 0, nullptr},
        {{"-p:value:73=1e308", "m.zelk"}, 65,
         "Load definition Unit pressure has the value 1e+308, which is too large to solve with."},
        // Denormal: one over the work row's mean was no number.
        {{"-p:value:73=1e-310", "m.zelk"}, 65,
         "Load definition Unit pressure has the value 1e-310, which is too small to solve with."},
        {{"-p:value:73=4.9e-324", "m.zelk"}, 65,
         "Load definition Unit pressure has the value 4.94066e-324, which is too small to solve with."},
        {{"-p:value:73=1e-300", "m.zelk"}, 0, nullptr},
        {{"-p:momentCapacity1Sag:24=1e305", "m.zelk"}, 65,
         "Structural definition Isotropic slab has momentCapacity1Sag = 1e+305, which is too large to solve with."},
    };
    for (const auto& row : rows) {
        const std::string what = row.arguments.join(' ').toStdString();
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, QStringList{"-x", "-nr", "-ns"} + row.arguments, &console), row.code)
            << what << "\n"
            << console.toStdString();
        for (const char* internal : {"clf::Error", " in function ", "mpl:", "No work row"})
            EXPECT_FALSE(console.contains(QLatin1String(internal))) << what << "\n" << console.toStdString();
        if (row.line) {
            EXPECT_EQ(console.count(QLatin1String(row.line)), 1) << what << "\n" << console.toStdString();
            EXPECT_TRUE(solvedFactor(console).isEmpty()) << what << "\n" << console.toStdString();
        } else {
            EXPECT_GT(solvedFactor(console).toDouble(), 0.0) << what << "\n" << console.toStdString();
        }
    }
}

// Nobody sees the diagnostics dialog or follows a link in a batch run.
TEST_F(HostileRun, BatchConsoleGivesWarningsAndFailureReasonsAsPlainText)
{
    // A weight with no self-weight load: a warning of a list with a link.
    sample(QStringLiteral("heavy.zelk"));
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", "-p:uW:24=24", "heavy.zelk"}, &console), 0);
    EXPECT_TRUE(console.contains(QStringLiteral("Diagnostic information messages: 1 warning(s)\n - Solid(s) identified "
                                                "with a mismatch between self-weight loading status and properties: [")))
        << console.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral(", Load Case 1] - NO self-weight loading, self-weight properties\n")))
        << console.toStdString();
    EXPECT_FALSE(console.contains(QLatin1Char('<'))) << console.toStdString();

    // A point load beyond the slab's edge, named in its warning.
    QString crane = coarseSampleText();
    const QString loadsEnd = QStringLiteral("         </Loads_container>");
    ASSERT_EQ(crane.count(loadsEnd), 1) << "the sample's loads have moved";
    crane.replace(loadsEnd, QStringLiteral("          <eng_PointLoad point=\"201\"><eng_FreeLoad>"
                                           "<eng_Load info=\"71\" loadCategory=\"Variable Load\">"
                                           "<clf_BaseLoad FZ=\"-1\" adequacy=\"true\" direction=\"2\" type=\"0\">"
                                           "<clf_Object C=\"Crane\" P=\"67\" S=\"true\" k=\"200\"/>"
                                           "</clf_BaseLoad></eng_Load></eng_FreeLoad>"
                                           "<clf_Point P=\"200\" k=\"201\" x=\"20\" y=\"1\"/></eng_PointLoad>\n") +
                              loadsEnd);
    write(work(QStringLiteral("crane.zelk")), crane);
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", "crane.zelk"}, &console), 0);
    EXPECT_TRUE(console.contains(QStringLiteral("Diagnostic information messages: 1 warning(s)\n"
                                                " - One or more loads exist outside the slab: Crane.\n")))
        << console.toStdString();
    EXPECT_FALSE(console.contains(QLatin1Char('<'))) << console.toStdString();
    // Dropped, it leaves the sample's answer as it was.
    EXPECT_NEAR(solvedFactor(console).toDouble(), 9.6, 0.05) << console.toStdString();

    sample(QStringLiteral("weak.zelk"));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nr", "-ns", "-p:momentCapacity1Sag:24=0", "-p:momentCapacity2Sag:24=0",
                                 "-p:momentCapacity1Hog:24=0", "-p:momentCapacity2Hog:24=0", "weak.zelk"},
                  &console),
              65);
    EXPECT_TRUE(console.contains(QStringLiteral("Adequacy factor on applied load(s) could not be computed: Load Case 1: ")))
        << console.toStdString();
    for (const char* markup : {"<", "href", "click link"})
        EXPECT_FALSE(console.contains(QLatin1String(markup))) << markup << "\n" << console.toStdString();
}

TEST_F(HostileRun, ALatin1FileNameOpens)
{
    {
        const QByteArray path = QFile::encodeName(work()) + "/slab-\xfc.zelk";
        FILE* out = std::fopen(path.constData(), "wb");
        ASSERT_NE(out, nullptr);
        const QByteArray bytes = coarseSampleText().toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
        std::fclose(out);
    }
    // The name goes to the program as the file system's bytes.
    QString console;
    EXPECT_EQ(run("/bin/sh", {"-c", "exec \"$0\" -x -nr \"$(printf 'slab-\\374.zelk')\"", ZELK_PROGRAM}, &console),
              0)
        << console.toStdString();
    EXPECT_FALSE(solvedFactor(console).isEmpty()) << console.toStdString();
    struct stat status {};
    EXPECT_EQ(::stat((QFile::encodeName(work()) + "/slab-\xfc.txt").constData(), &status), 0);
    // This process's own file names cannot spell them: removed by their bytes.
    for (const char* name : {"/slab-\xfc.zelk", "/slab-\xfc.txt", "/slab-\xfc.rtf"})
        ::unlink((QFile::encodeName(work()) + name).constData());
}

// Two models solved at once, in one folder: each report holds its own
// pictures, each console copy one run's lines.
TEST_F(HostileRun, ConcurrentRunsKeepTheirOwnPicturesAndConsoles)
{
    sample(QStringLiteral("a.zelk"));
    QString weaker = coarseSampleText();
    weaker.replace(QStringLiteral("momentCapacity1Sag=\"10\""), QStringLiteral("momentCapacity1Sag=\"4\""));
    write(work(QStringLiteral("b.zelk")), weaker);
    // The pictures of a report alone.
    const auto pictures = [](const QString& rtf) {
        QStringList found;
        const QRegularExpression picture(QStringLiteral("\\\\pngblip ([0-9a-f]*)\\}"));
        for (auto match = picture.globalMatch(rtf); match.hasNext();)
            found << match.next().captured(1).remove(QRegularExpression(QStringLiteral("\\s")));
        return found;
    };
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "a.zelk"}), 0);
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "b.zelk"}), 0);
    const QStringList aloneA = pictures(read(work(QStringLiteral("a.rtf"))));
    const QStringList aloneB = pictures(read(work(QStringLiteral("b.rtf"))));
    ASSERT_FALSE(aloneA.isEmpty());
    ASSERT_NE(aloneA, aloneB) << "the two models should draw different pictures";

    for (int round = 0; round < 3; ++round) {
        QProcess first;
        QProcess second;
        for (QProcess* process : {&first, &second}) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            process->setProcessEnvironment(environment);
            process->setWorkingDirectory(work());
        }
        first.start(QStringLiteral(ZELK_PROGRAM), {"-x", "a.zelk"});
        second.start(QStringLiteral(ZELK_PROGRAM), {"-x", "b.zelk"});
        ASSERT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(second.waitForFinished(120000));
        EXPECT_EQ(pictures(read(work(QStringLiteral("a.rtf")))), aloneA) << "round " << round;
        EXPECT_EQ(pictures(read(work(QStringLiteral("b.rtf")))), aloneB) << "round " << round;
        const QString copyA = read(work(QStringLiteral("a.txt")));
        EXPECT_EQ(copyA.count(QStringLiteral("Opened file")), 1) << copyA.toStdString();
        EXPECT_FALSE(copyA.contains(QStringLiteral("b.zelk"))) << copyA.toStdString();
    }
    // Each run's picture folder went with it.
    QDirIterator left(root.path() + QStringLiteral("/data"), {QStringLiteral("run-*")}, QDir::Dirs,
                      QDirIterator::Subdirectories);
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

} // namespace
