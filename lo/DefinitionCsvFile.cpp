/*
 * Writes the current project's definitions to a CSV file and reads them back. Export goes from
 * exportTo through text to writeDefinitions, where each definition supplies its own lines. Import
 * splits the file into records, and readDefinitions makes a material of the class named in each
 * record and lets it read the fields. importFrom wraps this in one action, which is kept only if
 * something was added.
 */
#include "lo/DefinitionCsvFile.h"

#include "lo/CsvLine.h"
#include "lo/Material.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Project.h"

#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/FormInterface.h"
#include "kernelObj/Container.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <memory>
#include <typeinfo>

namespace lo {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("lo::PhysicalDefinitionExplorer", text);
}

} // namespace

// The title also goes into the proposed file name and the import messages.
DefinitionCsvFile::DefinitionCsvFile(const QString& title)
    : title_(title)
{
}

// readDefinitions skips the first record unread, so this text may change without harm to import,
// but it must stay a single line.
QString DefinitionCsvFile::firstLine()
{
    return clf::Application::versionText() +
           QStringLiteral(" **If editing this file by hand note that all units are metric. "
                          "And all grids are at the end of the file. ** ");
}

QString DefinitionCsvFile::proposedName(const QString& defaultFilename) const
{
    return defaultFilename + QLatin1Char('_') + title_.toLower();
}

void DefinitionCsvFile::writeDefinitions(
    const Container<eng::PhysicalDefinition>* definitions, QTextStream& stream) const
{
    // A class that writes no record still counts as the one before the next.
    const std::type_info* previous = nullptr;
    for (int i = 0; definitions && i < definitions->count(); ++i) {
        const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(i));
        // An entry of another kind is passed over and leaves previous alone, so it does not break
        // a run.
        if (!definition)
            continue;
        const Material* material = definition->material();
        // typeid gives the material's actual class, not Material. The object it refers to lives as
        // long as the program, so keeping its address is fine.
        const std::type_info* kind = material ? &typeid(*material) : nullptr;
        // Materials of classes A, A, B, A get a header at the first, third and fourth. A
        // definition without a material counts as a new type, and so does the one after it.
        const bool newType = !previous || !kind || *kind != *previous;
        previous = kind;
        QStringList lines;
        for (const QString& line : definition->csvLine(lines, newType))
            stream << line << '\n';
    }
}

QString DefinitionCsvFile::text() const
{
    QString result;
    QTextStream stream(&result);
    stream << firstLine() << '\n';
    const Project* project = Project::current();
    // Without a project the list is null and the text holds only the first line.
    writeDefinitions(project ? project->defaultPhysicalDefinitions() : nullptr, stream);
    // No record registers a grid, so the grid section stays empty.
    stream.flush();
    return result;
}

int DefinitionCsvFile::readDefinitions(const QList<QStringList>& rows)
{
    // The first record is the version line, so fewer than two hold no definition.
    if (rows.size() < 2)
        return 0;
    QStringList header;
    int typeColumn = -1;
    int count = 0;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        // Only a first field of exactly "name" makes a header: a definition
        // called "Unnamed 1" is a record like any other.
        if (!row.isEmpty() && row.front().trimmed().toLower() == QLatin1String("name")) {
            // Each header replaces the one before, since every class has its own columns. Fields
            // are trimmed and put in lower case: "Name, Type" gives "name" and "type", and the
            // type column is 1.
            header.clear();
            for (const QString& field : row)
                header << field.trimmed().toLower();
            typeColumn = header.indexOf(QStringLiteral("type"));
            continue;
        }
        // Passes over records before the first header, under a header without a type column, or
        // too short to reach it.
        if (typeColumn < 0 || typeColumn >= row.size())
            continue;
        // Only material classes are made: the file names no other object.
        if (!dynamic_cast<const Material*>(clf::Prototype::find(row.at(typeColumn))))
            continue;
        // Held by the pointer, so a material that no definition takes is deleted at the end of the
        // round, also when reading throws.
        std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String(row.at(typeColumn))));
        auto* material = dynamic_cast<Material*>(made.get());
        if (!material)
            continue;
        const int added = material->readCsvFields(row, header);
        // A material taken into a new definition belongs to it now.
        if (material->physicalDefinition())
            made.release();
        // The count comes from the material, so a record that adds nothing leaves the total
        // unchanged.
        count += added;
    }
    return count;
}

bool DefinitionCsvFile::exportTo(const QString& path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        const QByteArray bytes = text().toUtf8();
        // A short write skips commit, and the temporary file is then discarded.
        written = file.write(bytes) == bytes.size() && file.commit();
    }
    if (!written)
        clf::kernelHooks().messageBox(clf::Application::Warning,
            QCoreApplication::translate("clf::Project", "File %1 could not be saved.")
                .arg(QDir::toNativeSeparators(path)));
    return written;
}

int DefinitionCsvFile::importFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        clf::kernelHooks().messageBox(
            clf::Application::Warning, tr("The file %1 could not be opened.").arg(QDir::toNativeSeparators(path)));
        return -1;
    }
    const QList<QStringList> rows = CsvLine::records(QString::fromUtf8(file.readAll()));
    file.close();
    Project* project = Project::current();
    // Also -1, but without a message; no action has been started yet, so none has to be closed.
    if (!project)
        return -1;
    Container<eng::PhysicalDefinition>* definitions = project->defaultPhysicalDefinitions();
    // Marks where the imported definitions will begin, for the clean-up below.
    const int before = definitions ? definitions->count() : 0;
    clf::DefaultAction* transaction = nullptr;
    // Must start before the reading, so that the definitions added belong to the action.
    clf::startDefaultAction(transaction, clf::String(tr("Import %1s").arg(title_)));
    int count = 0;
    try {
        count = readDefinitions(rows);
    } catch (...) {
        // Nothing half-imported: what this import added goes again.
        while (definitions && definitions->count() > before) {
            eng::PhysicalDefinition* added = definitions->at(definitions->count() - 1);
            definitions->remove(added);
            delete added;
        }
        clf::kernelHooks().messageBox(clf::Application::Critical,
            tr("The file you tried to import is not valid, it is recommended to close this project."));
        // A count of 0 leads to the cancel below, so a failed import leaves no undo step.
        count = 0;
    }
    // The action must be closed on both paths: ended when something was added, cancelled
    // otherwise.
    if (count >= 1) {
        if (clf::FormInterface* form = clf::Application::instance() ? clf::Application::instance()->form() : nullptr)
            form->updateMainExplorers();
        clf::endDefaultAction(transaction);
    } else
        clf::cancelDefaultAction(transaction);
    // Also shown after a failure, then with count 0. The three texts go in with one arg call, so a
    // "%1" in the file name is not taken for a placeholder.
    clf::kernelHooks().messageBox(clf::Application::Information,
        tr("%1 %2(s) imported from file %3 into the %4 Explorer.")
            .arg(count)
            .arg(title_.toLower(), QFileInfo(path).fileName(), title_));
    return count;
}

} // namespace lo
