#pragma once

namespace clf {
class Project;
}

namespace clv {

// What the docks that show the model offer the main window: retranslate,
// refresh and update together, and show one project.
class ModelViewer {
public:
    virtual ~ModelViewer() = default;

    virtual void retranslate() = 0;
    // Redraws without rebuilding.
    virtual void refresh() {}
    // Rebuilds from the project and the selection.
    virtual void update() {}
    virtual bool isVisible() const { return false; }

    // Stores the shown project (null when none), then updates.
    void setProject(clf::Project* shown)
    {
        project = shown;
        update();
    }
    clf::Project* viewedProject() const { return project; }

protected:
    clf::Project* project = nullptr;
};

} // namespace clv
