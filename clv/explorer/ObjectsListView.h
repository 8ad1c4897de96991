#pragma once

#include "clv/explorer/BaseObjectsViewer.h"

#include <QListView>

namespace clv {

class ObjectsModel;

// The picking that the details, icons and thumbnails views share: a press
// first offers the geometry editor's unapplied changes and clears the
// explorers' selections; a left release or any key release hands the view's
// selected rows to the application's selection, each object once.
class ObjectsListView : public QListView, public BaseObjectsViewer {
    Q_OBJECT

public:
    explicit ObjectsListView(QWidget* parent);

    ObjectsModel* objectsModel() const;
    // The picture views apply the flags to the view; details only records them.
    void setDragEnabled(bool enabled) override;
    void setDropEnabled(bool enabled) override;

public slots:
    virtual void updateSelection() {}

protected slots:
    virtual void selectObjects();

protected:
    // The information text for a selected row beyond the model's objects;
    // empty: such rows are skipped silently.
    virtual QString beyondListText() const { return QString(); }
    // Icons and thumbnails: they take copies dropped on them once a row is
    // picked, and apply the drag and drop flags.
    virtual bool isPictureView() const { return false; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace clv
