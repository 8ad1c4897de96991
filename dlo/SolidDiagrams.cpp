// The action diagrams of a selected rigid solid: flat strips standing out
// from its faces by the force per length of each face segment.
#include "dlo/Solid.h"

#include "dlo/EdgeActionColumn.h"
#include "dlo/Project.h"
#include "dlo/Zone.h"

#include "ult/LoadCase.h"

#include "eng/PhysicalDefinition.h"
#include "geometry/PointSequences.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "clfbase/Color.h"
#include "kernelObj/List.h"
#include "kernelObj/UnitTable.h"
#include "clfbase/Variant.h"
#include "shape/Point.h"
#include "shape/PointPosition.h"
#include "shape/Quadrilateral.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace dlo {

namespace {

// Offsets up to this length draw nothing; intensities below it scale as it.
constexpr double smallestDiagram = 1e-4;

// A null pointer and an object whose key in the list is 0 both count as gone. removeDiagrams asks
// this before it touches a strip.
bool isLive(const clf::Object* object) { return object && clf::List::instance().keyOf(object) != 0; }

double distance(const geometry::Point& a, const geometry::Point& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y(), b.z() - a.z());
}

// The zone's diagram on selection: its first definition's choice.
int diagramTypeOf(const Zone* zone)
{
    if (!zone)
        return Solid::noDiagram;
    // A missing zone, an empty or missing container and a null first definition all end as
    // noDiagram.
    const Container<eng::PhysicalDefinition>* definitions = zone->physicalDefinitions();
    const eng::PhysicalDefinition* definition =
        definitions && definitions->count() > 0 ? definitions->at(0) : nullptr;
    return definition ? definition->diagramAfterClick() : Solid::noDiagram;
}

// One line per value whose column goes into the tool tip.
QString toolTipOf(const std::vector<EdgeActionValue>& values, const std::vector<EdgeActionColumn>& columns)
{
    const clf::UnitTable& units = clf::UnitTable::instance();
    QStringList lines;
    // Values and columns pair by index, and the shorter list ends the loop. Skipped columns still
    // count in c, so the later pairs stay aligned.
    for (std::size_t c = 0; c < values.size() && c < columns.size(); ++c) {
        if (!columns[c].inToolTip)
            continue;
        const EdgeActionValue& value = values[c];
        // Rounding noise below 1e-9 becomes a plain 0, which keeps texts such as -1e-12 out of the
        // tool tip.
        const double base = std::fabs(value.value) < 1e-9 ? 0.0 : value.value;
        // Rounding takes the value in base units, and the conversion to the displayed unit
        // follows.
        const double shown = units.fromBase(units.roundDisplayed(base, value.dimension, 5), value.dimension);
        lines << columns[c].name +
                     QStringLiteral(": %1 %2").arg(QString::number(shown, 'g', 6), units.unitText(value.dimension));
    }
    return lines.join(QStringLiteral("\n"));
}

} // namespace

// The diagrams come up only while the current project is edit locked. Without an application or a
// project of this type the solid is just highlighted.
void Solid::highlight()
{
    clf::Polygon::highlight();
    clf::Application* application = clf::Application::existing();
    const auto* project = application ? dynamic_cast<const Project*>(application->currentProject()) : nullptr;
    if (project && project->isEditLocked())
        showDiagrams();
}

// Removal does not ask for the edit lock, so strips shown under the lock also go after it has been
// lifted.
void Solid::unhighlight()
{
    clf::Polygon::unhighlight();
    removeDiagrams();
}

// Gives the factor from force per length to drawn offset, so that the largest face average stands
// out by a quarter of the longest face. With a longest face of 8 and a peak of 50 it is 8 * 0.25 /
// 50 = 0.04, and an intensity of 25 is drawn 1 high. showDiagrams applies the factor to single
// segments, which may exceed their face's average and so stand out further than a quarter.
double Solid::diagramScale(int type)
{
    double intensity = 0.0;
    double longest = 0.0;
    const int n = numPoints();
    for (int i = 0; i < n; ++i) {
        FaceStresses face;
        edgeStresses(face, i, (i + 1) % n, true);
        const clf::Point* a = point(i);
        const clf::Point* b = point((i + 1) % n);
        const double length = a && b ? distance(*a, *b) : 0.0;
        double value = 0.0;
        if (length > 0.0 && type == normalDiagram)
            value = std::fabs(face.normal / length);
        else if (length > 0.0 && type == shearDiagram)
            value = std::fabs(face.shear / length);
        // An infinite intensity would bring the scale down to 0 and flatten every strip, so only
        // finite ones count.
        if (std::isfinite(value))
            intensity = std::max(intensity, value);
        longest = std::max(longest, length);
    }
    // The lower bound keeps an unloaded solid from dividing by zero. The scale is then large, but
    // zero intensities still give zero offsets.
    return longest * 0.25 / std::max(intensity, smallestDiagram);
}

// Builds one strip per face segment in the current load case's click container and ties its
// corners to the face's vertices. The strips, their point positions and the load case are
// remembered for removeDiagrams.
void Solid::showDiagrams()
{
    // Must come before the load case is remembered below: the old strips have to leave the
    // container of the load case they were added to.
    removeDiagrams();
    Zone* owner = zone();
    const int type = diagramTypeOf(owner);
    // Set before the early return, so the zone also learns of a type that draws nothing.
    if (owner)
        owner->setShownDiagramType(type);
    // Other types (shear bits of a material, two bits at once) draw nothing.
    if (!owner || (type != normalDiagram && type != shearDiagram))
        return;
    clf::Application* application = clf::Application::existing();
    auto* project = application ? dynamic_cast<Project*>(application->currentProject()) : nullptr;
    ult::LoadCase* loadCase = project ? project->currentLoadCase() : nullptr;
    Container<clf::Shape>* container = loadCase ? loadCase->clickDiagrams() : nullptr;
    if (!container)
        return;
    // The pointer and the key are kept together, because removeDiagrams uses the pointer only if
    // the key still leads to it.
    diagramLoadCase_ = loadCase;
    diagramLoadCaseKey_ = loadCase->key();

    const double scale = diagramScale(type);
    const bool thick = clf::product().thickDiagramStrips;
    const double thickness = clf::Settings::instance()->solidThickness() / 10.0;
    const clf::Color colour = type == normalDiagram ? clf::Color(73, 102, 200, 80) : clf::Color(200, 102, 73, 80);
    // The columns are the same for the whole solid, so they are asked for once and serve each
    // strip's tool tip.
    const std::vector<EdgeActionColumn> columns = owner->addEdgeActionColumns(EdgeActionColumns()).second;
    const int n = numPoints();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        clf::Point* start = point(i);
        clf::Point* end = point(j);
        if (!start || !end)
            continue;
        FaceStresses face;
        edgeStresses(face, i, j, false);
        const geometry::Vector along(face.startPoint, face.endPoint);
        const double faceLength = along.length();
        for (const auto& entry : face.segments) {
            const FaceSegment& segment = entry.second;
            const double v = type == normalDiagram ? -segment.normalPerLength : segment.shearPerLength;
            const geometry::Point& a = segment.drawnStart;
            const geometry::Point& b = segment.drawnEnd;
            const geometry::Vector ba(b, a);
            const double segmentLength = ba.length();
            // A segment drawn as a point has no direction to stand out from.
            if (!(segmentLength > 0.0) || !(faceLength > 0.0))
                continue;
            const geometry::Vector u = ba / segmentLength;
            // For a segment lying along its face c is 1 or -1, depending on which way it is drawn.
            // The perpendicular of u turns with it, so the two signs cancel and the side depends
            // on v alone. With the face along (1, 0), both u = (1, 0) and u = (-1, 0) give the
            // offset (0, v * scale).
            const double c = u.dot(along / faceLength);
            const geometry::Vector offset = geometry::Vector(-u.y(), u.x(), 0.0) * (v * scale * c);
            const double offsetLength = offset.length();
            // Catches infinite and NaN forces as well as offsets too small to see.
            if (!std::isfinite(offsetLength) || offsetLength <= smallestDiagram)
                continue;
            // Corners 0 and 3 stay on the face, while 1 and 2 are moved out by the offset.
            geometry::Point corners[4] = {a, a, b, b};
            corners[1].setCoordinates(a.x() + offset.x(), a.y() + offset.y(), a.z() + offset.z());
            corners[2].setCoordinates(b.x() + offset.x(), b.y() + offset.y(), b.z() + offset.z());
            std::vector<geometry::Point*> order{&corners[0], &corners[1], &corners[2], &corners[3]};
            // The sign of v decides on which side the strip lies and with it the winding.
            // Reversing gives the strips of both signs the same one.
            if (geometry::isAntiClockwise(order))
                std::reverse(order.begin(), order.end());
            auto* strip = new clf::Quadrilateral(*order[0], *order[1], *order[2], *order[3]);
            strip->setToolTip(toolTipOf(segment.extraValues, columns));
            if (thick)
                strip->setThickness(clf::Variant(thickness));
            diagramStrips_.push_back(strip);
            container->add(strip);
            strip->showVisual();
            strip->setThisObject(this);
            strip->setColor(colour, 1);
            strip->setColor(colour, 4);
            // The corners follow the face's own vertices when the solid moves.
            Container<clf::PointPosition>* positions = clf::createPositionPoints(this);
            // All four corners hang on the same two vertices, the ends of the whole face and not
            // of the segment.
            for (int k = 0; k < 4; ++k)
                clf::addPointPosition(positions, start, end, strip->point(k), strip, false, true);
            diagramPointPositions_.push_back(positions);
        }
    }
}

// Does nothing when no diagram is shown, so it may be called at any time. The point positions go
// first, since they refer to the strips' corners, then the strips, and the load case is forgotten
// last.
void Solid::removeDiagrams()
{
    // The scenario may have gone meanwhile, and its strips with it.
    const bool containerLive = diagramLoadCase_ && clf::List::instance().find(diagramLoadCaseKey_) ==
                                                       static_cast<clf::Object*>(diagramLoadCase_);
    // Without a live load case the container stays null, and strips that still exist are deleted
    // without being taken out of it.
    Container<clf::Shape>* container = containerLive ? diagramLoadCase_->clickDiagrams() : nullptr;
    for (Container<clf::PointPosition>* positions : diagramPointPositions_) {
        clf::deletePositionPoints(positions);
        // createPositionPoints handed this container to the solid, so it is deleted here after its
        // contents.
        delete positions;
    }
    diagramPointPositions_.clear();
    for (clf::Shape* strip : diagramStrips_) {
        if (!isLive(strip))
            continue;
        // Taken out before deletion, or the container would keep a pointer to a deleted strip.
        if (container)
            container->remove(strip);
        strip->deleteObject();
    }
    diagramStrips_.clear();
    diagramLoadCase_ = nullptr;
    diagramLoadCaseKey_ = 0;
}

} // namespace dlo
