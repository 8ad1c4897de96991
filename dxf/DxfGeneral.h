#pragma once

#include "dxf/DxfBase.h"
#include "dxf/Records.h"

namespace clf {
class Circle;
class ConstructionLine;
class Cylinder;
class CurveLine;
class Facet;
class Line;
class Part;
class Point;
class Polygon;
class PolyLine;
class Project;
class Shape;
class SingleArc;
class Sphere;
class Triangle;
} // namespace clf

namespace dxf {

class WriterA;

// The project's geometry as an ASCII DXF drawing of version R2000: a small
// header, the standard tables and blocks, one entity per supported shape on
// the layer "mainlayer", the standard objects. Coordinates in metres.
class DxfGeneral : public DxfBase
{
public:
    DxfGeneral() = default;
    ~DxfGeneral() override;

    // Writes the whole file; the target is replaced only when all was
    // written. Throws clf::Exception 1025 when the file cannot be opened,
    // 1026 when writing or replacing it failed.
    void ExportFile(const QString& fileName, clf::Project* project);

    virtual void ExportDrawing(clf::Project* project);
    virtual void ExportEntities(clf::Project* project);
    virtual void ExportPart(clf::Part* part);
    virtual void ExportHeader();
    virtual void ExportLayer(const LayerRecord& layer, const AttributesRecord& attributes);
    virtual void ExportLineType(const LineTypeRecord& lineType);
    virtual void ExportAppid(const QString& name);
    virtual void ExportBlock(const BlockRecord& block);
    virtual void ExportEndBlock(const QString& name);
    virtual void ExportViewports();
    virtual void ExportStyles();
    virtual void ExportViews();
    virtual void ExportUcs();
    virtual void ExportDimStyles(double arrowSize, double extension, double offset, double gap, double textHeight);
    virtual void ExportBlockRecord(const QString& name);
    virtual void ExportBlockRecords();
    virtual void ExportObjects();
    virtual void ExportEndSection();

    // Solids have no entity.
    virtual void ExportHexahedron(clf::Shape*) {}
    virtual void ExportCylinder(clf::Cylinder*) {}
    virtual void ExportSphere(clf::Sphere*) {}
    virtual void ExportPolygon(clf::Polygon* polygon);
    // Four corners of a facet, closed.
    virtual void ExportQuadrilateral(clf::Facet* quadrilateral);
    virtual void ExportTriangle(clf::Triangle* triangle);
    virtual void ExportCircle(clf::Circle* circle);
    virtual void ExportPolyLine(clf::PolyLine* polyLine);
    virtual void ExportArc(clf::SingleArc* arc);
    virtual void ExportCurveLine(clf::CurveLine*) {}
    virtual void ExportLine(clf::Line* line);
    virtual void ExportConstructionLine(clf::ConstructionLine* line);
    virtual void ExportPoint(clf::Point* point);

protected:
    // The writer of the export in progress (made by ExportFile).
    WriterA* writer();

private:
    // 0: type; 5: next; 100: "AcDbEntity"; 100: subclass; the attributes of
    // the layer "mainlayer", all by layer.
    void beginEntity(const char* type, const char* subclass);
    void writeLayout(const char* name, int handle, int plotFlags, int valueA, int valueB, int tabOrder,
                     double limitX, double limitY, double extentMin, double extentMax, int owner);
};

} // namespace dxf
