#pragma once

// Running the outside tools that read the report files: a missing tool skips
// its test and names the Debian package to install. The tests using it define
// REPORT_TEST_DIR, the folder of html_dump.py.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace reporttest {

// Standard output of a tool run; empty when it failed.
inline QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // pandoc reads an RTF with pictures slowly: minutes on a loaded two-core machine.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// A Python that has html5lib; empty when none has.
inline QString pythonWithHtml5lib()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (program.isEmpty() && !QFile::exists(candidate))
            continue;
        QProcess process;
        process.start(program.isEmpty() ? candidate : program, {"-c", "import html5lib"});
        if (process.waitForFinished(30000) && process.exitCode() == 0)
            return program.isEmpty() ? candidate : program;
    }
    return QString();
}

#define REQUIRE_TOOL(program, package)                                                                      \
    const QString program##Path = QStandardPaths::findExecutable(#program);                                 \
    if (program##Path.isEmpty())                                                                            \
        GTEST_SKIP() << #program " is missing: install the Debian package " package;

#define REQUIRE_HTML5LIB(variable)                                                                          \
    const QString variable = reporttest::pythonWithHtml5lib();                                              \
    if (variable.isEmpty())                                                                                 \
        GTEST_SKIP() << "html5lib is missing: install the Debian package python3-html5lib";

// Parsed by html5lib: the document's text and its elements in order.
inline QJsonObject parsedHtml(const QString& python, const QString& file, const QString& encoding = QString())
{
    QStringList arguments{QStringLiteral(REPORT_TEST_DIR) + "/html_dump.py", file};
    if (!encoding.isEmpty())
        arguments << encoding;
    const QByteArray json = run(python, arguments);
    return QJsonDocument::fromJson(json).object();
}

inline QList<QJsonObject> elementsNamed(const QJsonObject& parsed, const QString& tag)
{
    QList<QJsonObject> found;
    for (const QJsonValue& value : parsed.value("elements").toArray()) {
        const QJsonArray element = value.toArray();
        if (element.at(0).toString() == tag)
            found << element.at(1).toObject();
    }
    return found;
}

} // namespace reporttest
