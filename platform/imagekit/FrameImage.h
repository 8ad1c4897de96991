#pragma once

#include <QImage>
#include <QString>

namespace kit {

// One animation frame: a 32-bit picture, upright, and the time it stays on
// screen in hundredths of a second.
class FrameImage
{
public:
    FrameImage() = default;
    explicit FrameImage(const QImage &image, int delay = 0);

    // A frame from raw 32-bit pixels; flipRows turns bottom-up storage upright.
    static FrameImage fromPixels(const uchar *pixels, int width, int height,
                                 int stride, bool flipRows);

    bool isValid() const { return !picture.isNull(); }
    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
    const QImage &image() const { return picture; }

    int delay() const { return frameDelay; }
    void setDelay(int hundredths) { frameDelay = hundredths; }

    // Writes the frame as PNG; false (and a reason in errorText) on failure.
    bool savePng(const QString &fileName, QString *errorText = nullptr) const;

private:
    QImage picture;
    int frameDelay = 0;
};

} // namespace kit
