#include "kernel/OutputText.h"

#include <QHash>

#include <cmath>

namespace clf {

namespace {

// The characters of a console table's cell.
constexpr int tableCellWidth = 7;

// The number in that format and precision; fixed-point without trailing
// zeros.
QString writtenNumber(double value, char format, int decimals)
{
    QString text = QString::number(value, format, decimals);
    if (format == 'f' && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace

QString stripHtml(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    int start = 0;
    while ((start = result.indexOf(QLatin1Char('<'), start)) >= 0) {
        const int end = result.indexOf(QLatin1Char('>'), start + 1);
        if (end < 0)
            break;
        // A "<" before the ">" means this one opens no tag.
        const int next = result.indexOf(QLatin1Char('<'), start + 1);
        if (next >= 0 && next < end) {
            start = next;
            continue;
        }
        result.remove(start, end - start + 1);
    }
    return result;
}

QString formatTableNumber(double value)
{
    const double size = std::fabs(value);
    char format = 'f';
    int decimals = 5;
    // A value that five decimals would show as 0 (the answer of a slab of
    // thousands of kilometres) keeps its digits.
    if (size > 0.0 && size < 5e-6) {
        format = 'e';
        decimals = 1;
    } else if (size < 10) {
        decimals = 5;
    } else if (size < 100) {
        decimals = 4;
    } else if (size < 1000) {
        decimals = 3;
    } else if (size < 10000) {
        decimals = 2;
    } else if (size < 100000) {
        decimals = 1;
    } else {
        format = 'e';
        decimals = 1;
    }
    QString text = writtenNumber(value, format, decimals);
    // A number is never cut: one wider than its cell keeps fewer digits and
    // its whole exponent, and where even that is wider, it stands whole.
    while (text.size() > tableCellWidth && decimals > 0)
        text = writtenNumber(value, format, --decimals);
    return text;
}

QString consoleTableRow(const QStringList& cells)
{
    static const QHash<QString, QString> shortTexts = {
        {QStringLiteral("Scenario"), QStringLiteral("Scen.")},
        {QStringLiteral("Partial factors"), QStringLiteral("P.F.")},
        {QStringLiteral("Iteration"), QStringLiteral("It#")},
        {QStringLiteral("Variables"), QStringLiteral("Var.")},
        {QStringLiteral("Constraints"), QStringLiteral("Con.")},
        {QStringLiteral("Adequacy on load"), QStringLiteral("A.L.")},
        {QStringLiteral("Adequacy on strength"), QStringLiteral("A.S.")},
        {QStringLiteral("Solution"), QStringLiteral("Sol.")},
        {QStringLiteral("Violation%"), QStringLiteral("Viol%")},
        {QStringLiteral("Vars added"), QStringLiteral("Var add")},
        {QStringLiteral("Cons added"), QStringLiteral("Con add")},
        {QStringLiteral("Time(secs)"), QStringLiteral("Time")},
    };
    QString line;
    for (const QString& cell : cells) {
        bool isNumber = false;
        const double number = cell.toDouble(&isNumber);
        QString text;
        if (isNumber)
            text = formatTableNumber(number);
        else if (shortTexts.contains(cell))
            text = shortTexts.value(cell);
        else {
            text = cell;
            if (text.contains(QStringLiteral("(filter)")))
                text.replace(QStringLiteral(" (filter)"), QStringLiteral(" fltr"));
        }
        if (!isNumber && text.size() > tableCellWidth)
            text = text.left(tableCellWidth - 1) + QLatin1Char('.');
        line += text + QLatin1Char('\t');
    }
    return line;
}

QString modifiedName(const QString& name)
{
    static const QString marker = QStringLiteral("_modified");
    const int at = name.lastIndexOf(marker);
    if (at < 0)
        return name + marker + QLatin1Char('1');
    bool ok = false;
    const int n = name.mid(at + marker.size()).toInt(&ok);
    const qint64 next = (ok ? static_cast<qint64>(n) : 0) + 1;
    return name.left(at) + marker + QString::number(next);
}

} // namespace clf
