#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

#include <QString>

namespace ult {

class ConstraintList;
class ContactElement;
class Element;
class VoverPoint;

// The material of the limit-analysis layer: a unit weight, the diagrams to
// show after a click and after a solve, and the vover conditions it adds at
// vover points. This class answers those neutrally (ratio 1.0, no list); a
// material model that takes part in vover checks overrides them.
class Material : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Material)

public:
    Material();
    explicit Material(clf::PrototypeTag tag);
    Material(const Material&) = delete;
    ~Material() override;

    static void declareAttributes();
    static QString tr(const char* text);

    virtual clf::XmlIOList* memberList() { return nullptr; }
    // A new material of this object's own class (fresh key, default name)
    // with this one's values; null when the registry cannot make the class.
    virtual Material* clone() const;
    // The contact list for a contact element, the element list otherwise.
    virtual ConstraintList* createConstraintList(VoverPoint* point, Element* element);
    // How far the point's forces lie from the vover envelope; 1.0 here.
    virtual double voverRatio(VoverPoint* point);
    // Whether a row of a list this material made at the point carries a dual
    // value above 1e-08 in the current problem.
    virtual bool voverEnvelopeReached(VoverPoint* point);
    // Attaches the list, but only while a read is closing; otherwise nothing.
    virtual void addConstraintList(VoverPoint* point);
    // Appends " [Imperial]" to the name and rounds the unit weight to what
    // the current display unit shows with two digits; each call again.
    virtual void displayNameWithUnits();
    virtual QString postSolveDisplayCaption() const;
    virtual bool reservedQuery() const { return false; }
    // The "Change..." action of the Post-Solve Display group; nothing here.
    virtual void changePostSolveDisplay() {}
    // "None", or "Click: …; Solve: …" with the short diagram names.
    virtual clf::Variant postSolveDisplayText() const;
    // 1 "Normal"/"Normal Stress", 2 "Shear"/"Shear Stress", 4 empty,
    // anything else "Unknown type".
    virtual QString diagramTypeName(int type, bool shortName) const;
    virtual int defaultDiagramAfterSolve() const { return defaultAfterSolve; }
    virtual int defaultDiagramAfterClick() const { return defaultAfterClick; }
    virtual int numberOfDiagramTypes() const { return 2; }
    // Copies the unit weight and the two diagram settings; derived
    // materials call it first, then copy their own values.
    virtual void copyFrom(const Material& other);
    virtual ConstraintList* createContactConstraintList(VoverPoint* point, ContactElement* element);
    virtual ConstraintList* createElementConstraintList(VoverPoint* point);

    // Outside file reading: the list made for the point goes into its
    // "Constraint lists" with this material as its creator.
    void attachConstraintList(VoverPoint* point);

    double unitWeight() const { return unitWeight_; }
    void setUnitWeight(const double& value) { unitWeight_ = value; }
    int diagramAfterClick() const { return diagramAfterClick_; }
    int diagramAfterSolve() const { return diagramAfterSolve_; }
    void setDiagramAfterClick(const int& value) { diagramAfterClick_ = value; }
    void setDiagramAfterSolve(const int& value) { diagramAfterSolve_ = value; }

    void parentChanged() override;

private:
    static constexpr int defaultAfterClick = 0;
    static constexpr int defaultAfterSolve = 0;

    double unitWeight_ = 0.0;
    int diagramAfterClick_ = defaultAfterClick;
    int diagramAfterSolve_ = defaultAfterSolve;
};

} // namespace ult
