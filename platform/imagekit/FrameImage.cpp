#include "platform/imagekit/FrameImage.h"

#include <QFile>

#include <cstring>

namespace kit {

FrameImage::FrameImage(const QImage &image, int delay)
    : picture(image.convertToFormat(QImage::Format_ARGB32)), frameDelay(delay)
{
}

FrameImage FrameImage::fromPixels(const uchar *pixels, int width, int height,
                                  int stride, bool flipRows)
{
    if (!pixels || width <= 0 || height <= 0 || stride < width * 4)
        return FrameImage();
    QImage image(width, height, QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row) {
        const int source = flipRows ? height - 1 - row : row;
        std::memcpy(image.scanLine(row), pixels + size_t(source) * size_t(stride),
                    size_t(width) * 4);
    }
    return FrameImage(image);
}

bool FrameImage::savePng(const QString &fileName, QString *errorText) const
{
    if (!isValid()) {
        if (errorText)
            *errorText = QStringLiteral("Empty image");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorText)
            *errorText = QStringLiteral("invalid file pointer");
        return false;
    }
    if (!picture.save(&file, "PNG")) {
        if (errorText)
            *errorText = file.errorString();
        file.remove();
        return false;
    }
    return true;
}

} // namespace kit
