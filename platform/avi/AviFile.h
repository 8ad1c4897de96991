#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace avi {

// Results of the calls below: 0 or one of these.
constexpr uint32_t kBadHandle = 0x8004406C;
constexpr uint32_t kBadParameter = 0x8004406A;
constexpr uint32_t kPreviousCallFailed = 0x800440C7;
constexpr uint32_t kCompressorAlreadySet = 0x80044070;
constexpr uint32_t kUserAbort = 0x800440C6;
constexpr uint32_t kNoCompressor = 0x80044071;   // a handler we cannot encode
constexpr uint32_t kFileWrite = 0x8004406D;

constexpr uint32_t fourCc(const char (&code)[5])
{
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8
        | uint32_t(uint8_t(code[2])) << 16 | uint32_t(uint8_t(code[3])) << 24;
}

// Motion-JPEG ("MJPG", each frame a JPEG) or uncompressed 24-bit bitmaps
// ("DIB "); quality runs to 10000.
struct CompressOptions
{
    uint32_t type = 0;
    uint32_t handler = 0;
    uint32_t quality = 0;
};

struct AviWriter;

// Opens (creates) the file for writing; null when it cannot be opened.
AviWriter *openAviFile(const QString &fileName, int framePeriodMilliseconds);

// Chooses the compressor before the first frame. There is no options dialog
// here: asking for one counts as the user cancelling it.
uint32_t setVideoCompression(AviWriter *writer, const QImage *bitmap,
                             const CompressOptions *options, bool showDialog,
                             void *parentWindow);

// Writes one key frame; without a compressor chosen the frames are "DIB ".
uint32_t appendVideoFrame(AviWriter *writer, const QImage *bitmap);

// Finishes the index and headers with what was written and deletes the writer.
uint32_t closeAviFile(AviWriter *writer);

} // namespace avi
