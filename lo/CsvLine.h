#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lo {

// The lines of the structural definitions' CSV files. A field that holds a
// comma, a double quote or a line break is written in double quotes with
// its inner quotes doubled; every other field as it is, so plain records
// read "Opening,Opening,197_227_255" byte for byte. Reading takes both
// forms.
class CsvLine
{
public:
    CsvLine() = delete;

    // The fields joined by ",", quoted where they need it.
    static QString join(const QStringList& fields);
    // The fields of one line. A quote that is never closed runs to the end
    // of the line; a lone "\r" at the end of the line is dropped.
    static QStringList split(const QString& line);
    // The records of a whole file: lines split at line breaks outside
    // quotes, empty lines left out.
    static QList<QStringList> records(const QString& text);
};

} // namespace lo
