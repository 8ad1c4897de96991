/*
 * Writes small AVI files through the writer's calls and reads them back with a separate reader,
 * and with ffprobe where it is installed. A file goes through open, an optional choice of
 * compressor, the frames and the close, and is examined only after that close. One test covers
 * Motion JPEG with its index, one raw frames, and the last the error codes, including the state in
 * which a writer refuses further frames but can still be closed.
 */
#include "platform/avi/AviFile.h"
#include "platform/readers/AviReader.h"
#include "platform/readers/FfProbe.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The two colours make a flipped picture show. With an odd height the middle row takes the bottom
// colour, as height / 2 rounds down.
QImage picture(int width, int height, QRgb top, QRgb bottom)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, y < height / 2 ? top : bottom);
    return image;
}

avi::CompressOptions motionJpeg()
{
    avi::CompressOptions options;
    options.handler = avi::fourCc("MJPG");
    options.quality = 10000;
    return options;
}

TEST(AviFile, MotionJpegStreamWithItsIndex)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("Mechanik ü.avi"));
    const QImage first = picture(64, 48, qRgb(255, 0, 0), qRgb(0, 0, 255));
    // The 300 is the time per frame in milliseconds: it comes back as scale 300 over rate 1000, as
    // 300000 microseconds per frame, and from ffprobe as 1000 / 300 = 10/3 frames per second.
    avi::AviWriter *writer = avi::openAviFile(name, 300);
    ASSERT_NE(writer, nullptr);
    const avi::CompressOptions options = motionJpeg();
    ASSERT_EQ(avi::setVideoCompression(writer, &first, &options, false, nullptr), 0u);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(avi::appendVideoFrame(writer, &first), 0u);
    EXPECT_EQ(avi::closeAviFile(writer), 0u);

    const testreaders::AviFile avi = testreaders::readAvi(name);
    ASSERT_TRUE(avi.valid);
    EXPECT_EQ(avi.streams, 1u);
    EXPECT_EQ(avi.streamHeaders, 1);
    EXPECT_EQ(avi.streamType, "vids");
    EXPECT_EQ(avi.handler, "MJPG");
    EXPECT_EQ(avi.compression, "MJPG");
    EXPECT_EQ(avi.scale, 300u);
    EXPECT_EQ(avi.rate, 1000u);
    EXPECT_EQ(avi.quality, 10000u);
    EXPECT_EQ(avi.microSecondsPerFrame, 300000u);
    EXPECT_EQ(avi.totalFrames, 4u);
    EXPECT_EQ(avi.length, 4u);
    EXPECT_EQ(avi.width, 64u);
    EXPECT_EQ(avi.height, 48u);
    ASSERT_EQ(avi.frames.size(), 4u);
    ASSERT_EQ(avi.index.size(), 4u);
    for (const auto &entry : avi.index) {
        EXPECT_EQ(entry.id, "00dc");
        EXPECT_EQ(entry.flags & 0x10, 0x10u);
    }
    // Index offsets count from "movi" and land on their chunks.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Offsets are added to the position of the letters "movi" themselves, not to the first byte
    // after them. The third entry is tested because an error in the chunk sizes before it would
    // have added up by then.
    const int movi = bytes.indexOf("movi");
    EXPECT_EQ(bytes.mid(movi + int(avi.index[2].offset), 4), "00dc");
    const QImage decoded = QImage::fromData(avi.frames[0].data, "JPEG");
    ASSERT_EQ(decoded.size(), QSize(64, 48));
    // JPEG is lossy, so the colours are only bounded from below. Row 5 lies in the red half and
    // row 40 in the blue one, which starts at row 24.
    EXPECT_GT(qRed(decoded.pixel(5, 5)), 200);
    EXPECT_GT(qBlue(decoded.pixel(5, 40)), 200);

    // Without ffprobe the test still passes on the checks above; the message tells that this one
    // was left out.
    if (!testreaders::haveFfprobe()) {
        std::cout << "ffprobe not installed: AVI not checked by ffprobe\n";
        return;
    }
    EXPECT_EQ(testreaders::ffprobeVideo(name), "mjpeg,64,48,10/3,4");
}

TEST(AviFile, UncompressedFramesWithoutACompressor)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("plain.avi");
    // Five pixels of 3 bytes make 15, which is no multiple of 4, so the padding to 16 shows. With
    // 4 rows stored bottom-up the top row starts at 3 * 16 = 48, and its first red byte is at 50.
    const QImage frame = picture(5, 4, qRgb(255, 0, 0), qRgb(0, 0, 255));
    avi::AviWriter *writer = avi::openAviFile(name, 300);
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(avi::appendVideoFrame(writer, &frame), 0u);
    ASSERT_EQ(avi::appendVideoFrame(writer, &frame), 0u);
    EXPECT_EQ(avi::closeAviFile(writer), 0u);

    const testreaders::AviFile avi = testreaders::readAvi(name);
    ASSERT_TRUE(avi.valid);
    EXPECT_EQ(avi.handler, "DIB ");
    EXPECT_EQ(avi.compression, QByteArray(4, '\0'));
    EXPECT_EQ(avi.bitCount, 24u);
    ASSERT_EQ(avi.frames.size(), 2u);
    EXPECT_EQ(avi.frames[0].id, "00db");
    // Rows padded to 16 bytes, bottom-up, blue-green-red.
    ASSERT_EQ(avi.frames[0].data.size(), 16 * 4);
    EXPECT_EQ(uchar(avi.frames[0].data[0]), 255);      // bottom row: blue
    EXPECT_EQ(uchar(avi.frames[0].data[3 * 16 + 2]), 255);   // top row: red
    if (testreaders::haveFfprobe()) {
        EXPECT_EQ(testreaders::ffprobeVideo(name).section(',', 0, 0), "rawvideo");
    }
}

TEST(AviFile, RefusalsAndTheirCodes)
{
    QTemporaryDir dir;
    const QImage frame = picture(8, 8, qRgb(1, 2, 3), qRgb(4, 5, 6));
    const QImage other = picture(6, 8, qRgb(1, 2, 3), qRgb(4, 5, 6));
    const avi::CompressOptions options = motionJpeg();
    // A copy with only the handler changed, so that a refusal can come from nothing but the codec.
    avi::CompressOptions cinepak = options;
    cinepak.handler = avi::fourCc("CVID");

    EXPECT_EQ(avi::openAviFile(dir.filePath("none/x.avi"), 300), nullptr);
    // A null writer is answered with a code by all three calls, so callers may pass on what a
    // failed open returned.
    EXPECT_EQ(avi::appendVideoFrame(nullptr, &frame), avi::kBadHandle);
    EXPECT_EQ(avi::setVideoCompression(nullptr, &frame, &options, false, nullptr), avi::kBadHandle);
    EXPECT_EQ(avi::closeAviFile(nullptr), avi::kBadHandle);

    struct Case
    {
        const char *what;
        // A plain function pointer: the lambdas in the table capture nothing, so the writer, both
        // frames and both options come in as arguments, needed or not.
        uint32_t (*step)(avi::AviWriter *, const QImage &, const QImage &,
                         const avi::CompressOptions &, const avi::CompressOptions &);
        uint32_t code;
    };
    const Case cases[] = {
        {"compressor set twice",
         [](avi::AviWriter *w, const QImage &f, const QImage &, const avi::CompressOptions &o,
            const avi::CompressOptions &) {
             // The first call's code is dropped, as only the repeated call is under test.
             avi::setVideoCompression(w, &f, &o, false, nullptr);
             return avi::setVideoCompression(w, &f, &o, false, nullptr);
         },
         avi::kCompressorAlreadySet},
        {"options dialog asked for",
         [](avi::AviWriter *w, const QImage &f, const QImage &, const avi::CompressOptions &o,
            const avi::CompressOptions &) { return avi::setVideoCompression(w, &f, &o, true, nullptr); },
         avi::kUserAbort},
        {"codec we cannot encode",
         [](avi::AviWriter *w, const QImage &f, const QImage &, const avi::CompressOptions &,
            const avi::CompressOptions &c) { return avi::setVideoCompression(w, &f, &c, false, nullptr); },
         avi::kNoCompressor},
        {"empty bitmap",
         [](avi::AviWriter *w, const QImage &, const QImage &, const avi::CompressOptions &,
            const avi::CompressOptions &) {
             const QImage none;
             return avi::appendVideoFrame(w, &none);
         },
         avi::kBadParameter},
        {"frame of another size",
         [](avi::AviWriter *w, const QImage &f, const QImage &o, const avi::CompressOptions &,
            const avi::CompressOptions &) {
             // This frame, 8 pixels wide, settles the size; the next one is 6 wide and is refused.
             avi::appendVideoFrame(w, &f);
             return avi::appendVideoFrame(w, &o);
         },
         avi::kBadParameter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir.filePath(QString::fromLatin1(c.what) + ".avi");
        avi::AviWriter *writer = avi::openAviFile(name, 300);
        ASSERT_NE(writer, nullptr);
        EXPECT_EQ(c.step(writer, frame, other, options, cinepak), c.code);
        // In error: later frames are refused, the file closes with what it holds.
        EXPECT_EQ(avi::appendVideoFrame(writer, &frame), avi::kPreviousCallFailed);
        EXPECT_EQ(avi::closeAviFile(writer), 0u);
        const testreaders::AviFile avi = testreaders::readAvi(name);
        // A writer that failed before its first frame may leave nothing to read, so the content is
        // judged only when there is some: then the file must be valid, with one index entry for
        // each frame.
        if (QFile(name).size() > 0) {
            EXPECT_TRUE(avi.valid);
            EXPECT_EQ(avi.index.size(), avi.frames.size());
        }
    }
}

} // namespace
