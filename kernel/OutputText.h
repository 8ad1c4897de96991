#pragma once

#include <QString>
#include <QStringList>

// Text forms of the output lines.
namespace clf {

// "<br>" becomes a line feed and closed tags are removed; a "<" that no ">"
// follows stays in the text.
QString stripHtml(const QString& text);
// One console line of an output table: short cell texts, each followed by a tab.
QString consoleTableRow(const QStringList& cells);
// Fixed-point with fewer decimals for larger numbers; no trailing zeros.
QString formatTableNumber(double value);
// "plate" → "plate_modified1", "plate_modified1" → "plate_modified2".
QString modifiedName(const QString& name);

} // namespace clf
