/*
 * Keeps the scene tree of a project and exports it to a file. Loads, supports and flow boundaries
 * hang in groups behind switches under one display group, while diagrams and construction lines
 * are shown by adding their group to the root and hidden by removing it. Other scene objects enter
 * a group by their root node, and adding twice or removing an absent node changes nothing. The
 * groups carry references of this object, so a hidden group keeps its content. writeScene() wraps
 * the root in a temporary separator and, for VRML, converts a copy of it.
 */
#include "so/Project.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/actions/SoToVRML2Action.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/VRMLnodes/SoVRMLGroup.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace so {

namespace {

// A null group or node is ignored, so an out-of-range diagram index from diagramGroup() ends here
// without effect.
void addOnce(SoGroup* group, SoNode* node)
{
    if (group && node && group->findChild(node) < 0)
        group->addChild(node);
}

void removeIfChild(SoGroup* group, SoNode* node)
{
    if (group && node && group->findChild(node) >= 0)
        group->removeChild(node);
}

// The homogeneous point of a NURBS curve at t (de Boor), as a plain point.
SbVec3f curvePoint(const std::vector<SbVec4f>& points, const std::vector<float>& knots, int degree, float t)
{
    const int n = static_cast<int>(points.size());
    // Finds the knot span holding t. The limit n - 1 puts the end of the curve into the last span:
    // with degree 2, 3 points and knots 0 0 0 1 1 1, span stays 2 even for t = 1.
    int span = degree;
    while (span < n - 1 && t >= knots[static_cast<std::size_t>(span + 1)])
        ++span;
    std::vector<SbVec4f> d;
    for (int j = 0; j <= degree; ++j)
        d.push_back(points[static_cast<std::size_t>(span - degree + j)]);
    // Each round blends neighbours in place. j runs downwards because d[j] needs d[j - 1] from the
    // round before; upwards it would read a value already replaced. Equal knots give a = 0 and so
    // avoid a division by zero.
    for (int r = 1; r <= degree; ++r)
        for (int j = degree; j >= r; --j) {
            const float left = knots[static_cast<std::size_t>(j + span - degree)];
            const float right = knots[static_cast<std::size_t>(j + 1 + span - r)];
            const float a = right > left ? (t - left) / (right - left) : 0.0f;
            d[static_cast<std::size_t>(j)] = d[static_cast<std::size_t>(j - 1)] * (1.0f - a) + d[static_cast<std::size_t>(j)] * a;
        }
    const SbVec4f& h = d[static_cast<std::size_t>(degree)];
    // Division by the weight comes last, after blending in four dimensions. A quarter circle with
    // weights 1, 0.707, 1 gives (0.6035, 0.6035, 0, 0.8535) at its middle, which becomes (0.707,
    // 0.707, 0), a point on the unit circle.
    return h[3] != 0.0f ? SbVec3f(h[0] / h[3], h[1] / h[3], h[2] / h[3]) : SbVec3f(h[0], h[1], h[2]);
}

// Coin's VRML conversion tessellates NURBS curves through OpenGL and crashes
// without a context: the converted copy carries each arc as a polyline.
void replaceCurvesByPolylines(SoSeparator* scene)
{
    SoSearchAction search;
    search.setType(SoNurbsCurve::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(scene);
    const SoPathList& paths = search.getPaths();
    for (int i = 0; i < paths.getLength(); ++i) {
        const SoPath* path = paths[i];
        auto* curve = static_cast<SoNurbsCurve*>(path->getTail());
        auto* parent = path->getLength() > 1 ? dynamic_cast<SoGroup*>(path->getNodeFromTail(1)) : nullptr;
        const int at = parent ? parent->findChild(curve) : -1;
        if (at < 0)
            continue;
        SoCoordinate4* coordinates = nullptr;
        // The nearest coordinate node before the curve is the one in force. Just the siblings are
        // searched; if none is found, the curve is replaced by an empty polyline.
        for (int j = at - 1; j >= 0 && !coordinates; --j)
            coordinates = dynamic_cast<SoCoordinate4*>(parent->getChild(j));
        std::vector<SbVec4f> points;
        if (coordinates)
            for (int j = 0; j < std::min(coordinates->point.getNum(), curve->numControlPoints.getValue()); ++j)
                points.push_back(coordinates->point[j]);
        std::vector<float> knots(curve->knotVector.getValues(0),
                                 curve->knotVector.getValues(0) + curve->knotVector.getNum());
        // A NURBS curve has as many knots as points plus degree plus 1, so 6 knots and 3 points
        // give degree 2.
        const int degree = static_cast<int>(knots.size()) - static_cast<int>(points.size()) - 1;
        auto* polyline = new SoSeparator;
        auto* vertices = new SoCoordinate3;
        // A new coordinate node starts with one point at the origin, which would otherwise be
        // counted for an empty curve.
        vertices->point.setNum(0);
        if (degree >= 1 && points.size() > static_cast<std::size_t>(degree)) {
            // The curve is defined from knots[degree] to knots[point count], here sampled at 49
            // points including both ends.
            const float first = knots[static_cast<std::size_t>(degree)];
            const float last = knots[points.size()];
            const int steps = 48;
            for (int k = 0; k <= steps; ++k)
                vertices->point.set1Value(k, curvePoint(points, knots, degree, first + (last - first) * k / steps));
        }
        auto* lines = new SoLineSet;
        lines->numVertices.setValue(vertices->point.getNum());
        polyline->addChild(vertices);
        polyline->addChild(lines);
        // Taking the curve's own position keeps the sibling order, so the polyline is drawn with
        // the same colour and line style; its separator keeps the new coordinates from later
        // siblings.
        parent->replaceChild(at, polyline);
    }
}

QString dataFolder()
{
    return clf::Application::exists() ? clf::Application::instance()->applicationDataPath() : QDir::tempPath();
}

} // namespace

Project::Project(clf::Object* project) : Rooted<Base>(project)
{
    if (project)
        setName(project->shortClassName());
    // The newest project scene becomes the current one, even while an older one lives.
    current_ = this;
    leading_ = new SoGroup;
    loads_ = new SoGroup;
    supports_ = new SoGroup;
    loadsSwitch_ = new SoSwitch;
    supportsSwitch_ = new SoSwitch;
    display_ = new SoGroup;
    constructionLines_ = new SoGroup;
    infiniteConstructionLines_ = new SoGroup;
    flowBoundary_ = new SoGroup;
    flowBoundarySwitch_ = new SoSwitch;
    for (SoGroup*& diagram : diagrams_)
        diagram = new SoGroup;
    // Groups may be taken out of the scene and put back, and the diagrams start outside it, so
    // they need references here. The switches stay under display_, which holds them.
    for (SoGroup* group : {leading_, loads_, supports_, display_, constructionLines_, infiniteConstructionLines_,
                           flowBoundary_})
        group->ref();
    for (SoGroup* diagram : diagrams_)
        diagram->ref();

    // Nested, so hiding the construction lines hides the infinite ones with them.
    constructionLines_->addChild(infiniteConstructionLines_);
    addNode(leading_);
    addNode(display_);
    display_->addChild(loadsSwitch_);
    display_->addChild(supportsSwitch_);
    display_->addChild(flowBoundarySwitch_);
    loadsSwitch_->addChild(loads_);
    supportsSwitch_->addChild(supports_);
    flowBoundarySwitch_->addChild(flowBoundary_);
    // A new switch shows none of its children until one is chosen.
    for (SoSwitch* choice : {loadsSwitch_, supportsSwitch_, flowBoundarySwitch_})
        choice->whichChild = 0;
    if (settings().showConstructionLines())
        addNode(constructionLines_);
}

Project::~Project()
{
    for (SoGroup* group : {leading_, loads_, supports_, display_, constructionLines_, infiniteConstructionLines_})
        group->unref();
    for (SoGroup* diagram : diagrams_)
        diagram->unref();
    flowBoundary_->unref();
    // Only its own pointer: a newer project scene stays current.
    if (current_ == this)
        current_ = nullptr;
}

void Project::update()
{
    if (clf::kernelHooks().isReadingFile())
        return;
    if (clf::Project* model = project())
        model->forEachShape(static_cast<clf::Project::ObjectMember>(&clf::Object::updateViewer));
}

clf::Project* Project::project() const
{
    return static_cast<clf::Project*>(object());
}

bool Project::writeScene(int format, const clf::String& fileName)
{
    if (format != 0 && format != 1)
        return false;
    QString name = fileName.toQString();
    if (name == QLatin1String("UNDEFINED"))
        name = dataFolder() + QDir::separator()
               + (format == 1 ? QStringLiteral("clf_VRML.wrl") : QStringLiteral("clf_INVENTOR.txt"));
    auto* top = new SoSeparator;
    top->ref();
    top->addChild(root());
    SoNode* written = top;
    if (format == 1) {
        // The conversion replaces curve nodes, so it works on a copy and leaves the displayed
        // scene untouched.
        auto* copy = static_cast<SoSeparator*>(top->copy());
        copy->ref();
        replaceCurvesByPolylines(copy);
        SoToVRML2Action convert;
        convert.apply(copy);
        written = convert.getVRML2SceneGraph();
        // Referenced before the converter goes out of scope, so that the converted scene survives
        // until it is written.
        written->ref();
        copy->unref();
    }
    SoWriteAction writer;
    SoOutput* output = writer.getOutput();
    bool ok = output->openFile(QFile::encodeName(name).constData()) != 0;
    if (ok) {
        if (format == 1)
            output->setHeaderString("#VRML V2.0 utf8");
        writer.apply(written);
        output->closeFile();
        // The write action returns no result, so success is judged by the file, after closing has
        // flushed it; an empty file counts as failure.
        ok = QFileInfo(name).size() > 0;
    }
    // For format 0 written is top itself, which must be released just once.
    if (written != top)
        written->unref();
    top->unref();
    return ok;
}

void Project::addLoad(Base* scene)
{
    addOnce(loads_, rootOf(scene));
}

void Project::removeLoad(Base* scene)
{
    removeIfChild(loads_, rootOf(scene));
}

void Project::addSupport(Base* scene)
{
    addOnce(supports_, rootOf(scene));
}

void Project::removeSupport(Base* scene)
{
    removeIfChild(supports_, rootOf(scene));
}

void Project::addSupportNode(SoNode* node)
{
    addOnce(supports_, node);
}

void Project::removeSupportNode(SoNode* node)
{
    removeIfChild(supports_, node);
}

void Project::addFlowBoundaryNode(SoNode* node)
{
    addOnce(flowBoundary_, node);
}

void Project::removeFlowBoundaryNode(SoNode* node)
{
    removeIfChild(flowBoundary_, node);
}

SoGroup* Project::constructionGroupOf(Base* scene) const
{
    // The group follows the line's present infinitView() setting. Remove a line before changing
    // that setting and add it again afterwards; otherwise the removal looks in the other group and
    // leaves the line where it was.
    auto* line = scene ? dynamic_cast<clf::ConstructionLine*>(scene->object()) : nullptr;
    return line && line->infinitView() ? infiniteConstructionLines_ : constructionLines_;
}

void Project::addConstructionLine(Base* scene)
{
    addOnce(constructionGroupOf(scene), rootOf(scene));
}

void Project::removeConstructionLine(Base* scene)
{
    removeIfChild(constructionGroupOf(scene), rootOf(scene));
}

SoGroup* Project::diagramGroup(int index) const
{
    return index >= 0 && index < diagramCount ? diagrams_[index] : nullptr;
}

void Project::addToDiagram(Base* scene, int index)
{
    addOnce(diagramGroup(index), rootOf(scene));
}

void Project::clearDiagrams()
{
    // Empties the groups but leaves them in place, so a shown diagram stays shown and displays
    // what is added next.
    for (SoGroup* diagram : diagrams_)
        diagram->removeAllChildren();
}

void Project::showDiagram(int index)
{
    addNode(diagramGroup(index));
}

void Project::hideDiagram(int index)
{
    removeNode(diagramGroup(index));
}

void Project::showLoads()
{
    loadsSwitch_->whichChild = 0;
}

void Project::hideLoads()
{
    // The loads stay in their group, so loads can be added or removed while hidden and appear
    // correctly at the next showLoads().
    loadsSwitch_->whichChild = SO_SWITCH_NONE;
}

void Project::showSupports()
{
    supportsSwitch_->whichChild = 0;
}

void Project::hideSupports()
{
    supportsSwitch_->whichChild = SO_SWITCH_NONE;
}

void Project::showFlowBoundaries()
{
    flowBoundarySwitch_->whichChild = 0;
}

void Project::hideFlowBoundaries()
{
    flowBoundarySwitch_->whichChild = SO_SWITCH_NONE;
}

void Project::showConstructionLines()
{
    addNode(constructionLines_);
}

void Project::hideConstructionLines()
{
    // The group survives its removal through the reference taken in the constructor, and lines may
    // still be added to it.
    removeNode(constructionLines_);
}

void Project::showInfiniteConstructionLines()
{
    // Has a visible effect just while the construction lines themselves are shown, as the group
    // hangs inside theirs.
    addOnce(constructionLines_, infiniteConstructionLines_);
}

void Project::hideInfiniteConstructionLines()
{
    removeIfChild(constructionLines_, infiniteConstructionLines_);
}

} // namespace so
