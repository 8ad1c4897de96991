/*
 * Builds an icon from two images: the colour comes from the first and the opacity from the grey
 * level of the second. The path overload loads and checks both files, can swap the source for a
 * solid fill, then hands over to the image overload, which does the pixel work.
 */
#include "imagemixer/ImageMixer.h"

#include "clfbase/Color.h"
#include "clfbase/InternalError.h"

#include <QColor>

namespace clv {

QImage ImageMixer::mixImages(const QString& sourcePath, const QString& alphaPath, const clf::Color* color)
{
    QImage source(sourcePath);
    const QImage alpha(alphaPath);
    if (source.isNull()) {
        CLF_INTERNAL_ERROR(QStringLiteral("source image is invalid"));
        return QImage();
    }
    if (alpha.isNull()) {
        CLF_INTERNAL_ERROR(QStringLiteral("destination image is invalid"));
        return QImage();
    }
    if (color) {
        QImage filled(source.size(), QImage::Format_ARGB32);
        filled.fill(QColor(color->red(), color->green(), color->blue(), 255));
        source = filled;
    }
    return mixImages(source, alpha);
}

QImage ImageMixer::mixImages(const QImage& image, const QImage& alpha)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    if (copy.isNull()) {
        CLF_INTERNAL_ERROR(QStringLiteral("mix images fail"));
        return copy;
    }
    if (alpha.size() != copy.size())
        return copy;
    for (int y = 0; y < copy.height(); ++y) {
        // The cast relies on the conversion to ARGB32 above, one QRgb per pixel. An alpha pixel of
        // grey 128 gives opacity 128, whatever opacity the source pixel had.
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qGray(alpha.pixel(x, y)));
    }
    return copy;
}

} // namespace clv
