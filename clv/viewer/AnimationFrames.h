#pragma once

#include "clv/viewer/FrameStore.h"
#include "platform/imagekit/FrameImage.h"

#include <QString>

#include <functional>
#include <vector>

namespace clv {

// The pictures the 3D view records while a project solves and while the
// mechanism is animated, and the animation file made of them: an animated
// GIF or an AVI, optionally with every frame as PNG in a "_frames" folder.
class AnimationFrames {
public:
    // What recording needs of the view.
    struct View {
        std::function<kit::FrameImage()> grabFrame;
        std::function<bool()> nodesVisible;
        std::function<void(bool)> setNodesVisible;
        // Puts the view's unselectable group under the model root, or takes it out.
        std::function<void(bool)> showUnselectable;
    };

    // Every delay starts as timeBetweenFrames seconds.
    AnimationFrames(View view, double timeBetweenFrames);
    // Another source of pictures (a test's recorded images).
    void setGrabber(std::function<kit::FrameImage()> grab) { view_.grabFrame = std::move(grab); }

    // Deletes everything recorded, then takes the model before solving.
    void captureInitialFrame();
    // The model with its nodes shown; the node display is restored.
    void captureInitialFrameWithNodes();
    // An interim solution with and without its nodes, for the current scenario.
    void captureInterimFrame();
    void captureFinalFrame();
    // Drops the final frames; withImages drops every other picture too.
    void clearScene(bool withImages);
    // True when the last sequence holds no frame for the current scenario.
    bool hasNoFrames() const { return sequence_.count() == 0; }

    // Writes the animation (GIF when the name ends in "gif", any case, else
    // AVI). The file is written beside the target first and put in place
    // only when complete; false when nothing was written.
    bool createAnimation(const QString& fileName);

    const FrameStore& sequence() const { return sequence_; }
    const kit::FrameImage& initialFrame() const { return initial_; }
    const kit::FrameImage& initialFrameWithNodes() const { return initialWithNodes_; }
    const std::vector<kit::FrameImage>& finalFrames() const { return final_; }
    const FrameStore& interimFramesWithNodes() const { return interimWithNodes_; }
    const FrameStore& interimFramesWithoutNodes() const { return interimWithoutNodes_; }

    // AVI frames follow each other at this period, whatever the delays say.
    static constexpr int aviFramePeriod = 300;

private:
    void buildSequence(const QString& fileName);
    bool writeGif(const QString& fileName, QString* error) const;
    bool writeAvi(const QString& fileName, QString* error) const;

    View view_;
    double initialDelay_;
    double interimDelay_;
    double finalUnDeformedDelay_;
    double finalDeformedDelay_;
    kit::FrameImage initial_;
    kit::FrameImage initialWithNodes_;
    std::vector<kit::FrameImage> final_;
    FrameStore sequence_;
    FrameStore interimWithNodes_;
    FrameStore interimWithoutNodes_;
};

} // namespace clv
