#pragma once

#include "clfbase/Color.h"
#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <QImage>
#include <QString>

#include <memory>

namespace eng {

class Zone;

// A definition assigned to zones (in the product a structural definition):
// a display colour (a new one has none), an optional master it was derived
// from, a used flag and the base image of its icon. The zones that hold it
// read its colour object, so a colour change is made in place.
class PhysicalDefinition : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PhysicalDefinition)

public:
    // No colour, no master, used; the current engine project is the parent
    // (none without one).
    PhysicalDefinition();
    explicit PhysicalDefinition(clf::PrototypeTag tag);
    PhysicalDefinition(const PhysicalDefinition&) = delete;
    // Frees the colour, and the master only when copyFrom made it.
    ~PhysicalDefinition() override;

    static void declareAttributes();
    static QString tr(const char* text);

    // The process-wide defaults per zone kind: none until a layer sets them.
    static PhysicalDefinition* defaultVertexDefinition() { return defaults()[0]; }
    static PhysicalDefinition* defaultBoundaryDefinition() { return defaults()[1]; }
    static PhysicalDefinition* defaultSolidDefinition() { return defaults()[2]; }
    static PhysicalDefinition* default3DDefinition() { return defaults()[3]; }

    // ---- the slots of the layers above
    virtual clf::XmlIOList* memberList() { return nullptr; }
    // A new definition on which copyFrom(this) has run.
    virtual PhysicalDefinition* clone() const;
    virtual bool hasMaterial() const { return false; }
    virtual bool isOpening() const { return false; }
    virtual const PhysicalDefinition* master() const { return master_; }
    virtual PhysicalDefinition* master() { return master_; }
    virtual bool isEngineeredElement() const { return false; }
    // The kinematic-variable bits the definition asks of the zone's vover lines.
    virtual int materialProperty(const Zone* zone, bool flag) const;
    virtual void reservedHook() {}
    virtual bool reservedFlag() const { return false; }
    virtual int supportValue(int index) const;
    virtual int supportCount() const { return 0; }
    virtual void setSupportKind(int code) { Q_UNUSED(code) }
    virtual int supportKind() const { return 0; }
    virtual bool isSpacer() const { return false; }
    // The post-solve diagram choices, kept by the layers' materials.
    virtual void setDiagramAfterSolve(int value) { Q_UNUSED(value) }
    virtual int diagramAfterSolve() const { return 0; }
    virtual void setDiagramAfterClick(int value) { Q_UNUSED(value) }
    virtual int diagramAfterClick() const { return 0; }
    // Used flag, colour (as a new object; a colourless source leaves the
    // colour), image path, and a new clone of the source's master (a source
    // without master leaves the master). Never the name or key.
    virtual void copyFrom(const PhysicalDefinition& other);

    // ---- colour
    const clf::Color* color() const { return color_.get(); }
    clf::Color* color() { return color_.get(); }
    // Takes the colour (none removes it).
    void setColor(clf::Color* color);
    // "r, g, b, a"; without a colour an internal-error line and "NULL color".
    QString colorString() const;
    // A new colour, opaque black, with the components the text gives; the
    // text "NULL color" (written by earlier versions for a definition
    // without colour) removes the colour.
    void setColorText(const QString& text);
    // The "  Change  " button: the colour dialog, then one undo step.
    void changeColor();
    bool alwaysEnabled() { return true; }

    // ---- master and the rest
    bool hasMaster() const { return master_ != nullptr; }
    // Not owned.
    void setMaster(PhysicalDefinition* master);
    bool isUsed() const { return isUsed_; }
    void setUsed(bool used) { isUsed_ = used; }
    QString imagePath() const { return imagePath_; }
    void setImagePath(const QString& path) { imagePath_ = path; }
    // The colour in the shape of the mask (the locked mask for a locked
    // definition); an empty image when an image cannot be loaded.
    QImage iconImage() const;

private:
    static PhysicalDefinition** defaults();
    void setOwnedMaster(PhysicalDefinition* master);

    QString imagePath_;
    std::unique_ptr<clf::Color> color_;
    bool isUsed_ = true;
    PhysicalDefinition* master_ = nullptr;
    // The master when copyFrom made it as a clone.
    std::unique_ptr<PhysicalDefinition> ownedMaster_;
};

} // namespace eng
