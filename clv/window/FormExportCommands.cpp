// The main window's drawing, programme-variable and geometry import and
// export commands.
#include "clv/window/Form.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/dialogs/IslandWarningDialog.h"
#include "clv/window/QForm.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/ViewerInterface.h"

#include <QApplication>
#include <QDir>

namespace clv {

namespace {

// The imported geometry shown whole.
void showImported()
{
    // Without a current viewer this does nothing, so an import still succeeds with no 3D view. The
    // scene is refreshed before the zoom, so that the zoom is asked for once the new geometry has
    // been handed over.
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current()) {
        viewer->refreshScene();
        viewer->zoomAll();
    }
}

} // namespace

// Needs the application, a project and the export dialog, and returns silently without any of
// them. The user's answer about the solution and the suffix of the chosen file name together pick
// the project's export call.
void Form::dxfExport()
{
    clf::Application* app = application();
    clf::Project* project = currentProject();
    if (!app || !project || !exportFileDialog)
        return;
    bool withSolution = false;
    if (solvedFlag) {
        const int answer = app->messageBox(
            tr("The project is currently in a solved state. Do you want the exported file to contain entities "
               "generated during the solution process?"),
            clf::Application::Information, clf::Application::Yes | clf::Application::No,
            clf::Application::NoButton, clf::Application::Ok);
        // Handles pending events, such as the repaint after the message box closes, before the
        // file dialog opens.
        QApplication::processEvents();
        withSolution = answer == clf::Application::Yes;
    }
    exportFileDialog->setCaption(QStringLiteral("Export file"));
    exportFileDialog->setFilter(QStringLiteral(
        "DXF - AutoCAD (*.dxf);;ASY - Asymptote (*.asy);;EPS - Encapsulated PostScript (*.eps)"));
    const QString file = exportFileDialog->getSaveFileName(defaultFilename(), true);
    if (file.isEmpty())
        return;
    // The kind comes from the returned name, not from the selected filter: "slab.eps" gives 2,
    // "slab.asy" gives 1, and "slab.dxf" stays 0.
    int kind = 0;
    if (file.endsWith(QLatin1String(".eps"), Qt::CaseSensitive))
        kind = 2;
    else if (file.endsWith(QLatin1String(".asy"), Qt::CaseSensitive))
        kind = 1;
    // exportDxf() takes no solution flag, so it serves only kind 0 without the solution. A solved
    // "slab.dxf" exported with its solution goes through exportDrawing(0, file, true).
    if (withSolution || kind != 0)
        project->exportDrawing(kind, file, withSolution);
    else
        project->exportDxf(file);
}

// newImportProject() runs before the file is chosen, so whatever an override does there has
// already happened when the user cancels.
QString Form::dxfImport()
{
    if (!newImportProject() || !importFileDialog)
        return QString();
    importFileDialog->setCaption(QStringLiteral("Import from DXF file"));
    importFileDialog->setFilter(QStringLiteral("DXF - AutoCAD (*.dxf)"));
    const QString file = QDir::toNativeSeparators(importFileDialog->getOpenFileName());
    if (file.isEmpty() || !dxfImport(file))
        return QString();
    showImported();
    return file;
}

// Leaves the view alone: a caller that passes a file name directly has to refresh it.
bool Form::dxfImport(QString aFileName)
{
    clf::Project* project = currentProject();
    if (!project)
        return false;
    // The conversion reports isolated islands as a failure without an error.
    bool islands = false;
    const bool imported = project->importDxf(aFileName, &islands);
    // The warning is modal and leaves the result as importDxf() returned it.
    if (islands) {
        IslandWarningDialog warning(window());
        warning.exec();
    }
    return imported;
}

void Form::xmlImport()
{
    if (!newImportProject() || !importFileDialog)
        return;
    importFileDialog->setCaption(QStringLiteral("Import from XML file"));
    importFileDialog->setFilter(QStringLiteral("XML (*.xml)"));
    const QString file = QDir::toNativeSeparators(importFileDialog->getOpenFileName());
    if (!file.isEmpty() && xmlImport(file))
        showImported();
}

bool Form::xmlImport(QString aFileName)
{
    clf::Project* project = currentProject();
    // The null test short-circuits, so without a project the result is false and nothing is read.
    return project && project->importXml(aFileName);
}

void Form::lpVariablesExportAct()
{
    clf::Application* app = application();
    if (!solvedFlag) {
        if (app)
            app->messageBox(tr("The project is currently not in a solved state. There is nothing to export."),
                            clf::Application::Information, clf::Application::Ok);
        return;
    }
    clf::Project* project = currentProject();
    if (!project || !exportFileDialog)
        return;
    exportFileDialog->setCaption(QStringLiteral("Export LP file"));
    exportFileDialog->setFilter(QStringLiteral("TXT - Text (*.txt);;"));
    const QString file = exportFileDialog->getSaveFileName(defaultFilename(), true);
    if (file.isEmpty())
        return;
    // A standard exception is reported here, since it must not escape from a slot into Qt's event
    // loop.
    try {
        project->exportLPVariables(file);
    } catch (const std::exception& exception) {
        if (app)
            app->showException(exception);
    }
}

} // namespace clv
