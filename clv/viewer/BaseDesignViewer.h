#pragma once

#include "clv/viewer/BaseViewer.h"

#include "geometry/Point.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QToolBar>
#include <QStringList>

#include <vector>

class QActionGroup;
class QKeyEvent;
class QMenu;
class SoSeparator;
class SoSwitch;

namespace clf {
class DefaultAction;
class Exception;
class Line;
class Point;
class Polygon;
class Shape;
}

namespace clv {

class GeometryEditor;
class IntersectionPoint;
class LineSeparator;
class PerpendicularPoint;
class RectangleSeparator;
class SnapGrid;
class SnapMarker;

// The examiner view extended for drawing a slab in plan: the snap grid, the
// snap markers and the snap settings, the draw separator for rubber bands.
// One exists at a time and is reachable through instance().
class BaseDesignViewer : public BaseViewer {
    Q_OBJECT

public:
    // What the next clicks draw; 0 before the first draw kind is entered.
    enum DrawKind { NoKind = 0, VertexKind = 10, LineKind = 11, ConstructionLineKind = 12, PolygonKind = 13,
                    PointPositionKind = 15, LinePositionKind = 16 };
    enum ConstructionLineKinds { VerticalLine = 0, HorizontalLine = 1, CustomLine = 2 };
    enum PolygonKinds { ThreePoints = 0, FourPoints = 1, Rectangle = 2, FreePolygon = 3 };
    // Snap kinds, as bits of the snapTypes setting.
    enum SnapKind { PointSnap = 2, LineSnap = 4, PerpendicularSnap = 8, GridSnap = 16, IntersectionSnap = 32 };

    BaseDesignViewer(QWidget* container, int viewCount = 1, Form* mainWindow = nullptr);
    ~BaseDesignViewer() override;

    static BaseDesignViewer* instance() { return instance_; }

    // A candidate of the snap search: the target's point and its snap kind.
    struct SnapTarget {
        clf::Point* object = nullptr;
        int kind = 0;
    };
    // The search around a position: sets snapTarget() (or null), which
    // holds until the next search.
    virtual void findSnapTarget(int sx, int sy, double x, double y, double z, int kinds, clf::Shape* excluded);
    const SnapTarget* snapTarget() const { return snapTarget_; }
    // Model length per unit of sensitivity at the current zoom.
    double snapScale() const;
    void showSnapMarker(const SnapTarget& target);
    SnapMarker* shownSnapMarker() const { return shownSnapMarker_; }
    const std::vector<IntersectionPoint*>& intersectionTargets() const { return intersectionTargets_; }
    // Builds the intersection targets of the lines found near the cursor.
    void computeIntersectionTargets(const std::vector<clf::Line*>& constructionLines,
                                    const std::vector<clf::Line*>& lines);
    // Whether a grid node near (x, y) is a target; moves gridSnapPoint there.
    bool gridTarget(double x, double y);

    QAction* drawAction() const { return drawAction_; }
    QMenu* drawMenu() const { return drawMenu_; }
    QToolBar* drawToolBar() const { return drawToolBar_; }
    QMenu* constructionLineMenu() const { return constructionLineMenu_; }
    QMenu* solidMenu() const { return solidMenu_; }
    QMenu* drawContextMenu() const { return contextMenu_; }
    QAction* lineAction() const { return lineAction_; }
    QAction* verticalAction() const { return verticalAction_; }
    QAction* horizontalAction() const { return horizontalAction_; }
    QAction* customAction() const { return customAction_; }
    QAction* rectangleAction() const { return rectangleAction_; }
    QAction* polygonAction() const { return polygonAction_; }
    QAction* vertexAction() const { return vertexAction_; }
    QAction* addPointAction() const { return addPointAction_; }
    QAction* setAngleAction() const { return setAngleAction_; }
    QAction* coordinateAction() const { return coordinateAction_; }
    QAction* finishAction() const { return finishAction_; }
    QAction* cancelAction() const { return cancelAction_; }
    QAction* exitAction() const { return exitAction_; }

    int drawKind() const { return drawKind_; }
    int constructionLineKind() const { return constructionLineKind_; }
    int polygonKind() const { return polygonKind_; }
    const QList<clf::Point*>& drawnPoints() const { return drawnPoints_; }
    clf::Polygon* polygonInProgress() const { return polygonInProgress_; }
    // The vertex being drawn: a placeholder at the origin when the vertex
    // kind is entered, then the point of the last click.
    // A point destroyed since (a cancelled line's) is answered as none.
    clf::Point* pointInProgress() const;
    // Adds the vertex or polygon being drawn to the model and returns to select.
    void commitDrawnObject() override;
    // Plot contour 1, 2 and 3, for the layers above to place.
    QAction* plotContourAction(int kind) const { return kind >= 1 && kind <= 3 ? plotContourActions_[kind - 1] : nullptr; }
    // While anything is selected, drawn or pressed the project is not saved.
    bool isBusy() const;
    void setOrtho(bool on);
    bool isOrthoEnabled() const { return orthoEnabled_; }
    // Moves the position onto the horizontal or vertical through the anchor.
    void orthoConstrain(double& x, double& y, double& z) const;
    void setOrthoAnchor(const geometry::Point& anchor) { orthoAnchor_ = anchor; }
    // The rubber bands being shown, or null.
    LineSeparator* rubberBand() const { return rubberBand_; }
    RectangleSeparator* rubberRectangle() const { return rubberRectangle_; }
    // The menu entries of the draw context menu shown at the last right
    // press, in order.
    QStringList lastContextMenuTexts() const { return lastContextMenuTexts_; }
    // Positions captured for other windows, in metres.
    const geometry::Point& pointPosition() const { return pointPosition_; }
    const geometry::Point& linePositionStart() const { return linePositionStart_; }
    const geometry::Point& linePositionEnd() const { return linePositionEnd_; }
    bool isPositionAccepted() const { return positionAccepted_; }
    // Adds a typed point in the current draw kind, without snapping.
    virtual void addPointAt(int sx, int sy, double x, double y, double z);

    // While off, a left click starts none of this viewer's own selecting or
    // dragging (a picking guided by another window); the view's click
    // selection still picks.
    void setMouseSelectionEnabled(bool on) { mouseSelectionEnabled_ = on; }
    bool mouseSelectionEnabled() const { return mouseSelectionEnabled_; }
    // Dragging in select mode.
    void setDragEnabled(const bool& on) { dragEnabled_ = on; }
    bool dragEnabled() const { return dragEnabled_; }
    // The TRACK indicator: a selection made in an explorer zooms onto it.
    void setTrack(const bool& on);
    void setLocked(const bool& locked);
    bool isLocked() const { return locked_; }
    clf::Shape* pressedObject() const { return pressedObject_; }
    const std::vector<clf::Point*>& draggedPoints() const { return draggedPoints_; }
    // The shape to grab at a position: the nearest point, else a line, a
    // construction line or a facet.
    virtual void pickObject(int sx, int sy, double x, double y, double z);
    // The shape a press at a pixel of the GL area would grab, without
    // grabbing it; null over nothing or off the drawing plane.
    clf::Shape* objectAt(const QPoint& pixel);
    // Product flags: a drawn line chains into the next; a drawn line splits
    // the solid it crosses.
    void setChainLines(bool chain) { chainLines_ = chain; }
    void setSplitSolids(bool split) { splitSolids_ = split; }
    // Whether a click without a target makes a point and two points a line.
    virtual bool drawsFreeGeometry() const { return false; }
    // Whether the intersections of two construction lines are left out (a vertex being made).
    bool isCreatingVertex() const { return creatingVertex_; }
    // Whether a right press in draw mode opens the context menu.
    virtual bool showsDrawContextMenu(const int& kind) const { return kind == ConstructionLineKind; }
    // Turns the polygon being drawn into a model polygon; the check's result.
    virtual bool createPolygonFromPoints(const QList<clf::Point*>& points);

signals:
    void drawModeActivated();
    void drawModeDeactivated();

public slots:
    virtual void cancel();
    void drawMode(bool on);
    virtual void drawPointMode(bool on);
    void drawLineMode(bool on);
    void drawCustomPolygonMode(bool on);
    void drawRectPolygonMode(bool on);
    void drawHConstructionLineMode(bool on);
    void drawVConstructionLineMode(bool on);
    void drawCustomConstructionLineMode(bool on);
    void addPointPositionMode(QAction* sender);
    void addLinePositionMode(QAction* sender);
    void clearAllConstructionLines();
    void addPoint();
    void getAngle();
    void getHVCoordinate();
    virtual void finish();
    void exit();
    void clearActionsSeparator() override;
    // Contour plots of the current project, of kind 1, 2 and 3.
    void plotContour1();
    void plotContour2();
    void plotContour3();

public:

    SnapGrid* snapGrid() const { return snapGrid_; }
    SoSwitch* snapGridSwitch() const { return snapGridSwitch_; }
    SoSeparator* drawSeparator() const { return drawSeparator_; }
    SoSeparator* modelSeparator() const { return modelSeparator_; }
    // Point, perpendicular, line, grid and intersection, in that order.
    SnapMarker* snapMarker(int index) const { return snapMarkers_[index]; }

    bool isSnapEnabled() const { return snapEnabled_; }
    int snapTypes() const { return snapTypes_; }
    // The factor of the snap tolerance: ten times the setting until the
    // draw settings are first applied, the setting itself afterwards.
    double snapSensitivity() const { return snapSensitivity_; }
    void setSnap(bool on);
    void setSnapTypes(int types) { snapTypes_ = types; }
    void setSnapSensitivity(double sensitivity) { snapSensitivity_ = sensitivity; }
    void setSnapMarkerSize(float size);
    void hideSnapMarker();

    // Deletes the selected facets, lines and points through the geometry
    // manager as one undo step; a result the validator refuses is undone.
    void deleteSelectedGeometry();

    // Styles a newly added point (dot or sphere) or straight line; a
    // construction line's points are left alone.
    virtual void updateObjectDisplay(clf::Shape* shape);

    // Re-reads the snap and grid settings into the viewer and its grid.
    virtual void applyDrawSettings();
    // The main form's own reaction to new draw settings.
    void applyFormDrawSettings();

    void refreshScene() override;
    void setInteractionMode(int mode) override;
    void rebuildModelRoot() override;
    void viewAll() override;
    bool exportEps(const QString& fileName) override;
    // The model rendered without the grid and the construction lines.
    QImage renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight, bool withAlpha,
                       bool useCameraOrientation, bool skip) override;

protected:
    void processEvent(QEvent* event) override;
    virtual void mousePressed(QMouseEvent* event);
    virtual void mouseMoved(QMouseEvent* event);
    virtual void keyPressed(QKeyEvent* event);
    virtual void mouseReleased(QMouseEvent* event);
    virtual void dragObject(int sx, int sy, double x, double y, double z);
    // Hooks around a drag, for the layers above.
    virtual void dragStarted() {}
    virtual void dragFinished() {}
    virtual void lockedObjectPressed(clf::Shape* shape) { (void)shape; }
    // Hover tracking while locked: the object under the cursor changes.
    virtual void updateHoverObject(int sx, int sy, double x, double y, double z, int globalX, int globalY);
    virtual void objectEntered(clf::Shape* shape) { (void)shape; }
    virtual void objectLeft(clf::Shape* shape) { (void)shape; }
    // For pickObject overrides, and for viewers that drag unselected shapes.
    void setPressedObject(clf::Shape* shape) { pressedObject_ = shape; }
    void setDragSelectedOnly(bool selectedOnly) { dragSelectedOnly_ = selectedOnly; }
    virtual void drawPress(QMouseEvent* event);
    virtual void showDrawContextMenu(QMouseEvent* event);
    // A polygon or rectangle click at a plane position.
    virtual void addPolygonVertex(int sx, int sy, double x, double y, double z);
    // The model point for a click: an existing point there, else a new one.
    virtual clf::Point* createPoint(int sx, int sy, double& x, double& y, double& z, bool snap, int kinds,
                                    bool createFree);
    void drawAxisConstructionLine(double x, double y, double z);
    clf::Point* drawVertexAt(int sx, int sy, double x, double y, double z, bool controlHeld);
    clf::Line* mouseLeftPressedDrawStraightLine(int sx, int sy, double x, double y, double z, clf::Point** made);
    // The model point for a snap target; in the vertex kind it splits the line snapped to.
    virtual clf::Point* createSnappedPoint(double x, double y, double z, const SnapTarget& target);
    void drawCustomConstructionLinePoint(double x, double y, double z);

private:
    GeometryEditor* geometryEditor() const;
    // Ends the undo step of a polygon whose adding threw; redraw after a
    // polygon made from given points.
    void endPolygonAfter(const clf::Exception& exception, bool redraw);
    // The polygon being drawn, shown in the geometry editor as a new shape.
    void startPolygonInProgress(int shapeKind, int editorDrawKind);
    void stopPolygonInProgress();
    // Forgets the vertex being drawn; the placeholder is released.
    void forgetPointInProgress();
    void setPointInProgress(clf::Point* point);
    void plotContour(int kind);
    // Shows the point in the geometry editor and makes it the selection.
    void showPointInProgress(clf::Point* point);
    // Splits the solid both drawn points lie on; false with the reason.
    bool splitSolid(clf::Point* first, clf::Point* second, QString& reason);
    void completeCustomConstructionLine(const geometry::Point& first, const geometry::Point& second);
    void capturePosition(double x, double y, double z);
    void startDrag(QMouseEvent* event);
    bool mayDrag(clf::Shape* shape) const;
    void collectDraggedPoints();
    void translateDragged(double dx, double dy);
    void restoreDragged();
    void recordMove();
    // The pressed point's position when one point is dragged by it.
    bool pressedPointPosition(geometry::Point& position) const;
    static bool lassoIsClick();
    void releaseSnapCandidates();
    void releaseIntersectionTargets();
    void releaseMadePerpendicularTargets();
    QList<clf::Point*> snapExclusions() const;
    bool lineTarget(double x, double y, double z, const std::vector<clf::Line*>& lines,
                    const std::vector<clf::Line*>& constructionLines);
    void buildPerpendicularTargets(const std::vector<clf::Line*>& lines,
                                   const std::vector<clf::Line*>& constructionLines);
    clf::Point* pointAt(double x, double y, double z) const;
    void buildActions();
    // The common steps of entering a draw kind.
    void enterKind(QAction* action, const char* transaction, int kind, bool clearsRubberBand);
    void clearDrawSeparator();
    void startRubberBand(double x, double y, double z, bool infinite, int kind);
    void releaseDrawnPoints();
    void releasePoint(clf::Point* point);
    static bool hasProject();
    void hideGridAndConstructionLines();
    void showGridAndConstructionLines();

    static inline BaseDesignViewer* instance_ = nullptr;

    clf::DefaultAction* undoTransaction_ = nullptr;
    int drawKind_ = NoKind;
    SnapTarget* snapTarget_ = nullptr;
    std::vector<SnapTarget*> snapCandidates_;
    std::vector<IntersectionPoint*> intersectionTargets_;
    std::vector<PerpendicularPoint*> madePerpendicularTargets_;
    std::vector<clf::Line*> perpendicularLines_;
    clf::Point* lineSnapPoint_ = nullptr;
    clf::Line* lineUnderCursor_ = nullptr;
    clf::Point* gridSnapPoint_ = nullptr;
    int constructionLineKind_ = VerticalLine;
    int polygonKind_ = FreePolygon;
    clf::Polygon* polygonInProgress_ = nullptr;
    clf::Point* pointInProgress_ = nullptr;
    int pointInProgressKey_ = 0;
    // Made on entering the vertex kind, owned here until it joins the model.
    clf::Point* placeholderPoint_ = nullptr;
    QAction* plotContourActions_[3] = {};
    QList<clf::Point*> drawnPoints_;
    geometry::Point lastPoint_;
    geometry::Point orthoAnchor_;
    QPoint lastPressPosition_;
    QPoint lastMovePosition_;
    bool orthoEnabled_ = false;
    bool chainLines_ = true;
    bool splitSolids_ = false;
    bool creatingVertex_ = false;
    std::vector<clf::Line*> drawnLines_;
    bool addingByCoordinates_ = false;
    geometry::Point pointPosition_;
    bool mouseSelectionEnabled_ = true;
    geometry::Point linePositionStart_;
    geometry::Point linePositionEnd_;
    bool positionAccepted_ = false;
    bool awaitingFirstLinePoint_ = true;
    bool dragEnabled_ = true;
    bool dragSelectedOnly_ = true;
    bool locked_ = false;
    bool releaseHandled_ = false;
    geometry::Point dragStart_;
    geometry::Point dragPoint_;
    std::vector<clf::Point*> draggedPoints_;
    clf::Shape* pressedObject_ = nullptr;
    LineSeparator* rubberBand_ = nullptr;
    RectangleSeparator* rubberRectangle_ = nullptr;
    QAction* currentModeAction_ = nullptr;
    QAction* drawAction_ = nullptr;
    QAction* lineAction_ = nullptr;
    QAction* verticalAction_ = nullptr;
    QAction* horizontalAction_ = nullptr;
    QAction* customAction_ = nullptr;
    QAction* clearConstructionLinesAction_ = nullptr;
    QAction* rectangleAction_ = nullptr;
    QAction* polygonAction_ = nullptr;
    QAction* vertexAction_ = nullptr;
    QAction* addPointAction_ = nullptr;
    QAction* setAngleAction_ = nullptr;
    QAction* coordinateAction_ = nullptr;
    QAction* finishAction_ = nullptr;
    QAction* cancelAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    // The window takes it into its toolbar areas and may delete it first.
    QPointer<QToolBar> drawToolBar_;
    QMenu* drawMenu_ = nullptr;
    QMenu* constructionLineMenu_ = nullptr;
    QMenu* solidMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QStringList lastContextMenuTexts_;
    SnapGrid* snapGrid_ = nullptr;
    SoSwitch* snapGridSwitch_ = nullptr;
    SoSeparator* drawSeparator_ = nullptr;
    SoSeparator* modelSeparator_ = nullptr;
    SnapMarker* snapMarkers_[5] = {};
    SnapMarker* shownSnapMarker_ = nullptr;
    bool snapEnabled_ = true;
    int snapTypes_ = 22;
    double snapSensitivity_ = 1.0;
};

} // namespace clv
