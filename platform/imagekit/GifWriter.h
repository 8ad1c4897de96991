#pragma once

#include "platform/imagekit/FrameImage.h"

#include <QString>

#include <vector>

namespace kit {

// Animated GIF encoder: every frame gets its own 256-colour palette (error
// diffusion), its own delay and the palette index of its pixel (0, 0) as the
// transparent colour.
class GifWriter
{
public:
    void setComment(const QString &text) { comment = text.left(255); }
    void setLoops(int count) { loops = count; }            // 0: repeat for ever
    void setDisposalMethod(int method) { disposal = method; }

    // Writes all frames to the file. On failure nothing is left at fileName
    // and errorText() says why.
    bool write(const QString &fileName, const std::vector<FrameImage> &frames);
    QString errorText() const { return error; }

private:
    QString comment;
    int loops = 0;
    int disposal = 2;
    QString error;
};

} // namespace kit
