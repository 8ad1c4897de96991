#pragma once

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointF>

class SoNode;
class SoSceneManager;

namespace clv {

// The OpenGL widget of the popup viewer: draws a copy of a scene on white
// with Coin's scene manager, multisampled.
class PopupViewerWidget : public QOpenGLWidget, protected QOpenGLFunctions {
public:
    explicit PopupViewerWidget(QWidget* parent = nullptr);
    ~PopupViewerWidget() override;

    // Shows a copy of the node: later changes of the original do not reach it.
    void setSceneGraph(SoNode* root);
    SoNode* sceneGraph() const;
    // The pixel rectangle the scene covers in what was drawn.
    void imageBounds(QPointF& topLeft, QPointF& bottomRight) const;

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    SoSceneManager* sceneManager_;
    SoNode* copy_ = nullptr;
    unsigned cacheContext_ = 0;
};

} // namespace clv
