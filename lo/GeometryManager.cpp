/*
 * Keeps zones in step with the shapes while geometry is drawn, split, merged and hidden. A shape
 * leads to its zone through its parent, and assignZone makes one where there is none. The edit
 * hooks then copy properties from the old zone to the new pieces, bring the adjacency up to date
 * and free boundaries that have come to join bodies. That last step reads adjacency counts, so the
 * adjacency has to be current before it runs. Message methods return an empty text when logging is
 * off or a zone they need is absent.
 */
#include "lo/GeometryManager.h"

#include "lo/GeometryValidator.h"

#include "eng/LoadInfo.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PressureLoad.h"
#include "eng/Project.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/ViewerInterface.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lo {

eng::PhysicalDefinition* GeometryManager::defaultVertexDefinition = nullptr;
eng::PhysicalDefinition* GeometryManager::defaultBoundaryDefinition = nullptr;
eng::PhysicalDefinition* GeometryManager::defaultSolidDefinition = nullptr;

namespace {

// Finds the facets through the shape's observers, so the answer holds just as long as a facet
// still observes its edge. Observers of other kinds are passed over, and a null or unobserved
// shape gives an empty list.
std::vector<clf::Facet*> facetsUsing(const clf::Shape* shape)
{
    std::vector<clf::Facet*> facets;
    if (!shape || !shape->hasObservers())
        return facets;
    const BaseContainer<clf::Shape>* observers = shape->observers();
    for (int i = 0; i < observers->count(); ++i)
        if (auto* facet = dynamic_cast<clf::Facet*>(observers->at(i)))
            facets.push_back(facet);
    return facets;
}

int adjacentCount(const eng::Zone* zone)
{
    return zone && zone->adjacentBodies() ? zone->adjacentBodies()->count() : 0;
}

// A zone whose shape is hidden (pending deletion or undo) counts for nothing;
// a zone only hidden from view (a deformed display) still counts.
bool isShown(const eng::Zone* zone)
{
    if (!zone)
        return false;
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    return !shapes.empty() && shapes.front()->isVisible();
}

// Takes out one entry at most and accepts null on either side, so callers can pass the result of
// zoneOf unchecked.
void removeAdjacent(eng::Zone* from, eng::Zone* zone)
{
    if (from && zone && from->isAdjacentBody(zone))
        from->removeAdjacentBody(zone);
}

} // namespace

GeometryManager* GeometryManager::instance()
{
    // The framework's constructor makes a new manager the shared one.
    if (!clf::GeometryManager::existing())
        new GeometryManager;
    return dynamic_cast<GeometryManager*>(clf::GeometryManager::existing());
}

// The cast makes a parent of any other kind count as no zone. The const_cast is there to call
// parent() on a const object; nothing is changed through it.
eng::Zone* GeometryManager::zoneOf(const clf::Object* shape)
{
    return shape ? dynamic_cast<eng::Zone*>(const_cast<clf::Object*>(shape)->parent()) : nullptr;
}

// ---- registration

void GeometryManager::addPoint(clf::Point* point)
{
    clf::GeometryManager::addPoint(point);
    assignZone(point, defaultVertexDefinition);
}

void GeometryManager::addLine(clf::Line* line)
{
    clf::GeometryManager::addLine(line);
    assignZone(line, defaultBoundaryDefinition);
}

// Unlike points and lines, a polygon is given its zone before the framework's own step, so that
// step can already find the zone through the polygon's parent.
void GeometryManager::addPolygon(clf::Polygon* polygon)
{
    assignZone(polygon, defaultSolidDefinition);
    clf::GeometryManager::addPolygon(polygon);
}

bool GeometryManager::requiresZone(const clf::Shape* shape) const
{
    Q_UNUSED(shape)
    return true;
}

// May be called again for the same shape: an existing zone is returned untouched and the
// definition is then ignored. afterPolygonSplit relies on this when pieces share vertices. Callers
// must expect null, which comes back for a null shape, a missing project, a shape with another
// kind of parent or a zone that could not be created.
eng::Zone* GeometryManager::assignZone(clf::Shape* shape, eng::PhysicalDefinition* definition)
{
    if (!shape)
        return nullptr;
    if (eng::Zone* zone = zoneOf(shape))
        return zone;
    eng::Project* project = eng::Project::current();
    // Filed elsewhere, or no project of zones: nothing to attach it to.
    if (!project || shape->parent())
        return nullptr;
    eng::Zone* zone = project->createZone();
    if (!zone)
        return nullptr;
    zone->addShape(shape);
    shape->show();
    if (definition)
        zone->addPhysicalDefinition(definition);
    zone->refreshDisplay();
    return zone;
}

void GeometryManager::refreshZoneDisplays()
{
    eng::Project* project = eng::Project::current();
    if (!project || !project->parts())
        return;
    Container<clf::Part>* parts = project->parts();
    for (int i = 0; i < parts->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(parts->at(i)); zone && isShown(zone))
            zone->refreshDisplay();
}

// Works in two passes, because the list of hidden zones must be complete before any neighbour list
// is cleaned. Edits that go on to call freeInternalBoundary run this first, since a hidden body
// left in a list would make an outer edge look internal.
void GeometryManager::rebuildZoneAdjacency()
{
    eng::Project* project = eng::Project::current();
    if (!project)
        return;
    project->rebuildZoneAdjacency();
    if (!project->parts())
        return;
    std::vector<eng::Zone*> zones;
    std::vector<eng::Zone*> hidden;
    Container<clf::Part>* parts = project->parts();
    for (int i = 0; i < parts->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(parts->at(i))) {
            zones.push_back(zone);
            if (!isShown(zone))
                hidden.push_back(zone);
        }
    for (eng::Zone* zone : zones) {
        bool changed = false;
        // One neighbour may be listed more than once and each call takes out one entry, hence the
        // loop until none is left.
        for (eng::Zone* gone : hidden)
            while (zone->isAdjacentBody(gone)) {
                zone->removeAdjacentBody(gone);
                changed = true;
            }
        // The kind name is refreshed just for boundaries whose neighbours changed here; the
        // project's own rebuild has dealt with the list before this point.
        if (changed && zone->isBoundary())
            zone->updateBoundaryKindName();
    }
}

// Spacing (2, 2) gives 0.5 × 0.7071 × 2.8284 = 1, and (3, 4) gives 0.5 × 0.7071 × 5, about 1.77.
// The z component plays no part.
double GeometryManager::defaultNodalSpacing(const geometry::Vector& spacing) const
{
    return 0.5 * std::sqrt(0.5) * std::sqrt(spacing.x() * spacing.x() + spacing.y() * spacing.y());
}

// Does nothing for a boundary with one body or none, so an outer edge keeps its support and loads.
// The count is read as it stands: a body that is gone but still listed would wipe the settings of
// an outer edge.
void GeometryManager::freeInternalBoundary(eng::Zone* zone)
{
    if (!zone || adjacentCount(zone) <= 1)
        return;
    zone->setSupportTypeIndex(0);
    zone->clearLoads();
}

// ---- hiding and showing zones

void GeometryManager::detachZone(eng::Zone* zone)
{
    if (!zone)
        return;
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    if (shapes.empty())
        return;
    // The object's hide: a hidden part would leave the project, and nothing
    // would free it.
    zone->clf::Object::hide();
    clf::Shape* shape = shapes.front();
    shape->hide();
    if (auto* line = dynamic_cast<clf::Line*>(shape); line && zone->isBoundary()) {
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()}) {
            eng::Zone* endZone = zoneOf(end);
            if (!endZone)
                continue;
            removeAdjacent(endZone, zone);
            if (adjacentCount(endZone) == 0 && endZone->isVisible())
                detachZone(endZone);
        }
        line->update();
    } else if (auto* facet = dynamic_cast<clf::Facet*>(shape); facet && zone->isSolid()) {
        for (int i = 0; i < facet->numPoints(); ++i) {
            // The corner is not hidden here even at a count of zero; that happens when one of its
            // edges is detached and visits its ends.
            removeAdjacent(zoneOf(facet->point(i)), zone);
            // A facet may have fewer lines than points, so the index is checked before the line is
            // asked for.
            eng::Zone* edgeZone = i < facet->numLines() ? zoneOf(facet->line(i)) : nullptr;
            if (!edgeZone)
                continue;
            removeAdjacent(edgeZone, zone);
            if (adjacentCount(edgeZone) == 0 && edgeZone->isVisible())
                detachZone(edgeZone);
        }
    }
}

// The reverse of detachZone: the zone and its shape are shown first, then entered in the lists of
// the zones they touch, and hidden edges or end points are brought back in turn. Corners of a
// solid are given the solid here but are shown through their edges.
void GeometryManager::attachZone(eng::Zone* zone)
{
    if (!zone)
        return;
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    if (shapes.empty())
        return;
    zone->clf::Object::show();
    clf::Shape* shape = shapes.front();
    shape->show();
    if (auto* line = dynamic_cast<clf::Line*>(shape); line && zone->isBoundary()) {
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()}) {
            eng::Zone* endZone = zoneOf(end);
            if (!endZone)
                continue;
            endZone->addAdjacentBody(zone);
            // Tests the visibility of the shape, not of the zone, so a zone merely hidden from
            // view is not attached a second time.
            if (!isShown(endZone))
                attachZone(endZone);
        }
        line->update();
    } else if (auto* facet = dynamic_cast<clf::Facet*>(shape); facet && zone->isSolid()) {
        for (int i = 0; i < facet->numPoints(); ++i) {
            if (eng::Zone* cornerZone = zoneOf(facet->point(i)))
                cornerZone->addAdjacentBody(zone);
            eng::Zone* edgeZone = i < facet->numLines() ? zoneOf(facet->line(i)) : nullptr;
            if (!edgeZone)
                continue;
            edgeZone->addAdjacentBody(zone);
            if (!isShown(edgeZone))
                attachZone(edgeZone);
        }
    }
}

// ---- edits

void GeometryManager::onLineSplit(clf::Line* line, clf::Point* point, clf::Line* newLine, clf::Line* redundant)
{
    Q_UNUSED(redundant)
    eng::Zone* lineZone = zoneOf(line);
    if (!lineZone)
        return;
    addLine(newLine);
    eng::Zone* newZone = zoneOf(newLine);
    if (newZone) {
        // addLine may have given the new zone the default boundary definition; it is cleared so
        // that the definitions come from the split line alone.
        newZone->clearPhysicalDefinitions();
        newZone->copyFrom(lineZone);
    }
    if (recordSplits)
        splitRecords().push_back(new clf::SplitRecord{line, point, newLine});
    // Has to come after the new line has its zone and before freeInternalBoundary below, which
    // decides by the number of adjacent bodies.
    rebuildZoneAdjacency();
    line->update();
    for (eng::Zone* zone : {newZone, lineZone}) {
        if (!zone)
            continue;
        freeInternalBoundary(zone);
        zone->refreshDisplay();
    }
}

// Hides what the merge made redundant, then frees the surviving lines that now join bodies. The
// rebuild comes first because detachZone decides by adjacency counts, and the redundant shapes are
// all detached before the second loop so that a redundant solid no longer counts at a surviving
// line.
void GeometryManager::onPointsMerged(clf::Point* kept, clf::Point* removed, const std::vector<clf::Shape*>& redundant)
{
    rebuildZoneAdjacency();
    if (!zoneOf(kept) || !zoneOf(removed))
        return;
    detachZone(zoneOf(removed));
    for (clf::Shape* shape : redundant)
        detachZone(zoneOf(shape));
    for (clf::Shape* shape : redundant) {
        auto* line = dynamic_cast<clf::Line*>(shape);
        if (!line)
            continue;
        clf::Point* far = nullptr;
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()})
            if (end && end != kept && end != removed)
                far = end;
        // The line that joined the two points has no far end.
        if (!far)
            continue;
        // With K kept and R removed, a redundant line from R to F has the far end F, and the line
        // now standing for it is the one from F to K. If there is none, the null passes through
        // zoneOf as no zone.
        eng::Zone* zone = zoneOf(static_cast<clf::Line*>(far->sharedLine(kept)));
        if (zone && adjacentCount(zone) > 1) {
            freeInternalBoundary(zone);
            zone->refreshDisplay();
        }
    }
}

void GeometryManager::afterLineSplit(bool ignored, clf::Polygon* polygon, clf::Line* line, clf::Point* point,
                                     clf::Line* firstPiece, clf::Line* secondPiece)
{
    clf::GeometryManager::afterLineSplit(ignored, polygon, line, point, firstPiece, secondPiece);
    clf::Polygon* old = nullptr;
    // The assignment inside the condition is intended: the search stops at the first polygon other
    // than the new one, and a facet of another kind leaves old at null.
    for (clf::Facet* facet : facetsUsing(secondPiece))
        if (facet != polygon && (old = dynamic_cast<clf::Polygon*>(facet)))
            break;
    eng::Zone* oldZone = zoneOf(old);
    eng::Zone* newZone = zoneOf(polygon);
    if (newZone && oldZone) {
        // Definitions the new zone got on creation are cleared first, so those of the split solid
        // do not end up beside a default one.
        newZone->clearPhysicalDefinitions();
        newZone->copyFrom(oldZone);
        newZone->refreshDisplay();
    }
    if (eng::Zone* dividing = zoneOf(secondPiece)) {
        // The last line at the start point that has a zone gives the spacing.
        clf::Point* start = secondPiece->firstPoint();
        eng::Zone* source = nullptr;
        if (start && start->hasObservers())
            for (int i = 0; i < start->observers()->count(); ++i) {
                clf::Shape* user = start->observers()->at(i);
                if (user != secondPiece && dynamic_cast<clf::Line*>(user) && zoneOf(user))
                    source = zoneOf(user);
            }
        if (source) {
            dividing->setXSpacing(source->xSpacing());
            dividing->setYSpacing(source->ySpacing());
        }
        // Set directly and not through freeInternalBoundary, because this method does not rebuild
        // the adjacency and the count for the dividing line may not yet show both solids.
        dividing->setSupportTypeIndex(0);
        dividing->clearLoads();
    }
    if (!logChanges || !oldZone || !newZone)
        return;
    QString text = QStringLiteral("Concave Solid has been split into ") + link(old) + QStringLiteral(" and ")
        + link(polygon) + QStringLiteral(".<br>");
    if (point && zoneOf(point)) {
        text += link(point) + QStringLiteral(" has been created.<br>");
        if (line && firstPiece)
            text += QStringLiteral("Boundary has been split into ") + link(line) + QStringLiteral(" and ")
                + link(firstPiece) + QStringLiteral(" by ") + link(point) + QStringLiteral(".<br>");
    }
    if (zoneOf(secondPiece))
        text += link(secondPiece) + QStringLiteral(" has been created.<br>");
    log(text);
}

// The framework's step runs first, and pieces that have no zone after it are skipped. Properties
// are read from the old facet's zone before the facet is put aside and taken out of its
// neighbours' lists.
void GeometryManager::addPolygons(clf::Facet* facet, clf::Object* splitter, std::vector<clf::Polygon*> pieces)
{
    clf::GeometryManager::addPolygons(facet, splitter, pieces);
    if (eng::Zone* oldZone = zoneOf(facet)) {
        for (clf::Polygon* piece : pieces)
            if (eng::Zone* zone = zoneOf(piece)) {
                zone->copyFrom(oldZone);
                zone->updateColor();
            }
        if (eng::Zone* dividing = zoneOf(splitter)) {
            // The dividing line gets one spacing derived from the solid's two: a solid with (2, 2)
            // gives the line x = 1 and y = 0.
            const double h = defaultNodalSpacing(geometry::Vector(oldZone->xSpacing(), oldZone->ySpacing(), 0.0));
            dividing->setXSpacing(h);
            dividing->setYSpacing(0.0);
        }
    }
    putPending(facet);
    updateAdjacency(facet);
    if (logChanges)
        log(polygonSplitMessage(facet, splitter, pieces));
}

// Handles two overlapping polygons cut into shared pieces and pieces of one polygon alone. Zones
// are made and filled first, then the originals are deleted if asked, then the adjacency is
// rebuilt, and only after that are boundaries freed. The originals must be gone before the
// rebuild, or they would count as bodies beside their own pieces.
void GeometryManager::afterPolygonSplit(clf::Polygon* first, clf::Polygon* second, std::vector<clf::Polygon*> common,
                                        std::vector<clf::Polygon*> firstOnly, std::vector<clf::Polygon*> secondOnly,
                                        bool& deleteOriginals)
{
    eng::Zone* firstZone = zoneOf(first);
    eng::Zone* secondZone = zoneOf(second);
    for (clf::Polygon* facet : common) {
        // Vertices are shown and registered even when neither polygon has a zone; the check for
        // that comes after this loop.
        for (clf::Point* vertex : facet->points()) {
            vertex->showVisual();
            addPoint(vertex);
        }
        if (!firstZone && !secondZone)
            continue;
        addPolygon(facet);
        eng::Zone* zone = zoneOf(facet);
        if (!zone)
            continue;
        if (firstZone)
            zone->copyFrom(firstZone);
        if (secondZone)
            zone->copyFrom(secondZone);
        // A shared piece with two source zones takes from both, the first and then the second, and
        // its edges keep their spacing. The edge spacing below is for the case of a single source.
        if (firstZone && secondZone)
            continue;
        const double h = defaultNodalSpacing(geometry::Vector(zone->xSpacing(), zone->ySpacing(), 0.0));
        for (clf::Line* edge : facet->lines()) {
            const bool ofSecond = second && second->indexOfLine(edge) != -1;
            const bool ofFirst = first && first->indexOfLine(edge) != -1;
            if (ofSecond && !ofFirst)
                if (eng::Zone* edgeZone = zoneOf(edge)) {
                    // Applies to edges that came from the second polygon alone. A piece with
                    // spacing (2, 2) has h = 1, so such an edge gets 0.5.
                    edgeZone->setXSpacing(h / 2);
                    edgeZone->setYSpacing(0.0);
                }
        }
    }
    const std::pair<std::vector<clf::Polygon*>*, eng::Zone*> lists[] = {{&firstOnly, firstZone},
                                                                       {&secondOnly, secondZone}};
    for (const auto& [list, source] : lists) {
        if (!source)
            continue;
        for (clf::Polygon* facet : *list) {
            addPolygon(facet);
            if (eng::Zone* zone = zoneOf(facet))
                zone->copyFrom(source);
        }
    }
    for (const auto& entry : lists)
        for (clf::Polygon* facet : *entry.first) {
            for (clf::Line* edge : facet->lines())
                edge->showVisual();
            for (clf::Point* vertex : facet->points())
                vertex->showVisual();
        }
    // The selection is emptied before the deletion so that it cannot go on holding the shapes
    // about to be deleted.
    if (deleteOriginals) {
        if (clf::Selection* selection = clf::Selection::instance())
            selection->clear();
        deleteShape(first);
        deleteShape(second);
    }
    rebuildZoneAdjacency();
    // Skipped when the originals stay, since an outer edge shared by a piece and its original can
    // then count two bodies without lying between two pieces.
    if (deleteOriginals)
        for (const std::vector<clf::Polygon*>* list : {&common, &firstOnly, &secondOnly})
            for (clf::Polygon* facet : *list)
                for (clf::Line* edge : facet->lines())
                    if (eng::Zone* zone = zoneOf(edge))
                        freeInternalBoundary(zone);
    refreshZoneDisplays();
}

void GeometryManager::onPolygonCreated(clf::Polygon* polygon)
{
    rebuildZoneAdjacency();
    if (!polygon)
        return;
    for (clf::Line* edge : polygon->lines())
        if (eng::Zone* zone = zoneOf(edge); zone && adjacentCount(zone) > 1) {
            freeInternalBoundary(zone);
            zone->refreshDisplay();
        }
}

// Removes a shape from its neighbours' lists but hides nothing, unlike detachZone. It must run
// while the facet still observes its edges, because the number of users is taken from the
// observers.
void GeometryManager::updateAdjacency(clf::Shape* shape)
{
    eng::Zone* zone = zoneOf(shape);
    if (!zone)
        return;
    if (auto* line = dynamic_cast<clf::Line*>(shape)) {
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()})
            removeAdjacent(zoneOf(end), zone);
        return;
    }
    auto* facet = dynamic_cast<clf::Facet*>(shape);
    if (!facet)
        return;
    for (clf::Point* corner : facet->points())
        removeAdjacent(zoneOf(corner), zone);
    for (clf::Line* edge : facet->lines()) {
        eng::Zone* edgeZone = zoneOf(edge);
        if (!edgeZone)
            continue;
        removeAdjacent(edgeZone, zone);
        const std::vector<clf::Facet*> users = facetsUsing(edge);
        // An edge used by this facet alone has no body left, so it is also taken off the lists of
        // its end points. An edge with a second facet stays on them.
        if (users.size() == 1 && users.front() == facet)
            for (clf::Point* end : {edge->firstPoint(), edge->lastPoint()})
                removeAdjacent(zoneOf(end), edgeZone);
    }
}

// The merged solid takes from both sources, the first and then the second. The line between them
// is then taken off the lists of its end points, so that they no longer count it as a neighbour.
void GeometryManager::mergePolygons(clf::Polygon* first, clf::Polygon* second, clf::Line* line,
                                    clf::Polygon* merged)
{
    clf::GeometryManager::mergePolygons(first, second, line, merged);
    if (eng::Zone* zone = zoneOf(merged)) {
        for (clf::Polygon* source : {first, second})
            if (eng::Zone* sourceZone = zoneOf(source))
                zone->copyFrom(sourceZone);
        zone->updateColor();
    }
    if (eng::Zone* lineZone = zoneOf(line))
        for (clf::Point* end : {line->firstPoint(), line->lastPoint()})
            removeAdjacent(zoneOf(end), lineZone);
}

// ---- validation and the report of property sources

void GeometryManager::validate()
{
    // The validator's adjacency checks compare the stored lists with the shapes in use, so lists
    // left stale by an earlier edit would be reported as wrong.
    rebuildZoneAdjacency();
    GeometryValidator validator;
    validateWith(validator);
}

// Runs just when the list of ambiguous zones is valid and not empty. A project of another class
// than ult::Project is no obstacle: the entries then carry no loads.
void GeometryManager::reportPropertySources()
{
    if (!eng::Zone::ambiguousZonesValid() || eng::Zone::ambiguousZones().isEmpty())
        return;
    auto* project = dynamic_cast<ult::Project*>(eng::Project::current());
    QString definitionClass;
    QStringList entries;
    entries << QStringLiteral("The following have been created:\n");
    for (eng::Zone* zone : eng::Zone::ambiguousZones()) {
        if (!zone)
            continue;
        QString entry = QStringLiteral("Object: %1\n").arg(zone->shortLabel());
        entry += QStringLiteral(" - Nodal Spacing: x=%1, y=%2\n")
                     .arg(zone->xSpacing(), 0, 'g')
                     .arg(zone->ySpacing(), 0, 'g');
        QStringList loads;
        for (int c = 0; project && c < project->numLoadCases(); ++c) {
            const ult::LoadCase* scenario = project->loadCases()->at(c);
            const Container<eng::Load>* list = scenario ? scenario->loads() : nullptr;
            for (int i = 0; list && i < list->count(); ++i) {
                eng::Load* load = list->at(i);
                if (auto* pressure = dynamic_cast<eng::PressureLoad*>(load);
                    pressure && pressure->affectedZone() == zone)
                    loads << (pressure->info() ? pressure->info()->name().toQString() : QString());
                else if (auto* self = dynamic_cast<eng::SelfWeightLoad*>(load); self && self->affectedZone() == zone)
                    loads << QStringLiteral("Self-weight Load");
            }
        }
        if (!loads.isEmpty())
            entry += QStringLiteral(" - Loading: %1\n").arg(loads.join(QStringLiteral(", ")));
        if (zone->numberOfPhysicalDefinitions() > 0) {
            eng::PhysicalDefinition* definition = zone->physicalDefinition(0);
            // Overwritten by each zone that has a definition, so the last one names the class in
            // the message text; "Material" there reads "materials".
            definitionClass = definition->id().name();
            entry += QStringLiteral(" - %1: %2\n").arg(definitionClass, definition->name().toQString());
        }
        entries << entry;
    }
    if (clf::ViewerInterface* viewer = clf::ViewerInterface::current())
        viewer->refreshScene();
    if (definitionClass.isEmpty())
        definitionClass = QStringLiteral("Material");
    const QString text =
        QStringLiteral("<p>Objects (e.g. solids or boundaries) have been created, the properties of which have "
                       "more than one possible source.</p><p>Properties that may be affected are the nodal "
                       "spacing, loading and %1s.</p><p>Please check to ensure that the appropriate properties "
                       "and loading have been used.</p>")
            .arg(definitionClass.toLower());
    // The application's box has no detail pane: the entries follow the text.
    const QString details = entries.join(QLatin1Char('\n')).trimmed();
    // The details carry names from the model, so they are escaped to keep characters such as <
    // from being read as markup.
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text + QStringLiteral("<pre>") + details.toHtmlEscaped()
                                                     + QStringLiteral("</pre>"),
                                                 clf::Application::Information, clf::Application::Ok);
    // Comes last because the loop above still reads the list of ambiguous zones.
    eng::Zone::clearCache();
}

// ---- messages

QString GeometryManager::link(const clf::Object* shape) const
{
    const eng::Zone* zone = zoneOf(shape);
    return zone ? zone->loadsLink() : QString();
}

QString GeometryManager::lineSplitMessage(const clf::Object* line, const clf::Object* newLine,
                                          const clf::Object* point) const
{
    if (!logChanges || !zoneOf(line) || !zoneOf(newLine) || !zoneOf(point))
        return QString();
    return QStringLiteral("Boundary has been split into ") + link(line) + QStringLiteral(" and ") + link(newLine)
        + QStringLiteral(" by ") + link(point) + QStringLiteral(".");
}

// Needs the object's zone for the label, so it has to be asked while the object is still filed
// there. It uses a plain label where the other messages use links.
QString GeometryManager::deletedMessage(const clf::Object* object) const
{
    const eng::Zone* zone = zoneOf(object);
    if (!logChanges || !zone)
        return QString();
    return zone->fullLabel() + QStringLiteral(" has been deleted.");
}

QString GeometryManager::mergedMessage(const clf::Object* removed, const clf::Object* kept) const
{
    Q_UNUSED(removed)
    if (!logChanges || !zoneOf(kept))
        return QString();
    return QStringLiteral("Vertex has been merged into ") + link(kept) + QStringLiteral(".");
}

QString GeometryManager::polygonsMergedMessage(const clf::Object* first, const clf::Object* second,
                                               const clf::Object* line, const clf::Object* merged) const
{
    Q_UNUSED(first)
    Q_UNUSED(second)
    Q_UNUSED(line)
    if (!logChanges || !zoneOf(merged))
        return QString();
    return QStringLiteral("Solids have been merged into ") + link(merged) + QStringLiteral(" by deleting a boundary.");
}

// Pieces A and B cut by S give "Solid has been split into A and B by S."; a third piece adds
// another "and". The flag changes after a piece is written, so skipped pieces without a zone never
// leave a stray "and" at the front.
QString GeometryManager::polygonSplitMessage(const clf::Object* facet, const clf::Object* splitter,
                                             const std::vector<clf::Polygon*>& pieces) const
{
    if (!logChanges || !zoneOf(facet))
        return QString();
    QString text = QStringLiteral("Solid has been split into ");
    bool first = true;
    for (const clf::Polygon* piece : pieces) {
        if (!zoneOf(piece))
            continue;
        if (!first)
            text += QStringLiteral("and ");
        text += link(piece) + QLatin1Char(' ');
        first = false;
    }
    return text + QStringLiteral("by ") + link(splitter) + QStringLiteral(".");
}

} // namespace lo
