/*
 * Implements the point load: its position as text and as editor coordinates, its scene object and
 * its reading from XML. level_ owns the position point and point_ only refers to it, so point_ is
 * cleared before level_ releases its points. Positions given by the user are drawing coordinates:
 * writing subtracts the drawing offset before storing, and reading goes through the point's
 * drawingX and drawingY. Texts also pass through the unit table, in the current length unit
 * outside and in metres inside.
 */
#include "eng/PointLoad.h"

#include "att/PEAttrib.h"
#include "att/PEAttribGroup.h"
#include "eng/EngineHooks.h"
#include "eng/OwnedPointReference.h"
#include "kernelObj/DrawingOffset.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"
#include "shape/Point.h"

#include <QStringList>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PointLoad, FreeLoad)
CLF_DEFINE_LEVEL_WRITE(PointLoad, FreeLoad)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(PointLoad, FreeLoad)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(PointLoad, FreeLoad)

namespace {

constexpr int lengthDimension = 0;
constexpr int forceDimension = 6;
constexpr int metreUnit = 2;

// Plain number formatting: "." and no group separators in every locale, as
// the pattern and the parser expect.
QString coordinateText(double metres)
{
    // 'f' rules out exponents, which the pattern cannot match: 0.00001 becomes "0.000010", not
    // "1e-05". Six decimals are the most that numberPattern accepts.
    return QString::number(clf::UnitTable::instance().fromBase(metres, lengthDimension), 'f', 6);
}

} // namespace

PointLoad::PointLoad(LoadInfo* info, const geometry::Point& position)
{
    setInfo(info);
    point_ = createOwnedPoint(level_, position);
}

PointLoad::PointLoad(clf::PrototypeTag tag) : FreeLoad(tag) {}

PointLoad::~PointLoad()
{
    point_ = nullptr;
    releaseOwnedPoints(level_);
}

// Gives ([+-]{0,1})(\d+)(\.{0,1})(\d{,6}), four capture groups. A digit before the decimal point
// is required, so "0.5" fits and ".5" does not.
QString PointLoad::numberPattern()
{
    static const QString fragment = QStringLiteral("([+-]{0,1})(\\d+)(\\.{0,1})(\\d{,%1})").arg(6);
    return fragment;
}

QString PointLoad::positionPattern()
{
    // The number fragment is used twice, so x fills captures 1 to 4, the comma 5 and y 6 to 9.
    // Blanks have no place in the pattern.
    static const QString pattern = QStringLiteral("%1%3%4%3%2")
                                       .arg(QStringLiteral("[(]"), QStringLiteral("[)]"), numberPattern(),
                                            QStringLiteral("(\\,)"));
    return pattern;
}

QString PointLoad::positionText(const geometry::Point& point)
{
    return QStringLiteral("(%1,%2)").arg(coordinateText(point.x()), coordinateText(point.y()));
}

geometry::Point PointLoad::parsePosition(const QString& text)
{
    geometry::Point result(0.0, 0.0, 0.0);
    QString copy = text;
    copy.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QStringList parts = copy.split(QLatin1Char(','));
    const clf::UnitTable& units = clf::UnitTable::instance();
    const double x = parts.value(0).toDouble();
    const double y = parts.value(1).toDouble();
    result.setX(units.toBase(x, lengthDimension));
    result.setY(units.toBase(y, lengthDimension));
    return result;
}

void PointLoad::setLocationText(const QString& text)
{
    // The comma is checked here because parsePosition would take a missing y as 0 and the point
    // would jump there.
    if (!point_ || text.count(QLatin1Char(',')) < 1)
        return;
    const geometry::Point position = parsePosition(text);
    // With an x offset of 10, a typed x of 12 m is stored as 2.
    point_->setCoordinates(position.x() - clf::DrawingOffset::x(), position.y() - clf::DrawingOffset::y(), 0.0);
}

QString PointLoad::locationText() const
{
    return point_ ? positionText(geometry::Point(point_->drawingX(), point_->drawingY(), 0.0)) : QString();
}

QString PointLoad::valueText() const
{
    return clf::UnitTable::instance().formatValue(fzDownward(), forceDimension, 1.0, 'g', 6);
}

double PointLoad::coordinate(int axis) const
{
    if (!point_)
        return 0.0;
    return axis == 0 ? point_->drawingX() : point_->drawingY();
}

// Moves one axis and leaves the other as it is; any axis but 0 means y.
void PointLoad::setCoordinate(int axis, double value)
{
    if (!point_)
        return;
    if (axis == 0)
        point_->setX(value - clf::DrawingOffset::x());
    else
        point_->setY(value - clf::DrawingOffset::y());
}

void PointLoad::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new clf::PEAttributeReadOnly<PointLoad, QString>([](PointLoad& load) { return load.valueText(); },
                                                                   QStringLiteral("Value (#F)"),
                                                                   QStringLiteral("A0"),
                                                                   QStringLiteral("Point load (positive downward)")));
    auto* group = new clf::PEAttribGroup<PointLoad>(QStringLiteral("Position"), QString(),
                                                    QStringLiteral("Position..."));
    sets.dynamicPe.append(group);
    const struct {
        const char* label;
        const char* help;
        int axis;
    } coordinates[] = {
        {"x (#L)", "The <i>x</i> coordinate of the point load in this load case.", 0},
        {"y (#L)", "The <i>y</i> coordinate of the point load in this load case.", 1},
    };
    for (const auto& entry : coordinates) {
        // Captured by value, because the two lambdas live on in the descriptor after the loop has
        // ended.
        const int axis = entry.axis;
        auto* descriptor = new clf::PEAttribute<PointLoad, double>(
            [axis](PointLoad& load) { return load.coordinate(axis); },
            [axis](PointLoad& load, const double& value) { load.setCoordinate(axis, value); },
            QString::fromLatin1(entry.label), QString(), QString::fromLatin1(entry.help), metreUnit);
        // Each coordinate goes into the dynamic set and is also made a child of the "Position"
        // group.
        sets.dynamicPe.append(descriptor);
        group->addChild(descriptor);
    }
    sets.xml.append(new OwnedPointReference<PointLoad>(&PointLoad::point_, QStringLiteral("point")));
}

// Built on first request. A load whose key is -2 gets none made here, so the result is then
// whatever the object already holds.
so::Base* PointLoad::sceneObject()
{
    if (!hasSceneObject() && keyField() != -2)
        createSceneObject();
    return Object::sceneObject();
}

void PointLoad::createSceneObject()
{
    // An existing scene object is kept, so repeated calls do not replace it.
    if (hasSceneObject() || !clf::kernelHooks().sceneObjectsEnabled())
        return;
    setSceneObjectPointer(engineHooks().createPointLoadSceneObject(this));
}

bool PointLoad::readXml(const QDomElement& start, bool reportUnrecognised)
{
    // Finds this level's own element first; without it the read fails and the present point stays
    // untouched.
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    // The base level is read from the first child element, while the points below come from this
    // level's element. They are read even if FreeLoad reports failure, and its result is what the
    // caller receives.
    const bool result = FreeLoad::readXml(element.firstChildElement(), reportUnrecognised);
    // The file's point replaces one made before the read.
    point_ = nullptr;
    releaseOwnedPoints(level_);
    readOwnedPoints(level_, element);
    return result;
}

} // namespace eng
