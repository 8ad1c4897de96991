// The engine project's import of an outline from an XML file of a simple
// outside format: "file" holding "MATERIALS" and "SOLID" elements.
#include "eng/Project.h"

#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/XmlFile.h"
#include "kernelObj/Part.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/Variant.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNodeList>

#include <cmath>
#include <memory>
#include <vector>

namespace eng {

namespace {

// A coordinate that is missing or no finite number ("nan", "1e400", "4,5") reads as 0.
double coordinate(const QDomElement& corner, const QString& name)
{
    bool ok = false;
    const double value = corner.attribute(name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The corners of a SOLID element: one per child element, a corner equal to
// the one before (or, at the end, to the first) left out.
std::vector<geometry::Point> corners(const QDomElement& solid)
{
    std::vector<geometry::Point> points;
    for (QDomElement child = solid.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const geometry::Point point(coordinate(child, QStringLiteral("x")), coordinate(child, QStringLiteral("y")),
                                    0.0);
        if (points.empty() || points.back().positionToPoint(point) != 1)
            points.push_back(point);
    }
    while (points.size() > 1 && points.back().positionToPoint(points.front()) == 1)
        points.pop_back();
    return points;
}

} // namespace

bool Project::importXml(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    if (clf::guiHooks().removeOverrideCursor)
        clf::guiHooks().removeOverrideCursor();
    // Through the guarded reader: its refusals (too deep, too many
    // attributes, entity declarations, too large) read as unreadable.
    QDomDocument document;
    if (!clf::readXmlFile(fileName, document)) {
        printToOutput(tr("Cannot read xml file"));
        return false;
    }

    const int partsBefore = parts()->count();
    const unsigned int counters[] = {vertexCounter_, boundaryCounter_, solidCounter_};
    try {
        const QDomElement file = document.firstChildElement(QStringLiteral("file"));
        const QDomElement materials = file.firstChildElement(QStringLiteral("MATERIALS"));
        for (QDomElement child = materials.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString className = QStringLiteral("in2d::") + child.tagName();
            // No class of this prefix is registered here: nothing is made, and
            // what would be is neither attached nor kept.
            std::unique_ptr<clf::Object> made(clf::Prototype::create(className));
            if (!made)
                continue;
            clf::XmlAttributes descriptors;
            made->xmlAttributes(descriptors);
            const QDomNamedNodeMap attributes = child.attributes();
            for (int k = 0; k < attributes.count(); ++k) {
                const QDomAttr attribute = attributes.item(k).toAttr();
                if (clf::XmlAttrib* descriptor = descriptors.find(attribute.name()))
                    descriptor->setXmlVal(made.get(), clf::Variant(attribute.value()), false);
                else
                    printToOutput(tr("Cannot find %1 in %2").arg(attribute.name(), className));
            }
        }

        ZoneBuilder builder;
        const QDomNodeList solids = document.elementsByTagName(QStringLiteral("SOLID"));
        for (int k = 0; k < solids.count(); ++k) {
            const std::vector<geometry::Point> points = corners(solids.at(k).toElement());
            if (points.size() < 3)
                continue;
            geometry::Polygon polygon(points);
            builder.addPolygon(polygon);
        }
        builder.refreshZones();
        return true;
    } catch (...) {
        // Nothing of an interrupted import stays in the project.
        std::vector<clf::Part*> added;
        for (int k = partsBefore; k < parts()->count(); ++k)
            added.push_back(parts()->at(k));
        for (clf::Part* part : added)
            delete parts()->remove(part);
        vertexCounter_ = counters[0];
        boundaryCounter_ = counters[1];
        solidCounter_ = counters[2];
        if (clf::Application* app = clf::Application::exists() ? clf::Application::instance() : nullptr)
            app->messageBox(tr("%1 was unable to open the XML file.").arg(app->displayName()),
                            clf::Application::Warning);
        return false;
    }
}

} // namespace eng
