#pragma once

#include "platform/imagekit/FrameImage.h"

#include <QRgb>
#include <QVector>

namespace kit {

// A frame reduced to 8 bits per pixel over its own 256-colour palette, as the
// GIF encoder takes it.
class IndexedFrame
{
public:
    // Quantizes the frame to a 256-colour palette and reduces it over that
    // palette with Floyd-Steinberg error diffusion; the delay is kept.
    static IndexedFrame reduce(const FrameImage &frame);

    int width = 0;
    int height = 0;
    int delay = 0;
    int transparentIndex = -1;
    QVector<QRgb> palette;     // 256 entries
    QVector<uchar> indices;    // width * height, row by row from the top

    int pixelIndex(int x, int y) const { return indices[y * width + x]; }
    void setTransparentIndex(int index) { transparentIndex = index; }
};

} // namespace kit
