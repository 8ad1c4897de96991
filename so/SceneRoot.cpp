/*
 * Manages the Coin group of a scene object and its place in the scene tree, which mirrors the
 * model tree: the parent group is found through the model object's parent and that parent's scene
 * object. The constructor attaches the group and sets its draw style from the settings, and the
 * destructor undoes both. Both ask the owner for its model object, so the owner's Base part must
 * be constructed before this object and outlive it.
 */
#include "so/SceneRoot.h"

#include "kernel/Settings.h"
#include "kernelObj/Object.h"
#include "kernelObj/scene/Base.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>

#include <cmath>

namespace so {

namespace {

class FallbackSettings : public clf::Settings {
public:
    FallbackSettings() : clf::Settings(false) {}
};

// Infinity counts as not finite and gives the lower limit, not the upper: with limits 0.5 and 7.5,
// 9 becomes 7.5 but infinity 0.5.
float clamped(double value, const float limits[2])
{
    if (!std::isfinite(value) || value < limits[0])
        return limits[0];
    if (value > limits[1])
        return limits[1];
    return static_cast<float>(value);
}

} // namespace

float SceneRoot::lineWidthLimits[2] = {0.5f, 7.5f};
float SceneRoot::pointSizeLimits[2] = {0.5f, 10.0f};

clf::Settings& settings()
{
    // Looked up on each call, so settings registered later replace the fallback from then on.
    if (auto* running = dynamic_cast<clf::Settings*>(clf::BaseSettings::instance()))
        return *running;
    static FallbackSettings fallback;
    return fallback;
}

float SceneRoot::clampedLineWidth(double width)
{
    return clamped(width, lineWidthLimits);
}

float SceneRoot::clampedPointSize(double size)
{
    return clamped(size, pointSizeLimits);
}

SceneRoot::SceneRoot(Base* owner) : owner_(owner)
{
    SoDB::init();
    root_ = new SoGroup;
    attach();
    root_->ref();
    drawStyle_ = new SoDrawStyle;
    clf::Settings& values = settings();
    setStyleNode(values.drawStyle());
    drawStyle_->lineWidth = clampedLineWidth(values.lineWidth());
    drawStyle_->pointSize = clampedPointSize(values.pointSize());
    // Index 0 puts the style before all other children, since Coin applies it only to what
    // follows.
    root_->insertChild(drawStyle_, 0);
}

SceneRoot::~SceneRoot()
{
    removeNode(drawStyle_);
    detach();
    root_->unref();
}

void SceneRoot::addNode(SoNode* node)
{
    if (node && root_->findChild(node) < 0)
        root_->addChild(node);
}

void SceneRoot::removeNode(SoNode* node)
{
    if (node && root_->findChild(node) >= 0)
        root_->removeChild(node);
}

void SceneRoot::insertNode(SoNode* node, int index)
{
    // An index equal to the number of children appends: with three children, 3 is accepted and 4
    // ignored.
    if (node && index >= 0 && index <= root_->getNumChildren())
        root_->insertChild(node, index);
}

SoGroup* SceneRoot::rootOf(Base* scene)
{
    auto* nodes = dynamic_cast<SceneRoot*>(scene);
    return nodes ? nodes->root() : nullptr;
}

Base* SceneRoot::sceneObjectOf(const SoNode* node)
{
    // The cast from void* is valid only for user data stored as a Base*, as markPickable() does;
    // other user data on a node would be misread.
    return node ? static_cast<Base*>(node->getUserData()) : nullptr;
}

void SceneRoot::markPickable(SoNode* node) const
{
    node->setUserData(owner_);
}

void SceneRoot::setStyleNode(int style)
{
    switch (style) {
    case 1:
        drawStyle_->style = SoDrawStyle::LINES;
        break;
    case 2:
        drawStyle_->style = SoDrawStyle::POINTS;
        break;
    default:
        drawStyle_->style = style < 0 ? SoDrawStyle::INVISIBLE : SoDrawStyle::FILLED;
        break;
    }
}

clf::String SceneRoot::rootName() const
{
    return clf::String(QString::fromUtf8(root_->getName().getString()));
}

void SceneRoot::nameRoot(const clf::String& name)
{
    // Coin keeps only names that are valid identifiers; the short class names are.
    root_->setName(SbName(name.toQString().toUtf8().constData()));
}

void SceneRoot::attach()
{
    clf::Object* object = owner_->object();
    if (!object || !object->parent())
        return;
    // A parent without a Coin drawing gives null, and this root then stays unattached.
    if (SoGroup* parent = rootOf(object->parent()->sceneObject())) {
        if (parent->findChild(root_) < 0)
            parent->addChild(root_);
        parentRoot_ = parent;
    }
}

void SceneRoot::detach()
{
    // The parent's scene object is asked for only once hasSceneObject() has confirmed that there
    // is one.
    clf::Object* object = owner_->object();
    if (!object || !object->parent() || !object->parent()->hasSceneObject())
        return;
    if (SoGroup* parent = rootOf(object->parent()->sceneObject())) {
        if (parent->findChild(root_) >= 0)
            parent->removeChild(root_);
    }
    parentRoot_ = nullptr;
}

void SceneRoot::addChildRoot(Base* other)
{
    addNode(rootOf(other));
}

void SceneRoot::removeChildRoot(Base* other)
{
    removeNode(rootOf(other));
}

} // namespace so
