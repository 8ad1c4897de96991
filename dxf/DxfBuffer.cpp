/*
 * Turns the text of an ASCII DXF into shapes in an entity list. readData drives the parse: it
 * pulls code/value pairs through readPair and, for each entity of the ENTITIES section, calls a
 * reader that consumes groups up to the next code 0 and steps back in front of it. A usable record
 * then goes to an import method, which makes the shapes. The readers share data_ and position_, so
 * their order of calls is the order of the data. Lengths are converted as they are read, so
 * $INSUNITS counts only when it comes before the entities.
 */
#include "dxf/DxfBuffer.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "dxf/EntityList.h"
#include "geometry/IntersectLine.h"
#include "geometry/PointShape.h"
#include "kernel/Application.h"
#include "shape/ConstructionLine.h"
#include "shape/SingleArc.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <iostream>

namespace dxf {

namespace {

// line_ holds one byte more than this, for the terminating zero; the two have to change together.
constexpr int longestLine = 1000;

// Trailing blanks, tabs and line ends cut, leading blanks and tabs skipped.
QByteArray trimmed(const char* text)
{
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    return QByteArray(begin, static_cast<int>(end - begin));
}

QString text(const QByteArray& value)
{
    return QString::fromUtf8(value);
}

} // namespace

DxfBuffer::~DxfBuffer() = default;

// Leaves entities_ null until the next read makes a new list.
std::unique_ptr<EntityList> DxfBuffer::takeEntities()
{
    return std::move(entities_);
}

bool DxfBuffer::readDxf(const QString& fileName)
{
    setFileName(fileName);
    message_.clear();
    // Each file starts a fresh list, whereas readData on its own adds to a list that has not been
    // taken yet.
    entities_ = std::make_unique<EntityList>();
    QFile file(fileName);
    if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message_ = QStringLiteral("Failed to import DXF. The file %1 could not be opened.").arg(fileName);
        return false;
    }
    QByteArray data = file.readAll();
    // readAll returns an empty array for an empty file and for a read error alike, so both end
    // here, with EIO as the reason on the console when errno is 0.
    if (data.isEmpty()) {
        const char* reason = std::strerror(errno ? errno : EIO);
        std::cerr << "Read error in ReadDxf2Buffer !!! Can not read from file: " << ": " << reason << "\n"
                  << fileName.toLocal8Bit().constData() << ": " << reason << "\n";
        message_ = QStringLiteral("Failed to import DXF. The file %1 holds nothing to read.").arg(fileName);
        return false;
    }
    return readData(data);
}

bool DxfBuffer::readData(const QByteArray& data)
{
    if (!entities_)
        entities_ = std::make_unique<EntityList>();
    data_ = data;
    position_ = 0;
    message_.clear();
    // Only the bytes before the first NUL are examined. A binary DXF has a NUL right after its
    // opening sentinel, so a SECTION further inside it does not make it pass for text, and the
    // sentinel is left to choose the message.
    const int zero = data_.indexOf('\0');
    const QByteArray head = zero < 0 ? data_ : data_.left(zero);
    if (!head.toUpper().contains("SECTION")) {
        message_ = head.contains("AutoCAD Binary DXF")
                       ? QStringLiteral("Cannot read binary DXF file; please convert to ASCII DXF and try again.")
                       : QStringLiteral("Failed to import DXF. Invalid file.");
        return false;
    }

    int points = 0, lines = 0, polylines = 0, polygons = 0, splines = 0, circles = 0, arcs = 0, arcSegments = 0,
        texts = 0, constructionLines = 0, unrecognised = 0;
    bool declared = false;
    bool inEntities = false;
    bool entitiesEnded = false;
    // Made once the drawing is known to be whole, so that a refused one
    // leaves nothing in the project.
    std::vector<LineRecord> xlines;
    int code = 0;
    QByteArray value;
    while (readPair(code, value)) {
        if (code == 0 && value == "TEXT") {
            readText();
            ++texts;
        }
        if (value == "$INSUNITS") {
            // The variable's value is a pair of its own: after "$INSUNITS" come a line with 70 and
            // a line with the unit code. Both are plain integers, so readGroupCode reads the
            // second one too.
            if (readGroupCode() != 70)
                throw clf::Exception("Invalid DXF unit declaration", 4001, 0);
            units_.setUnits(readGroupCode());
            declared = true;
            continue;
        }
        if (value == "ENTITIES") {
            inEntities = true;
            continue;
        }
        // Entity names also occur in earlier sections such as BLOCKS. They reach the branches
        // below only after ENTITIES and only as the value of a code 0, so a layer named LINE
        // starts nothing.
        if (!inEntities || code != 0)
            continue;
        if (value == "ENDSEC") {
            entitiesEnded = true;
            break;
        }
        if (value == "POINT") {
            ++points;
            const PointRecord point = readPoint();
            if (point.finite)
                importPoint(point);
            else
                ++unrecognised;
        } else if (value == "LWPOLYLINE" || value == "POLYLINE") {
            const bool light = value == "LWPOLYLINE";
            ++(light ? polylines : polygons);
            const PolylineRecord polyline = light ? readLwPolyline() : readPolyline();
            // One bad corner drops the whole outline: leaving out just that corner would join its
            // neighbours by a segment the drawing does not have.
            if (polyline.finite) {
                importPolyline(polyline);
                arcSegments += bulgedSegments(polyline);
            } else
                ++unrecognised;
        } else if (value == "LINE" || value == "XLINE") {
            const bool construction = value == "XLINE";
            ++(construction ? constructionLines : lines);
            // An XLINE with the direction (0, 0, 0) counts as unrecognised, because importXLine
            // divides by the direction's length.
            const LineRecord line = readLineEntity();
            if (!line.finite)
                ++unrecognised;
            else if (!construction)
                importLine(line);
            else if (line.x2 == 0.0 && line.y2 == 0.0 && line.z2 == 0.0)
                ++unrecognised;
            else
                xlines.push_back(line);
        } else if (value == "CIRCLE" || value == "SPLINE") {
            ++(value == "CIRCLE" ? circles : splines);
            skipEntity();
        } else if (value == "ARC") {
            // Dropped, but counted: a loop it closed is left open.
            ++arcs;
            skipEntity();
        } else if (value == "3DFACE") {
            // Read and dropped without a count.
            skipEntity();
        } else {
            skipEntity();
            ++unrecognised;
        }
    }
    // Only a section that was begun must be closed. A file without an ENTITIES section passes here
    // and ends as a successful read that adds no shapes.
    if (inEntities && !entitiesEnded) {
        // A drawing cut short: the shapes read would be only part of it.
        entities_ = std::make_unique<EntityList>();
        message_ = QStringLiteral("The DXF file ends unexpectedly at line %1.").arg(lineCount());
        return false;
    }
    for (const LineRecord& line : xlines)
        importXLine(line);
    if (!declared)
        units_.setUnits(0);
    entities_->setUnitsCode(units_.code());

    // The rows stand in the order of the message, and a count of 0 leaves its row out: 4 lines and
    // 1 circle give "Identified 4 DXF Line(s) available for import" and then "1 DXF Circle(s)
    // ignored".
    const struct {
        int count;
        const char* line;
    } counts[] = {
        {points, "Identified %1 DXF Point(s) available for import\n"},
        {lines, "Identified %1 DXF Line(s) available for import\n"},
        {polylines, "Identified %1 DXF Polyline(s) available for import\n"},
        {polygons, "Identified %1 DXF Polygon(s) available for import\n"},
        {splines, "%1 DXF Spline(s) ignored\n"},
        {circles, "%1 DXF Circle(s) ignored\n"},
        {arcs, "%1 DXF Arc(s) ignored\n"},
        {arcSegments, "%1 DXF Polyline arc segment(s) imported as straight lines\n"},
        {texts, "Identified %1 DXF Text string(s) available for import\n"},
        {constructionLines, "Identified %1 construction line(s) available for import\n"},
        {unrecognised, "%1 unrecognised object(s) ignored\n"},
    };
    for (const auto& row : counts)
        if (row.count != 0)
            message_ += QString::fromLatin1(row.line).arg(row.count);
    return true;
}

// Returns line_, which the next call overwrites, so callers convert or copy the text first. At the
// end of the data it gives an empty line and the position stays there.
const char* DxfBuffer::readLine()
{
    const int size = data_.size();
    const char* bytes = data_.constData();
    int end = position_;
    while (end < size && bytes[end] != '\n')
        ++end;
    // A longer line is cut in the copy only: position_ still moves past its newline, so code lines
    // and value lines stay in step.
    const int kept = std::min(end - position_, longestLine);
    if (kept > 0)
        std::memcpy(line_, bytes + position_, static_cast<std::size_t>(kept));
    line_[kept < 0 ? 0 : kept] = '\0';
    position_ = end < size ? end + 1 : size;
    return line_;
}

int DxfBuffer::lineCount() const
{
    return data_.count('\n') + (data_.endsWith('\n') ? 0 : 1);
}

// Stops at the first character that is no digit, so "70\r" gives 70. A line without digits gives
// 0, which as a group code reads as the start of an entity.
int DxfBuffer::toInt(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    while (*text >= '0' && *text <= '9') {
        value = value * 10 + (*text++ - '0');
        // Held at the limits of int before value itself can overflow: 2147483648 becomes INT_MAX,
        // and with a minus sign INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

int DxfBuffer::readGroupCode()
{
    return toInt(readLine());
}

const char* DxfBuffer::readValue()
{
    return readLine();
}

bool DxfBuffer::readPair(int& code, QByteArray& value)
{
    // Tested before the code only; data that ends right after a code gives that code with an empty
    // value.
    if (atEnd())
        return false;
    code = readGroupCode();
    value = trimmed(readValue());
    return true;
}

double DxfBuffer::length(const QByteArray& value, bool& finite) const
{
    const double metres = units_.toMetres(value.constData());
    // The flag is cleared here but never set, so one flag serves all coordinates of an entity.
    if (!std::isfinite(metres))
        finite = false;
    return metres;
}

double DxfBuffer::vertexLength(const QByteArray& value, bool& usable) const
{
    if (!UnitScale::beginsWithNumber(value.constData()))
        usable = false;
    return length(value, usable);
}

DxfBuffer::PointRecord DxfBuffer::readPoint()
{
    PointRecord point;
    int code = 0;
    QByteArray value;
    // mark is the place before the pair just read. A code 0 already belongs to the next entity, so
    // position_ goes back and readData reads that pair again; without this, the entity after each
    // one read would be lost. The other readers do the same.
    for (int mark = position_; readPair(code, value); mark = position_) {
        if (code == 0) {
            position_ = mark;
            break;
        }
        if (code == 8)
            point.layer = text(value);
        else if (code == 10)
            point.x = length(value, point.finite);
        else if (code == 20)
            point.y = length(value, point.finite);
        else if (code == 30)
            point.z = length(value, point.finite);
    }
    return point;
}

DxfBuffer::LineRecord DxfBuffer::readLineEntity()
{
    LineRecord line;
    // The code's last digit picks the end and its tens digit the axis: 20 gives index 20 / 10 - 1
    // = 1, which is y1, and 21 gives 21 / 10 + 2 = 4, which is y2.
    double* const targets[] = {&line.x1, &line.y1, &line.z1, &line.x2, &line.y2, &line.z2};
    int code = 0;
    QByteArray value;
    for (int mark = position_; readPair(code, value); mark = position_) {
        if (code == 0) {
            position_ = mark;
            break;
        }
        if (code == 8)
            line.layer = text(value);
        else if (code == 10 || code == 20 || code == 30)
            *targets[code / 10 - 1] = length(value, line.finite);
        else if (code == 11 || code == 21 || code == 31)
            *targets[code / 10 + 2] = length(value, line.finite);
    }
    return line;
}

void DxfBuffer::readPolylineGroup(PolylineRecord& polyline, int code, const QByteArray& value)
{
    switch (code) {
    case 8:
        polyline.layer = text(value);
        break;
    case 70:
        polyline.flags = toInt(value.constData());
        break;
    case 210:
        polyline.extrusionX = UnitScale::number(value.constData());
        break;
    case 220:
        polyline.extrusionY = UnitScale::number(value.constData());
        break;
    case 230:
        polyline.extrusionZ = UnitScale::number(value.constData());
        break;
    default:
        break;
    }
}

DxfBuffer::PolylineRecord DxfBuffer::readLwPolyline()
{
    PolylineRecord polyline;
    VertexRecord vertex;
    bool started = false;
    int code = 0;
    QByteArray value;
    for (int mark = position_; readPair(code, value); mark = position_) {
        if (code == 0) {
            position_ = mark;
            break;
        }
        // A group 10 opens a vertex, which also completes the one before it; the last one is
        // stored after the loop. The 20 and 42 that follow belong to the newest vertex, and a
        // missing one leaves 0.
        if (code == 10) {
            if (started)
                polyline.vertices.push_back(vertex);
            vertex = VertexRecord();
            started = true;
            vertex.x = vertexLength(value, polyline.finite);
        } else if (code == 20) {
            vertex.y = vertexLength(value, polyline.finite);
        } else if (code == 42) {
            vertex.bulge = UnitScale::number(value.constData());
        } else if (code == 90) {
            // Without this group the count stays 0 and segments returns nothing, however many
            // vertices were read.
            polyline.count = toInt(value.constData());
        } else {
            readPolylineGroup(polyline, code, value);
        }
    }
    if (started)
        polyline.vertices.push_back(vertex);
    return polyline;
}

DxfBuffer::PolylineRecord DxfBuffer::readPolyline()
{
    PolylineRecord polyline;
    // 0 the polyline's own groups, 1 a vertex's, 2 the SEQEND's.
    int part = 0;
    VertexRecord vertex;
    bool appended = false;
    int code = 0;
    QByteArray value;
    for (int mark = position_; readPair(code, value); mark = position_) {
        if (code == 0) {
            if (part != 2 && value == "VERTEX") {
                // The count rises at the VERTEX, but the vertex is stored only at its group 20.
                // One without a 20 leaves the count above the number stored, which is why segments
                // takes the smaller of the two.
                ++polyline.count;
                vertex = VertexRecord();
                appended = false;
                part = 1;
                continue;
            }
            if (part != 2 && value == "SEQEND") {
                part = 2;
                continue;
            }
            position_ = mark;
            break;
        }
        // A SEQEND can carry a layer of its own, which must not replace the polyline's.
        if (part == 2)
            continue;
        // A vertex can have its own groups 8 and 70. Kept apart here, they do not overwrite the
        // polyline's layer or the flags that decide whether it is closed.
        if (part == 1) {
            if (code == 8)
                vertex.layer = text(value);
            else if (code == 10)
                vertex.x = vertexLength(value, polyline.finite);
            else if (code == 42) {
                // A vertex is appended at its 20; a bulge after that is still its own.
                (appended ? polyline.vertices.back() : vertex).bulge = UnitScale::number(value.constData());
            } else if (code == 20) {
                vertex.y = vertexLength(value, polyline.finite);
                polyline.vertices.push_back(vertex);
                appended = true;
            }
            continue;
        }
        readPolylineGroup(polyline, code, value);
    }
    return polyline;
}

void DxfBuffer::readText()
{
    int code = 0;
    QByteArray value;
    for (int mark = position_; readPair(code, value); mark = position_) {
        if (code == 0) {
            position_ = mark;
            break;
        }
        if (code == 1)
            dxfTexts().append(text(value));
    }
}

void DxfBuffer::skipEntity()
{
    int code = 0;
    QByteArray value;
    for (int mark = position_; readPair(code, value); mark = position_)
        if (code == 0) {
            position_ = mark;
            break;
        }
}

void DxfBuffer::importPoint(const PointRecord& point)
{
    auto* shape = new geometry::PointShape(point.x, point.y, point.z);
    shape->setLayer(point.layer);
    entities_->append(shape);
}

void DxfBuffer::importLine(const LineRecord& line)
{
    const geometry::Point first(line.x1, line.y1, line.z1);
    const geometry::Point last(line.x2, line.y2, line.z2);
    // This also drops the closing segment of an outline that repeats its first corner at the end,
    // and the segment from 0 to 0 that segments gives for a closed polyline of one vertex.
    if (first == last)
        return;
    auto* shape = new geometry::IntersectLine(first, last);
    shape->setLayer(line.layer);
    entities_->append(shape);
}

void DxfBuffer::importXLine(const LineRecord& line)
{
    // The line goes to the project and not into entities_, so without a current project none is
    // made.
    clf::Application* app = clf::Application::instance();
    if (!app || !app->currentProject())
        return;
    // The XLINE's second group is its direction: the line runs through the
    // base and the base moved by the unit direction.
    const double norm = std::sqrt(line.x2 * line.x2 + line.y2 * line.y2 + line.z2 * line.z2);
    // For the direction (3, 4, 0) norm is 5, and next lies at the base plus (0.6, 0.8, 0). The
    // caller has to keep zero directions away, as readData does.
    const geometry::Point base(line.x1, line.y1, line.z1);
    const geometry::Point next(line.x1 + line.x2 / norm, line.y1 + line.y2 / norm, line.z1 + line.z2 / norm);
    // The construction line files itself into the current project, its only owner.
    new clf::ConstructionLine(base, next, true);
}

std::vector<std::pair<int, int>> DxfBuffer::segments(const PolylineRecord& polyline)
{
    const int read = static_cast<int>(polyline.vertices.size());
    // A count of 4 with 4 vertices read and the closing bit set gives 0-1, 1-2, 2-3 and 3-0. With
    // only 3 of them read it gives 0-1, 1-2 and 2-0, so no index passes the end of the list.
    const int count = std::max(0, std::min(polyline.count, read));
    std::vector<std::pair<int, int>> result;
    for (int index = 0; index + 1 < count; ++index)
        result.emplace_back(index, index + 1);
    if (count > 0 && (polyline.flags & 1))
        result.emplace_back(count - 1, 0);
    return result;
}

int DxfBuffer::bulgedSegments(const PolylineRecord& polyline)
{
    int bulged = 0;
    // A bulge belongs to the segment that starts at its vertex, so the last vertex's bulge matters
    // only when the polyline is closed.
    for (const auto& [from, to] : segments(polyline)) {
        const VertexRecord& start = polyline.vertices[static_cast<std::size_t>(from)];
        const VertexRecord& end = polyline.vertices[static_cast<std::size_t>(to)];
        // Between two equal corners there is no segment to bend.
        if (start.bulge != 0.0 && geometry::Point(start.x, start.y, 0.0) != geometry::Point(end.x, end.y, 0.0))
            ++bulged;
    }
    return bulged;
}

void DxfBuffer::importPolyline(const PolylineRecord& polyline)
{
    // A polyline drawn with the extrusion (0, 0, -1) is mirrored: its x
    // runs the other way (the arbitrary-axis rule for that direction).
    const bool mirrored = polyline.extrusionZ < 0.0 && std::fabs(polyline.extrusionX) < 1e-9 &&
                          std::fabs(polyline.extrusionY) < 1e-9;
    // Only x changes sign: the corner (5, 2) becomes (-5, 2). The segments lie at z 0 and take the
    // polyline's layer, not that of their vertices.
    const double sign = mirrored ? -1.0 : 1.0;
    for (const auto& [from, to] : segments(polyline)) {
        const VertexRecord& start = polyline.vertices[static_cast<std::size_t>(from)];
        const VertexRecord& end = polyline.vertices[static_cast<std::size_t>(to)];
        LineRecord line;
        line.x1 = sign * start.x;
        line.y1 = start.y;
        line.x2 = sign * end.x;
        line.y2 = end.y;
        line.layer = polyline.layer;
        importLine(line);
    }
}

void DxfBuffer::importArc(const ArcRecord& arc)
{
    // An ARC turns anticlockwise from its start angle to its end angle, also
    // across 0 degrees: an end below the start lies one turn further on.
    const double start = arc.startAngle;
    // From 350 to 10 degrees the end becomes 370, and the third point below lies at 360, on the
    // arc. The plain mean of 350 and 10 would be 180, on the opposite side of the circle.
    const double end = arc.endAngle < start ? arc.endAngle + 360.0 : arc.endAngle;
    const auto at = [&](double degrees) {
        const double radians = degrees * clf::pi / 180.0;
        return geometry::Point(arc.centreX + arc.radius * std::cos(radians),
                               arc.centreY + arc.radius * std::sin(radians), 0.0);
    };
    clf::SingleArc shape(at(start), at(end), at(start + (end - start) / 2.0));
    addArcSegments(shape, arc.layer);
}

void DxfBuffer::addArcSegments(clf::SingleArc& arc, const QString& layer)
{
    const geometry::SingleArc* exact = arc.geometryArc();
    if (!exact || !exact->isDefined())
        return;
    // 11 points make 10 chords. The points are heap objects that this method deletes at the end;
    // by then the chords have been built from copied coordinates.
    geometry::ParameterPointList points = arc.dividePoints(11);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        LineRecord chord;
        chord.x1 = points[i].second->x();
        chord.y1 = points[i].second->y();
        chord.x2 = points[i + 1].second->x();
        chord.y2 = points[i + 1].second->y();
        chord.layer = layer;
        importLine(chord);
    }
    for (const geometry::ParameterPoint& point : points)
        delete point.second;
}

} // namespace dxf
