#pragma once

#include <QImage>
#include <QString>

namespace clf {
class Color;
}

namespace clv {

// Icons in the shape of a mask: the source image (or, given a colour, an
// image of the source's size filled with that colour made opaque) with its
// alpha channel taken from the destination's grey level: white opaque,
// black transparent. QtGui only, so that model layers can make icons.
class ImageMixer
{
public:
    // Loads both images; an image that cannot be loaded writes "source
    // image is invalid" or "destination image is invalid" and gives an
    // empty image.
    static QImage mixImages(const QString& sourcePath, const QString& destinationPath, const clf::Color* color);
    static QImage mixImages(const QImage& source, const QImage& destination, const clf::Color* color);
};

} // namespace clv
