/*
 * Turns the shapes of a drawing into zones or construction lines of a project. The dialog step may
 * move, scale and drop shapes; the conversion then takes one of two routes. The loop search
 * gathers points and lines, merging overlaps, cuts the lines into a network, and files its loops
 * and leftover lines. The polygon route sends the drawn lines through a crossing search and makes
 * a polygon of each loop extracted. The steps of the loop search share lines_, points_ and
 * network_, so lines must be collected before loops are sought, and loops found before anything is
 * made of them.
 */
#include "lo/DxfConverter.h"

#include "lo/DxfImportDialog.h"
#include "lo/Project.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "dxf/EntityList.h"
#include "eng/ChainBuilder.h"
#include "eng/ZoneBuilder.h"
#include "eng/ZoneProperties.h"
#include "geometry/BoxSweep.h"
#include "geometry/IntersectNetwork.h"
#include "geometry/PointShape.h"
#include "geometry/Polygon.h"
#include "kernel/Application.h"
#include "kernel/BusyState.h"
#include "kernel/FormInterface.h"
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "polygon/Event.h"
#include "polygon/Graph.h"
#include "shape/ConstructionLine.h"

#include <QFile>
#include <QSettings>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace lo {

namespace {

// Either answer is clf::Exception: the project's import reports that the
// drawing could not be converted, and nothing is made.
void requireUsable(const DxfImportDialog& dialog)
{
    // A factor of 0 would collapse the whole drawing onto one point, and a NaN or infinity would
    // spread into the coordinates. A negative factor passes.
    const double scale = dialog.scaleFactor();
    if (!std::isfinite(scale) || scale == 0.0)
        throw clf::Exception("The scale factor of the DXF import must be a number other than 0");
    if (!std::isfinite(dialog.translateX()) || !std::isfinite(dialog.translateY()))
        throw clf::Exception("The translation of the DXF import must be a number");
}

} // namespace

DxfConverter::DxfConverter() = default;

DxfConverter::~DxfConverter()
{
    // The network's cut-off parts are ours; the rest go with the entity list.
    for (std::size_t i = collectedLines_; i < lines_.size(); ++i)
        delete lines_[i];
}

bool DxfConverter::usesNewMethod()
{
    // Test mode is asked before the setting, so a test run takes the loop search whatever the user
    // has stored. An absent key reads as 0 and gives the loop search too.
    const clf::Application* app = clf::Application::instance();
    if (app && app->isTestMode())
        return false;
    return clf::Settings::qSettings()->value(clf::Settings::key("useNewDXFMethod"), 0).toInt() != 0;
}

bool DxfConverter::prepareImport(dxf::EntityList& entities)
{
    clf::BoundingBox box;
    QStringList layers;
    for (const geometry::IntersectShape* shape : entities.shapes()) {
        box.extend(shape->boundingBox());
        if (!layers.contains(shape->layer()))
            layers << shape->layer();
    }
    std::unique_ptr<DxfImportDialog> dialog = DxfImportDialog::create();
    dialog->setDxfUnits(entities.unitsCode());
    dialog->setLayers(layers);
    dialog->setBoundingBox(box);
    // Cancelling returns before any shape is moved or removed, so the entity list is still as
    // read.
    if (!dialog->exec())
        return false;
    // The numbers are checked only when the edit was asked for, and before the first shape moves,
    // so a throw never leaves the drawing half moved.
    if (dialog->editGeometry()) {
        requireUsable(*dialog);
        for (geometry::IntersectShape* shape : entities.shapes())
            shape->moveAndScale(dialog->translateX(), dialog->translateY(), dialog->scaleFactor());
    }
    const QStringList selected = dialog->selectedLayers();
    // Walks a list of its own, because remove changes the entity list during the loop.
    const QList<geometry::IntersectShape*> shapes = entities.shapes();
    for (geometry::IntersectShape* shape : shapes) {
        if (!selected.contains(shape->layer()))
            entities.remove(shape);
    }
    // When the dialog affirms neither choice, the value set earlier stays, which is solids unless
    // setImportLoopsAsSolids changed it.
    if (dialog->importLoopsAsSolids())
        importLoopsAsSolids_ = true;
    else if (dialog->importLoopsAsConstructionLines())
        importLoopsAsSolids_ = false;
    return true;
}

bool DxfConverter::convert(dxf::EntityList& entities, Project* project)
{
    if (!project)
        return false;
    // A long drawing takes a while to join and check: say so.
    constexpr int manyShapes = 1000;
    if (entities.shapes().size() >= manyShapes)
        project->printToOutput(Project::tr("Importing %1 shapes of the drawing...").arg(entities.shapes().size()));
    // A named local, so that the busy state lasts until the chosen method has returned.
    const clf::BusyState busy(2, Project::tr("Importing the DXF file - please wait..."));
    if (usesNewMethod())
        return convertByPolygonBuilder(entities, project);
    return convertByLoopSearch(entities, project);
}

void DxfConverter::collectLayers(dxf::EntityList& entities)
{
    std::vector<geometry::IntersectLine*> drawn;
    // A shape is taken only when its kind number and its C++ type agree; others are passed over.
    // Lines are first gathered in drawing order, because the box sweep needs all of them before
    // the merging starts.
    for (geometry::IntersectShape* shape : entities.shapes()) {
        if (shape->kind() == 1) {
            if (auto* point = dynamic_cast<geometry::PointShape*>(shape))
                points_.push_back(point);
        } else if (shape->kind() == 2) {
            if (auto* line = dynamic_cast<geometry::IntersectLine*>(shape))
                drawn.push_back(line);
        }
    }
    // A kept line only shrinks, or takes the ends of a line it takes in, so
    // it stays inside the box of the drawn line it last took its ends from:
    // a drawn line is tried only against the kept lines standing for drawn
    // lines whose boxes (grown by twice mayMeet's reach) meet its own, in
    // the order of the kept lines, as trying every kept line did.
    geometry::BoxSweep sweep;
    for (const geometry::IntersectLine* line : drawn) {
        const geometry::Point& a = *line->firstPoint();
        const geometry::Point& b = *line->lastPoint();
        // The sum of the two sides is never less than the true length, so the margin errs on the
        // wide side. A line from (0, 0) to (3, 4) gives 7 instead of 5, and a margin of 32 times
        // the tolerance.
        const double length = std::fabs(b.x() - a.x()) + std::fabs(b.y() - a.y());
        sweep.add(a.x(), a.y(), b.x(), b.y(), 4.0 * clf::comparisonTolerance * (1.0 + length));
    }
    std::vector<std::vector<int>> near(drawn.size());
    sweep.forEachPair([&near](int a, int b) {
        near[static_cast<std::size_t>(std::max(a, b))].push_back(std::min(a, b));
        return true;
    });
    std::vector<int> keptFor(drawn.size(), -1);  // drawn line -> kept line in its box
    std::vector<int> drawnFor;                   // kept line -> that drawn line
    std::vector<int> candidates;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        geometry::IntersectLine* line = drawn[j];
        candidates.clear();
        for (const int earlier : near[j])
            if (keptFor[static_cast<std::size_t>(earlier)] >= 0)
                candidates.push_back(keptFor[static_cast<std::size_t>(earlier)]);
        // The pairs arrive in the order of the sweep, but the first line that accepts wins, so the
        // candidates must be tried by rising index to give a repeatable result.
        std::sort(candidates.begin(), candidates.end());
        const int taker = keptLineTakingIn(line, candidates);
        if (taker < 0) {
            // Set before the push, so that the line's index is its place in lines_.
            line->setIndex(static_cast<int>(lines_.size()));
            keptFor[j] = static_cast<int>(lines_.size());
            drawnFor.push_back(static_cast<int>(j));
            lines_.push_back(line);
        } else if (lines_[static_cast<std::size_t>(taker)]->sameEndPoints(*line)) {
            keptFor[static_cast<std::size_t>(drawnFor[static_cast<std::size_t>(taker)])] = -1;
            keptFor[j] = taker;
            drawnFor[static_cast<std::size_t>(taker)] = static_cast<int>(j);
        }
    }
    // Fixes the ownership boundary before the network adds its parts. With 10 lines collected and
    // 3 cut off later, the entries 10 to 12 are the ones to delete.
    collectedLines_ = lines_.size();
}

bool DxfConverter::containsLine(geometry::IntersectLine* line)
{
    // Tries every kept line in order, without the sweep. This is more than a query, as the line
    // that accepts may be changed.
    std::vector<int> every(lines_.size());
    std::iota(every.begin(), every.end(), 0);
    return keptLineTakingIn(line, every) >= 0;
}

int DxfConverter::keptLineTakingIn(geometry::IntersectLine* line, const std::vector<int>& candidates)
{
    for (const int index : candidates) {
        geometry::IntersectLine* kept = lines_[static_cast<std::size_t>(index)];
        // The order of the two tests matters: resolveOverlap can alter the kept line, so it runs
        // only for lines that mayMeet lets through, and the search stops at the first that
        // accepts.
        if (kept->mayMeet(*line) && kept->resolveOverlap(*line))
            return index;
    }
    return -1;
}

bool DxfConverter::convertByLoopSearch(dxf::EntityList& entities, Project* project)
{
    collectLayers(entities);
    findLoops();
    // Checked before the zone builder is created, so a refused drawing leaves no zones or
    // construction lines in the project.
    if (hasIsolatedIslands(*network_))
        return false;
    std::unique_ptr<eng::ZoneBuilder> builder(project->createZoneBuilder());
    if (!dxf::dxfTexts().isEmpty())
        builder->setDrawingTexts(dxf::dxfTexts());
    if (importLoopsAsSolids_) {
        // The loops must become zones before the last step, which looks up zones at the places of
        // the drawing's points to give them their layer properties.
        loopsToSolids(*builder, project);
        linesToConstructionLines(project);
        applyLayerProperties(*builder, project);
    } else {
        loopsToConstructionLines();
        linesToConstructionLines(project);
        reservedHook(project);
    }
    return true;
}

void DxfConverter::findLoops()
{
    network_ = std::make_unique<geometry::IntersectNetwork>();
    // The network works on lines_ itself and may append the parts it cuts off, so indices into the
    // list hold only as long as it is left unchanged after this call.
    if (!network_->run(lines_))
        clf::kernelHooks().messageBox(1, geometry::IntersectNetwork::failureText());
}

bool DxfConverter::hasIsolatedIslands(const geometry::IntersectNetwork& network) const
{
    // Lists the lines that meet at each node. Lines without both end nodes are left out, as they
    // cannot be part of a chain.
    std::map<geometry::IntersectPoint*, std::vector<geometry::IntersectLine*>> ends;
    for (geometry::IntersectLine* line : network.lines()) {
        if (!line || !line->startNode() || !line->endNode())
            continue;
        ends[line->startNode()].push_back(line);
        ends[line->endNode()].push_back(line);
    }
    eng::ChainBuilder<geometry::IntersectPoint, geometry::IntersectLine> chains;
    for (const auto& [node, lines] : ends) {
        // A node with a single line is a loose end where no chain can go on. For a square hanging
        // on the drawing by one line, three corners have two lines and the fourth has three, so
        // all four are passed on.
        if (lines.size() != 1)
            chains.add(node, lines);
    }
    return chains.hasSelfClosingChain();
}

void DxfConverter::setResolutions(eng::ZoneBuilder& builder)
{
    builder.default1D()->setResolution(geometry::Vector(0.5, 0.0, 0.0));
    builder.default2D()->setResolution(geometry::Vector(1.0, 1.0, 0.0));
}

void DxfConverter::loopsToSolids(eng::ZoneBuilder& builder, Project* project)
{
    setResolutions(builder);
    const auto& nodes = network_->nodes();
    for (const geometry::IntersectLoop* loop : network_->loops()) {
        geometry::Polygon polygon;
        std::vector<geometry::IntersectLine*> loopLines;
        // Stays true only while every line of the loop is 2D. One other line makes the whole loop
        // an outline, which gets no layer properties here.
        bool twoD = true;
        for (int i = 0; i < loop->length; ++i) {
            const auto step = static_cast<std::size_t>(i);
            const geometry::IntersectPoint* node = nodes.at(static_cast<std::size_t>(loop->nodeIndices.at(step)));
            polygon.addPoint(geometry::Point(node->x(), node->y(), 0.0));
            // Line indices refer to lines_ as the network left it, cut-off parts included.
            geometry::IntersectLine* line = lines_.at(static_cast<std::size_t>(loop->lineIndices.at(step)));
            loopLines.push_back(line);
            twoD = twoD && line->is2D();
        }
        if (!twoD) {
            builder.addOutline(polygon);
            continue;
        }
        builder.addPolygon(polygon);
        // Without a zone at the polygon the properties are skipped. Otherwise the zone gets the
        // tokens of each side in loop order, so a loop of four lines applies them four times even
        // when all lie on one layer.
        if (eng::Zone* zone = builder.zoneOfShape(polygon)) {
            for (const geometry::IntersectLine* line : loopLines)
                project->applyLayerProperties(zone, line->layerTokens());
        }
    }
    // Done once after the last loop, not for each polygon.
    builder.refreshZones();
}

void DxfConverter::loopsToConstructionLines()
{
    const auto& nodes = network_->nodes();
    for (const geometry::IntersectLoop* loop : network_->loops()) {
        if (loop->length < 1)
            continue;
        const auto corner = [&](int i) -> const geometry::Point& {
            return *nodes.at(static_cast<std::size_t>(loop->nodeIndices.at(static_cast<std::size_t>(i))));
        };
        for (int i = 0; i < loop->length; ++i) {
            const geometry::Point from(corner(i).x(), corner(i).y(), corner(i).z());
            // The modulo closes the loop: with four corners, i = 3 joins corner 3 to corner 0.
            const geometry::Point& next = corner((i + 1) % loop->length);
            const geometry::Point to(next.x(), next.y(), next.z());
            // The line files itself into the current project.
            auto* line = new clf::ConstructionLine(from, to, false);
            line->sceneObject();
        }
    }
    showConstructionLines();
}

void DxfConverter::linesToConstructionLines(Project* project)
{
    // The box takes in the lines on loops too, so this pass is kept apart from the next one, which
    // skips them.
    if (project->boundingBox().isEmpty())
        project->updateBoundingBox();
    for (const geometry::IntersectLine* line : lines_) {
        project->extendBoundingBox(*line->firstPoint());
        project->extendBoundingBox(*line->lastPoint());
    }
    bool made = false;
    for (const geometry::IntersectLine* line : lines_) {
        // Lines on a loop were already filed by the loop step, as solids or as construction lines.
        if (line->usedInLoop())
            continue;
        auto* construction = new clf::ConstructionLine(*line->firstPoint(), *line->lastPoint(), false);
        construction->sceneObject();
        made = true;
    }
    if (made)
        showConstructionLines();
}

void DxfConverter::applyLayerProperties(eng::ZoneBuilder& builder, Project* project)
{
    // Uses the points gathered by collectLayers; a drawing without point shapes changes nothing
    // here.
    for (const geometry::PointShape* point : points_)
        project->applyLayerProperties(builder.zoneOfShape(*point), point->layerTokens());
}

bool DxfConverter::linesToBoundaries(eng::ZoneBuilder& builder, Project* project)
{
    setResolutions(builder);
    for (const geometry::IntersectLine* line : lines_) {
        const QStringList tokens = line->layerTokens();
        // The boundary is added before its ends are looked up, so that the lookups see a builder
        // that already holds it.
        project->applyLayerProperties(builder.addLine(*line), tokens);
        project->applyLayerProperties(builder.zoneOfShape(*line->firstPoint()), tokens);
        project->applyLayerProperties(builder.zoneOfShape(*line->lastPoint()), tokens);
    }
    builder.refreshZones();
    return false;
}

void DxfConverter::clear()
{
    // The cut-off parts pass to owning pointers before the list is emptied, since lines_ holds
    // only raw pointers and their owner would be lost. The network is kept as well, so pointers
    // handed out earlier stay valid until the converter goes.
    for (std::size_t i = collectedLines_; i < lines_.size(); ++i)
        clearedLines_.emplace_back(lines_[i]);
    lines_.clear();
    collectedLines_ = 0;
    if (network_)
        clearedNetworks_.push_back(std::move(network_));
}

void DxfConverter::reservedHook(Project*) {}

void DxfConverter::showConstructionLines()
{
    // Without an existing form there is no display to switch, and none is created for it.
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->showConstructionLines(true);
}

bool DxfConverter::convertByPolygonBuilder(dxf::EntityList& entities, Project* project)
{
    // A debug file that cannot be written leaves the conversion as it is.
    QFile debug(debugFileName());
    const bool writing = debug.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    QTextStream rows(&debug);
    // Six significant digits are for the file only: 1234.5678 is written as 1234.57, while the
    // builder gets the full value.
    const auto number = [](double value) { return QString::number(value, 'g', 6); };
    std::vector<polygon::Line> lines;
    for (const geometry::IntersectShape* shape : entities.shapes()) {
        const auto* line = dynamic_cast<const geometry::IntersectLine*>(shape);
        if (shape->kind() != 2 || !line)
            continue;
        const geometry::Point& start = *line->firstPoint();
        const geometry::Point& end = *line->lastPoint();
        // Lines with practically no length in the plane are dropped. Only x and y count, so a line
        // that runs purely in z goes too.
        if (std::hypot(end.x() - start.x(), end.y() - start.y()) <= 1e-6)
            continue;
        if (writing)
            rows << QStringLiteral("%1,%2\t%3,%4\n")
                        .arg(number(start.x()), number(start.y()), number(end.x()), number(end.y()));
        lines.emplace_back(polygon::Point(start.x(), start.y()), polygon::Point(end.x(), end.y()));
    }
    const polygon::Event sweep;
    // Each stage feeds the next: lines become events, events crossings, crossings a graph, and the
    // graph yields the loops.
    const std::vector<polygon::Event> crossings = sweep.findCrossings(sweep.makeEvents(lines));
    polygon::Graph graph = polygon::Graph().build(crossings);
    const std::vector<polygon::Graph::Loop> loops = graph.extractLoops();
    std::unique_ptr<eng::ZoneBuilder> builder(project->createZoneBuilder());
    // This route does not consult importLoopsAsSolids_ or the layer names, and it answers true
    // even when no loop was found.
    loopsToPolygons(*builder, loops);
    return true;
}

void DxfConverter::loopsToPolygons(eng::ZoneBuilder& builder, const std::vector<std::vector<polygon::Vertex>>& loops)
{
    for (const polygon::Graph::Loop& loop : loops) {
        geometry::Polygon outline;
        // The corners keep the order of the loop and are laid in the plane z = 0.
        for (const polygon::Vertex& corner : loop)
            outline.addPoint(geometry::Point(corner.node.point.x, corner.node.point.y, 0.0));
        builder.addPolygon(outline);
    }
}

} // namespace lo
