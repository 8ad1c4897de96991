#pragma once

namespace clv {

// What the three presentations of an objects viewer share without being a
// Qt object: whether they are drag sources and drop targets. The central
// widget asks a dropping view whether its drag flag is set.
class BaseObjectsViewer {
public:
    virtual ~BaseObjectsViewer() = default;

    virtual void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }
    virtual void setDropEnabled(bool enabled) { dropEnabled_ = enabled; }
    bool isDragEnabled() const { return dragEnabled_; }
    bool isDropEnabled() const { return dropEnabled_; }

protected:
    bool dragEnabled_ = false;
    bool dropEnabled_ = false;
};

} // namespace clv
