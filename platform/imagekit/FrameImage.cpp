/*
 * Turns pictures or raw 32-bit pixels into frames and writes a frame out as PNG. fromPixels() ends
 * in the converting constructor too, so the picture of a valid frame is ARGB32 and other code can
 * read its rows as QRgb.
 */
#include "platform/imagekit/FrameImage.h"

#include "platform/system/FileOutput.h"

#include <QBuffer>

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
        // With height 3 and flipRows set, rows 0, 1 and 2 are read from stored rows 2, 1 and 0.
        const int source = flipRows ? height - 1 - row : row;
        // A stride above width * 4 means padding at the end of each stored row, which is left out
        // here.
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
    // Encoded whole first: a failed write leaves the old file, and a device
    // or FIFO given as the target stays what it is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        if (errorText)
            *errorText = QStringLiteral("Image not encoded");
        return false;
    }
    if (platform::saveFile(fileName, bytes))
        return true;
    if (errorText)
        *errorText = QStringLiteral("invalid file pointer");
    return false;
}

} // namespace kit
