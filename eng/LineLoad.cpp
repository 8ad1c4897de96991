/*
 * Keeps the two end points of a line load and lets them be edited as one text or as single
 * coordinates. The points belong to the child list of level_; point1_ and point2_ only refer to
 * them, so both are cleared before that list is released. Text and property values are in drawing
 * coordinates, and the setters take off the clf::DrawingOffset before storing. The scene object is
 * made on request through engineHooks().
 */
#include "eng/LineLoad.h"

#include "att/PEAttrib.h"
#include "att/PEAttribGroup.h"
#include "eng/EngineHooks.h"
#include "eng/OwnedPointReference.h"
#include "eng/PointLoad.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"
#include "shape/Point.h"

#include <QStringList>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(LineLoad, FreeLoad)
CLF_DEFINE_LEVEL_WRITE(LineLoad, FreeLoad)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(LineLoad, FreeLoad)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(LineLoad, FreeLoad)

namespace {

constexpr int forcePerLengthDimension = 7;
constexpr int lineMetreUnit = 2;
// Has to match the text that positionText puts between the ends, since setLocationText splits on
// it.
const QString separator = QStringLiteral(" - ");

} // namespace

LineLoad::LineLoad(LoadInfo* info, const geometry::Point& first, const geometry::Point& second)
{
    setInfo(info);
    // Null while a file is being read, which is why the methods below test the ends before using
    // them.
    point1_ = createOwnedPoint(level_, first);
    point2_ = createOwnedPoint(level_, second);
}

LineLoad::LineLoad(clf::PrototypeTag tag) : FreeLoad(tag) {}

LineLoad::~LineLoad()
{
    point1_ = nullptr;
    point2_ = nullptr;
    // Has to happen in this destructor: level_ is a member of this class and is gone by the time
    // FreeLoad's destructor runs.
    releaseOwnedPoints(level_);
}

QString LineLoad::positionPattern()
{
    // The places expand to bracket, number, comma, number, then %5 as the closing bracket, spaced
    // minus and opening bracket, then number, comma, number, bracket. The five-argument arg()
    // replaces them in one pass, so a percent sign inside an inserted piece is not expanded again.
    static const QString pattern = QStringLiteral("%1%3%4%3%5%3%4%3%2")
                                       .arg(QStringLiteral("[(]"), QStringLiteral("[)]"),
                                            PointLoad::numberPattern(), QStringLiteral("(\\,)"),
                                            QStringLiteral("[)](\\s\\-\\s)[(]"));
    return pattern;
}

QString LineLoad::positionText(const geometry::Point& first, const geometry::Point& second)
{
    return QStringLiteral("%1 - %2").arg(PointLoad::positionText(first), PointLoad::positionText(second));
}

void LineLoad::setLocationText(const QString& text)
{
    if (!point1_ || !point2_)
        return;
    // The separator includes its spaces, so the sign of a coordinate such as -3 does not split the
    // text.
    const QStringList parts = text.split(separator);
    // Text without a comma in each of its first two parts is ignored and both points stay where
    // they are; parts after the second are not looked at.
    if (parts.size() < 2 || !parts.at(0).contains(QLatin1Char(',')) || !parts.at(1).contains(QLatin1Char(',')))
        return;
    const geometry::Point first = PointLoad::parsePosition(parts.at(0));
    const geometry::Point second = PointLoad::parsePosition(parts.at(1));
    const double dx = clf::DrawingOffset::x();
    const double dy = clf::DrawingOffset::y();
    // With an x offset of 100, an entered x of 103 is stored as 3. The z value is set to 0.
    point1_->setCoordinates(first.x() - dx, first.y() - dy, 0.0);
    point2_->setCoordinates(second.x() - dx, second.y() - dy, 0.0);
}

QString LineLoad::locationText() const
{
    if (!point1_ || !point2_)
        return QString();
    return positionText(geometry::Point(point1_->drawingX(), point1_->drawingY(), 0.0),
                        geometry::Point(point2_->drawingX(), point2_->drawingY(), 0.0));
}

QString LineLoad::valueText() const
{
    return clf::UnitTable::instance().formatValue(fzDownward(), forcePerLengthDimension, 1.0, 'g', 6);
}

bool LineLoad::canOwnPoint(const clf::Point* point) const
{
    // A child already serving as one end is refused, so the same point is not accepted for both.
    return holdsPoint(level_, point) && point != point1_ && point != point2_;
}

double LineLoad::coordinate(int end, int axis) const
{
    // End 0 is point1_ and any other value point2_; likewise axis 0 is x and any other value y.
    const clf::Point* point = end == 0 ? point1_ : point2_;
    if (!point)
        return 0.0;
    return axis == 0 ? point->drawingX() : point->drawingY();
}

void LineLoad::setCoordinate(int end, int axis, double value)
{
    clf::Point* point = end == 0 ? point1_ : point2_;
    if (!point)
        return;
    if (axis == 0)
        point->setX(value - clf::DrawingOffset::x());
    else
        point->setY(value - clf::DrawingOffset::y());
}

void LineLoad::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new clf::PEAttributeReadOnly<LineLoad, QString>([](LineLoad& load) { return load.valueText(); },
                                                                  QStringLiteral("Value (#F_L)"),
                                                                  QStringLiteral("A0"),
                                                                  QStringLiteral("Line load (positive downward)")));
    auto* group = new clf::PEAttribGroup<LineLoad>(QStringLiteral("Position"), QString(),
                                                   QStringLiteral("Position..."));
    sets.dynamicPe.append(group);
    // Both x values come before both y values.
    const struct {
        const char* label;
        const char* help;
        int end;
        int axis;
    } coordinates[] = {
        {"x<sub>1</sub> (#L)", "x<sub>1</sub> in this load case.", 0, 0},
        {"x<sub>2</sub> (#L)", "x<sub>2</sub> in this load case.", 1, 0},
        {"y<sub>1</sub> (#L)", "y<sub>1</sub> in this load case.", 0, 1},
        {"y<sub>2</sub> (#L)", "y<sub>2</sub> in this load case.", 1, 1},
    };
    for (const auto& entry : coordinates) {
        // Copied into locals for the lambdas to capture by value: the descriptors stay in the
        // class record after this function and its table are gone.
        const int end = entry.end;
        const int axis = entry.axis;
        auto* descriptor = new clf::PEAttribute<LineLoad, double>(
            [end, axis](LineLoad& load) { return load.coordinate(end, axis); },
            [end, axis](LineLoad& load, const double& value) { load.setCoordinate(end, axis, value); },
            QString::fromLatin1(entry.label), QString(), QString::fromLatin1(entry.help), lineMetreUnit);
        sets.dynamicPe.append(descriptor);
        // The same descriptor is now in both the attribute set and the group, not a second copy of
        // it.
        group->addChild(descriptor);
    }
    sets.xml.append(new OwnedPointReference<LineLoad>(&LineLoad::point1_, QStringLiteral("point1")));
    sets.xml.append(new OwnedPointReference<LineLoad>(&LineLoad::point2_, QStringLiteral("point2")));
}

so::Base* LineLoad::sceneObject()
{
    // A keyField() of -2 only prevents a new scene object; one that already exists is still
    // returned.
    if (!hasSceneObject() && keyField() != -2)
        createSceneObject();
    return Object::sceneObject();
}

void LineLoad::createSceneObject()
{
    if (hasSceneObject() || !clf::kernelHooks().sceneObjectsEnabled())
        return;
    // The default hook returns null, so this may store no object at all.
    setSceneObjectPointer(engineHooks().createLineLoadSceneObject(this));
}

bool LineLoad::readXml(const QDomElement& start, bool reportUnrecognised)
{
    // Reads this class's own attributes. A null element ends the read here, before the present end
    // points are touched.
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = FreeLoad::readXml(element.firstChildElement(), reportUnrecognised);
    // The file's end points replace those made before the read.
    point1_ = nullptr;
    point2_ = nullptr;
    // Deletes the points the two members referred to, so it has to follow their clearing; it also
    // has to precede readOwnedPoints, or the points just read would be released with the old ones.
    releaseOwnedPoints(level_);
    // Only fills the child list. Both end members are still null when this function returns, so
    // until they are set locationText() is empty and coordinate() gives 0.
    readOwnedPoints(level_, element);
    return result;
}

} // namespace eng
