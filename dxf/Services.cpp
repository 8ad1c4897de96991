#include "dxf/Services.h"

#include "clfbase/Exception.h"
#include "dxf/DxfBuffer.h"
#include "dxf/EntityList.h"
#include "kernel/Application.h"
#include "kernel/ProjectServices.h"

#include <memory>

namespace dxf {

namespace {

// A failed export is told to the user; the target stays as it was.
void exportDxf(const QString& fileName, clf::Project* project)
{
    try {
        DxfBuffer drawing;
        drawing.ExportFile(fileName, project);
    } catch (const clf::Exception& exception) {
        if (clf::Application* app = clf::Application::instance())
            app->showException(exception);
    }
}

// The entity list travels as a shared handle in the std::any, released
// with it when the import ends.
bool readDxf(const QString& fileName, QString& message, std::any& entities)
{
    DxfBuffer reader;
    const bool read = reader.readDxf(fileName);
    message = reader.message();
    entities = std::shared_ptr<EntityList>(reader.takeEntities());
    return read;
}

} // namespace

void installDxfServices()
{
    clf::ProjectServices& services = clf::projectServices();
    services.readDxf = readDxf;
    services.exportDxf = exportDxf;
}

} // namespace dxf
