#pragma once

#include <QImage>
#include <QString>

namespace clf {
class Color;
}

namespace clv {

// Icons in the shape of a mask: an image given the alpha channel of another
// image's grey level (white opaque, black transparent), optionally after its
// pixels were replaced by a solid colour. QtGui only, so that model layers
// can make icons.
class ImageMixer
{
public:
    // A copy of the image with the alpha image's grey as opacity; images of
    // different sizes leave the copy unchanged. A null image writes "mix
    // images fail" and gives the null copy.
    static QImage mixImages(const QImage& image, const QImage& alpha);
    // Loads both images; one that cannot be loaded writes "source image is
    // invalid" or "destination image is invalid" and gives a null image.
    // Given a colour, the source becomes an image of its size filled with
    // that colour, opaque (the colour's own alpha is not used).
    static QImage mixImages(const QString& sourcePath, const QString& alphaPath, const clf::Color* color = nullptr);
};

} // namespace clv
