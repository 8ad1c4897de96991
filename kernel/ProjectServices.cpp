/*
 * Supplies one process-wide table of replaceable hooks, filled with fallbacks so that callers can
 * invoke the ones set here before anything else is installed. Most fallbacks do nothing or return
 * an empty result; a few forward to the kernel's own functions.
 */
#include "kernel/ProjectServices.h"

#include "kernel/BusyState.h"
#include "kernel/XmlIOConverter.h"

namespace clf {

namespace {

void setDefaults(ProjectServices& services)
{
    // Assigning a fresh object first also drops hooks that are not set below.
    services = ProjectServices();
    services.isReplaying = [] { return false; };
    services.clearActionsStack = [] {};
    services.createTestInformation = [](Project*) { return nullptr; };
    services.deleteTestInformation = [](TestInformation*) {};
    services.readTestInformation = [](TestInformation*, const QDomElement&, const QString&) {};
    services.writeTestInformation = [](TestInformation*, QDomDocument&, QDomElement&) {};
    services.zoneShortLabel = [](Object*) { return QString(); };
    // Without a converter this yields false and leaves the document untouched.
    services.convertFile = [](XmlIOConverter* converter, QDomDocument& document, const QString& fileName) {
        return converter && converter->convertFile(document, fileName);
    };
    services.alignAllPolygons = [] {};
    services.checkOverlapping = [](bool, bool) {};
    services.enableFormActions = [](bool on) { clf::enableFormActions(on); };
    services.setNoProjectActions = [] { clf::setNoProjectActions(); };
    services.registerLegacyEngTags = [] {};
    // Fails with a message for the user; the std::any stays unfilled.
    services.readDxf = [](const QString&, QString& message, std::any&) {
        message = QStringLiteral("DXF files cannot be read by this program.");
        return false;
    };
    services.exportDxf = [](const QString&, Project*) {};
}

} // namespace

ProjectServices& ProjectServices::instance()
{
    // Built once on first use and never deleted, so it outlasts static destruction.
    static ProjectServices* services = [] {
        auto* s = new ProjectServices;
        setDefaults(*s);
        return s;
    }();
    return *services;
}

void ProjectServices::reset()
{
    // Overwrites the table in place, so references from instance() stay valid.
    setDefaults(instance());
}

} // namespace clf
