#include "kernel/OutputText.h"

#include <QHash>

namespace clf {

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
    QString text;
    // A value that five decimals would show as 0 (the answer of a slab of
    // thousands of kilometres) keeps its digits.
    if (value > 0.0 && value < 5e-6)
        text = QString::number(value, 'e', 1);
    else if (value < 10)
        text = QString::number(value, 'f', 5);
    else if (value < 100)
        text = QString::number(value, 'f', 4);
    else if (value < 1000)
        text = QString::number(value, 'f', 3);
    else if (value < 10000)
        text = QString::number(value, 'f', 2);
    else if (value < 100000)
        text = QString::number(value, 'f', 1);
    else
        text = QString::number(value, 'e', 1);
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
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
        if (text.size() > 7)
            text = text.left(6) + QLatin1Char('.');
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
