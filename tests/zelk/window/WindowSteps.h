#pragma once

// Small steps the product window's tests take: waiting for the window, and
// finding where the 3D view shows a plan point.
#include "clv/viewer/BaseDesignViewer.h"

#include <Inventor/SbLinear.h>
#include <Inventor/nodes/SoCamera.h>

#include <QElapsedTimer>
#include <QPoint>
#include <QTest>

// Lets the event loop run until the condition holds or the time is up.
template <class Condition>
bool waitUntil(Condition done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

// The design viewer's GL-area pixel (in widget coordinates) that shows the
// plan position.
inline QPoint planPixel(clv::BaseDesignViewer* design, double x, double y)
{
    const SbViewportRegion& region = design->getViewportRegion();
    const SbVec2s size = region.getViewportSizePixels();
    const float aspect = region.getViewportAspectRatio();
    SbViewVolume volume = design->getCamera()->getViewVolume(aspect);
    if (aspect > 0.0f && aspect < 1.0f)
        volume.scale(1.0f / aspect);
    SbVec3f screen;
    volume.projectToScreen(SbVec3f(float(x), float(y), 0.0f), screen);
    const qreal ratio = design->getGLWidget()->devicePixelRatioF();
    return QPoint(qRound(screen[0] * (size[0] - 1) / ratio), qRound((1.0f - screen[1]) * (size[1] - 1) / ratio));
}
