#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>

namespace clf {

// The units of measure: one base unit per dimension (metres, kilonewtons and
// units made of them); values are shown in the unit of the current system,
// SI or imperial. Lookups take the first match in table order.
class UnitTable {
public:
    struct Entry {
        int id = -1;
        int dimension = -1;
        QString text;
        double factor = 0.0; // base value of 1 of this unit
        int system = -1;     // 0 SI, 1 imperial, -1 neither
    };

    static UnitTable& instance();

    // Where the unit system comes from (the "isImperialUnits" preference);
    // without a source the system is SI.
    static void setImperialSource(std::function<bool()> source);
    static bool isImperial();

    void addUnit(int id, int dimension, const QString& text, double factor, int system);
    int size() const { return entries_.size(); }
    Entry unitAt(int index) const;
    double factor(int id) const;
    int dimensionOf(int id) const;
    Entry currentUnit(int dimension) const;
    int currentUnitId(int dimension) const;
    QString unitText(int dimension) const;
    QString unitLabel(int dimension) const;
    Entry findUnitByText(const QString& text, int dimension) const;
    Entry findUnitById(int id, int dimension) const;
    void unitsOfDimension(int dimension, QList<Entry>& list) const;

    double toBase(double value, int dimension) const;
    double fromBase(double value, int dimension) const;
    // The base value rounded to what the user sees with that many digits.
    double roundDisplayed(double value, int dimension, int digits) const;
    QString formatValue(double value, int dimension, double scale, char format, int precision) const;
    // The value in the current unit in the shortest text that reads back as
    // the value (clf::exactNumber): coordinates as the user gave them.
    QString formatExact(double value, int dimension, const QLocale& locale = QLocale()) const;
    QString formatUnitValue(double value, int unitId, double scale, char format, int precision) const;

    // Replaces "#L", "#F", ... in the text itself and answers the result.
    static QString replacePlaceholders(QString& text);

private:
    UnitTable();
    // Factor of the dimension's current unit; 1 when it has none.
    double currentFactor(int dimension) const;

    QList<Entry> entries_;
};

} // namespace clf
