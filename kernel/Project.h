#pragma once

#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "clfbase/String.h"
#include "kernelObj/Container.h"
#include "kernelObj/Object.h"
#include "kernelObj/ObjectClass.h"
#include "kernelObj/SpatialValues.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <any>
#include <memory>

class QTextStream;

namespace clf {

class Node;
class Part;
class ReportData;
class Shape;
class TestInformation;
class XmlIOConverter;

// Significant digits of result numbers: 6 at start, 12 after any save.
extern int resultPrecision;

// One file tag this program declares it reads, written into "support".
struct FileVersionRecord {
    QString tag;
    int compatibility = 0;
};

// The document: the root of one model, opened, saved, undone by snapshot and
// closed as a whole. Exactly one project is current; the constructor makes
// it so. It owns its top-level parts, the grids of spatially varying values,
// the construction-lines part and its test-information record.
class Project : public QObject, public Object {
    Q_OBJECT
    CLF_OBJECT_CLASS(Project)

public:
    using PartMember = void (Part::*)();
    using PartPredicate = bool (Part::*)();
    using ShapeMember = void (Shape::*)();
    using ObjectMember = void (Object::*)();

    Project();
    explicit Project(PrototypeTag);
    ~Project() override;

    static void declareAttributes();
    // The application's current project; null without an application or a
    // project.
    static Project* current();

    // ---- document
    virtual XmlIOList* memberList() { return nullptr; }
    virtual QString fileVersionTag() const;
    virtual Container<Part>* parts() { return parts_; }
    virtual const Container<Part>* parts() const { return parts_; }
    virtual void forEachShapeOfType(ShapeMember function, const Type& type);
    virtual void forEachShape(ShapeMember function);
    virtual void forEachShape(ObjectMember function);
    virtual bool open(const QString& fileName);
    // The top of the scene tree, made on first request while scene objects
    // are enabled.
    so::Base* sceneObject() override;
    void createSceneObject() override;
    virtual bool save(const QString& fileName, bool& compress);
    // Clears the selection, stops being current, forgets the file keys and
    // deletes the project.
    virtual void close();
    virtual void setSaved(bool saved) { saved_ = saved; }
    virtual bool isSaved() const { return saved_; }
    virtual void setModified(bool modified) { saved_ = !modified; }
    virtual bool isModified() const { return !saved_; }
    virtual const BoundingBox& boundingBox() const { return boundingBox_; }
    virtual void updateBoundingBox();
    // Widens the box to the point (an imported drawing's loose lines).
    void extendBoundingBox(const geometry::Point& point) { boundingBox_.extend(point); }
    // The plan diagonal; 1 while it is exactly 0.
    virtual double boundingBoxDiagonal() const;
    virtual bool is2d();
    virtual void objectSelected(Object* object) { Q_UNUSED(object) }
    virtual void exportDxf(const QString& fileName);
    // failed is set when the drawing was read but could not be converted.
    virtual bool importDxf(const QString& fileName, bool* failed = nullptr);
    virtual bool isDxfFile(const QString& fileName) const;
    virtual bool convertDxf(const std::any& entities);
    virtual bool importXml(const QString& fileName);
    virtual bool isXmlFile(const QString& fileName) const;
    virtual void makeCurrent();
    // True when the user refuses to unlock, so that the caller gives up.
    virtual bool askToUnlock(bool* unlocked = nullptr);
    virtual double deformationScaleFactor(int sliderValue) const;
    virtual int criticalLoadCaseIndex() const { return 0; }
    virtual int currentLoadCaseNumber() const { return 0; }
    virtual Object* currentLoadCase() { return nullptr; }
    virtual Object* loadCase(int index) { Q_UNUSED(index) return nullptr; }
    virtual const Object* loadCase(int index) const { Q_UNUSED(index) return nullptr; }
    // A new calculation node of the running layer (owner may be null).
    virtual Node* createNode(Object* owner, bool flag);
    // The top-level engine zone whose short label is the text.
    virtual Object* objectByName(const QString& text);
    virtual void exportLPVariables(const QString& fileName) { Q_UNUSED(fileName) }
    // The mechanism drawing: type 0 DXF, 1 Asymptote, 2 EPS; withSolution
    // adds the entities the solve made.
    virtual void exportDrawing(int type, const QString& fileName, bool withSolution = false);
    virtual double testResultValue(double answer) const { return answer; }
    virtual bool hasFewerThanTwoZones() const { return false; }
    virtual bool allowsUndo() const { return true; }
    virtual void restoreAfterUndo() {}
    virtual void clearCachedResults() {}
    virtual double temperatureActual() const { return 0.0; }
    virtual bool hasMasonryMaterial() const { return false; }
    virtual void lock();
    virtual void unlock();
    // Releases everything the project owns: parts, construction lines,
    // value grids, test information and the edited-objects list.
    virtual void deleteParts();
    virtual bool readFile(const QString& fileName);
    virtual bool writeFile(const QString& fileName, bool& compress);
    virtual void writeOptions(QDomDocument& document, QDomElement& options);
    virtual bool readOptions(const QDomElement& options);
    // Whether a file of the generic or an older tag may be read.
    virtual bool acceptFileTag(const QDomElement& root, const QString& fileName);
    virtual void registerSupportedVersions();
    virtual void printToOutput(const QString& text);
    virtual void installLinkHandler();
    virtual void removeLinkHandler();

    // ---- object side
    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    String name() const override;
    void updateViewer() override;
    bool isLocked() const override { return locked_; }
    void show() override;
    bool isContainer() const override { return true; }
    XmlIOList* containers() override { return &containers_; }
    XmlIOList* xmlChildren() override { return &xmlChildren_; }

    // ---- reading and writing files
    // The "support" element of the file last read (when checked) or written.
    const QDomElement& supportElement() const { return supportElement_; }
    bool checkFileVersion(const QDomElement& root, const QString& fileName);
    void writeSupport(QDomDocument& document, QDomElement& root);
    void fixConstructionLinesPart();
    // "zelk_gui_Win64_version.2.3.1.26620".
    QString versionEntry() const;
    const QStringList& versionHistory() const { return versionHistory_; }
    bool hasStoredCamera() const { return hasStoredCamera_; }
    bool needsConversion() const { return needsConversion_; }
    void setNeedsConversion(bool value) { needsConversion_ = value; }
    XmlIOConverter* converter() const { return converter_; }
    void setConverter(XmlIOConverter* converter) { converter_ = converter; }
    // The report content; the product project makes and deletes it.
    ReportData* reportData() const { return reportData_; }
    void setReportData(ReportData* data) { reportData_ = data; }
    // Fills the document from a file, plain text first, then compressed.
    // The reason of a failure goes to problemText when given.
    static bool readFileIntoDocument(const QString& fileName, QDomDocument& document,
                                     QString* problemText = nullptr);
    // The product prefix of a file's root tag ("ZELK"), empty when unreadable.
    static QString filePrefix(const QString& fileName);
    static void registerFileVersion(const FileVersionRecord& record);
    static const QList<FileVersionRecord>& supportedVersions() { return supportedVersions_; }
    static QString currentFileTag() { return currentFileTag_; }
    static void setCurrentFileTag(const QString& tag) { currentFileTag_ = tag; }

    // ---- members
    Part* constructionLinesPart();
    // Files the line in the construction-lines part (its end points are
    // filed by the line classes that own them).
    void addConstructionLine(Shape* line);
    void removeConstructionLine(Shape* line);
    void clearConstructionLines();
    Container<SpatialValues>* spatialValues() { return spatialValues_; }
    QList<Object*>* editedObjects() const { return editedObjects_; }
    // The project takes the list and releases the one it held.
    void setEditedObjects(QList<Object*>* objects);
    bool isUpdateViewerEnabled() const { return updateViewerEnabled_; }
    String title() const { return title_; }
    void setTitle(const String& title);
    String comments() const { return comments_; }
    void setComments(const String& comments);
    String tags() const { return tags_; }
    void setTags(const String& tags);
    void setLocked(bool locked);
    TestInformation* testInformation() const { return testInformation_; }
    // Restores the current project's hooks of the object kernel.
    static void installKernelHooks();

    // ---- process-wide state
    static bool askBeforeUnlock;
    static bool isReadingFile;
    static bool isInitialisingAfterRead;
    static bool isFinishingRead;
    static bool isSavingFile;

signals:
    void isSolved();
    void isReset();

public slots:
    virtual void solve() {}
    virtual void update_display(double deformation) { Q_UNUSED(deformation) }
    virtual void draggerFinished() {}
    virtual CLF_NUMBER solve_LP_iterative() { return 0; }
    virtual void enableUpdateViewer();
    virtual void disableUpdateViewer();
    virtual void hideViewer();
    virtual void exportCsv(const QString& fileName);
    virtual void exportGsa(const QString& fileName);
    virtual void exportScriptCylinder(const QString& fileName);
    virtual void exportScriptLine(const QString& fileName);
    virtual void objectLinkActivated(const QUrl& link);
    virtual void helpLinkActivated(const QUrl& link);
    virtual void displayMessage(const QUrl& link);
    virtual void displayMessage(const QString& message);

private:
    void construct();
    void setProgressLabel(const QString& text);
    void exportParts(const QString& fileName, PartMember exporter, const char* header);
    bool readDocument(const QString& fileName);

    static QString currentFileTag_;
    static QList<FileVersionRecord> supportedVersions_;

    QMap<QString, QString> levelTexts_;
    XmlIOList containers_;
    XmlIOList xmlChildren_;
    String title_;
    String comments_;
    String tags_;
    bool needsConversion_ = false;
    XmlIOConverter* converter_ = nullptr;
    ReportData* reportData_ = nullptr;
    std::unique_ptr<QDomDocument> document_;
    TestInformation* testInformation_ = nullptr;
    bool saved_ = false;
    bool locked_ = false;
    bool hasStoredCamera_ = false;
    bool updateViewerEnabled_ = true;
    BoundingBox boundingBox_;
    double boundingBoxDiagonal_ = 0.0;
    Container<Part>* parts_ = nullptr;
    QDomElement supportElement_;
    // The project's element while a file is read.
    QDomElement projectElement_;
    Part* constructionLinesPart_ = nullptr;
    Container<SpatialValues>* spatialValues_ = nullptr;
    QStringList versionHistory_;
    QList<Object*>* editedObjects_ = nullptr;
};

} // namespace clf
