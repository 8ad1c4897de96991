#pragma once

// The end-to-end runs of the programs: each test has its own settings, data,
// runtime and working folders; helpers for the files the runs read and write.
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace batchtest {

// AddressSanitizer reserves terabytes of address space for its shadow: a
// build with it cannot start under an address-space cap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitizer = true;
#else
inline constexpr bool addressSanitizer = false;
#endif
#else
inline constexpr bool addressSanitizer = false;
#endif

inline void write(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

inline QString read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The sample slab of examples/ on a coarse node grid, so that it solves in
// a moment.
inline QString coarseSampleText()
{
    QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
    const QString fine = QStringLiteral("refinement=\"500\"");
    EXPECT_EQ(text.count(fine), 1) << "the sample's nodal density has moved";
    return text.replace(fine, QStringLiteral("refinement=\"60\""));
}

// The console's last line ends with its newline, once: without it the shell's
// prompt follows on that line.
inline bool endsItsLastLine(const QString& console)
{
    return console.endsWith(QLatin1Char('\n')) && !console.endsWith(QLatin1String("\n\n"));
}

// The CSV's answer field of a line "time,answer,input,properties".
inline QString answerField(const QString& line)
{
    return line.section(QLatin1Char(','), 1, 1);
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("config"));
        QDir(root.path()).mkpath(QStringLiteral("data"));
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(root.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString work(const QString& name = QString()) const
    {
        return root.path() + QStringLiteral("/work") + (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }

    // Solves the work folder's project without a report, log or saved copy,
    // the answer appended to a.csv: the exit code, the CSV's answer field
    // ("<no CSV line>" without one) and the console.
    int solveToCsv(const QString& project, const QStringList& overrides, QString* answer, QString* console)
    {
        QFile::remove(work(QStringLiteral("a.csv")));
        const int code = run(ZELK_PROGRAM, QStringList{"-x", "-nr", "-nl", "-ns", project, "-sl:a.csv"} + overrides,
                             console);
        const QStringList lines = read(work(QStringLiteral("a.csv"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        *answer = lines.size() == 2 ? answerField(lines[1]) : QStringLiteral("<no CSV line>");
        return code;
    }

    // errors, when given, receives standard error, and the run has no session
    // runtime folder, as a start by root from a plain shell.
    int run(const char* program, const QStringList& arguments, QString* output = nullptr, QString* errors = nullptr,
            int timeoutMilliseconds = 120000)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (errors)
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        else
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path() + QStringLiteral("/runtime"));
        for (auto extra = extraEnvironment.cbegin(); extra != extraEnvironment.cend(); ++extra)
            environment.insert(extra.key(), extra.value());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(work());
        process.start(QString::fromLocal8Bit(program), arguments);
        if (!process.waitForFinished(timeoutMilliseconds))
            return -100;
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        if (errors)
            *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The test cases of the report, by name.
    QMap<QString, QDomElement> testCases(const QString& report)
    {
        QDomDocument document;
        const bool parsed = document.setContent(read(report));
        EXPECT_TRUE(parsed) << report.toStdString();
        QMap<QString, QDomElement> cases;
        const QDomElement suites = document.documentElement();
        EXPECT_EQ(suites.tagName(), QStringLiteral("testsuites"));
        const QDomElement suite = suites.firstChildElement(QStringLiteral("testsuite"));
        EXPECT_FALSE(suite.attribute(QStringLiteral("name")).isEmpty());
        EXPECT_TRUE(suite.nextSiblingElement(QStringLiteral("testsuite")).isNull());
        for (QDomElement c = suite.firstChildElement(QStringLiteral("testcase")); !c.isNull();
             c = c.nextSiblingElement(QStringLiteral("testcase")))
            cases.insert(c.attribute(QStringLiteral("name")), c);
        return cases;
    }

    QTemporaryDir root;
    // Variables set for the runs on top of the test's own.
    QMap<QString, QString> extraEnvironment;
};

} // namespace batchtest
