// The layout-optimisation project's text exports and its mechanism drawing.
#include "lo/Project.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/Zone.h"

#include "clfbase/Exception.h"
#include "dxf/AsymptoteFileWriter.h"
#include "dxf/DrawingGeometry.h"
#include "dxf/DxfFileWriter.h"
#include "dxf/EpsFileWriter.h"
#include "kernel/Application.h"

#include <QSaveFile>
#include <QTextStream>

#include <memory>

namespace lo {

namespace {

// The layer zones of the project of one kind (2 boundary, 3 solid), or of
// every kind for 0, in the parts' order.
std::vector<Zone*> zonesOf(clf::Project* project, int kind)
{
    std::vector<Zone*> zones;
    auto* parts = project->parts();
    // The null test sits in the loop condition, so a project without a parts container gives an
    // empty list. Parts that are not layer zones fail the cast and are left out.
    for (int index = 0; parts && index < parts->count(); ++index)
        if (auto* zone = dynamic_cast<Zone*>(parts->at(index)); zone && (kind == 0 || zone->kind() == kind))
            zones.push_back(zone);
    return zones;
}

} // namespace

// Writes through a QSaveFile, so a file already at this path keeps its old content until commit()
// succeeds. Failure to open or to write reaches the caller as a clf::Exception, unlike in
// dumpZones.
void Project::exportLPVariables(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw clf::Exception("Could not open exportLPVariables file for writing. Please select a different location.",
                             1025, 0);
    QTextStream stream(&file);
    stream << "//exportLPVariables output file.\n";
    stream << "//Creator: " << QString::fromLocal8Bit(clf::drawingCreator()) << "\n";
    stream << QString::fromLocal8Bit(clf::drawingDate("//Creation Date: %Y:%m:%d %X")) << "\n";
    // One filtered pass keeps boundaries and solids mixed in the parts' order; a call of zonesOf
    // for each kind, as in exportDrawing, would group them.
    for (Zone* zone : zonesOf(this, 0))
        if (zone->kind() == 2 || zone->kind() == 3)
            zone->dump(stream);
    stream << "//End of file\n";
    // The stream buffers its text, so a failed write may show in status() only after the flush.
    // Cancelling then makes commit() return false, which brings a stream error to the same throw
    // as a failed commit.
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        file.cancelWriting();
    if (!file.commit())
        throw clf::Exception("Failed to write to the selected file. Please select a different location.", 1026, 0);
}

// Failures go to the application's output and are not thrown; without an application instance the
// method returns silently.
void Project::dumpZones(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (clf::Application* app = clf::Application::instance())
            app->output(tr("The zone dump could not be written to %1\n").arg(fileName));
        return;
    }
    QTextStream stream(&file);
    for (Zone* zone : zonesOf(this, 0)) {
        stream << "Zone ";
        switch (zone->kind()) {
        case 1:
            stream << " ZERO_D ";
            break;
        case 2:
            stream << " ONE_D  ";
            break;
        case 3:
            stream << " TWO_D  ";
            break;
        default:
            break;
        }
        stream << zone->fullLabel() << "\n";
        auto* connections = zone->connections();
        for (int index = 0; connections && index < connections->count(); ++index) {
            const Connection* connection = connections->at(index);
            const Node* start = connection ? connection->startNode() : nullptr;
            const Node* end = connection ? connection->endNode() : nullptr;
            // A connection that lacks an end has no coordinates to print; it is skipped and the
            // zone's other connections still appear.
            if (!start || !end)
                continue;
            // The qualified call takes the position() of clf::Node itself, whatever lo::Node may
            // define under that name.
            const geometry::Point& from = start->clf::Node::position();
            const geometry::Point& to = end->clf::Node::position();
            stream << " connection " << " (" << from.x() << " , " << from.y() << ") - (" << to.x() << " , "
                   << to.y() << ")" << connection->label() << "\n";
        }
    }
    stream.flush();
    if (stream.status() != QTextStream::Ok)
        file.cancelWriting();
    if (!file.commit())
        if (clf::Application* app = clf::Application::instance())
            app->output(tr("The zone dump could not be written to %1\n").arg(fileName));
}

// A type other than 1 or 2 gives DXF. Standard exceptions are shown by the application and go no
// further, so the caller gets no sign of a failed export.
void Project::exportDrawing(int type, const QString& fileName, bool withSolution)
{
    try {
        std::unique_ptr<clf::FileWriter> writer;
        if (type == 1)
            writer = std::make_unique<clf::AsymptoteFileWriter>(fileName);
        else if (type == 2)
            writer = std::make_unique<clf::EpsFileWriter>(fileName);
        else
            writer = std::make_unique<clf::DxfFileWriter>(fileName);
        // Two passes write all boundaries before the first solid; zones of kind 1 are not drawn.
        for (const int kind : {2, 3})
            for (Zone* zone : zonesOf(this, kind))
                zone->writeDrawing(writer.get(), withSolution);
        // Must follow the last zone. When a zone throws, this call is skipped and the unique_ptr
        // still frees the writer.
        writer->finish();
    } catch (const std::exception& exception) {
        if (clf::Application* app = clf::Application::instance())
            app->showException(exception);
    }
}

} // namespace lo
