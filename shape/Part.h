#pragma once

#include "clfbase/BoundingBox.h"
#include "kernelObj/Container.h"
#include "kernelObj/ContainerOfContainers.h"
#include "kernelObj/ObjectClass.h"
#include "shape/Shape.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

#include <initializer_list>

class QTextStream;

namespace clf {

// The model object that holds geometry: sub-parts, points, lines, facets,
// solids and other shapes in six containers, and the box around its shapes.
// Its element nests the clf_Object element first, then its non-empty
// containers and further children. Structural zones derive from it.
class Part : public Object
{
    CLF_OBJECT_CLASS(Part)

public:
    Part();
    explicit Part(PrototypeTag tag);
    // A part owns its containers and what they hold: it is never copied.
    Part(const Part&) = delete;
    ~Part() override;

    static void declareAttributes();

    // ---- contents
    // Files the part into parts; it keeps an earlier parent.
    virtual Part* addPart(Part* part);
    // Files a shape by its class (points, lines, facets, solids, other
    // shapes); null, and nothing stored, for an object that is no shape.
    Shape* addShape(Object* object);
    void removeObject(Object* object) override;
    // Takes a shape that is being destroyed out of every shape container,
    // without the clean-up of removeObject.
    void forgetShape(const Shape* shape);
    virtual unsigned int containedObjectNumber() const;
    void setDelIfEmpty(bool value) { delIfEmpty_ = value; }
    bool delIfEmpty() const { return delIfEmpty_; }

    Container<Part>* parts() const { return parts_; }
    Container<Shape>* points() const { return points_; }
    Container<Shape>* lines() const { return lines_; }
    Container<Shape>* facets() const { return facets_; }
    Container<Shape>* solids() const { return solids_; }
    Container<Shape>* shapes() const { return shapes_; }
    ContainerOfContainers<Shape>* allShapes() const { return allShapes_; }
    ContainerOfContainers<Part>* allParts() const { return allParts_; }

    // ---- visits (sub-part visits walk all parts, which has no member)
    virtual XmlIOList* memberList() { return nullptr; }
    virtual bool forAllParts(bool (Part::*predicate)(int), int argument);
    virtual bool forAllParts(bool (Part::*predicate)(double), double argument);
    virtual bool forAllParts(bool (Part::*predicate)(int, int), int first, int second);
    virtual bool forAllPartsRecursive(bool (Part::*predicate)());
    virtual void forEachPartRecursive(void (Part::*function)());
    virtual void forEachShapeOfTypeRecursive(void (Shape::*function)(), const Type& type);
    virtual void forEachShapeRecursive(void (Object::*function)());
    virtual void forEachShapeRecursive(void (Shape::*function)());
    virtual void forEachShapeOfType(void (Shape::*function)(), const Type& type);
    virtual void forEachShape(void (Object::*function)());
    virtual void forEachShape(void (Shape::*function)());
    // Made on first request while scene objects are enabled.
    so::Base* sceneObject() override;
    void createSceneObject() override;
    virtual void forEachSceneObject(void (*function)(so::Base*, bool), bool argument);
    virtual void forEachSceneObject(void (*function)(so::Base*));

    // ---- geometry
    // Rebuilds the box from the shapes and grows every ancestor part's box by it.
    virtual void updateBoundingBox();
    virtual BoundingBox* boundingBox() const { return boundingBox_; }
    // Flat at z = 0, compared exactly; an empty part is not flat.
    virtual bool is2d();

    // ---- hooks of the derived zone classes
    virtual bool reservedQuery1() const { return false; }
    virtual bool reservedQuery2() const { return false; }
    virtual bool reservedQuery3() const { return false; }
    virtual bool reservedQuery4() const { return false; }
    virtual void exportCsv(QTextStream& stream) { Q_UNUSED(stream) }
    virtual void exportGsa(QTextStream& stream) { Q_UNUSED(stream) }
    virtual void exportScriptCylinder(QTextStream& stream) { Q_UNUSED(stream) }
    virtual void exportScriptLine(QTextStream& stream) { Q_UNUSED(stream) }
    virtual void viewDeformation() {}
    // Deletes the objects owned per load case.
    virtual void deleteOwnedObjects();
    virtual void* reservedPointer() { return nullptr; }
    virtual Object* region() { return nullptr; }
    virtual const Object* region() const { return nullptr; }
    // The export adaptors write to exportStream.
    void exportCsvToStream();
    void exportGsaToStream();
    void exportScriptCylinderToStream();
    void exportScriptLineToStream();

    // ---- visibility, element input and output
    void show() override;
    void hide() override;
    void update() override;
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool isContainer() const override { return true; }
    XmlIOList* containers() override { return &containers_; }
    XmlIOList* xmlChildren() override { return &xmlChildren_; }
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    void prepareReadAll() override;

    // The part level's attributes as last read.
    const QMap<QString, QString>& partAttributeTexts() const { return partAttributeTexts_; }

protected:
    // Objects owned per load case (index = load case number); derived
    // classes create and fill it, the part deletes it.
    QVector<Object*>* ownedObjects_ = nullptr;

private:
    void createContainers();
    // This part or one of its ancestors, following parents from object.
    bool isAncestorOf(const Object* object) const;
    // Deletes the part; nothing may touch it afterwards.
    void deleteSelfWhenEmpty(Object* removed);
    void deleteXmlChildren();
    void adoptSubPartsOfOtherParents();

    QMap<QString, QString> partAttributeTexts_;
    XmlIOList containers_;
    XmlIOList xmlChildren_;
    QSet<XmlIO*> ownedXmlChildren_;
    BoundingBox* boundingBox_ = nullptr;
    Container<Part>* parts_ = nullptr;
    Container<Shape>* points_ = nullptr;
    Container<Shape>* lines_ = nullptr;
    Container<Shape>* facets_ = nullptr;
    Container<Shape>* solids_ = nullptr;
    Container<Shape>* shapes_ = nullptr;
    ContainerOfContainers<Shape>* allShapes_ = nullptr;
    ContainerOfContainers<Part>* allParts_ = nullptr;
    bool delIfEmpty_ = false;
};

// Releases the shapes the owner holds in these containers: the containers
// are emptied, then facets and solids, lines and other shapes, and points
// are deleted in that order. A shape still observed or held loses its parent
// and is deleted once its last user lets it go; shapes of other parents stay.
void releaseShapes(Object* owner, std::initializer_list<Container<Shape>*> holders);

// A shape read into the owner's container whose parent key names an object
// that does not hold it (a damaged file, or a shape read twice) would be
// released by neither: the owner adopts it.
void adoptUnheldShape(Object* owner, Shape* shape);

// The index of the current load case, by which per-load-case arrays are read.
int& currentLoadCaseIndex();
// The stream the export adaptors write to; set by the project's export commands.
QTextStream*& exportStream();

} // namespace clf
