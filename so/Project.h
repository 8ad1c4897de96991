#pragma once

#include "so/Drawn.h"

class SoGroup;
class SoNode;
class SoSwitch;

namespace clf {
class Project;
}

namespace so {

// The scene object of the project, top of the scene tree, which the main
// window puts into the viewer. Beside its parts' roots it keeps fixed groups
// into which loads, supports, edge decorations, construction lines and result
// diagrams go, so each category shows and hides as a whole. The project scene
// made last is current until it is destroyed.
class Project : public Rooted<Base> {
public:
    static constexpr int diagramCount = 4;

    explicit Project(clf::Object* project);
    ~Project() override;

    // The current project scene; null when none exists.
    static Project* current() { return current_; }

    // Updates every shape's scene object, except while a file is read.
    void update() override;
    virtual clf::Project* project() const;
    // Format 0 Open Inventor, 1 VRML 2.0; "UNDEFINED" names "clf_INVENTOR.txt"
    // or "clf_VRML.wrl" in the application's data folder. A named file is
    // created or replaced; false when it cannot be written or the format is
    // another.
    virtual bool writeScene(int format, const clf::String& fileName);

    // Nothing is added twice, nothing removed that is not a child.
    void addLoad(Base* scene);
    void removeLoad(Base* scene);
    void addSupport(Base* scene);
    void removeSupport(Base* scene);
    void addSupportNode(SoNode* node);
    void removeSupportNode(SoNode* node);
    void addFlowBoundaryNode(SoNode* node);
    void removeFlowBoundaryNode(SoNode* node);
    // Into the infinite group when its construction line is set to infinite view.
    void addConstructionLine(Base* scene);
    void removeConstructionLine(Base* scene);
    // Indexes 0 to 3; others are ignored.
    void addToDiagram(Base* scene, int index);
    void clearDiagrams();
    void showDiagram(int index);
    void hideDiagram(int index);
    void showLoads();
    void hideLoads();
    void showSupports();
    void hideSupports();
    void showFlowBoundaries();
    void hideFlowBoundaries();
    void showConstructionLines();
    void hideConstructionLines();
    void showInfiniteConstructionLines();
    void hideInfiniteConstructionLines();

    SoGroup* leadingGroup() const { return leading_; }
    SoGroup* loadsGroup() const { return loads_; }
    SoGroup* supportsGroup() const { return supports_; }
    SoSwitch* loadsSwitch() const { return loadsSwitch_; }
    SoSwitch* supportsSwitch() const { return supportsSwitch_; }
    SoGroup* displayGroup() const { return display_; }
    SoGroup* constructionLinesGroup() const { return constructionLines_; }
    SoGroup* infiniteConstructionLinesGroup() const { return infiniteConstructionLines_; }
    SoGroup* flowBoundaryGroup() const { return flowBoundary_; }
    SoSwitch* flowBoundarySwitch() const { return flowBoundarySwitch_; }
    // Null for an index outside 0 to 3.
    SoGroup* diagramGroup(int index) const;

private:
    SoGroup* constructionGroupOf(Base* scene) const;

    static inline Project* current_ = nullptr;

    SoGroup* leading_;
    SoGroup* loads_;
    SoGroup* supports_;
    SoSwitch* loadsSwitch_;
    SoSwitch* supportsSwitch_;
    SoGroup* display_;
    SoGroup* constructionLines_;
    SoGroup* infiniteConstructionLines_;
    SoGroup* flowBoundary_;
    SoSwitch* flowBoundarySwitch_;
    SoGroup* diagrams_[diagramCount];
};

} // namespace so
