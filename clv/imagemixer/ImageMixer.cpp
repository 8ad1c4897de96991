/*
 * Makes a copy of the source whose colours stay, or become one flat colour, and whose alpha is the
 * mask's grey level. The path overload only loads: a file that fails to load becomes a null image,
 * which the checks in the other overload catch.
 */
#include "clv/imagemixer/ImageMixer.h"

#include "kernelObj/Color.h"
#include "kernelObj/InternalError.h"

#include <QColor>

namespace clv {

QImage ImageMixer::mixImages(const QString& sourcePath, const QString& destinationPath, const clf::Color* color)
{
    return mixImages(QImage(sourcePath), QImage(destinationPath), color);
}

QImage ImageMixer::mixImages(const QImage& source, const QImage& destination, const clf::Color* color)
{
    if (source.isNull()) {
        CLF_INTERNAL_ERROR(QStringLiteral("source image is invalid"));
        return QImage();
    }
    if (destination.isNull()) {
        CLF_INTERNAL_ERROR(QStringLiteral("destination image is invalid"));
        return QImage();
    }
    // The loop below treats a scan line as an array of QRgb, which holds only for 32-bit pixels.
    // The conversion also gives a copy to write on, so the caller's source is untouched.
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    if (color)
        result.fill(QColor(color->red(), color->green(), color->blue(), 255));
    // A mask of another size is scaled to the source's, so every pixel has a value.
    const QImage mask = destination.size() == result.size()
                            ? destination
                            : destination.scaled(result.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // The old alpha is dropped, not multiplied: a mask pixel of grey 128 gives alpha 128 even
        // where the source was transparent.
        for (int x = 0; x < result.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qGray(mask.pixel(x, y)));
    }
    return result;
}

} // namespace clv
