/*
 * Supplies one process-wide table of callbacks through which kernel objects reach the application,
 * project, selection and viewer. The table is filled with inert defaults on first access, so
 * kernel code can call a hook before a higher layer has set it. Code gets at the table through
 * kernelHooks(), and reset() overwrites whatever had been put there with the defaults.
 */
#include "kernelObj/KernelHooks.h"

#include "kernelObj/Product.h"
#include <QCoreApplication>

#include <iostream>

namespace clf {

namespace {

void setDefaults(KernelHooks& hooks)
{
    // Assigning a fresh struct first also returns the plain members, applicationExists and
    // supportAddress, to their initial values. The function members are empty after it, and
    // calling an empty std::function throws, so a hook added to the struct needs a default below.
    hooks = KernelHooks();
    hooks.messageBox = [](int, const QString& text) {
        std::cout << text.toStdString() << std::endl;
        return 0;
    };
    hooks.messageBoxButtons = [](int, const QString& text, const QStringList&) {
        std::cout << text.toStdString() << std::endl;
        return 0;
    };
    hooks.displayName = [] { return QString(); };
    // The explicit return type keeps this a reference; without it the lambda would return a copy
    // and the hook would refer to a temporary. The application name is read at each call, so a
    // name set later is used.
    hooks.product = []() -> const Product& { return Product::of(QCoreApplication::applicationName()); };
    hooks.showKeys = [] { return false; };
    hooks.viewAll = [] { return true; };
    hooks.select = [](Object*) { return false; };
    hooks.deselect = [](Object*) { return false; };
    hooks.hasCurrentProject = [] { return false; };
    hooks.isReadingFile = [] { return false; };
    hooks.isInitialisingAfterRead = [] { return false; };
    hooks.projectViewerUpdatesEnabled = [] { return false; };
    hooks.setProjectModified = [] {};
    hooks.addPartToProject = [](Object*, Object*) { return false; };
    hooks.removePartFromProject = [](Object*, Object*) { return false; };
    hooks.removePartFromCurrentProject = [](Object*) {};
    hooks.createNode = [](Object*, bool) -> Node* { return nullptr; };
    hooks.boundingBox = [] { return BoundingBox(); };
    hooks.updateBoundingBox = [] {};
    hooks.boundingBoxDiagonal = [] { return 1.0; };
    hooks.addConstructionLine = [](Shape*) {};
    hooks.facetDefaultColor = [] { return 0xEBEBEBFFu; };
    hooks.sceneObjectsEnabled = [] { return false; };
    hooks.createSceneObject = [](Shape*) -> so::Base* { return nullptr; };
    hooks.createPartSceneObject = [](Object*) -> so::Base* { return nullptr; };
    hooks.createProjectSceneObject = [](Object*) -> so::Base* { return nullptr; };
    hooks.createSegment = [](const geometry::Point&, const geometry::Point&) -> so::Segment* { return nullptr; };
    hooks.addToSelection = [](Shape*) {};
    hooks.viewerSelectNode = [](so::Base*) {};
    hooks.viewerDeselectNode = [](so::Base*) {};
    hooks.clearSolidIdentificationRefusal = [] {};
    hooks.addPoint = [](Point*) {};
    hooks.findPointAt = [](const geometry::Point&) -> Point* { return nullptr; };
    hooks.splitLine = [](Line*, Point*) { return false; };
    hooks.partOfRegion = [](const Object*) -> Object* { return nullptr; };
    hooks.updateObjectDisplay = [](Shape*) {};
}

} // namespace

KernelHooks& KernelHooks::instance()
{
    // Allocated once and not deleted, so the table outlasts static objects that are destroyed at
    // process exit.
    static KernelHooks* hooks = [] {
        auto* h = new KernelHooks;
        setDefaults(*h);
        return h;
    }();
    return *hooks;
}

void KernelHooks::reset()
{
    // The table is overwritten in place, so references to it taken earlier stay valid.
    setDefaults(instance());
}

void markProjectModified()
{
    KernelHooks& hooks = kernelHooks();
    // The project is asked for first, so the reading flag is looked at only when there is a
    // project it can belong to.
    if (hooks.hasCurrentProject() && !hooks.isReadingFile())
        hooks.setProjectModified();
}

} // namespace clf
