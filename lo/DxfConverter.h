#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace dxf {
class EntityList;
}
namespace eng {
class ZoneBuilder;
}
namespace polygon {
class Vertex;
}
namespace geometry {
class IntersectLine;
class IntersectNetwork;
class PointShape;
}

namespace lo {

class Project;

// Turns the shapes of a read DXF drawing into project geometry: closed
// loops of lines become solid zones (or construction lines), lines on no
// loop construction lines, and the drawing's layer names carry properties
// into the zones made. One converter serves one import:
//
//     DxfConverter converter;
//     if (converter.prepareImport(entities))    // the import dialog
//         done = converter.convert(entities, project);
//
// Two methods: the standing one finds the loops with the line network,
// refuses drawings with isolated islands and reads the layer names; the
// newer one (setting "useNewDXFMethod", never in test mode) hands the lines
// to the polygon builder and makes a solid of every loop.
//
// The shapes belong to the entity list; the lines the network cuts off, the
// network and the zone builder belong to the converter and go with it; the
// zones, construction lines and their properties belong to the project.
class DxfConverter
{
public:
    DxfConverter();
    DxfConverter(const DxfConverter&) = delete;
    DxfConverter& operator=(const DxfConverter&) = delete;
    virtual ~DxfConverter();

    // Shows the import dialog with the drawing's unit, layers and extent;
    // on acceptance moves and scales the shapes when asked and drops those of
    // unchecked layers. False when cancelled. A scale or translation that is
    // no finite number (or a scale of 0) throws clf::Exception.
    virtual bool prepareImport(dxf::EntityList& entities);
    // False when the drawing has isolated islands (standing method).
    virtual bool convert(dxf::EntityList& entities, Project* project);
    virtual bool importLoopsAsSolids() const { return importLoopsAsSolids_; }
    virtual void setImportLoopsAsSolids(bool solids) { importLoopsAsSolids_ = solids; }
    // Which method convert takes.
    static bool usesNewMethod();

    // Steps of the standing method.
    virtual void collectLayers(dxf::EntityList& entities);
    // Whether a kept line takes in the given one (the same ends, or an
    // overlap the kept line takes over, lengthening it on the way).
    virtual bool containsLine(geometry::IntersectLine* line);
    // Cuts the kept lines and finds their loops; a failure is shown and
    // the conversion goes on with what was found.
    virtual void findLoops();
    const geometry::IntersectNetwork* network() const { return network_.get(); }
    // A loop hanging on the rest of the drawing by a single line.
    bool hasIsolatedIslands(const geometry::IntersectNetwork& network) const;
    virtual void loopsToSolids(eng::ZoneBuilder& builder, Project* project);
    virtual void loopsToConstructionLines();
    virtual void linesToConstructionLines(Project* project);
    // The points' layer names to the vertex zones at their places.
    virtual void applyLayerProperties(eng::ZoneBuilder& builder, Project* project);
    // A boundary zone per kept line between vertex zones at its ends, the
    // line's layer names given to all three. Answers as refreshZones does:
    // false. The conversion does not call it.
    virtual bool linesToBoundaries(eng::ZoneBuilder& builder, Project* project);
    // Empties the kept lines and the loops with their points; the point list
    // stays and nothing is deleted before the converter goes.
    virtual void clear();
    // Nothing: the conversion's last step when loops become construction lines.
    virtual void reservedHook(Project* project);

    // The newer method's zones: a solid per loop of the polygon builder.
    static void loopsToPolygons(eng::ZoneBuilder& builder, const std::vector<std::vector<polygon::Vertex>>& loops);

    const std::vector<geometry::IntersectLine*>& lines() const { return lines_; }
    const std::vector<geometry::PointShape*>& points() const { return points_; }
    // The file the newer method writes its input lines to, in the working folder.
    static QString debugFileName() { return QStringLiteral("polygon_input_lines.txt"); }

private:
    // The first of the kept lines (by their indices, in order) that takes
    // the line in; -1 when none does.
    int keptLineTakingIn(geometry::IntersectLine* line, const std::vector<int>& candidates);
    bool convertByLoopSearch(dxf::EntityList& entities, Project* project);
    bool convertByPolygonBuilder(dxf::EntityList& entities, Project* project);
    void showConstructionLines();
    // The resolutions of the zones the drawing's loops and lines become.
    static void setResolutions(eng::ZoneBuilder& builder);

    std::vector<geometry::IntersectLine*> lines_;
    std::vector<geometry::PointShape*> points_;
    // The lines from the entity list come first; those after belong to us.
    std::size_t collectedLines_ = 0;
    std::unique_ptr<geometry::IntersectNetwork> network_;
    // What clear took out of the lists, kept until the converter goes.
    std::vector<std::unique_ptr<geometry::IntersectLine>> clearedLines_;
    std::vector<std::unique_ptr<geometry::IntersectNetwork>> clearedNetworks_;
    bool importLoopsAsSolids_ = true;
};

} // namespace lo
