#pragma once

// A 3D view that records what the window asks of it, for the window
// commands that reach the view through the viewer interface.
#include "kernel/ViewerInterface.h"

#include <QStringList>

#include <functional>

class RecordingViewer : public clf::ViewerInterface {
public:
    RecordingViewer() { setCurrent(this); }
    ~RecordingViewer() override
    {
        if (current() == this)
            setCurrent(nullptr);
    }

    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override { calls << QStringLiteral("zoom all"); }
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override { calls << QStringLiteral("rebuild scene"); }
    void rememberCamera() override { calls << QStringLiteral("remember camera"); }
    void restoreCamera() override { calls << QStringLiteral("restore camera"); }
    void clearScene(bool withImages) override
    {
        calls << (withImages ? QStringLiteral("clear with images") : QStringLiteral("clear"));
    }
    void captureFinalFrame() override
    {
        calls << QStringLiteral("frame");
        ++frames;
        if (onFrame)
            onFrame();
    }
    bool hasNoFrames() const override { return noFrames; }
    bool createAnimation(const QString& fileName) override
    {
        calls << QStringLiteral("write ") + fileName;
        return true;
    }

    QStringList calls;
    int frames = 0;
    bool noFrames = true;
    // Runs at every final frame, as the frame is taken.
    std::function<void()> onFrame;
};
