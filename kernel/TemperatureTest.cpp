/*
 * Converts temperature checks to and from one line of eight space-separated words, labels and
 * values alternating, and builds such a line from picked-point texts. The line constructor takes
 * the values by position and ignores the labels, so isTemperatureTestLine is the strict check to
 * make first. text() leaves time out, and a check built from a line has time 0.
 */
#include "kernel/TemperatureTest.h"

#include <cmath>

namespace clf {

TemperatureTest::TemperatureTest(double x, double y, double temperature, double tolerance, double time)
    : x(x), y(y), temperature(temperature), tolerance(tolerance), time(time)
{
}

TemperatureTest::TemperatureTest(const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '));
    x = words.value(1).toDouble();
    y = words.value(3).toDouble();
    temperature = words.value(5).toDouble();
    tolerance = words.value(7).toDouble();
}

QString TemperatureTest::text() const
{
    return QStringLiteral("x: %1 y: %2 Temperature: %3 Tolerance: %4").arg(x).arg(y).arg(temperature).arg(tolerance);
}

bool isTemperatureTestLine(const QString& line)
{
    const QStringList words = line.split(QLatin1Char(' '));
    // Empty parts count as words, so a doubled space gives nine words and the line is refused.
    if (words.size() != 8)
        return false;
    if (words.at(0) != QLatin1String("x:") || words.at(2) != QLatin1String("y:") ||
        words.at(4) != QLatin1String("Temperature:") || words.at(6) != QLatin1String("Tolerance:"))
        return false;
    for (int i = 1; i < 8; i += 2) {
        bool ok = false;
        words.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QString temperatureTestLine(const QStringList& pickTexts, double tolerance)
{
    QString position;
    QString temperature;
    for (QString text : pickTexts) {
        // A leading quote would defeat the prefix checks below. When several texts match, the last
        // one wins.
        text.remove(QLatin1Char('"'));
        if (text.startsWith(QLatin1String("x: ")))
            position = text;
        if (text.startsWith(QLatin1String("Temperature")))
            temperature = text;
    }
    if (position.isEmpty() || temperature.isEmpty())
        return QString();
    return QStringLiteral("%1 %2 Tolerance: %3").arg(position, temperature).arg(tolerance);
}

double relativeErrorPercent(double a, double b)
{
    return std::fabs(b - a) / b * 100.0;
}

} // namespace clf
