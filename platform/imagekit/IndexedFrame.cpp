/*
 * Reduces a frame to palette indices in two passes over its pixels. quantize() builds the palette
 * and uses the quantizer's own pixel assignment just to average colours; reduce() then assigns
 * each pixel again, through NearestColour, while spreading the rounding error to its neighbours.
 * Alpha is not read in either pass.
 */
#include "platform/imagekit/IndexedFrame.h"

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace kit {

namespace {

// Nearest palette entry by squared distance, remembered per 15-bit colour so a
// frame costs a few thousand full searches, not one per pixel.
class NearestColour
{
public:
    // Holds a reference: the palette must outlive this object and stay unchanged, or cached
    // answers go stale.
    explicit NearestColour(const QVector<QRgb> &palette)
        : palette(palette), cache(1 << 15, -1) {}

    int find(int r, int g, int b)
    {
        // Drops the low 3 bits of each channel: (200, 100, 50) gives 25, 12, 6 and key 25990.
        // Later colours in that cell get the first one's answer. Channels must lie in 0 to 255, or
        // the key could leave the table.
        const int key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        int &slot = cache[size_t(key)];
        if (slot < 0) {
            int best = 0;
            long bestDistance = -1;
            for (int i = 0; i < palette.size(); ++i) {
                const long dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g,
                           db = qBlue(palette[i]) - b;
                const long distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            slot = best;
        }
        return slot;
    }

private:
    const QVector<QRgb> &palette;
    std::vector<int> cache;
};

QVector<QRgb> quantize(const QImage &image)
{
    const int w = image.width(), h = image.height();
    const size_t n = size_t(w) * size_t(h);
    std::vector<GifByteType> red(n), green(n), blue(n), output(n);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            red[i] = GifByteType(qRed(line[x]));
            green[i] = GifByteType(qGreen(line[x]));
            blue[i] = GifByteType(qBlue(line[x]));
        }
    }
    // In and out: giflib may lower it when the picture has fewer colours, and the entries past it
    // stay black.
    int size = 256;
    GifColorType colours[256] = {};
    QVector<QRgb> palette(256, qRgb(0, 0, 0));
    if (GifQuantizeBuffer(unsigned(w), unsigned(h), &size, red.data(), green.data(),
                          blue.data(), output.data(), colours) == GIF_ERROR)
        return palette;
    // giflib's quantizer keeps 5 bits per primary; each entry becomes the mean
    // of the pixels it stands for, so flat areas keep their exact colour and
    // the dithering adds no speckle to them.
    std::vector<long> sums(size_t(256) * 4, 0);
    for (size_t i = 0; i < n; ++i) {
        long *sum = &sums[size_t(output[i]) * 4];
        sum[0] += red[i];
        sum[1] += green[i];
        sum[2] += blue[i];
        ++sum[3];
    }
    for (int i = 0; i < std::min(size, 256); ++i) {
        const long *sum = &sums[size_t(i) * 4];
        // Reds of 200, 201 and 203 average to 604 / 3 = 201. An entry without pixels has a count
        // of 0 and keeps the quantizer's colour.
        palette[i] = sum[3] > 0 ? qRgb(int(sum[0] / sum[3]), int(sum[1] / sum[3]), int(sum[2] / sum[3]))
                                : qRgb(colours[i].Red, colours[i].Green, colours[i].Blue);
    }
    return palette;
}

} // namespace

IndexedFrame IndexedFrame::reduce(const FrameImage &frame)
{
    // An invalid frame yields an empty result, on which pixelIndex() must not be called.
    IndexedFrame result;
    if (!frame.isValid())
        return result;
    const QImage &image = frame.image();
    result.width = image.width();
    result.height = image.height();
    result.delay = frame.delay();
    result.palette = quantize(image);
    result.indices.resize(result.width * result.height);

    NearestColour nearest(result.palette);
    const int w = result.width;
    // Errors carried to this row and the next, three channels each, with a
    // margin of one pixel on either side.
    std::vector<int> thisRow(size_t(w + 2) * 3, 0), nextRow(size_t(w + 2) * 3, 0);
    for (int y = 0; y < result.height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // After the swap this row still holds errors that were already used up.
        std::fill(nextRow.begin(), nextRow.end(), 0);
        for (int x = 0; x < w; ++x) {
            // Pixel x uses slot x + 1, so the first pixel's lower-left share and the last one's
            // right share land in the margins, which are never read.
            int *error = &thisRow[size_t(x + 1) * 3];
            const int want[3] = {
                std::clamp(qRed(line[x]) + error[0] / 16, 0, 255),
                std::clamp(qGreen(line[x]) + error[1] / 16, 0, 255),
                std::clamp(qBlue(line[x]) + error[2] / 16, 0, 255)};
            const int index = nearest.find(want[0], want[1], want[2]);
            result.indices[y * w + x] = uchar(index);
            const QRgb got = result.palette[index];
            const int diff[3] = {want[0] - qRed(got), want[1] - qGreen(got),
                                 want[2] - qBlue(got)};
            // The weights 7, 3, 5 and 1 add up to 16, which is divided out on reading. A
            // difference of 8 stores 56, 24, 40 and 8; alone, the 56 shifts the next pixel by 56 /
            // 16 = 3.
            for (int c = 0; c < 3; ++c) {
                thisRow[size_t(x + 2) * 3 + size_t(c)] += diff[c] * 7;
                nextRow[size_t(x) * 3 + size_t(c)] += diff[c] * 3;
                nextRow[size_t(x + 1) * 3 + size_t(c)] += diff[c] * 5;
                nextRow[size_t(x + 2) * 3 + size_t(c)] += diff[c];
            }
        }
        std::swap(thisRow, nextRow);
    }
    return result;
}

} // namespace kit
