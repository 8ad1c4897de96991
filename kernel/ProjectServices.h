#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <any>
#include <functional>

namespace clf {

class Object;
class Project;
class TestInformation;
class XmlIOConverter;

// Services of later layers that the project document calls. Each owner fills
// its entries when it starts; until then the defaults describe a process
// without them (no undo stack, no test information, no geometry manager, no
// DXF support, no form actions). Tests set entries directly and put the
// defaults back with reset().
struct ProjectServices {
    // clf::ActionsStack::isReplaying: a snapshot is being written or reopened
    // for undo, redo or revert.
    std::function<bool()> isReplaying;
    // clf::ActionsStack::clear: empties the undo history.
    std::function<void()> clearActionsStack;

    // The test-information record of a project: made by the project's
    // constructor, released with the project, read after and written with the
    // file (only an enabled record writes its element).
    std::function<TestInformation*(Project*)> createTestInformation;
    std::function<void(TestInformation*)> deleteTestInformation;
    std::function<void(TestInformation*, const QDomElement& root, const QString& fileName)> readTestInformation;
    std::function<void(TestInformation*, QDomDocument& document, QDomElement& root)> writeTestInformation;

    // eng::Zone::shortLabel ("S3"); empty for a part that is no engine zone.
    std::function<QString(Object*)> zoneShortLabel;

    // clf::XmlIOConverter::convertFile; never called without a converter.
    std::function<bool(XmlIOConverter*, QDomDocument& document, const QString& fileName)> convertFile;

    // clf::GeometryManager::alignAllPolygons and checkOverlapping.
    std::function<void()> alignAllPolygons;
    std::function<void(bool split, bool second)> checkOverlapping;

    // clf::enableFormActions and clf::setNoProjectActions of the main form.
    std::function<void(bool)> enableFormActions;
    std::function<void()> setNoProjectActions;

    // clf::registerLegacyEngTags: the engine layer's legacy element tags.
    std::function<void()> registerLegacyEngTags;

    // dxf::DxfBuffer reading a file: answers false on failure; message holds
    // the error or the import report, entities what convertDxf receives.
    std::function<bool(const QString& fileName, QString& message, std::any& entities)> readDxf;
    // dxf::DxfGeneral export of a project as a DXF drawing.
    std::function<void(const QString& fileName, Project* project)> exportDxf;

    static ProjectServices& instance();
    static void reset();
};

inline ProjectServices& projectServices()
{
    return ProjectServices::instance();
}

} // namespace clf
