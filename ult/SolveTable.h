#pragma once

#include <QString>

namespace ult {

// The solve table: its banner and header once per solve, one row per round
// (or one per scenario when compact), the texts of its result cells, and the
// progress text of the status bar. It keeps the rescaling retries not yet
// shown: the retried row stays the last one and takes the next result.
class SolveTable {
public:
    // namesLoadCase: a column with the load case's name.
    explicit SolveTable(bool namesLoadCase);

    void writeHeader(bool compact);
    // False, with nothing written, after a rescaling retry or without an
    // application.
    bool startRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                  const QString& iterationText, int columns, int rows);
    void writeValues(bool compact, double loadValue, double strengthValue, int status, int strengthStatus,
                     const QString& message, bool linkStrength);
    void writeProgress(bool compact, double violationPercent, int addedColumns, int addedRows, double seconds);
    void writeScenarioRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                          double loadValue, double strengthValue, int status, int strengthStatus,
                          const QString& message);

    // The cell text of a load factor and its solve status; shows and clears
    // the pending rescales.
    QString statusText(double value, int status, bool linked, bool fullMessage);
    // The cell text of a factor on strength and its search status.
    static QString strengthStatusText(double value, int status, const QString& message, bool linked, bool withMore,
                                      bool fullMessage);
    // The status bar's text of a counted round; in factor-on-strength mode
    // with the search's factor and status.
    QString progressText(bool strength, int scenario, int round, double value, int status, double strengthValue,
                         int strengthStatus, const QString& message);

    bool namesLoadCase() const { return namesLoadCase_; }
    int pendingRescales() const { return pendingRescales_; }
    void setPendingRescales(int count) { pendingRescales_ = count; }

private:
    // The value in 'G' form at the solve precision, as a full-message link
    // when asked and the project has one for it.
    static QString valueText(double value, bool fullMessage);

    bool namesLoadCase_;
    int pendingRescales_ = 0;
};

} // namespace ult
