// Times imports of long outlines as a user meets them: the program run as
// `zelk -x -nr` on a circle of n corners, given as an XML outline (one SOLID)
// and as a DXF drawing (one closed LWPOLYLINE), each in a child process of
// its own, until the checks answer (a bare outline has no supports, so the
// run ends with their errors). Prints, per file, the wall seconds and the
// exit code, and the exponent of time against corners from the size before.
//
// Usage: bench_outline [--xml-only | --dxf-only] [--limit SECONDS] [corners ...]
//        (default 1000 2000 4000 10000 100000; a run past the limit, 300 s
//        by default, is stopped and shown as such)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double radius = 5.0;

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 9);
}

QByteArray xmlCircle(int corners)
{
    QByteArray text = "<file><SOLID name=\"circle\">";
    for (int k = 0; k < corners; ++k) {
        const double angle = 2.0 * M_PI * k / corners;
        text += "<p x=\"" + number(radius * std::cos(angle)) + "\" y=\"" + number(radius * std::sin(angle)) + "\"/>";
    }
    return text + "</SOLID></file>\n";
}

QByteArray dxfCircle(int corners)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n" + QByteArray::number(corners) + "\n70\n1\n";
    for (int k = 0; k < corners; ++k) {
        const double angle = 2.0 * M_PI * k / corners;
        text += "10\n" + number(radius * std::cos(angle)) + "\n20\n" + number(radius * std::sin(angle)) + "\n";
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

struct Timing {
    double seconds = -1.0;  // below 0: stopped at the limit
    int exitCode = -1;
};

Timing timeRun(const QString& folder, const QString& file, double limit)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(ZELK_PROGRAM), {QStringLiteral("-x"), QStringLiteral("-nr"), file});
    Timing timing;
    if (!process.waitForFinished(static_cast<int>(limit * 1000))) {
        process.kill();
        process.waitForFinished();
        return timing;
    }
    timing.seconds = clock.nsecsElapsed() * 1e-9;
    timing.exitCode = process.exitCode();
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    bool xml = true;
    bool dxf = true;
    double limit = 300.0;
    std::vector<int> sizes;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--xml-only"))
            dxf = false;
        else if (arguments[i] == QLatin1String("--dxf-only"))
            xml = false;
        else if (arguments[i] == QLatin1String("--limit") && i + 1 < arguments.size())
            limit = arguments[++i].toDouble();
        else
            sizes.push_back(arguments[i].toInt());
    }
    if (sizes.empty())
        sizes = {1000, 2000, 4000, 10000, 100000};
    QTemporaryDir folder;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("%-6s %8s %10s %6s\n", "format", "corners", "seconds", "exit");
    for (const bool asXml : {true, false}) {
        if ((asXml && !xml) || (!asXml && !dxf))
            continue;
        double previous = 0.0;
        int previousSize = 0;
        for (const int corners : sizes) {
            const QString name = QStringLiteral("circle%1.%2").arg(corners).arg(asXml ? "xml" : "dxf");
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(asXml ? xmlCircle(corners) : dxfCircle(corners));
            file.close();
            const Timing timing = timeRun(folder.path(), name, limit);
            if (timing.seconds < 0.0) {
                std::printf("%-6s %8d %10s\n", asXml ? "xml" : "dxf", corners, "stopped");
                std::fflush(stdout);
                break;
            }
            std::printf("%-6s %8d %10.2f %6d", asXml ? "xml" : "dxf", corners, timing.seconds, timing.exitCode);
            if (previousSize > 0 && previous > 0.0)
                std::printf("   exponent %.2f", std::log(timing.seconds / previous)
                                                    / std::log(double(corners) / previousSize));
            std::printf("\n");
            std::fflush(stdout);
            previous = timing.seconds;
            previousSize = corners;
        }
    }
    return 0;
}
