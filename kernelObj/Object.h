#pragma once

#include "clfbase/String.h"
#include "kernelObj/Base.h"
#include "kernelObj/ClassRecord.h"
#include "kernelObj/Parent.h"
#include "kernelObj/XmlIO.h"

#include <QMap>
#include <QPair>
#include <QString>

namespace so {
class Base;
}

namespace clf {

class Variant;
class VariantsList;
class Shape;

// Selects the bare constructor that makes a class prototype: invisible,
// key field -2, never registered.
struct PrototypeTag {
};

// The base of every persistent model object: registry key, parent, name,
// read attribute texts, visibility and scene object.
class Object : public Parent, public Base, public XmlIO {
public:
    Object();
    explicit Object(PrototypeTag);
    // Takes the source's parent and parent key; a fresh key and name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    ~Object() override;

    // ---- class identity and attribute lists (as every class level has them)
    static Type& buildId();
    static ClassRecord& classRecord();
    // Declares Object's attributes once and answers its nine lists.
    static AttributeSets& classAttributes();
    static XmlAttributes* classXmlAttributes();
    // A new list (owned by the caller) of Object's own property-editor
    // descriptors, static then dynamic, without the hidden ones.
    static PEAttributes* visiblePEAttributes();

    String idName() const override;
    String className() const override;
    const Type& id() const override;
    void xmlAttributes(XmlAttributes& list) const override;
    void reportAttributes(ReportAttributes& list) const override;
    void peAttributes(PEAttributes& list) const override;
    void explorerAttributes(ExplorerAttributes& list) const override;
    void internalAttributes(InternalAttributes& list) const override;
    void dynamicXmlAttributes(XmlAttributes& list) const override;
    void dynamicReportAttributes(ReportAttributes& list) const override;
    void dynamicPeAttributes(PEAttributes& list) const override;
    void dynamicExplorerAttributes(ExplorerAttributes& list) const override;
    // The key under which the registry holds this object, 0 when none.
    int key() const override;

    virtual ObjectFunctionList& classList();
    // The Object level of each kind, whatever the object's class.
    void objectXmlAttributes(XmlAttributes& list) const;
    void objectReportAttributes(ReportAttributes& list) const;
    void objectPeAttributes(PEAttributes& list) const;
    void objectExplorerAttributes(ExplorerAttributes& list) const;
    void objectInternalAttributes(InternalAttributes& list) const;
    void objectDynamicXmlAttributes(XmlAttributes& list) const;
    void objectDynamicReportAttributes(ReportAttributes& list) const;
    void objectDynamicPeAttributes(PEAttributes& list) const;
    void objectDynamicExplorerAttributes(ExplorerAttributes& list) const;

    // Forwarding forms: "Object" after "get" gives the Object level, the
    // others the whole list of the object's class.
    virtual void getObjectXmlAttributes(XmlAttributes& list) const { objectXmlAttributes(list); }
    virtual void getXmlAttributes(XmlAttributes& list) const { xmlAttributes(list); }
    virtual void getObjectReportAttributes(ReportAttributes& list) const { objectReportAttributes(list); }
    virtual void getReportAttributes(ReportAttributes& list) const { reportAttributes(list); }
    virtual void getObjectPeAttributes(PEAttributes& list) const { objectPeAttributes(list); }
    virtual void getPeAttributes(PEAttributes& list) const { peAttributes(list); }
    virtual void getObjectExplorerAttributes(ExplorerAttributes& list) const { objectExplorerAttributes(list); }
    virtual void getExplorerAttributes(ExplorerAttributes& list) const { explorerAttributes(list); }
    virtual void getObjectInternalAttributes(InternalAttributes& list) const { objectInternalAttributes(list); }
    virtual void getInternalAttributes(InternalAttributes& list) const { internalAttributes(list); }

    // ---- the Parent and XmlIO interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;
    bool prepareWrite() override { return true; }
    // The own step, then each container, then each further child, depth first.
    bool prepareWriteAll() override;
    void initAfterReadAll() override;
    void finishAfterReadAll() override;
    void prepareReadAll() override;
    void prepareRead() override {}
    Parent* create() const override;
    QString xmlTag() const override;
    bool omitWhenEmpty() const override { return false; }
    bool isEmpty() const override { return false; }

    // ---- per object
    virtual void peChildren(QList<QPair<PEAttrib*, Object*>>& list) { Q_UNUSED(list) }
    // One value referring to this object.
    virtual VariantsList toVariants() const;
    virtual Object* self() { return this; }
    virtual Shape* regionShape() { return nullptr; }
    virtual Shape* shape() { return nullptr; }
    virtual bool queueUpdate();
    virtual bool queueUpdateViewer();
    virtual bool showsNameAttribute() const { return true; }
    // The setting "showKeys".
    virtual bool showsKeyAttribute() const;
    virtual bool defaultShown() const { return false; }
    virtual void removeObject(Object* object) { Q_UNUSED(object) }
    virtual int thisObjectKey() const;
    virtual void setKey(int key) { keyField_ = key; }
    int keyField() const { return keyField_; }
    // "0x" and the low 32 bits of the address, eight lower-case hex digits.
    virtual QString addressText() const;
    // The class name after the first "::".
    virtual String shortClassName() const;
    // "12 Point".
    virtual String keyLabel() const;
    virtual void setName(const String& name);
    // Replaces "No_name", once, by the display name and the next number.
    virtual String name() const;
    virtual Variant nameValue() const;
    virtual String defaultName() const { return shortClassName(); }
    virtual void setDescription(const String& text);
    virtual String description() const;
    virtual void setHelpText(const String& text);
    virtual String helpText() const;
    virtual void selectInViewer();
    virtual void deselectInViewer();
    virtual so::Base* pickSceneObject() { return sceneObject(); }
    // 0 selected; 2 nothing to select; 4 refused by the selection.
    virtual int select();
    virtual bool deselect();
    virtual void highlight();
    virtual void unhighlight();
    // The object this one stands for in selection and naming.
    virtual const Object* thisObject() const { return this; }
    virtual Object* thisObject() { return this; }
    virtual void updateViewer();
    virtual void showVisual();
    virtual void hideVisual();
    virtual void showVisualSilently();
    virtual void hideVisualSilently();
    virtual void showVisualTemporarily();
    virtual void hideVisualTemporarily();
    virtual void registerTags() {}
    virtual bool isClassEnabled() const;
    virtual bool isLocked() const { return false; }
    virtual so::Base* getSceneObject() { return sceneObject(); }
    // The scene object; classes with a 3-D representation create it here.
    virtual so::Base* sceneObject() { return sceneObject_; }
    virtual bool isSelected() const;
    virtual void show();
    virtual void hide();
    virtual bool isContainer() const { return false; }
    // The named containers written, read and walked with the object; null
    // for objects without containers.
    virtual XmlIOList* containers() { return nullptr; }
    // Further document-tree children written inside the element; null.
    virtual XmlIOList* xmlChildren() { return nullptr; }
    virtual int nextNumber() { return nextInstanceNumber(); }
    virtual int selectionMultiplicity() const { return 1; }
    virtual Type selectionTypeId() const { return id(); }
    virtual bool isSelectionType(const Type& type) const;
    virtual void addObserver() {}
    virtual void createSceneObject() {}
    virtual void deleteSceneObject();
    virtual int nextInstanceNumber();

    bool hasSceneObject() const { return sceneObject_ != nullptr; }
    bool isVisible() const { return visible_; }
    // Setter of "S": shows (creating it) or hides the scene object.
    void setVisualShown(const bool& shown);
    // Getter of "S": whether a scene object exists and is shown.
    bool isVisualShown() const;
    bool isWritten() const { return written_; }
    void setWritten(bool written) { written_ = written; }
    // Every attribute of the element last read, by name.
    const QMap<QString, QString>& attributeTexts() const { return attributeTexts_; }

    // ---- updates
    static void suspendUpdates();
    static void resumeUpdates();
    static void enableUpdatesOnce();
    static bool updatesEnabled();
    static bool viewerUpdatesEnabled();
    void update() override;

    // The reader arms it at the start of a document; the first key 0 read
    // then shows the zero-key message and disarms it.
    static void setZeroKeyWarningArmed(bool armed);

    // ---- helpers for the element reader and writer of every class level
    // The descriptors of a class level as cached for the current document;
    // registers the level on first use (answers whether it was listed before).
    static XmlAttributes levelAttributes(const QString& className, const XmlAttributes& classList,
                                         bool* wasListed = nullptr);
    // Writes every enabled descriptor whose file text differs from its default
    // (descriptors without default always).
    void writeLevelAttributes(QDomElement& element, const XmlAttributes& descriptors);
    // Stores the element's attributes in the text map through the rename
    // rules of levelTag; when report is set, names that are not the XML name
    // of a descriptor in known are recorded as unrecognised under
    // levelTypeName. Call the base level's readXml first: it empties the map.
    void readLevelAttributes(const QDomElement& element, const QString& levelTag,
                             const QString& levelTypeName, const XmlAttributes& known, bool report);
    // Second pass of one level: stored texts, else defaults ("k" skipped).
    void applyLevelAttributes(const XmlAttributes& descriptors);
    // Command-line overrides of one level ("k" skipped).
    void applyLevelOverrides(const XmlAttributes& descriptors);
    // The name used in the unrecognised-properties report for a type.
    static QString levelTypeName(const Type& type);

    // Parent key as written in the file: the parent's key, 0 without one.
    int parentKeyForFile() const;
    // Setter of "k" while reading: records (file key, own key).
    void setFileKey(const int& fileKey);

protected:
    void parentChanged() override;
    void setSceneObjectPointer(so::Base* sceneObject) { sceneObject_ = sceneObject; }
    QMap<QString, QString>& attributeTextsForReading() { return attributeTexts_; }

private:
    static void declareAttributes();
    void runOnChildren(void (XmlIO::*step)());

    int keyField_ = -1;
    bool updatePendingFree_ = true;
    bool viewerUpdatePendingFree_ = true;
    QMap<QString, QString> attributeTexts_;
    bool written_ = true;
    so::Base* sceneObject_ = nullptr;
    bool visible_ = true;
    String description_;
    String helpText_;
    mutable QString name_ = QStringLiteral("No_name");
};

// The first of the type words ("Abutment", "Skewback", "Span", "Ring",
// "Block", "Load Case", "Pier") that the text contains, translated.
QString translateTypeWords(const QString& text);

} // namespace clf
