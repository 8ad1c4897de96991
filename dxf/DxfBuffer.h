#pragma once

#include "dxf/ArcRecord.h"
#include "dxf/DxfGeneral.h"
#include "dxf/UnitScale.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace clf { class SingleArc; }

namespace dxf {

class EntityList;

// The ASCII DXF reader: the whole file in memory, one pass over its
// group-code/value pairs. The header's $INSUNITS sets the unit; in the
// ENTITIES section every POINT becomes a point shape and every LINE and
// polyline segment a line shape with its layer; an XLINE becomes a
// construction line of the current project once the drawing is read whole;
// TEXT strings join dxfTexts; circles, arcs, splines and faces are read and
// dropped. Every polyline segment is straight, whatever its bulge. The
// message counts the circles, arcs, splines and bulged segments, so that a
// user whose outline comes in open or cut straight knows why. A polyline
// with a corner that is no number, or not finite, is dropped whole and
// counted as unrecognised. The message holds a count line per kind found, or
// why the file was refused. Lines longer than 1000 characters keep their
// first 1000; nothing is read beyond the end of the data.
class DxfBuffer : public DxfGeneral
{
public:
    DxfBuffer() = default;
    ~DxfBuffer() override;

    // False for a file that cannot be read, is no ASCII DXF or whose
    // ENTITIES section is cut off before its ENDSEC (the message says why). Throws clf::Exception 4001 "Invalid DXF unit declaration"
    // for a $INSUNITS not followed by the group 70.
    bool readDxf(const QString& fileName);
    // Parses data already in memory (what readDxf does after reading).
    bool readData(const QByteArray& data);
    const QString& message() const { return message_; }
    // The shapes read; the caller owns them.
    std::unique_ptr<EntityList> takeEntities();

    struct PointRecord {
        double x = 0.0, y = 0.0, z = 0.0;
        QString layer = QStringLiteral("0");
        bool finite = true;
    };
    struct LineRecord {
        double x1 = 0.0, y1 = 0.0, z1 = 0.0, x2 = 0.0, y2 = 0.0, z2 = 0.0;
        QString layer;
        bool finite = true;
    };
    struct VertexRecord {
        double bulge = 0.0, x = 0.0, y = 0.0;
        QString layer;
    };
    struct PolylineRecord {
        int count = 0;
        std::vector<VertexRecord> vertices;
        int flags = 0;
        double extrusionX = 0.0, extrusionY = 0.0, extrusionZ = 1.0;
        QString layer;
        bool finite = true;
    };

protected:
    virtual void importPoint(const PointRecord& point);
    virtual void importLine(const LineRecord& line);
    virtual void importXLine(const LineRecord& line);
    virtual void importPolyline(const PolylineRecord& polyline);
    // Ten chords of the arc, each through importLine with the arc's layer.
    // The parse drops ARC entities and never calls it.
    virtual void importArc(const ArcRecord& arc);

    // The chords between 11 points along the arc, handed to importLine;
    // none for an arc that three distinct points do not define.
    void addArcSegments(clf::SingleArc& arc, const QString& layer);

private:
    bool atEnd() const { return position_ >= data_.size(); }
    // The next line, its first 1000 characters kept; the position moves
    // past its end.
    const char* readLine();
    int readGroupCode();
    const char* readValue();
    // Reads a pair; false at the end of the data.
    bool readPair(int& code, QByteArray& value);
    // The plain integer of a line: leading blanks, a sign, digits.
    static int toInt(const char* text);
    double length(const QByteArray& value, bool& finite) const;
    // A polyline's corner: a text that is no number at all makes the
    // polyline unusable too, as one that is not finite does.
    double vertexLength(const QByteArray& value, bool& usable) const;
    // Lines of the data, the last one counted without its newline.
    int lineCount() const;

    PointRecord readPoint();
    LineRecord readLineEntity();
    // The segments of a polyline as pairs of vertex indices: one per
    // vertex read up to its count, and the closing one when its first flag
    // bit is set.
    static std::vector<std::pair<int, int>> segments(const PolylineRecord& polyline);
    // The segments that the bulge of their first vertex makes arcs; they
    // are imported straight.
    static int bulgedSegments(const PolylineRecord& polyline);
    // The groups both polyline kinds share: layer, flags, extrusion.
    static void readPolylineGroup(PolylineRecord& polyline, int code, const QByteArray& value);
    PolylineRecord readLwPolyline();
    PolylineRecord readPolyline();
    void readText();
    // Reads and drops the groups up to the next code 0.
    void skipEntity();

    QByteArray data_;
    int position_ = 0;
    char line_[1001] = {};
    QString message_;
    UnitScale units_;
    std::unique_ptr<EntityList> entities_;
};

} // namespace dxf
