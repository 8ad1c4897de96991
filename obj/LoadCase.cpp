/*
 * Manages what a load case holds from a solve: its solids, its visual parts and its deformation
 * scale. The scale is read from the load case or from one static view common to all of them,
 * depending on the per-load-case switch. The scene object is made on first request.
 */
#include "obj/LoadCase.h"

#include "att/XmlAttrib.h"
#include "kernelObj/KernelHooks.h"
#include "obj/StructuralHooks.h"
#include "shape/Shape.h"

#include <algorithm>
#include <vector>

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(LoadCase, Object)

namespace {

struct SharedView {
    bool perLoadCase = true;
    double deformationScale = 0.0;
};

// Being a function-local static, the view is built on the first call, whatever the order of static
// initialisation elsewhere.
SharedView& sharedView()
{
    static SharedView view;
    return view;
}

} // namespace

LoadCase::LoadCase()
{
    visualParts_ = new Container<Object>(this, String("visualParts"), true);
    solids_ = new Container<Shape>(this, String("solids"), true);
}

LoadCase::LoadCase(PrototypeTag tag) : Object(tag) {}

// The containers own nothing: what a load case made or read is released
// here, or every close and undo would leak it. Objects of other owners stay.
LoadCase::~LoadCase()
{
    if (solids_)
        solids_->deleteObjects();
    if (visualParts_) {
        // Own objects are collected first, each pointer once, because an object listed twice would
        // otherwise be deleted twice. The container is emptied before any of them is destroyed.
        std::vector<Object*> own;
        for (int i = 0; i < visualParts_->count(); ++i) {
            Object* object = visualParts_->at(i);
            if (object && object->parent() == this && std::find(own.begin(), own.end(), object) == own.end())
                own.push_back(object);
        }
        visualParts_->clear();
        for (Object* object : own)
            object->deleteObject();
    }
    level_.containers().clear();
    delete visualParts_;
    delete solids_;
}

void LoadCase::declareAttributes()
{
    classRecord().attributes.xml.append(
        new XmlAttributeDirect<LoadCase, String>(&LoadCase::name_, QStringLiteral("name")));
}

bool LoadCase::viewPerLoadCase()
{
    return sharedView().perLoadCase;
}

void LoadCase::setViewPerLoadCase(bool perLoadCase)
{
    sharedView().perLoadCase = perLoadCase;
}

double LoadCase::sharedDeformationScale()
{
    return sharedView().deformationScale;
}

void LoadCase::setSharedDeformationScale(double scale)
{
    sharedView().deformationScale = scale;
}

void LoadCase::clearResults()
{
    if (visualParts_)
        visualParts_->clear();
    if (solids_)
        solids_->deleteObjects();
    deformationScaleMax_ = 0.0;
    status_ = 0;
    deformationScale_ = 0.0;
    // Zeroed whatever the switch says, so clearing one load case also resets the scale the others
    // show while it is off.
    sharedView().deformationScale = 0.0;
}

double LoadCase::deformationScale() const
{
    return viewPerLoadCase() ? deformationScale_ : sharedDeformationScale();
}

void LoadCase::setDeformationScale(double scale)
{
    // The own scale is stored in both modes. With the switch off, setting 5 here makes another
    // load case with its own 2 show 5, and 2 again once the switch is on.
    deformationScale_ = scale;
    if (!viewPerLoadCase())
        sharedView().deformationScale = scale;
}

so::Base* LoadCase::sceneObject()
{
    if (!hasSceneObject())
        createSceneObject();
    return Object::sceneObject();
}

void LoadCase::createSceneObject()
{
    const KernelHooks& hooks = kernelHooks();
    if (hasSceneObject() || keyField() == -2 || !hooks.applicationExists || !hooks.sceneObjectsEnabled())
        return;
    setSceneObjectPointer(structuralHooks().createLoadCaseSceneObject(this));
}

} // namespace clf
