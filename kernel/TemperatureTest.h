#pragma once

#include <QString>
#include <QStringList>

namespace clf {

// A test entry of the regression records.
class Test {
public:
    virtual ~Test() = default;
};

// An accepted temperature at a point, with its allowed relative error in per cent.
class TemperatureTest : public Test {
public:
    TemperatureTest(double x, double y, double temperature, double tolerance, double time);
    // From "x: 1 y: 2 Temperature: 30 Tolerance: 5"; words that are missing
    // or not numbers read as 0.
    explicit TemperatureTest(const QString& line);

    // "x: %1 y: %2 Temperature: %3 Tolerance: %4".
    QString text() const;

    double x = 0.0;
    double y = 0.0;
    double temperature = 0.0;
    double tolerance = 0.0;
    double time = 0.0;
};

bool isTemperatureTestLine(const QString& line);
// A test line from the viewer's texts of a picked point; empty when they
// lack the position or the temperature.
QString temperatureTestLine(const QStringList& pickTexts, double tolerance);
// |b - a| / b x 100.
double relativeErrorPercent(double a, double b);

} // namespace clf
