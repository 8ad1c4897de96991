#pragma once

#include "clv/ModelViewer.h"

#include <QDockWidget>

namespace clv {

// An explorer dock of the project's objects; it follows the selection while
// told to.
class ProjectExplorer : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    explicit ProjectExplorer(QWidget* parent);

    void retranslate() override {}
    void followSelection() { following_ = true; }
    void unfollowSelection() { following_ = false; }
    bool isFollowingSelection() const { return following_; }
    void updateToSelection() {}
    void clearSelection() {}

private:
    bool following_ = true;
};

} // namespace clv
