#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTextStream;

template <class T> class Container;

namespace eng {
class PhysicalDefinition;
}

namespace lo {

// The structural definitions of the current project as a CSV file, written
// and read in UTF-8: the version line, then per definition its material's
// record, with the header of its class before the first record of each run
// of one class. Reading adds the records that are new to the project as
// editable definitions, as one undo step, and reports how many it added.
// The explorer asks for the file names and shows nothing itself: messages go
// through the kernel's message box.
class DefinitionCsvFile
{
public:
    // title: the explorer's, "Structural Definitions".
    explicit DefinitionCsvFile(const QString& title);
    virtual ~DefinitionCsvFile() = default;

    // The version text and the note on units: the file's line 1.
    static QString firstLine();
    // The name the export dialog proposes: the form's default file name,
    // "_" and the title in lower case.
    QString proposedName(const QString& defaultFilename) const;

    // Writes the definitions' records, each line ended.
    virtual void writeDefinitions(const Container<eng::PhysicalDefinition>* definitions, QTextStream& stream) const;
    // The whole file for the current project.
    QString text() const;
    // Parses the records (line 1 first) into the current project; the number
    // of definitions added.
    virtual int readDefinitions(const QList<QStringList>& rows);

    // Writes the file; false after the warning "File %1 could not be saved.".
    bool exportTo(const QString& path) const;
    // Reads the file into the current project and shows how many
    // definitions it added; the count. A file that cannot be read gives a
    // warning and -1. When the reading fails part way, the definitions it
    // added are taken out again and the count is 0.
    int importFrom(const QString& path);

private:
    QString title_;
};

} // namespace lo
