#pragma once

// Shared helpers of the DXF tests: file texts, the outside tools (ezdxf,
// ghostscript, asymptote) run as processes, and the golden files.

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dxftest {

#ifdef DXF_TEST_DATA
inline QString dataPath(const QString& name)
{
    return QStringLiteral(DXF_TEST_DATA "/") + name;
}
#endif

inline QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

inline void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toLatin1());
}

// The entities of a mechanism drawing with their layers: "LINE Lines 0".
inline QStringList mechanismEntities(const QString& dxf)
{
    QStringList found;
    const QStringList lines = dxf.split(QLatin1Char('\n'));
    for (int i = 0; i + 3 < lines.size(); i += 2)
        if (lines[i] == QLatin1String("0") && lines[i + 2] == QLatin1String("8"))
            found << lines[i + 1] + QLatin1Char(' ') + lines[i + 3];
    return found;
}

// Runs as the named application while it lives.
class RunningAs {
public:
    explicit RunningAs(const char* name) : previous_(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(QLatin1String(name));
    }
    ~RunningAs() { QCoreApplication::setApplicationName(previous_); }

private:
    QString previous_;
};

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QString output;
};

// Runs a program to its end (two minutes at most), standard error merged.
inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    ToolRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return run;
    run.started = true;
    process.waitForFinished(120000);
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The system's Python with ezdxf (the Debian package python3-ezdxf).
inline bool haveEzdxf()
{
    const ToolRun run = runTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    return run.started && run.exitCode == 0;
}

#ifdef DXF_TEST_DATA
// The ezdxf summary of a drawing (tests/dxf/data/ezdxf_summary.py).
inline ToolRun ezdxfSummary(const QString& file)
{
    return runTool(QStringLiteral("/usr/bin/python3"), {dataPath(QStringLiteral("ezdxf_summary.py")), file});
}
#endif


} // namespace dxftest
