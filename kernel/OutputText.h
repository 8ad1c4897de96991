#pragma once

#include <QString>
#include <QStringList>

// Text forms of the output lines.
namespace clf {

// "<br>" becomes a line feed and closed tags are removed; a "<" that no ">"
// follows stays in the text.
QString stripHtml(const QString& text);
// One console line of an output table: short cell texts, each followed by a
// tab; a text past the cell's 7 characters is cut to 6 and a dot, a number
// never.
QString consoleTableRow(const QStringList& cells);
// Fixed-point with fewer decimals for larger magnitudes, no trailing zeros;
// E notation below 5e-6 and from 1e5. A number wider than its cell takes
// fewer digits: 9.6e-101 is "1e-100".
QString formatTableNumber(double value);
// "plate" → "plate_modified1", "plate_modified1" → "plate_modified2".
QString modifiedName(const QString& name);

} // namespace clf
