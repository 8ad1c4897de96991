/*
 * Exports a project as a DXF drawing of version AC1015, which needs tables, blocks and objects
 * around the entities. ExportFile opens the file and lends its writer to the other methods through
 * writer_; ExportDrawing then writes the sections in their fixed order: header, tables, blocks,
 * entities, objects. ExportPart walks the part tree and picks one export method for a shape. Many
 * records refer to one another by fixed hexadecimal handles spread over several methods, so a
 * handle changed in one place must be changed in the others too.
 */
#include "dxf/DxfGeneral.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "clfbase/String.h"
#include "dxf/WriterA.h"
#include "geometry/Vector.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "shape/Circle.h"
#include "shape/ConstructionLine.h"
#include "shape/CurveLine.h"
#include "shape/Cylinder.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/PolyLine.h"
#include "shape/Polygon.h"
#include "shape/SingleArc.h"
#include "shape/Sphere.h"
#include "shape/StraightLine.h"
#include "shape/Triangle.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

namespace dxf {

namespace {

// Coordinates of the entity blocks: the shortest text that reads back as
// the value, whole values without a point.
QString number(double value)
{
    // The C locale keeps the decimal separator a point whatever the user's language, as DXF
    // requires.
    return clf::exactNumber(value, QLocale::c());
}

QString coordinates(const geometry::Point& point)
{
    // The text ends without a line break, so whatever is appended must bring its own. The point
    // (1.5, 0, -2) gives the values 1.5, 0 and -2 under the codes 10, 20 and 30.
    return QStringLiteral(" 10\n%1\n 20\n%2\n 30\n%3").arg(number(point.x()), number(point.y()), number(point.z()));
}

// A vertex after the first of a light-weight poly-line.
QString nextVertex(const geometry::Point& point)
{
    return QStringLiteral("\n") + coordinates(point);
}

// The class name test for shape kinds whose classes live in other layers.
bool isClass(const clf::Shape* shape, const char* name)
{
    // Compares the full name with its namespace, so a derived class that reports another name does
    // not match, unlike with dynamic_cast.
    return shape->className() == QLatin1String(name);
}

} // namespace

DxfGeneral::~DxfGeneral() = default;

WriterA* DxfGeneral::writer()
{
    // The cast is unchecked: writer_ must point to a WriterA. ExportFile sets it only for the time
    // of the export and leaves it null afterwards, so the methods that write depend on being
    // called within that time.
    return static_cast<WriterA*>(writer_);
}

// Owns the file for the length of the call, while writer_ only borrows it. Failure to open and
// failure to write are reported as exceptions with different codes, 1025 and 1026.
void DxfGeneral::ExportFile(const QString& fileName, clf::Project* project)
{
    setFileName(fileName);
    auto file = std::make_unique<WriterA>(fileName);
    if (file->openFailed())
        throw clf::Exception("Could not open DXF file for writing. Please select a different location.", 1025, 0);
    writer_ = file.get();
    try {
        ExportDrawing(project);
    } catch (...) {
        // The file object is destroyed as the exception leaves this function, so the borrowed
        // pointer has to be cleared first or it would dangle.
        writer_ = nullptr;
        throw;
    }
    writer_ = nullptr;
    // Closed explicitly because the result tells whether the text reached the file; a destructor
    // could not report that to the caller.
    if (!file->close())
        throw clf::Exception("Failed to write to the selected file. Please select a different location.", 1026, 0);
}

// The order of calls is the layout of the file. Some helpers leave their section or table open for
// this method to end: ExportHeader its section, ExportBlockRecords its table, and ExportObjects
// its section, which ExportEndSection closes. ExportViewports, ExportStyles, ExportViews,
// ExportUcs and ExportDimStyles end their own tables, so a further tableEnd after them would be
// one too many.
void DxfGeneral::ExportDrawing(clf::Project* project)
{
    WriterA* w = writer();
    ExportHeader();
    w->sectionEnd();
    w->sectionTables();
    ExportViewports();
    // The count passed here matches the two line types that follow; keep them in step when adding
    // one.
    w->tableLinetypes(2);
    ExportLineType({QStringLiteral("BYBLOCK"), 0});
    ExportLineType({QStringLiteral("BYLAYER"), 0});
    w->tableEnd();
    w->tableLayers(1);
    // Layer 0 gets colour 250, which lies within the range ExportLayer accepts and so is written
    // unchanged.
    ExportLayer({QStringLiteral("0"), 0}, AttributesRecord(QString(), 250, 100, QStringLiteral("CONTINUOUS")));
    w->tableEnd();
    ExportStyles();
    ExportViews();
    ExportUcs();
    w->tableAppid(1);
    ExportAppid(QStringLiteral("ACAD"));
    w->tableEnd();
    ExportDimStyles(1.0, 1.0, 1.0, 1.0, 1.0);
    ExportBlockRecords();
    w->tableEnd();
    w->sectionEnd();
    w->sectionBlocks();
    // These names must agree with the ones in ExportBlockRecords and with those blockHandles
    // knows, since that is where the blocks get their handles. The blocks stay empty: the shapes
    // go into the ENTITIES section.
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        BlockRecord block;
        block.name = QLatin1String(name);
        ExportBlock(block);
        ExportEndBlock(block.name);
    }
    w->sectionEnd();
    w->sectionEntities();
    ExportEntities(project);
    w->sectionEnd();
    ExportObjects();
    ExportEndSection();
    w->writeEof();
}

void DxfGeneral::ExportEntities(clf::Project* project)
{
    // Without a project the ENTITIES section is still opened and closed by the caller, so the
    // result is a complete drawing with no shapes.
    if (!project)
        return;
    auto* parts = project->parts();
    for (int index = 0; parts && index < parts->count(); ++index)
        ExportPart(parts->at(index));
    // The construction lines live in a part of their own, among the
    // project's children beside its parts; their end points belong to them.
    if (clf::XmlIOList* children = project->xmlChildren())
        for (clf::XmlIO* child : *children)
            if (auto* part = dynamic_cast<clf::Part*>(child))
                if (ContainerOfContainers<clf::Shape>* shapes = part->allShapes())
                    for (auto it = shapes->begin(); !it.atEnd(); it.next())
                        if (auto* line = dynamic_cast<clf::ConstructionLine*>(it.current()))
                            ExportConstructionLine(line);
}

// Writes the part's own shapes first and then descends into its sub-parts, depth first. A null
// part is skipped, which lets the callers pass on list elements unchecked.
void DxfGeneral::ExportPart(clf::Part* part)
{
    if (!part)
        return;
    if (ContainerOfContainers<clf::Shape>* shapes = part->allShapes())
        for (auto it = shapes->begin(); !it.atEnd(); it.next()) {
            clf::Shape* shape = it.current();
            if (!shape)
                continue;
            // The first test that matches wins, so a shape is handed to one export method at most.
            // Where one class derives from another, the derived one has to be tested first, or its
            // shapes would be written as the base kind. Plain points come last and are compared by
            // exact type, so objects of classes derived from clf::Point are left out. A shape that
            // matches no test writes nothing.
            if (auto* sphere = dynamic_cast<clf::Sphere*>(shape))
                ExportSphere(sphere);
            else if (isClass(shape, "clf::Hexahedron"))
                ExportHexahedron(shape);
            else if (auto* cylinder = dynamic_cast<clf::Cylinder*>(shape))
                ExportCylinder(cylinder);
            else if (auto* circle = dynamic_cast<clf::Circle*>(shape))
                ExportCircle(circle);
            else if (auto* triangle = dynamic_cast<clf::Triangle*>(shape))
                ExportTriangle(triangle);
            else if (isClass(shape, "clf::Quadrilateral") && dynamic_cast<clf::Facet*>(shape))
                ExportQuadrilateral(dynamic_cast<clf::Facet*>(shape));
            else if (auto* polygon = dynamic_cast<clf::Polygon*>(shape))
                ExportPolygon(polygon);
            else if (auto* polyLine = dynamic_cast<clf::PolyLine*>(shape))
                ExportPolyLine(polyLine);
            else if (auto* arc = dynamic_cast<clf::SingleArc*>(shape))
                ExportArc(arc);
            else if (auto* curve = dynamic_cast<clf::CurveLine*>(shape))
                ExportCurveLine(curve);
            else if (auto* line = dynamic_cast<clf::StraightLine*>(shape))
                ExportLine(line);
            else if (auto* construction = dynamic_cast<clf::ConstructionLine*>(shape))
                ExportConstructionLine(construction);
            else if (auto* point = dynamic_cast<clf::Point*>(shape); point && typeid(*shape) == typeid(clf::Point))
                ExportPoint(point);
        }
    // The recursion has no depth limit or check for repeats; it ends because sub-parts form a
    // tree.
    if (ContainerOfContainers<clf::Part>* parts = part->allParts())
        for (auto it = parts->begin(); !it.atEnd(); it.next())
            ExportPart(it.current());
}

void DxfGeneral::ExportHeader()
{
    WriterA* w = writer();
    w->sectionHeader();
    w->writeChars(9, "$ACADVER");
    w->writeChars(1, "AC1015");
    w->writeChars(9, "$HANDSEED");
    // The handle seed tells a reading program where to continue numbering, so the handles used in
    // this file have to stay below 0xFFFF.
    w->writeHex(5, 0xFFFF);
}

// Writes one entry of the layer table, which must already be open. An empty name is reported and
// writes nothing.
void DxfGeneral::ExportLayer(const LayerRecord& layer, const AttributesRecord& attributes)
{
    if (layer.name.isEmpty()) {
        std::cerr << "dxf::DxfGeneral::ExportLayer: " << "Layer name must not be empty\n";
        return;
    }
    int colour = attributes.colour;
    // A layer needs a real colour index from 1 to 255. The entity values 0 (by block) and 256 (by
    // layer) have no meaning here, and so become 7, as does a negative number.
    if (colour < 1 || colour > 255) {
        std::cerr << "Layer color cannot be " << colour << ". Changed to 7.\n";
        colour = 7;
    }
    WriterA* w = writer();
    // Layer 0 has the fixed handle 0x10; other layers pass 0 to the writer instead.
    w->tableLayerEntry(layer.name == QLatin1String("0") ? 0x10 : 0);
    w->writeString(2, layer.name);
    w->writeInt(70, layer.flags);
    w->writeInt(62, colour);
    w->writeString(6, attributes.lineType());
    // The layer Defpoints holds the definition points of dimensions and is marked as not plotted.
    // The name is compared in lower case, so its spelling in capitals does not matter.
    if (layer.name.toLower() == QLatin1String("defpoints"))
        w->writeInt(290, 0);
    // A line width of -1 stands for none given, and the code is left out.
    if (attributes.lineWidth != -1)
        w->writeInt(370, attributes.lineWidth);
    // Refers to the plot style placeholder that ExportObjects writes with handle 0xF.
    w->writeHex(390, 0xF);
}

// Writes one entry of the line type table. BYBLOCK and BYLAYER are the names it can describe, with
// the fixed handles 0x14 and 0x15; the comparison respects case. An empty name is reported and
// writes nothing.
void DxfGeneral::ExportLineType(const LineTypeRecord& lineType)
{
    if (lineType.name.isEmpty()) {
        std::cerr << "dxf::DxfGeneral::ExportLineType: " << "Line type name must not be empty\n";
        return;
    }
    const bool byBlock = lineType.name == QLatin1String("BYBLOCK");
    const bool byLayer = lineType.name == QLatin1String("BYLAYER");
    WriterA* w = writer();
    w->tableLinetypeEntry(byBlock ? 0x14 : byLayer ? 0x15 : 0);
    w->writeString(2, lineType.name);
    w->writeInt(70, lineType.flags);
    if (!byBlock && !byLayer) {
        std::cerr << "dxflib warning: dxf::DxfGeneral::ExportLineType: Unknown Line Type\n";
        return;
    }
    w->writeChars(3, "");
    // 65 is the letter A, the one alignment DXF defines. No dash elements and a pattern length of
    // zero make the line unbroken.
    w->writeInt(72, 65);
    w->writeInt(73, 0);
    w->writeReal(40, 0.0);
}

void DxfGeneral::ExportAppid(const QString& name)
{
    if (name.isEmpty()) {
        std::cerr << "dxf::DxfGeneral::ExportAppid: " << "Application  name must not be empty\n";
        return;
    }
    WriterA* w = writer();
    // ACAD has the fixed handle 0x12; other application names pass 0 to the writer.
    w->tableAppidEntry(name == QLatin1String("ACAD") ? 0x12 : 0);
    w->writeString(2, name);
    w->writeInt(70, 0);
}

namespace {

// The fixed handles of the standard blocks: begin, end.
std::pair<int, int> blockHandles(const QString& name)
{
    // Lower case makes the lookup independent of capitals, so *Model_Space and *MODEL_SPACE both
    // give 0x20 and 0x21. An unknown name gives 0 for both.
    const QString lower = name.toLower();
    if (lower == QLatin1String("*paper_space"))
        return {0x1C, 0x1D};
    if (lower == QLatin1String("*model_space"))
        return {0x20, 0x21};
    if (lower == QLatin1String("*paper_space0"))
        return {0x24, 0x25};
    return {0, 0};
}

} // namespace

// Opens a block, which ExportEndBlock must close under the same name so that both take their
// handles from the same pair. An empty name is reported and writes nothing.
void DxfGeneral::ExportBlock(const BlockRecord& block)
{
    if (block.name.isEmpty()) {
        std::cerr << "dxf::DxfGeneral::ExportBlock: " << "Block name must not be empty\n";
        return;
    }
    WriterA* w = writer();
    w->blockBegin(blockHandles(block.name).first);
    w->writeString(2, block.name);
    w->writeInt(70, 0);
    w->writeCoord(10, block.x, block.y, 0.0);
    // The name is written a second time because DXF keeps it under code 3 as well as code 2.
    w->writeString(3, block.name);
    w->writeChars(1, "");
}

void DxfGeneral::ExportEndBlock(const QString& name)
{
    writer()->blockEnd(blockHandles(name).second);
}

// Writes the viewport table with its one entry, the active view, and closes the table. The codes
// are kept in three lists because real and whole numbers are written by different calls; the order
// within and between the lists is the order in the file.
void DxfGeneral::ExportViewports()
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "VPORT");
    w->writeHex(5, 0x8);
    w->writeChars(100, "AcDbSymbolTable");
    w->writeInt(70, 1);
    w->writeChars(0, "VPORT");
    w->writeHandle(5);
    w->writeChars(100, "AcDbSymbolTableRecord");
    w->writeChars(100, "AcDbViewportTableRecord");
    w->writeChars(2, "*Active");
    w->writeInt(70, 0);
    // The view is 297 high (code 40) with an aspect ratio of about 1.928 (code 41), so about
    // 572.61 wide. Its centre, codes 12 and 22, is half of each, 286.31 and 148.5, which puts the
    // lower left corner at the origin. Change these four values together. The direction in codes
    // 16, 26 and 36 is (0, 0, 1), a view from above.
    const std::pair<int, double> reals[] = {
        {10, 0.0}, {20, 0.0}, {11, 1.0}, {21, 1.0}, {12, 286.3055555555555}, {22, 148.5}, {13, 0.0}, {23, 0.0},
        {14, 10.0}, {24, 10.0}, {15, 10.0}, {25, 10.0}, {16, 0.0}, {26, 0.0}, {36, 1.0}, {17, 0.0}, {27, 0.0},
        {37, 0.0}, {40, 297.0}, {41, 1.92798353909465}, {42, 50.0}, {43, 0.0}, {44, 0.0}, {50, 0.0}, {51, 0.0}};
    for (const auto& [code, value] : reals)
        w->writeReal(code, value);
    const std::pair<int, int> ints[] = {{71, 0}, {72, 100}, {73, 1}, {74, 3}, {75, 1},
                                        {76, 1}, {77, 0},   {78, 0}, {281, 0}, {65, 1}};
    for (const auto& [code, value] : ints)
        w->writeInt(code, value);
    // The origin and the x and y axes of the viewport's coordinate system, here the same as the
    // world's.
    const std::pair<int, double> axes[] = {{110, 0.0}, {120, 0.0}, {130, 0.0}, {111, 1.0}, {121, 0.0},
                                           {131, 0.0}, {112, 0.0}, {122, 1.0}, {132, 0.0}};
    for (const auto& [code, value] : axes)
        w->writeReal(code, value);
    w->writeInt(79, 0);
    w->writeReal(146, 0.0);
    w->tableEnd();
}

void DxfGeneral::ExportStyles()
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "STYLE");
    w->writeHex(5, 0x3);
    w->writeChars(100, "AcDbSymbolTable");
    w->writeInt(70, 1);
    w->writeChars(0, "STYLE");
    // ExportDimStyles refers to this text style by its handle, 0x11.
    w->writeHex(5, 0x11);
    w->writeChars(100, "AcDbSymbolTableRecord");
    w->writeChars(100, "AcDbTextStyleTableRecord");
    w->writeChars(2, "Standard");
    w->writeInt(70, 0);
    w->writeReal(40, 0.0);
    w->writeReal(41, 0.75);
    w->writeReal(50, 0.0);
    w->writeInt(71, 0);
    w->writeReal(42, 2.5);
    w->writeChars(3, "txt");
    w->writeChars(4, "");
    w->tableEnd();
}

void DxfGeneral::ExportViews()
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "VIEW");
    w->writeHex(5, 0x6);
    w->writeChars(100, "AcDbSymbolTable");
    // An entry count of zero: the table is present but empty, as is the one in ExportUcs.
    w->writeInt(70, 0);
    w->tableEnd();
}

void DxfGeneral::ExportUcs()
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "UCS");
    w->writeHex(5, 0x7);
    w->writeChars(100, "AcDbSymbolTable");
    w->writeInt(70, 0);
    w->tableEnd();
}

void DxfGeneral::ExportDimStyles(double arrowSize, double extension, double offset, double gap, double textHeight)
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "DIMSTYLE");
    w->writeHex(5, 0xA);
    w->writeChars(100, "AcDbSymbolTable");
    w->writeInt(70, 1);
    w->writeChars(100, "AcDbDimStyleTable");
    w->writeInt(71, 0);
    w->writeChars(0, "DIMSTYLE");
    // A dimension style carries its handle under code 105, not under 5 as the other table entries
    // do.
    w->writeHex(105, 0x27);
    w->writeChars(100, "AcDbSymbolTableRecord");
    w->writeChars(100, "AcDbDimStyleTableRecord");
    w->writeChars(2, "Standard");
    // The parameters are not written in the order they are declared: offset goes to code 42 before
    // extension at 44, and textHeight at 140 before gap at 147. The caller passes 1.0 for all
    // five, so a mix-up would not show in the output.
    w->writeReal(41, arrowSize);
    w->writeReal(42, offset);
    w->writeReal(43, 3.75);
    w->writeReal(44, extension);
    w->writeInt(70, 0);
    w->writeInt(73, 0);
    w->writeInt(74, 0);
    w->writeInt(77, 1);
    w->writeInt(78, 8);
    w->writeReal(140, textHeight);
    w->writeReal(141, 2.5);
    w->writeReal(143, 0.03937007874016);
    w->writeReal(147, gap);
    w->writeInt(171, 3);
    w->writeInt(172, 1);
    w->writeInt(271, 2);
    w->writeInt(272, 2);
    w->writeInt(274, 3);
    w->writeInt(278, 44);
    w->writeInt(283, 0);
    w->writeInt(284, 8);
    // The handle of the text style Standard from ExportStyles.
    w->writeHex(340, 0x11);
    w->tableEnd();
}

void DxfGeneral::ExportBlockRecord(const QString& name)
{
    WriterA* w = writer();
    w->writeChars(0, "BLOCK_RECORD");
    // The handle is drawn from the writer and the layout reference is 0, in contrast to the three
    // standard records, whose handles and layouts are fixed.
    w->writeHandle(5);
    w->writeChars(100, "AcDbSymbolTableRecord");
    w->writeChars(100, "AcDbBlockTableRecord");
    w->writeString(2, name);
    w->writeHex(340, 0);
}

void DxfGeneral::ExportBlockRecords()
{
    WriterA* w = writer();
    w->writeChars(0, "TABLE");
    w->writeChars(2, "BLOCK_RECORD");
    w->writeHex(5, 0x1);
    w->writeChars(100, "AcDbSymbolTable");
    w->writeInt(70, 1);
    // Handle and layout of a record form one half of a link; the other half is the owner that
    // ExportObjects passes to writeLayout. *Model_Space, for example, has handle 0x1F and layout
    // 0x22, and the layout Model is written with handle 0x22 and owner 0x1F.
    const struct {
        const char* name;
        int handle;
        int layout;
    } records[] = {{"*Model_Space", 0x1F, 0x22}, {"*Paper_Space", 0x1B, 0x1E}, {"*Paper_Space0", 0x23, 0x26}};
    for (const auto& record : records) {
        w->writeChars(0, "BLOCK_RECORD");
        w->writeHex(5, record.handle);
        w->writeChars(100, "AcDbSymbolTableRecord");
        w->writeChars(100, "AcDbBlockTableRecord");
        w->writeChars(2, record.name);
        w->writeHex(340, record.layout);
    }
}

// Writes one layout object: the plot settings first, then the layout proper. The same code can
// occur in both halves, as 70 does, because the subclass markers under code 100 tell a reader
// which half it belongs to. The handle comes from the caller and none is drawn from the writer,
// which ExportObjects depends on.
void DxfGeneral::writeLayout(const char* name, int handle, int plotFlags, int valueA, int valueB, int tabOrder,
                             double limitX, double limitY, double extentMin, double extentMax, int owner)
{
    WriterA* w = writer();
    w->writeChars(0, "LAYOUT");
    w->writeHex(5, handle);
    w->writeChars(100, "AcDbPlotSettings");
    for (int code : {1, 2, 4, 6})
        w->writeChars(code, "");
    for (int code = 40; code <= 49; ++code)
        w->writeReal(code, 0.0);
    w->writeReal(140, 0.0);
    w->writeReal(141, 0.0);
    w->writeReal(142, 1.0);
    w->writeReal(143, 1.0);
    w->writeInt(70, plotFlags);
    w->writeInt(72, 0);
    w->writeInt(73, 0);
    w->writeInt(74, valueA);
    w->writeChars(7, "");
    w->writeInt(75, valueB);
    w->writeReal(147, 1.0);
    w->writeReal(148, 0.0);
    w->writeReal(149, 0.0);
    w->writeChars(100, "AcDbLayout");
    w->writeChars(1, name);
    w->writeInt(70, 1);
    w->writeInt(71, tabOrder);
    w->writeReal(10, 0.0);
    w->writeReal(20, 0.0);
    w->writeReal(11, limitX);
    w->writeReal(21, limitY);
    w->writeReal(12, 0.0);
    w->writeReal(22, 0.0);
    w->writeReal(32, 0.0);
    // One value serves all three coordinates of a corner. A minimum of 1e20 with a maximum of
    // -1e20 is an inverted box, the usual mark for extents that hold nothing yet.
    w->writeCoord(14, extentMin, extentMin, extentMin);
    w->writeCoord(15, extentMax, extentMax, extentMax);
    w->writeReal(146, 0.0);
    w->writeCoord(13, 0.0, 0.0, 0.0);
    w->writeCoord(16, 1.0, 0.0, 0.0);
    w->writeCoord(17, 0.0, 1.0, 0.0);
    w->writeInt(76, 0);
    // Must be the handle of the block record that names this layout in ExportBlockRecords.
    w->writeHex(330, owner);
}

// Writes the dictionaries and the objects they name, and leaves the section open for
// ExportEndSection. The root dictionary comes first and refers ahead to objects further down by
// handle, so an object that is added or renumbered needs its entry changed as well.
void DxfGeneral::ExportObjects()
{
    WriterA* w = writer();
    // Read before anything is written because the root dictionary refers to the variable
    // dictionary, which comes last. The references hold only if that dictionary draws this very
    // handle, so nothing in between may draw one; the objects there all use fixed handles.
    const int variables = static_cast<int>(w->nextHandle());
    w->writeChars(0, "SECTION");
    w->writeChars(2, "OBJECTS");

    w->writeChars(0, "DICTIONARY");
    w->writeHex(5, 0xC);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(280, 0);
    w->writeInt(281, 1);
    const std::pair<const char*, int> entries[] = {{"ACAD_GROUP", 0xD},        {"ACAD_LAYOUT", 0x1A},
                                                   {"ACAD_MLINESTYLE", 0x17},  {"ACAD_PLOTSETTINGS", 0x19},
                                                   {"ACAD_PLOTSTYLENAME", 0xE}, {"AcDbVariableDictionary", variables}};
    for (const auto& [name, handle] : entries) {
        w->writeChars(3, name);
        w->writeHex(350, handle);
    }

    w->writeChars(0, "DICTIONARY");
    w->writeHex(5, 0xD);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(280, 0);
    w->writeInt(281, 1);

    w->writeChars(0, "ACDBDICTIONARYWDFLT");
    w->writeHex(5, 0xE);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(281, 1);
    w->writeChars(3, "Normal");
    // The entry Normal and the default under code 340 both lead to the placeholder 0xF, which
    // layers use as their plot style.
    w->writeHex(350, 0xF);
    w->writeChars(100, "AcDbDictionaryWithDefault");
    w->writeHex(340, 0xF);

    w->writeChars(0, "ACDBPLACEHOLDER");
    w->writeHex(5, 0xF);

    w->writeChars(0, "DICTIONARY");
    w->writeHex(5, 0x17);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(280, 0);
    w->writeInt(281, 1);
    w->writeChars(3, "Standard");
    w->writeHex(350, 0x18);

    w->writeChars(0, "MLINESTYLE");
    w->writeHex(5, 0x18);
    w->writeChars(100, "AcDbMlineStyle");
    w->writeChars(2, "STANDARD");
    w->writeInt(70, 0);
    w->writeChars(3, "");
    w->writeInt(62, 256);
    w->writeReal(51, 90.0);
    w->writeReal(52, 90.0);
    // The number of line elements, which must match the groups of offset, colour and line type
    // that follow: one at 0.5 and one at -0.5.
    w->writeInt(71, 2);
    w->writeReal(49, 0.5);
    w->writeInt(62, 256);
    w->writeChars(6, "BYLAYER");
    w->writeReal(49, -0.5);
    w->writeInt(62, 256);
    w->writeChars(6, "BYLAYER");

    w->writeChars(0, "DICTIONARY");
    w->writeHex(5, 0x19);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(280, 0);
    w->writeInt(281, 1);

    w->writeChars(0, "DICTIONARY");
    w->writeHex(5, 0x1A);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(281, 1);
    // These three handles must be the ones passed to writeLayout below.
    w->writeChars(3, "Layout1");
    w->writeHex(350, 0x1E);
    w->writeChars(3, "Layout2");
    w->writeHex(350, 0x26);
    w->writeChars(3, "Model");
    w->writeHex(350, 0x22);

    // The tab order puts Model first with 0, then Layout1 with 1 and Layout2 with 2, whatever the
    // order of writing.
    writeLayout("Layout1", 0x1E, 688, 5, 16, 1, 420.0, 297.0, 1e20, -1e20, 0x1B);
    writeLayout("Model", 0x22, 1712, 0, 0, 0, 12.0, 9.0, 0.0, 0.0, 0x1F);
    writeLayout("Layout2", 0x26, 688, 5, 16, 2, 12.0, 9.0, 0.0, 0.0, 0x23);

    w->writeChars(0, "DICTIONARY");
    // Draws the handle announced in the root dictionary. The two variables after it take the next
    // ones: if this is 0x50, the value 2 gets 0x51, which is HIDETEXT, and the value 1 gets 0x52,
    // which is DIMASSOC. Swapping the values in the loop would therefore swap the settings.
    w->writeHandle(5);
    w->writeChars(100, "AcDbDictionary");
    w->writeInt(281, 1);
    w->writeChars(3, "DIMASSOC");
    w->writeHex(350, variables + 2);
    w->writeChars(3, "HIDETEXT");
    w->writeHex(350, variables + 1);

    for (const char* value : {"2", "1"}) {
        w->writeChars(0, "DICTIONARYVAR");
        w->writeHandle(5);
        w->writeChars(100, "DictionaryVariables");
        w->writeInt(280, 0);
        w->writeChars(1, value);
    }
}

void DxfGeneral::ExportEndSection()
{
    writer()->sectionEnd();
}

// Writes what the entities have in common; the caller adds the geometry straight after it. Callers
// check their points first, since an entity begun here cannot be taken back.
void DxfGeneral::beginEntity(const char* type, const char* subclass)
{
    WriterA* w = writer();
    w->writeEntity(type);
    w->writeChars(100, "AcDbEntity");
    w->writeChars(100, subclass);
    // Colour 256 and the line type BYLAYER make the entity take both from its layer.
    w->writeEntityAttributes(AttributesRecord(QStringLiteral("mainlayer"), 256, -1, QStringLiteral("BYLAYER")));
}

void DxfGeneral::ExportPoint(clf::Point* point)
{
    beginEntity("POINT", "AcDbPoint");
    writer()->writeRaw(coordinates(*point));
}

void DxfGeneral::ExportLine(clf::Line* line)
{
    const clf::Point* first = line->firstPoint();
    const clf::Point* last = line->lastPoint();
    // A line that lacks an end is left out without a message.
    if (!first || !last)
        return;
    beginEntity("LINE", "AcDbLine");
    writer()->writeRaw(QStringLiteral(" 10\n%1\n 20\n%2\n 30\n%3\n 11\n%4\n 21\n%5\n 31\n%6")
                           .arg(number(first->x()), number(first->y()), number(first->z()), number(last->x()),
                                number(last->y()), number(last->z())));
}

void DxfGeneral::ExportConstructionLine(clf::ConstructionLine* line)
{
    const clf::Point* first = line->firstPoint();
    const clf::Point* last = line->lastPoint();
    if (!first || !last)
        return;
    // An XLINE carries its base point and a unit direction.
    double dx = last->x() - first->x();
    double dy = last->y() - first->y();
    double dz = last->z() - first->z();
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // From (1, 1, 0) to (4, 5, 0) the difference is (3, 4, 0) and the length 5, which gives the
    // direction (0.6, 0.8, 0). If both points coincide, the division is skipped and the direction
    // stays zero rather than becoming NaN.
    if (length > 0.0) {
        dx /= length;
        dy /= length;
        dz /= length;
    }
    beginEntity("XLINE", "AcDbXline");
    writer()->writeRaw(QStringLiteral(" 10\n%1\n 20\n%2\n 30\n%3\n 11\n%4\n 21\n%5\n 31\n%6")
                           .arg(number(first->x()), number(first->y()), number(first->z()), number(dx), number(dy),
                                number(dz)));
}

void DxfGeneral::ExportCircle(clf::Circle* circle)
{
    const clf::Point* centre = circle->centre();
    if (!centre)
        return;
    beginEntity("CIRCLE", "AcDbCircle");
    writer()->writeRaw(coordinates(*centre) + QStringLiteral("\n 40\n%1").arg(number(circle->radius())));
}

// Takes the centre from the geometric arc and the ends from the shape's own points; if one of them
// is missing, nothing is written.
void DxfGeneral::ExportArc(clf::SingleArc* arc)
{
    const geometry::SingleArc* exact = arc->geometryArc();
    const geometry::Point* centre = exact ? exact->centre() : nullptr;
    const clf::Point* first = arc->firstPoint();
    const clf::Point* last = arc->lastPoint();
    if (!centre || !first || !last)
        return;
    // Angles are measured from the x axis about the z axis. Only the direction of the reference
    // matters, not its length of 5. The results are converted from radians, so a quarter turn is
    // written as 90.
    const geometry::Vector reference(5.0, 0.0, 0.0);
    const geometry::Vector plan(0.0, 0.0, 1.0);
    const double start = reference.angle(geometry::Vector(*centre, *first), plan) * 180.0 / clf::pi;
    const double end = reference.angle(geometry::Vector(*centre, *last), plan) * 180.0 / clf::pi;
    beginEntity("ARC", "AcDbCircle");
    // An arc is a circle with a further part: centre and radius belong to AcDbCircle, and the
    // angles follow under their own marker, AcDbArc.
    writer()->writeRaw(coordinates(*centre)
                       + QStringLiteral("\n 40\n%1\n 100\nAcDbArc\n 50\n%2\n 51\n%3")
                             .arg(number(arc->radius()), number(start), number(end)));
}

void DxfGeneral::ExportPolyLine(clf::PolyLine* polyLine)
{
    // The chain's vertices in order, each once: its lines share their ends,
    // which a count over the lines' points would repeat and cut short.
    std::vector<const clf::Point*> vertices;
    if (const clf::Point* first = polyLine->firstPoint())
        vertices.push_back(first);
    // Lines are numbered from 1 here, so the last index is numLines itself. A line that is missing
    // or lacks an end is passed over.
    for (int index = 1; !vertices.empty() && index <= polyLine->numLines(); ++index) {
        const clf::Line* line = polyLine->line(static_cast<unsigned>(index));
        if (!line || !line->firstPoint() || !line->lastPoint())
            continue;
        // Takes the end that is not the vertex just reached, so lines may run either way. For A-B,
        // C-B and C-D, starting at A, the result is A, B, C, D. The ends are compared by address,
        // so neighbouring lines must share the same point object; equal coordinates are not
        // enough.
        vertices.push_back(line->lastPoint() == vertices.back() ? line->firstPoint() : line->lastPoint());
    }
    if (vertices.empty())
        return;
    beginEntity("LWPOLYLINE", "AcDbPolyline");
    // The vertex count comes from the collected list, so it agrees with the vertices written. No
    // closing flag is given, and the line stays open.
    QString block = QStringLiteral(" 90\n%1\n").arg(vertices.size()) + coordinates(*vertices.front());
    for (std::size_t index = 1; index < vertices.size(); ++index)
        block += nextVertex(*vertices[index]);
    writer()->writeRaw(block);
}

void DxfGeneral::ExportPolygon(clf::Polygon* polygon)
{
    const int count = polygon->numPoints();
    const clf::Point* first = polygon->point(0);
    if (!first)
        return;
    beginEntity("LWPOLYLINE", "AcDbPolyline");
    // The value 1 under code 70 closes the outline, so the edge from the last vertex back to the
    // first is implied and the first is not repeated.
    QString block = QStringLiteral(" 90\n%1\n 70\n1\n").arg(count) + coordinates(*first);
    for (int index = 1; index < count; ++index)
        if (const clf::Point* vertex = polygon->point(index))
            block += nextVertex(*vertex);
    writer()->writeRaw(block);
}

void DxfGeneral::ExportQuadrilateral(clf::Facet* quadrilateral)
{
    // The text is collected before the entity is begun, so a missing corner leaves nothing in the
    // file instead of half an entity.
    QString block;
    for (int index = 0; index < 4; ++index) {
        const clf::Point* vertex = quadrilateral->point(index);
        if (!vertex)
            return;
        // The line break goes before every corner but the first, because coordinates ends without
        // one.
        block += (index ? QStringLiteral("\n") : QString()) + coordinates(*vertex);
    }
    beginEntity("LWPOLYLINE", "AcDbPolyline");
    writer()->writeInt(90, 4);
    writer()->writeInt(70, 1);
    writer()->writeRaw(block);
}

void DxfGeneral::ExportTriangle(clf::Triangle* triangle)
{
    // Works as ExportQuadrilateral does, with three corners: all are checked first, and the
    // closing flag supplies the third edge.
    QString block;
    for (int index = 0; index < 3; ++index) {
        const clf::Point* vertex = triangle->point(index);
        if (!vertex)
            return;
        block += (index ? QStringLiteral("\n") : QString()) + coordinates(*vertex);
    }
    beginEntity("LWPOLYLINE", "AcDbPolyline");
    writer()->writeInt(90, 3);
    writer()->writeInt(70, 1);
    writer()->writeRaw(block);
}

} // namespace dxf
