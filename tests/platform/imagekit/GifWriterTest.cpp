/*
 * Follows pictures from raw pixels through FrameImage, by way of IndexedFrame's reduction to a
 * palette of 256 colours, to PNG and GIF files. GIFs are read back by a test reader for their
 * structure, by giflib for single pixels and by ffprobe, where installed, as an outside opinion.
 * The failure tests pin the exact error texts and check that a refused GIF leaves no file behind.
 */
#include "platform/imagekit/FrameImage.h"
#include "platform/imagekit/GifWriter.h"
#include "platform/imagekit/IndexedFrame.h"
#include "platform/readers/FfProbe.h"
#include "platform/readers/GifReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace {

// Red on top, a blue bottom half and a grey ramp across: upright and many colours.
kit::FrameImage sample(int size, int delay, int shade = 0)
{
    // The ramp x * 255 / size gives each column its own colour in both halves, so a picture of
    // size 64 has 128 colours. The shade raises only the green of the top half, which makes the
    // frames of an animation differ.
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, y < size / 2 ? qRgb(220, 20 + shade, x * 255 / size)
                                              : qRgb(x * 255 / size, 30, 200));
    return kit::FrameImage(image, delay);
}

QRgb decodedPixel(const QString &fileName, int frame, int x, int y)
{
    int code = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(fileName).constData(), &code);
    // A failure answers 0, whose red and blue are both 0, so the callers' lower bounds fail
    // without a check of their own.
    if (!gif || DGifSlurp(gif) != GIF_OK || frame >= gif->ImageCount)
        return 0;
    const SavedImage &image = gif->SavedImages[frame];
    const int index = image.RasterBits[y * image.ImageDesc.Width + x];
    // The colour is copied out of the frame's own palette, because closing the file frees the
    // palette and the raster. Transparency is not looked at: a transparent pixel gives its palette
    // colour too.
    const GifColorType c = image.ImageDesc.ColorMap->Colors[index];
    const QRgb result = qRgb(c.Red, c.Green, c.Blue);
    DGifCloseFile(gif, &code);
    return result;
}

TEST(FrameImage, PixelsFromBottomUpStorageAreTurnedUpright)
{
    // Two rows: the first in memory is the bottom one.
    const uint32_t pixels[] = {0xff0000ffu, 0xff0000ffu, 0xffff0000u, 0xffff0000u};
    const auto *bytes = reinterpret_cast<const uchar *>(pixels);
    // Both pictures read the same 16 bytes, a blue row and then a red one. Flipped, the second row
    // in memory becomes the top, so pixel (0, 0) is red; unflipped it stays blue.
    const kit::FrameImage flipped = kit::FrameImage::fromPixels(bytes, 2, 2, 8, true);
    const kit::FrameImage kept = kit::FrameImage::fromPixels(bytes, 2, 2, 8, false);
    EXPECT_EQ(flipped.image().pixel(0, 0), 0xffff0000u);
    EXPECT_EQ(kept.image().pixel(0, 0), 0xff0000ffu);
    // Two pixels of 4 bytes need rows of 8 bytes, so a row length of 4 is refused, as is a null
    // pointer: both give an invalid image.
    EXPECT_FALSE(kit::FrameImage::fromPixels(bytes, 2, 2, 4, true).isValid());
    EXPECT_FALSE(kit::FrameImage::fromPixels(nullptr, 2, 2, 8, true).isValid());
}

TEST(FrameImage, PngWithUnicodeNameAndItsFailures)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("Bühne ☃.png"));
    QString error;
    ASSERT_TRUE(sample(40, 0).savePng(name, &error)) << error.toStdString();
    QImage back(name);
    ASSERT_FALSE(back.isNull());
    // PNG keeps colours exactly, so the top half's red is compared for equality.
    EXPECT_EQ(qRed(back.pixel(5, 2)), 220);

    EXPECT_FALSE(sample(40, 0).savePng(dir.filePath("missing/x.png"), &error));
    EXPECT_EQ(error, "invalid file pointer");
    EXPECT_FALSE(kit::FrameImage().savePng(dir.filePath("empty.png"), &error));
    EXPECT_EQ(error, "Empty image");
}

TEST(IndexedFrame, ErrorDiffusionKeepsTheColoursAndThePalette)
{
    const kit::FrameImage frame = sample(64, 7);
    const kit::IndexedFrame indexed = kit::IndexedFrame::reduce(frame);
    // The palette is filled up to 256 entries even though this picture has only 128 colours.
    ASSERT_EQ(indexed.palette.size(), 256);
    ASSERT_EQ(indexed.indices.size(), 64 * 64);
    EXPECT_EQ(indexed.delay, 7);
    // Averages over a block stay near the source's.
    long red = 0, blue = 0;
    // The block lies in the lower half and holds 16 * 16 = 256 pixels, hence the divisor. Its red
    // runs from 0 to 15 * 255 / 64 = 59, about 30 on average, and its blue is 200. Single pixels
    // may be off, as diffusion passes their error on to neighbours.
    for (int y = 40; y < 56; ++y)
        for (int x = 0; x < 16; ++x) {
            red += qRed(indexed.palette[indexed.pixelIndex(x, y)]);
            blue += qBlue(indexed.palette[indexed.pixelIndex(x, y)]);
        }
    EXPECT_NEAR(red / 256.0, 30, 12);
    EXPECT_NEAR(blue / 256.0, 200, 12);
}

TEST(IndexedFrame, FlatAreasKeepTheirExactColourWithoutSpeckle)
{
    // Colours the quantizer's 5 bits per primary cannot hold.
    QImage image(60, 60, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            image.setPixel(x, y, qRgb(201, 30, 29));
    const kit::IndexedFrame indexed = kit::IndexedFrame::reduce(kit::FrameImage(image));
    // The middle pixel's index stands for the whole square. Comparing indices is stricter than
    // comparing colours: a second palette entry of the same red would fail as well.
    const int red = indexed.pixelIndex(30, 30);
    EXPECT_EQ(indexed.palette[red], qRgb(201, 30, 29));
    EXPECT_EQ(indexed.palette[indexed.pixelIndex(0, 0)], qRgb(255, 255, 255));
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 50; ++x)
            ASSERT_EQ(indexed.pixelIndex(x, y), red) << x << ", " << y;
}

TEST(GifWriter, AnimationCarriesCommentLoopsDisposalDelaysAndLocalPalettes)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("Mechanismus ß.gif"));
    // Two delays are equal and one differs, so a writer that used one delay for all the frames
    // would be caught.
    std::vector<kit::FrameImage> frames = {sample(80, 50, 0), sample(80, 50, 60), sample(80, 25, 120)};
    kit::GifWriter writer;
    writer.setComment("Quellmarch Animation");
    writer.setLoops(0);
    writer.setDisposalMethod(2);
    ASSERT_TRUE(writer.write(name, frames)) << writer.errorText().toStdString();

    const testreaders::GifFile gif = testreaders::readGif(name);
    ASSERT_TRUE(gif.valid);
    EXPECT_EQ(gif.version, "GIF89a");
    EXPECT_EQ(gif.width, 80);
    EXPECT_EQ(gif.height, 80);
    EXPECT_FALSE(gif.globalColourTable);
    EXPECT_EQ(gif.comment, "Quellmarch Animation");
    EXPECT_EQ(gif.loops, 0);
    ASSERT_EQ(gif.frames.size(), 3u);
    const int delays[] = {50, 50, 25};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gif.frames[i].delay, delays[i]);
        EXPECT_EQ(gif.frames[i].disposal, 2);
        EXPECT_TRUE(gif.frames[i].localColourTable);
        EXPECT_EQ(gif.frames[i].localColours, 256);
        EXPECT_EQ(gif.frames[i].width, 80);
        EXPECT_GE(gif.frames[i].transparentIndex, 0);
    }
    // Upright: red on top, blue below; the transparent index is pixel (0, 0)'s.
    EXPECT_GT(qRed(decodedPixel(name, 0, 2, 2)), 180);
    EXPECT_GT(qBlue(decodedPixel(name, 0, 2, 70)), 160);

    if (!testreaders::haveFfprobe()) {
        std::cout << "ffprobe not installed: GIF not checked by ffprobe\n";
        return;
    }
    EXPECT_EQ(testreaders::ffprobeVideo(name).section(',', 0, 0), "gif");
    // The last field is the number of frames.
    EXPECT_EQ(testreaders::ffprobeVideo(name).section(',', -1), "3");
}

TEST(GifWriter, RefusalsLeaveNoFile)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *what;
        QString file;
        std::vector<kit::FrameImage> frames;
        const char *error;
    };
    // In the second and third case the first frame is good and only the next one is refused, so a
    // writer that wrote frames as it met them would leave a partial file.
    const Case cases[] = {
        {"no frames", dir.filePath("a.gif"), {}, "multipage GIF, no images!"},
        {"empty frame", dir.filePath("b.gif"), {sample(8, 1), kit::FrameImage()}, "Empty image"},
        {"sizes differ", dir.filePath("c.gif"), {sample(8, 1), sample(9, 1)}, "Bad image pointer"},
        {"folder missing", dir.filePath("none/d.gif"), {sample(8, 1)}, "invalid file pointer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new writer for each case, so that an error text cannot be left over from the case
        // before.
        kit::GifWriter writer;
        EXPECT_FALSE(writer.write(c.file, c.frames));
        EXPECT_EQ(writer.errorText(), c.error);
        EXPECT_FALSE(QFile::exists(c.file));
    }
}

} // namespace
