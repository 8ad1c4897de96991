#pragma once

#include "clv/ModelViewer.h"
#include "kernelObj/Type.h"

#include <QDockWidget>
#include <QList>

#include <memory>

namespace clf {
class InterfaceAttrib;
}

namespace clv {

// An explorer dock of the project's objects; it follows the selection while
// told to. What it lists is stored by setUp until its tree comes.
class ProjectExplorer : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    explicit ProjectExplorer(QWidget* parent);
    // A dock titled as given, for the dock area; view type 0 details, 1
    // icons, 2 thumbnails; viewer mode 0 is the tree alone.
    ProjectExplorer(QWidget* parent, const QString& title, int viewType, Qt::DockWidgetArea area, int viewerMode);
    ~ProjectExplorer() override;

    void retranslate() override {}
    // Nothing to rebuild until the tree comes.
    void update() override {}
    bool isVisible() const override { return QDockWidget::isVisible(); }
    void followSelection() { following_ = true; }
    void unfollowSelection() { following_ = false; }
    bool isFollowingSelection() const { return following_; }
    void updateToSelection() {}
    void clearSelection() {}

    // The objects listed: those of the object type (kind as the caller
    // numbers it) in parents of the given types, passing the filter, which
    // the explorer takes.
    void setUp(const QList<clf::Type>& parentTypes, const clf::Type& objectType, int kind,
               clf::InterfaceAttrib* filter);
    const QList<clf::Type>& parentTypes() const { return parentTypes_; }
    const clf::Type& objectType() const { return objectType_; }
    int kind() const { return kind_; }
    clf::InterfaceAttrib* filter() const { return filter_.get(); }
    int viewType() const { return viewType_; }
    int viewerMode() const { return viewerMode_; }
    Qt::DockWidgetArea area() const { return area_; }
    // With the TRACK indicator on, a release in the tree zooms to the selection.
    void setTrackSelection(bool on) { trackSelection_ = on; }
    bool tracksSelection() const { return trackSelection_; }

private:
    bool following_ = true;
    bool trackSelection_ = false;
    int viewType_ = 0;
    int viewerMode_ = 0;
    Qt::DockWidgetArea area_ = Qt::BottomDockWidgetArea;
    QList<clf::Type> parentTypes_;
    clf::Type objectType_;
    int kind_ = 0;
    std::unique_ptr<clf::InterfaceAttrib> filter_;
};

} // namespace clv
