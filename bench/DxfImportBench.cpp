// Times the DXF import of generated grid drawings by both methods: a grid of
// k × k square cells of 1 m, each cell side its own LINE (2k(k + 1) lines),
// so every loop is a cell. Prints the time of each stage: for the standing
// method the collection with its duplicate test, the line network (cutting
// and loop search), the island check and the zones; for the newer method the
// clean-up with the events, the crossing sweep, the planar graph, the loop
// extraction and the zones. The crossings are also found by testing each
// starting line against every active one, the finder the sweep is checked
// against, and timed beside it. Each run has a project of its own.
//
// Usage: bench_dxf [cells per side ...]   (default 20 and 40: 840 and 3,280 lines)
#include "lo/DxfConverter.h"
#include "lo/LayoutClasses.h"
#include "lo/Project.h"

#include "dxf/EntityList.h"
#include "eng/EngineClasses.h"
#include "eng/ZoneBuilder.h"
#include "geometry/IntersectLine.h"
#include "geometry/IntersectNetwork.h"
#include "kernel/Settings.h"
#include "obj/StructuralClasses.h"
#include "polygon/Event.h"
#include "polygon/Graph.h"
#include "shape/ShapeClasses.h"
#include "ult/Application.h"
#include "ult/LimitAnalysisClasses.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Segment {
    double x0, y0, x1, y1;
};

std::vector<Segment> grid(int cells)
{
    std::vector<Segment> lines;
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column < cells; ++column) {
            lines.push_back({double(column), double(row), double(column + 1), double(row)});
            lines.push_back({double(row), double(column), double(row), double(column + 1)});
        }
    return lines;
}

// Runs the stage and prints its time.
void stage(const char* name, const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    std::printf("  %-28s %9.3f s\n", name, std::chrono::duration<double>(Clock::now() - start).count());
}

int zoneCount(const lo::Project* project, bool (eng::Zone::*is)() const)
{
    int count = 0;
    const Container<clf::Part>* parts = project->parts();
    for (int i = 0; parts && i < parts->count(); ++i)
        if (const auto* zone = dynamic_cast<const eng::Zone*>(parts->at(i)); zone && (zone->*is)())
            ++count;
    return count;
}

void standing(const std::vector<Segment>& lines, lo::Project* project)
{
    dxf::EntityList entities;
    for (const Segment& s : lines)
        entities.append(new geometry::IntersectLine(geometry::Point(s.x0, s.y0, 0), geometry::Point(s.x1, s.y1, 0)));
    lo::DxfConverter converter;
    bool islands = false;
    std::unique_ptr<eng::ZoneBuilder> builder;
    stage("collection (duplicates)", [&] { converter.collectLayers(entities); });
    stage("line network and loops", [&] { converter.findLoops(); });
    stage("island check", [&] { islands = converter.hasIsolatedIslands(*converter.network()); });
    stage("zones", [&] {
        builder.reset(project->createZoneBuilder());
        converter.loopsToSolids(*builder, project);
        converter.linesToConstructionLines(project);
        converter.applyLayerProperties(*builder, project);
    });
    std::printf("  %zu loops, islands %s, %d solids\n", converter.network()->loops().size(),
                islands ? "yes" : "no", zoneCount(project, &eng::Zone::isSolid));
}

void newer(const std::vector<Segment>& drawn, lo::Project* project)
{
    std::vector<polygon::Line> lines;
    for (const Segment& s : drawn)
        lines.emplace_back(polygon::Point(s.x0, s.y0), polygon::Point(s.x1, s.y1));
    const polygon::Event sweep;
    std::vector<polygon::Event> events;
    std::vector<polygon::Event> crossings;
    polygon::Graph graph;
    std::vector<polygon::Graph::Loop> loops;
    stage("clean-up and events", [&] { events = sweep.makeEvents(lines); });
    stage("crossing sweep", [&] { crossings = sweep.findCrossings(events); });
    std::vector<polygon::Event> byPairs;
    stage("(every active pair)", [&] { byPairs = sweep.findCrossingsByPairs(events); });
    if (byPairs.size() != crossings.size())
        std::printf("  the sweep found %zu crossings, every active pair %zu\n", crossings.size(), byPairs.size());
    stage("planar graph", [&] { graph = polygon::Graph().build(crossings); });
    stage("loop extraction", [&] { loops = graph.extractLoops(); });
    stage("zones", [&] {
        std::unique_ptr<eng::ZoneBuilder> builder(project->createZoneBuilder());
        lo::DxfConverter::loopsToPolygons(*builder, loops);
    });
    std::printf("  %zu crossings, %zu loops, %d solids\n", crossings.size(), loops.size(),
                zoneCount(project, &eng::Zone::isSolid));
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sides;
    for (int i = 1; i < argc; ++i)
        sides.push_back(std::atoi(argv[i]));
    if (sides.empty())
        sides = {20, 40};
    QTemporaryDir folder;
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelk"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    clf::registerShapeClasses();
    clf::installShapeHooks();
    clf::registerStructuralClasses();
    eng::registerEngineClasses();
    ult::registerLimitAnalysisClasses();
    lo::registerLayoutClasses();
    clf::Settings::level = "ult";
    int count = 1;
    ult::Application application(count, argv);

    for (const int cells : sides) {
        const std::vector<Segment> lines = grid(cells);
        for (const bool byPolygonBuilder : {false, true}) {
            auto* project = new lo::Project(4);
            application.setProject(project);
            std::printf("%d x %d cells, %zu lines, %s method\n", cells, cells, lines.size(),
                        byPolygonBuilder ? "newer" : "standing");
            const Clock::time_point start = Clock::now();
            if (byPolygonBuilder)
                newer(lines, project);
            else
                standing(lines, project);
            std::printf("  %-28s %9.3f s\n", "total", std::chrono::duration<double>(Clock::now() - start).count());
            std::fflush(stdout);
        }
    }
    return 0;
}
