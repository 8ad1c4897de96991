#pragma once

namespace clf {
class Object;
}

namespace clv {

// What the docks that show the model offer the main window: retranslate,
// refresh and update together, and show one object.
class ModelViewer {
public:
    virtual ~ModelViewer() = default;

    virtual void retranslate() = 0;
    virtual void refreshView() {}
    virtual void updateView() {}
    // Stores the shown object, then updates.
    virtual void setObject(clf::Object* object)
    {
        object_ = object;
        updateView();
    }
    clf::Object* object() const { return object_; }

private:
    clf::Object* object_ = nullptr;
};

} // namespace clv
