/*
 * Puts a geometric arc behind the model's Curve and Line interface. Points come in through a
 * constructor, setPoints or the file attributes and are stored in arc_ as geometry points; the
 * accessors cast them back to model points, and most queries are passed on to arc_. The shapes to
 * observe are worked out from the current arc_, or from lentEnds_ for a lent arc, so an arc has to
 * leave its observed points before they are exchanged and register again afterwards. The child
 * list separately holds the points written inside the arc's element.
 */
#include "shape/SingleArc.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace clf {

// Writing, attribute reading and overrides come from these macros. The attribute reader ends with
// addObserver, which is what registers the arc with end points set from the file. Only readXml is
// written out by hand, because it has to exchange the child points midway.
CLF_DEFINE_OBJECT_CLASS(SingleArc, ::clf::Curve)
CLF_DEFINE_LEVEL_WRITE(SingleArc, ::clf::Curve)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(SingleArc, ::clf::Curve)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(SingleArc, ::clf::Curve)

namespace {

const QString notImplemented = QStringLiteral("This function is not implemented yet");

// Goes from the geometric part back to the model point that contains it. A null pointer, or a
// plain geometry point that belongs to no model point, gives null, so callers must test the
// answer.
Point* asModelPoint(geometry::Point* point)
{
    return dynamic_cast<Point*>(point);
}

// The C locale fixes "." as the decimal sign whatever the user's settings. Blanks around a number
// are dropped: " 2.5" gives 2.5, while "abc" or an index past the last part gives 0.
double partOf(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(parts.at(index).trimmed(), &ok);
    return ok ? value : 0.0;
}

} // namespace

SingleArc::SingleArc()
{
    auto* first = new Point(0, 0, 0);
    auto* last = new Point(0, 0, 0);
    auto* middle = new Point(0, 0, 0);
    // Coincident points: the geometric arc takes none of them and stays undefined.
    arc_ = new geometry::SingleArc(static_cast<geometry::Point*>(first), static_cast<geometry::Point*>(last),
                                   static_cast<geometry::Point*>(middle));
    // The child list is how these points are found again: readXml releases them through it, and
    // the destructor passes it to leaveObserved.
    level_.xmlChildren().append(first);
    level_.xmlChildren().append(last);
    level_.xmlChildren().append(middle);
    addObserver();
}

// A null arc is accepted; the point accessors then answer null and the lengths 0. lentEnds_ has to
// be filled before addObserver, because for a lent arc observedShapes answers from that list
// alone.
SingleArc::SingleArc(geometry::SingleArc* arc) : arc_(arc), ownsArc_(false)
{
    if (arc_)
        for (geometry::Point* end : {arc_->firstPoint(), arc_->lastPoint()})
            if (Point* point = asModelPoint(end))
                lentEnds_.push_back(point);
    addObserver();
}

SingleArc::SingleArc(const geometry::Point& first, const geometry::Point& last, const geometry::Point& middle)
{
    auto* firstCopy = new Point(first);
    auto* lastCopy = new Point(last);
    auto* middleCopy = new Point(middle);
    arc_ = new geometry::SingleArc(static_cast<geometry::Point*>(firstCopy), static_cast<geometry::Point*>(lastCopy),
                                   static_cast<geometry::Point*>(middleCopy));
    // The line part holds the ends crossed over.
    setFirstEnd(lastCopy);
    setLastEnd(firstCopy);
    // The children follow the same crossed order as the line part: last, first, middle.
    level_.xmlChildren().append(lastCopy);
    level_.xmlChildren().append(firstCopy);
    level_.xmlChildren().append(middleCopy);
    addObserver();
}

// A prototype has no geometric arc and no points: arc_ stays null. Whatever may be called on a
// prototype therefore has to cope with a null arc_.
SingleArc::SingleArc(PrototypeTag tag) : Curve(tag) {}

// The order matters. leaveObserved comes first because observedShapes reads the end points out of
// arc_. The points are deleted last, when neither the geometric arc nor the inherited end pointers
// refer to them any more.
SingleArc::~SingleArc()
{
    const std::vector<clf::Shape*> used = leaveObserved(&level_.xmlChildren());
    if (ownsArc_)
        delete arc_;
    arc_ = nullptr;
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
    // Points of its own that nothing else uses go with it; points of a part stay.
    for (clf::Shape* shape : used)
        shape->deleteIfUnreferenced();
}

// The pe set holds the properties, the xml set the attributes of the file. Rise and chord follow
// from the points and are read-only, while the angle can be set. The radius vector ("startVector")
// is a property only and has no entry in the xml set.
void SingleArc::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributePointerReadOnly<SingleArc, Point>(
        [](SingleArc& arc) { return arc.firstPoint(); }, QStringLiteral("First Point"),
        QStringLiteral("First point of this arch"), QString()));
    sets.pe.append(new PEAttributePointerReadOnly<SingleArc, Point>(
        [](SingleArc& arc) { return arc.lastPoint(); }, QStringLiteral("Last Point"),
        QStringLiteral("Last point of this arch"), QString()));
    sets.pe.append(new PEAttributePointerReadOnly<SingleArc, Point>(
        [](SingleArc& arc) { return arc.midPointOrNull(); }, QStringLiteral("mid Point"),
        QStringLiteral("mid point of this arch"), QString()));
    sets.pe.append(new PEAttributeReadOnly<SingleArc, double>([](SingleArc& arc) { return arc.rise(); },
                                                              QStringLiteral("rise"), QString(),
                                                              QStringLiteral("Arch rise")));
    sets.pe.append(new PEAttributeReadOnly<SingleArc, double>([](SingleArc& arc) { return arc.chord(); },
                                                              QStringLiteral("chord length"), QString(),
                                                              QStringLiteral("Chord length of this arch")));
    sets.pe.append(new PEAttribute<SingleArc, double>([](SingleArc& arc) { return arc.angle(); },
                                                      [](SingleArc& arc, double value) { arc.setAngle(value); },
                                                      QStringLiteral("angle"), QString(),
                                                      QStringLiteral("Angle of this arch")));
    sets.pe.append(new PEAttribute<SingleArc, String>(
        [](SingleArc& arc) { return String(arc.normalText()); },
        [](SingleArc& arc, const String& text) { arc.setNormalText(text.toQString()); },
        QStringLiteral("planVector"), QString(), QString()));
    sets.pe.append(new PEAttribute<SingleArc, String>(
        [](SingleArc& arc) { return String(arc.radiusVectorText()); },
        [](SingleArc& arc, const String& text) { arc.setRadiusVectorText(text.toQString()); },
        QStringLiteral("startVector"), QString(), QString()));

    sets.xml.append(new XmlAttribute<SingleArc, String>(
        [](SingleArc& arc) { return String(arc.centreText()); },
        [](SingleArc& arc, const String& text) { arc.setCentreText(text.toQString()); }, QStringLiteral("cPStr")));
    // The points go through the FromFile setters, not the public ones, so that a null end leaves
    // the present end in place.
    sets.xml.append(new XmlAttributePointer<SingleArc, Point>([](SingleArc& arc) { return arc.firstPoint(); },
                                                              &SingleArc::setFirstPointFromFile,
                                                              QStringLiteral("fP")));
    sets.xml.append(new XmlAttributePointer<SingleArc, Point>([](SingleArc& arc) { return arc.lastPoint(); },
                                                              &SingleArc::setLastPointFromFile,
                                                              QStringLiteral("lP")));
    sets.xml.append(new XmlAttributePointer<SingleArc, Point>([](SingleArc& arc) { return arc.midPoint(); },
                                                              &SingleArc::setMidPointFromFile,
                                                              QStringLiteral("cMP")));
    sets.xml.append(new XmlAttribute<SingleArc, String>(
        [](SingleArc& arc) { return String(arc.normalText()); },
        [](SingleArc& arc, const String& text) { arc.setNormalText(text.toQString()); }, QStringLiteral("pVec")));
}

// ---- texts of points and vectors

QString SingleArc::pointText(const geometry::Point& point, int digits)
{
    // QString::number ignores the locale, so a decimal comma can never be confused with the
    // separator. With 6 digits, (1, 2.5, 0) becomes "1,2.5,0".
    return QStringLiteral("%1,%2,%3")
        .arg(QString::number(point.x(), 'g', digits), QString::number(point.y(), 'g', digits),
             QString::number(point.z(), 'g', digits));
}

// "1,2.5" gives (1, 2.5, 0), and "a,2,3,4" gives (0, 2, 3): a bad part counts as 0 without
// shifting the others, and parts after the third are ignored.
geometry::Point SingleArc::pointFromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return geometry::Point(partOf(parts, 0), partOf(parts, 1), partOf(parts, 2));
}

geometry::Vector SingleArc::vectorFromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return geometry::Vector(partOf(parts, 0), partOf(parts, 1), partOf(parts, 2));
}

// 20 significant digits are more than the 17 a double needs, so the centre comes back from the
// text bit for bit. An arc without a centre gives a null string.
QString SingleArc::centreText() const
{
    if (!arc_)
        return QString();
    const geometry::Point* centre = arc_->centre();
    return centre ? pointText(*centre, 20) : QString();
}

void SingleArc::setCentreText(const QString& text)
{
    if (arc_)
        arc_->copyCentre(pointFromText(text));
}

// Only 6 significant digits are kept, so a component of 1/3 is written as 0.333333 and reading the
// text back does not restore the exact normal.
QString SingleArc::normalText() const
{
    if (!arc_)
        return QString();
    const geometry::Vector normal = arc_->normal();
    return pointText(geometry::Point(normal.x(), normal.y(), normal.z()), 6);
}

void SingleArc::setNormalText(const QString& text)
{
    if (arc_)
        arc_->setNormal(vectorFromText(text));
}

QString SingleArc::radiusVectorText() const
{
    if (!arc_)
        return QString();
    const geometry::Vector vector = arc_->radiusVector();
    return pointText(geometry::Point(vector.x(), vector.y(), vector.z()), 6);
}

void SingleArc::setRadiusVectorText(const QString& text)
{
    if (arc_)
        arc_->setRadiusVector(vectorFromText(text));
}

// ---- points

void SingleArc::setPoints(Point* last, Point* first, Point* middle)
{
    // Checked before anything changes, so a throw leaves the present points and their observer
    // lists as they were.
    if (!arc_ || !first || !last || !middle)
        throw Exception(" NULL Input Point");
    // The arc leaves the points it observed before it takes others.
    eraseObserver();
    auto* centre = new Point(0, 0, 0);
    // Only an arc whose parent is a Part files its centre there; otherwise the centre has no
    // parent at this stage.
    if (auto* part = dynamic_cast<Part*>(parent()))
        if (part->points() && part->points()->indexOf(centre) < 0)
            part->addShape(centre);
    // Last comes before first here, matching this method's own parameter order; swapping them
    // would exchange the ends.
    arc_->setPointsSharingCentre(last, first, middle, centre);
    // Collinear points give no arc, and the arc does not hold the centre.
    if (arc_->centre() != centre && !centre->parent())
        delete centre;
    // Comes after the new points are in place, since the list of shapes to observe is read from
    // the arc at this moment.
    addObserver();
}

// Null also when the arc has a centre that is a plain geometry point, as opposed to the model
// point made by setPoints.
Point* SingleArc::centrePoint() const
{
    return arc_ ? asModelPoint(arc_->centre()) : nullptr;
}

void SingleArc::setAngle(double angle)
{
    if (!arc_)
        throw Exception("the SingleArc is invalid");
    arc_->setAngle(angle);
}

// Throws without a geometric arc, unlike chord, rise and radius, which answer 0. Code that may
// meet a prototype should test geometryArc() first.
double SingleArc::angle() const
{
    if (!arc_)
        throw Exception("the SingleArc is invalid");
    return arc_->angle();
}

Point* SingleArc::firstPoint()
{
    return arc_ ? asModelPoint(arc_->firstPoint()) : nullptr;
}

const Point* SingleArc::firstPoint() const
{
    // Names the accessor of the geometric line explicitly, as observedShapes does, so both look at
    // the same stored end.
    return arc_ ? asModelPoint(arc_->geometry::Line::firstPoint()) : nullptr;
}

Point* SingleArc::lastPoint()
{
    return arc_ ? asModelPoint(arc_->lastPoint()) : nullptr;
}

const Point* SingleArc::lastPoint() const
{
    return arc_ ? asModelPoint(arc_->geometry::Line::lastPoint()) : nullptr;
}

// Does not touch the observer lists. A caller that exchanges an end has to call eraseObserver
// before and addObserver after; when reading a file, readAttributes does the registering.
void SingleArc::setFirstPoint(Point* point)
{
    if (!arc_)
        throw Exception(" NULL Input Point");
    arc_->setFirstPoint(point);
}

void SingleArc::setLastPoint(Point* point)
{
    if (!arc_)
        throw Exception(" NULL Input Point");
    arc_->setLastPoint(point);
}

void SingleArc::setFirstPointFromFile(Point* point)
{
    if (point)
        setFirstPoint(point);
}

void SingleArc::setLastPointFromFile(Point* point)
{
    if (point)
        setLastPoint(point);
}

// Unlike the two end setters, this hands a null point on to the geometric arc.
void SingleArc::setMidPointFromFile(Point* point)
{
    if (arc_)
        arc_->setMidPoint(point);
}

Point* SingleArc::midPoint()
{
    if (!arc_)
        return nullptr;
    return asModelPoint(arc_->midPoint());
}

Point* SingleArc::midPointOrNull()
{
    return midPoint();
}

double SingleArc::chord() const
{
    return arc_ ? arc_->chord() : 0.0;
}

double SingleArc::rise() const
{
    return arc_ ? arc_->rise() : 0.0;
}

double SingleArc::radius() const
{
    return arc_ ? arc_->radius() : 0.0;
}

// ---- observers

std::vector<clf::Shape*> SingleArc::observedShapes() const
{
    std::vector<clf::Shape*> list;
    // For a lent arc arc_ is not touched here, because the chain may already have replaced it. The
    // remembered ends are the ones this arc registered with, so they are the ones it must leave.
    if (!ownsArc_) {
        list.assign(lentEnds_.begin(), lentEnds_.end());
        return list;
    }
    if (!arc_)
        return list;
    // Plain geometry ends are skipped, as they have no observer list. The middle point is not
    // listed either, so code that releases points has to look after it separately.
    for (geometry::Point* end : {arc_->geometry::Line::firstPoint(), arc_->geometry::Line::lastPoint()})
        if (Point* point = asModelPoint(end))
            list.push_back(point);
    // A centre filed in the part is held, not owned: the arc keeps it alive.
    if (!arc_->ownsCentre())
        if (Point* centre = centrePoint())
            list.push_back(centre);
    return list;
}

// May be called again for the same points, as happens after reading, because a shape enters an
// observer list only once.
void SingleArc::addObserver()
{
    for (clf::Shape* shape : observedShapes())
        shape->addObserverShape(this);
}

// Works from the points held now, so it must run before they are exchanged; afterwards the old
// points would keep this arc in their lists.
void SingleArc::eraseObserver()
{
    for (clf::Shape* shape : observedShapes())
        shape->removeObserverShape(this);
}

// Points that are null or plain geometry add nothing, so without a geometric arc the box stays as
// constructed.
BoundingBox SingleArc::boundingBox() const
{
    BoundingBox box;
    if (const Point* first = firstPoint())
        box.extend(*first);
    if (const Point* last = lastPoint())
        box.extend(*last);
    if (const Point* centre = centrePoint())
        box.extend(*centre);
    return box;
}

// ---- operations an arc does not provide

void SingleArc::transform(double, double, double, double, double, double, double, double, double)
{
    // The common translate, scale and rotate calls of Shape end here too. Like the operations
    // below, this only reports an internal error; those with a result then answer a fixed value:
    // 0, null, false or the zero vector, but true for isDefined, which therefore says nothing
    // about the arc's state.
    CLF_INTERNAL_ERROR(notImplemented);
}

bool SingleArc::isDefined() const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return true;
}

Point* SingleArc::point(const unsigned&)
{
    CLF_INTERNAL_ERROR(notImplemented);
    return nullptr;
}

const Point* SingleArc::point(const unsigned&) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return nullptr;
}

double SingleArc::theta() const
{
    CLF_INTERNAL_ERROR(QStringLiteral("Not implemented yet"));
    return 0.0;
}

geometry::Vector SingleArc::tangent(const int&) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return geometry::zeroVector;
}

double SingleArc::findX(double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::findY(double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::findZ(double, double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::cosX(const geometry::Point*) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::cosY(const geometry::Point*) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::cosZ(const geometry::Point*) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::distance(double, double, double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

double SingleArc::distance(double, double, double, double, double, double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0.0;
}

bool SingleArc::parallel(double, double, double, double, double, double) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return false;
}

bool SingleArc::overlap(const Line&) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return false;
}

int SingleArc::check(const Line&, geometry::Point&)
{
    CLF_INTERNAL_ERROR(notImplemented);
    return 0;
}

bool SingleArc::findContact(const Line&, const Line&) const
{
    CLF_INTERNAL_ERROR(notImplemented);
    return false;
}

// ---- element input and output

void SingleArc::releaseUnreferencedChildren(XmlIOList& children)
{
    // Each shape is collected once, since a second entry would mean touching a point that was
    // already deleted.
    std::vector<clf::Shape*> shapes;
    for (XmlIO* child : children)
        if (auto* shape = dynamic_cast<clf::Shape*>(child))
            if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
                shapes.push_back(shape);
    // Emptied before anything is deleted, so the list never holds a dangling pointer.
    children.clear();
    const std::vector<clf::Shape*> used = observedShapes();
    for (clf::Shape* shape : shapes) {
        if (std::find(used.begin(), used.end(), shape) != used.end())
            continue;
        // The middle point is not among the observed shapes, so without this test it could be
        // deleted while the geometric arc still refers to it.
        if (arc_ && arc_->storedMidPoint() == static_cast<geometry::Point*>(dynamic_cast<Point*>(shape)))
            continue;
        // A point with a parent, an observer or a hold survives this call.
        shape->deleteIfUnreferenced();
    }
}

bool SingleArc::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    // Without an element for this class the read stops here, with the present child points
    // untouched.
    const QDomElement element = level_.read(start, classAttributes().xml);
    if (element.isNull())
        return false;
    const bool result = Curve::readXml(element.firstChildElement(), true);
    // The points made by SingleArc() give way to those of the file.
    releaseUnreferencedChildren(level_.xmlChildren());
    // Has to follow the release above: read earlier, the file's points would be in the same list
    // and be released with the old ones.
    level_.readChildren(element);
    return result;
}

// The base level goes first and then the child points, as in the two after-read passes below. The
// base's answer is not used; this always answers true.
bool SingleArc::prepareWriteAll()
{
    Curve::prepareWriteAll();
    level_.prepareWriteAllOfChildren();
    return true;
}

void SingleArc::initAfterReadAll()
{
    Curve::initAfterReadAll();
    level_.initAfterReadAllOfChildren();
}

void SingleArc::finishAfterReadAll()
{
    Curve::finishAfterReadAll();
    level_.finishAfterReadAllOfChildren();
}

// Reaches the child points only, and readXml runs it before it reads anything.
void SingleArc::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
