/*
 * Turns lists of fields into CSV lines and back. Reading a file takes two passes: records finds
 * where each line ends and leaves the quotes in, then split takes the quotes away and separates
 * the fields.
 */
#include "lo/CsvLine.h"

namespace lo {

namespace {

const QChar quote = QLatin1Char('"');
const QChar comma = QLatin1Char(',');

QString quoted(const QString& field)
{
    if (!field.contains(comma) && !field.contains(quote) && !field.contains(QLatin1Char('\n')) &&
        !field.contains(QLatin1Char('\r')))
        return field;
    QString text = field;
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
    text.replace(quote, QStringLiteral("\"\""));
    return quote + text + quote;
}

} // namespace

QString CsvLine::join(const QStringList& fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const QString& field : fields)
        texts << quoted(field);
    return texts.join(comma);
}

QStringList CsvLine::split(const QString& line)
{
    QString text = line;
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    QStringList fields;
    QString field;
    bool inQuotes = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c != quote)
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == quote) {
                // A doubled quote stands for one, and the extra step skips its second half;
                // otherwise that half would close the field.
                field += quote;
                ++i;
            } else
                inQuotes = false;
        } else if (c == comma) {
            fields << field;
            field.clear();
        } else if (c == quote && field.isEmpty())
            inQuotes = true;
        else
            field += c;
    }
    // The last field has no comma after it. So "a," gives two fields, the second empty.
    fields << field;
    return fields;
}

QList<QStringList> CsvLine::records(const QString& text)
{
    QList<QStringList> result;
    QString line;
    bool inQuotes = false;
    auto finish = [&] {
        if (!line.isEmpty() && line != QLatin1String("\r"))
            result << split(line);
        line.clear();
    };
    for (const QChar c : text) {
        // A doubled quote switches twice and leaves the state as it was.
        if (c == quote)
            inQuotes = !inQuotes;
        if (c == QLatin1Char('\n') && !inQuotes)
            finish();
        else
            line += c;
    }
    // Takes the last line when the text does not end in a line break.
    finish();
    return result;
}

} // namespace lo
