#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include <QString>

namespace clf {

class Shape;

// One named case of loading that a solve is run for, with the results that
// belong to it: the rigid solids of its mechanism, the scale its deformed
// shape is shown at, the view the user last had of it and a status (0 not
// post-processed, 2 post-processed). The limit-analysis load case supplies
// combinedFactor and activate. While viewPerLoadCase is off (the solver
// clears it for a solve) one deformation scale serves every load case, and
// each keeps its own for when the switch returns.
class LoadCase : public Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(LoadCase)

public:
    LoadCase();
    // Prototypes of the derived classes: no key, no containers.
    explicit LoadCase(PrototypeTag tag);
    LoadCase(const LoadCase&) = delete;
    // Deletes the solids and what "visualParts" holds of its own.
    ~LoadCase() override;

    static void declareAttributes();

    static bool viewPerLoadCase();
    static void setViewPerLoadCase(bool perLoadCase);
    static double sharedDeformationScale();
    static void setSharedDeformationScale(double scale);

    virtual XmlIOList* memberList() { return nullptr; }
    // Empties "visualParts" without deleting, deletes the solids, and zeroes
    // the status and the scales (the shared one too).
    virtual void clearResults();
    virtual double combinedFactor() = 0;
    virtual void activate() = 0;
    // The load case's own name, apart from the object name of clf::Object
    // (file attribute "C"): these signatures override neither of Object's.
    virtual void setName(const QString& name) { name_ = String(name); }
    virtual String name() { return name_; }
    // Object's, for a clf::String and on a const load case.
    using Object::setName;
    using Object::name;
    // Where the load case's results stand after a solve.
    enum ResultsStatus { NotProcessed = 0, NoSolution = 1, Processed = 2 };
    virtual int status() { return status_; }
    virtual double deformationScale() const;
    virtual void setDeformationScale(double scale);

    void setDeformationScaleMax(double value) { deformationScaleMax_ = value; }
    double deformationScaleMax() const { return deformationScaleMax_; }
    void setSavedView(const QString& view) { savedView_ = view; }
    QString savedView() const { return savedView_; }
    void setView3D(bool view3D) { view3D_ = view3D; }
    bool view3D() const { return view3D_; }
    bool isActive() const { return isActive_; }

    Container<Object>* visualParts() const { return visualParts_; }
    Container<Shape>* solids() const { return solids_; }

    // ---- object
    // Made on first use, once the application exists, in runs that draw.
    so::Base* sceneObject() override;
    void createSceneObject() override;

protected:
    void setStatus(int status) { status_ = status; }
    void setActive(bool active) { isActive_ = active; }

private:
    int status_ = NotProcessed;
    double deformationScale_ = 0.0;
    double deformationScaleMax_ = 0.0;
    bool isActive_ = false;
    Container<Object>* visualParts_ = nullptr;
    Container<Shape>* solids_ = nullptr;
    String name_;
    QString savedView_;
    bool view3D_ = false;
};

} // namespace clf
