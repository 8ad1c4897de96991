// The engine project's import of an outline from an XML file of a simple
// outside format: "file" holding "MATERIALS" and "SOLID" elements.
#include "eng/Project.h"

#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "clfbase/Numeric.h"
#include "clfbase/Variant.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "kernel/Application.h"
#include "kernel/BusyState.h"
#include "kernel/GuiHooks.h"
#include "kernel/XmlFile.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "shape/Part.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QDomNodeList>

#include <cmath>
#include <memory>
#include <vector>

namespace eng {

namespace {

// From this many corners an import says what it is doing.
constexpr std::size_t manyCorners = 1000;

// A SOLID as the messages name it: its number in document order and, when
// it has one, its name.
QString solidName(const QDomElement& solid, int number)
{
    const QString name = solid.attribute(QStringLiteral("name"));
    return name.isEmpty() ? QStringLiteral("SOLID %1").arg(number)
                          : QStringLiteral("SOLID %1 \"%2\"").arg(QString::number(number), name);
}

// The corners of a SOLID element: one per child element, a corner equal to
// the one before (or, at the end, to the first) left out. A coordinate that
// is missing or no finite number ("nan", "1e400", "14,5", "") would put the
// corner somewhere the drawing never meant: problem then names the corner
// and its text, and the corners are not used.
std::vector<geometry::Point> corners(const QDomElement& solid, QString& problem)
{
    std::vector<geometry::Point> points;
    int number = 0;
    for (QDomElement child = solid.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        ++number;
        double xy[2] = {0.0, 0.0};
        const QString names[2] = {QStringLiteral("x"), QStringLiteral("y")};
        for (int k = 0; k < 2; ++k) {
            if (!child.hasAttribute(names[k])) {
                problem = Project::tr("corner %1 has no %2").arg(QString::number(number), names[k]);
                return {};
            }
            const QString text = child.attribute(names[k]);
            bool ok = false;
            xy[k] = text.toDouble(&ok);
            if (!ok || !std::isfinite(xy[k])) {
                problem = Project::tr("corner %1 has %2=\"%3\", which is not a number")
                              .arg(QString::number(number), names[k], text);
                return {};
            }
        }
        const geometry::Point point(xy[0], xy[1], 0.0);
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

        // Every outline is read before any is built, so that a refused file
        // leaves the project as it was.
        const QDomNodeList solids = document.elementsByTagName(QStringLiteral("SOLID"));
        std::vector<std::vector<geometry::Point>> outlines;
        for (int k = 0; k < solids.count(); ++k) {
            const QDomElement solid = solids.at(k).toElement();
            QString problem;
            std::vector<geometry::Point> points = corners(solid, problem);
            if (!problem.isEmpty()) {
                clf::kernelHooks().messageBox(0, tr("The XML file %1 was not imported: in %2, %3.")
                                                     .arg(fileName, solidName(solid, k + 1), problem));
                return false;
            }
            if (points.size() < 3)
                printToOutput(tr("%1 was left out: fewer than three of its corners are more than %2 m apart.")
                                  .arg(solidName(solid, k + 1), QString::number(clf::comparisonTolerance)));
            else
                outlines.push_back(std::move(points));
        }
        std::size_t corners = 0;
        for (const std::vector<geometry::Point>& points : outlines)
            corners += points.size();
        // A long outline takes a while to build and check: say so.
        if (corners >= manyCorners)
            printToOutput(tr("Importing %1 corners in %2 SOLID(s)...").arg(corners).arg(outlines.size()));
        const clf::BusyState busy(2, tr("Importing the XML file - please wait..."));
        ZoneBuilder builder;
        for (const std::vector<geometry::Point>& points : outlines) {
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
        if (clf::Application* app = clf::Application::existing())
            app->messageBox(tr("%1 was unable to open the XML file.").arg(app->displayName()),
                            clf::Application::Warning);
        return false;
    }
}

} // namespace eng
