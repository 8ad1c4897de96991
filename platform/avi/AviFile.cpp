/*
 * Writes an AVI file with one video stream, of either raw 24-bit or Motion JPEG frames.
 * openAviFile() makes the writer, setVideoCompression() may choose the format before the first
 * frame, appendVideoFrame() adds the frames and closeAviFile() completes the file and frees the
 * writer. The header goes out once with the first bitmap to take up its place and again at close
 * with the true totals. A failed call sets the writer's error flag, after which only closing is of
 * use; it keeps the frames written whole.
 */
#include "platform/avi/AviFile.h"

#include <QBuffer>
#include <QFile>
#include <QVector>

#include <algorithm>

namespace avi {

namespace {

constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;
constexpr qint64 kMoviType = 220;   // where "movi" stands: index offsets count from here
// The length of what header() returns, with the four letters of "movi" as its last bytes. A field
// added to the header has to change this, kMoviType and the list sizes written there.
constexpr qint64 kFirstChunk = 224;

// Lowest byte first, as RIFF files need it: 0x01020304 is stored as 04 03 02 01.
void put32(QByteArray &bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

void put16(QByteArray &bytes, uint16_t value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char(value >> 8));
}

struct IndexEntry
{
    uint32_t chunk;
    uint32_t offset;
    uint32_t size;
};

} // namespace

struct AviWriter
{
    QFile file;
    int framePeriod = 0;
    bool videoStream = false;
    bool compressedStream = false;
    // Set by fail() and not cleared again, so one refused call ends the adding of frames.
    bool error = false;
    uint32_t handler = 0;
    uint32_t quality = 0;
    int width = 0;
    int height = 0;
    uint32_t largestFrame = 0;
    qint64 end = kFirstChunk;   // after the last whole frame
    QVector<IndexEntry> index;

    bool motionJpeg() const { return handler == fourCc("MJPG"); }

    // Built from the writer's present state and of the same length at each call, so the version
    // written at close covers the first one exactly.
    QByteArray header() const
    {
        const uint32_t frames = uint32_t(index.size());
        // Four bytes for "movi", then for each frame an 8-byte chunk header, the data and a pad
        // byte when the size is odd. One frame of 101 bytes gives 4 + 8 + 101 + 1 = 114.
        uint32_t moviBytes = 4;
        for (const IndexEntry &entry : index)
            moviBytes += 8 + entry.size + (entry.size & 1);
        // The file's length without the first 8 bytes, including the index that closeAviFile()
        // appends. For that one frame it is 220 + 114 - 8 + 8 + 16 = 350, in a file of 358 bytes.
        const uint32_t riffBytes = uint32_t(kMoviType) + moviBytes - 8
            + 8 + uint32_t(index.size()) * 16;
        const uint32_t imageBytes = motionJpeg()
            ? uint32_t(width * height * 3)
            : uint32_t(((width * 3 + 3) & ~3) * height);

        QByteArray b;
        b.append("RIFF"); put32(b, riffBytes); b.append("AVI ");
        b.append("LIST"); put32(b, 192); b.append("hdrl");
        b.append("avih"); put32(b, 56);
        put32(b, uint32_t(framePeriod) * 1000);
        put32(b, framePeriod > 0 ? largestFrame * 1000 / uint32_t(framePeriod) : 0);
        put32(b, 0);
        put32(b, kHasIndex);
        put32(b, frames);
        put32(b, 0);
        put32(b, 1);
        put32(b, largestFrame);
        put32(b, uint32_t(width));
        put32(b, uint32_t(height));
        for (int i = 0; i < 4; ++i)
            put32(b, 0);
        b.append("LIST"); put32(b, 116); b.append("strl");
        b.append("strh"); put32(b, 56);
        b.append("vids");
        put32(b, handler);
        put32(b, 0);                        // flags
        put16(b, 0); put16(b, 0);           // priority, language
        put32(b, 0);                        // initial frames
        // Rate divided by scale is the number of frames per second: a period of 40 ms gives 1000 /
        // 40 = 25.
        put32(b, uint32_t(framePeriod));    // scale
        put32(b, 1000);                     // rate
        put32(b, 0);                        // start
        put32(b, frames);                   // length
        put32(b, std::max(largestFrame, imageBytes));
        put32(b, quality);
        put32(b, 0);                        // sample size
        put16(b, 0); put16(b, 0); put16(b, uint16_t(width)); put16(b, uint16_t(height));
        b.append("strf"); put32(b, 40);
        put32(b, 40);
        put32(b, uint32_t(width));
        put32(b, uint32_t(height));         // bottom-up rows for "DIB "
        put16(b, 1);
        put16(b, 24);
        put32(b, motionJpeg() ? handler : 0);
        put32(b, imageBytes);
        for (int i = 0; i < 4; ++i)
            put32(b, 0);
        b.append("LIST"); put32(b, moviBytes); b.append("movi");
        return b;
    }
};

namespace {

uint32_t fail(AviWriter *writer, uint32_t code)
{
    writer->error = true;
    return code;
}

// The checks every call shares; 0 when the writer may go on.
uint32_t check(AviWriter *writer, const QImage *bitmap)
{
    // The order matters to the caller: a missing bitmap is reported as kBadParameter even when an
    // earlier call has failed.
    if (!writer)
        return kBadHandle;
    if (!bitmap || bitmap->isNull())
        return fail(writer, kBadParameter);
    if (writer->error)
        return kPreviousCallFailed;
    return 0;
}

// The stream takes the first bitmap's size; its header is rewritten at close.
uint32_t makeVideoStream(AviWriter *writer, const QImage &bitmap)
{
    if (writer->videoStream)
        return 0;
    writer->width = bitmap.width();
    writer->height = bitmap.height();
    writer->videoStream = true;
    // The index is still empty here, so this header counts no frames; it fills the bytes before
    // kFirstChunk.
    const QByteArray header = writer->header();
    if (!writer->file.seek(0) || writer->file.write(header) != header.size())
        return fail(writer, kFileWrite);
    return 0;
}

// An empty array means that the encoding failed; appendVideoFrame() treats it so.
QByteArray encodeFrame(const AviWriter &writer, const QImage &bitmap)
{
    if (writer.motionJpeg()) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // The quality runs to 10000 and the JPEG writer's to 100, so 7500 becomes 75; larger
        // values count as 10000.
        const int quality = int(std::min<uint32_t>(writer.quality, 10000) / 100);
        if (!bitmap.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPEG", quality))
            return QByteArray();
        return jpeg;
    }
    // 24-bit BGR rows, bottom-up, each padded to four bytes.
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888);
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes and gets 16. The array starts
    // out as zeros, so the pad bytes need no writing.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray pixels(stride * rgb.height(), '\0');
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *source = rgb.constScanLine(rgb.height() - 1 - y);
        char *target = pixels.data() + y * stride;
        for (int x = 0; x < rgb.width(); ++x) {
            target[3 * x] = char(source[3 * x + 2]);
            target[3 * x + 1] = char(source[3 * x + 1]);
            target[3 * x + 2] = char(source[3 * x]);
        }
    }
    return pixels;
}

} // namespace

AviWriter *openAviFile(const QString &fileName, int framePeriodMilliseconds)
{
    auto *writer = new AviWriter;
    writer->framePeriod = framePeriodMilliseconds;
    writer->file.setFileName(fileName);
    // The period is tested first, so that a bad one does not truncate an existing file.
    if (framePeriodMilliseconds <= 0
        || !writer->file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        delete writer;
        return nullptr;
    }
    return writer;
}

uint32_t setVideoCompression(AviWriter *writer, const QImage *bitmap,
                             const CompressOptions *options, bool showDialog, void *)
{
    if (const uint32_t code = check(writer, bitmap))
        return code;
    // The format can be set once, and not after a frame, since the first frame without a setting
    // fixes it as raw. A refusal here also sets the error flag and so ends the writer's use.
    if (writer->compressedStream)
        return fail(writer, kCompressorAlreadySet);
    if (!options)
        return fail(writer, kBadParameter);
    if (options->handler != fourCc("MJPG") && options->handler != fourCc("DIB "))
        return fail(writer, kNoCompressor);
    // There is no dialog to show, so asking for one is answered as if the user had cancelled it.
    if (showDialog)
        return fail(writer, kUserAbort);
    writer->handler = options->handler;
    writer->quality = options->quality;
    writer->compressedStream = true;
    return makeVideoStream(writer, *bitmap);
}

uint32_t appendVideoFrame(AviWriter *writer, const QImage *bitmap)
{
    if (const uint32_t code = check(writer, bitmap))
        return code;
    if (!writer->compressedStream) {
        writer->handler = fourCc("DIB ");
        writer->compressedStream = true;
    }
    if (const uint32_t code = makeVideoStream(writer, *bitmap))
        return code;
    // The stream has one size, set by the first bitmap and written in the header.
    if (bitmap->width() != writer->width || bitmap->height() != writer->height)
        return fail(writer, kBadParameter);

    const QByteArray data = encodeFrame(*writer, *bitmap);
    if (data.isEmpty())
        return fail(writer, kFileWrite);
    const uint32_t chunk = writer->motionJpeg() ? fourCc("00dc") : fourCc("00db");
    // Taken from end and not from the file's own position, which the header's writing has moved.
    const qint64 position = writer->end;
    QByteArray bytes;
    put32(bytes, chunk);
    put32(bytes, uint32_t(data.size()));
    bytes.append(data);
    // RIFF chunks start at even offsets. The size field leaves the pad byte out, while end and the
    // header's totals include it.
    if (data.size() & 1)
        bytes.append('\0');
    if (!writer->file.seek(position) || writer->file.write(bytes) != bytes.size())
        return fail(writer, kFileWrite);
    // Recorded only after the whole chunk is written, so index and end never cover a partial
    // frame. Offsets count from "movi": the first frame has 224 - 220 = 4.
    writer->index.append({chunk, uint32_t(position - kMoviType), uint32_t(data.size())});
    writer->end = position + bytes.size();
    writer->largestFrame = std::max(writer->largestFrame, uint32_t(data.size()));
    return 0;
}

// Frees the writer even when writing fails, so the pointer must not be used afterwards. If no call
// got as far as a video stream, the file is closed empty and the answer is 0.
uint32_t closeAviFile(AviWriter *writer)
{
    if (!writer)
        return kBadHandle;
    uint32_t result = 0;
    if (writer->videoStream) {
        // The index follows the last whole frame, with 16 bytes for each entry. Each frame is
        // marked as a key frame, since none depends on another.
        QByteArray tail("idx1");
        put32(tail, uint32_t(writer->index.size()) * 16);
        for (const IndexEntry &entry : writer->index) {
            put32(tail, entry.chunk);
            put32(tail, kKeyFrame);
            put32(tail, entry.offset);
            put32(tail, entry.size);
        }
        const QByteArray header = writer->header();
        // A frame that failed half-way is cut off.
        if (!writer->file.resize(writer->end) || !writer->file.seek(writer->end)
            || writer->file.write(tail) != tail.size()
            || !writer->file.seek(0) || writer->file.write(header) != header.size())
            result = kFileWrite;
    }
    writer->file.close();
    delete writer;
    return result;
}

} // namespace avi
