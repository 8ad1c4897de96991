/*
 * Packs bytes with zlib behind a 4-byte length and unpacks them again. Unpacking first weighs the
 * declared length against the size of the stream, then inflates into a buffer that grows as output
 * arrives, and returns the bytes only if the stream ends exactly at that length.
 */
#include "kernel/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace clf {

namespace {

// Deflate cannot expand more than about 1032 to 1; a length above that
// bound is a lie, whatever the stream says.
constexpr qint64 largestRatio = 1032;
constexpr qint64 firstChunk = 64 * 1024;

// Needs at least four bytes, which the caller checks. Unsigned bytes keep values above 127 from
// sign-extending; 00 01 00 00 gives 65536.
quint32 declaredLength(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | quint32(bytes[3]);
}

} // namespace

QByteArray compress(const QByteArray& data, int level)
{
    return qCompress(data, level);
}

QByteArray uncompress(const QByteArray& data, bool* outOfMemory)
{
    if (outOfMemory)
        *outOfMemory = false;
    if (data.size() < 4)
        return QByteArray();
    const qint64 declared = declaredLength(data);
    const qint64 streamSize = data.size() - 4;
    // A 10-byte stream may declare at most 10 * 1032 + 64 = 10384 bytes. The last test keeps
    // declared + 1 within the int that resize takes.
    if (declared == 0 || declared > streamSize * largestRatio + 64 || declared >= (qint64(1) << 31) - 64)
        return QByteArray();

    z_stream stream{};
    const int started = inflateInit(&stream);
    if (started != Z_OK) {
        if (outOfMemory)
            *outOfMemory = started == Z_MEM_ERROR;
        return QByteArray();
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + 4));
    stream.avail_in = static_cast<uInt>(streamSize);

    QByteArray result;
    qint64 written = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // With 100000 declared, the buffer is 65536 bytes first and 100001 next.
        if (written == result.size()) {
            // One byte past the length, so that a stream longer than it is caught.
            const qint64 grown = std::min(declared + 1, std::max(firstChunk, qint64(result.size()) * 2));
            // The extra byte was filled too, so the stream is too long; status stays Z_OK and the
            // final test rejects it.
            if (grown <= written)
                break;
            try {
                result.resize(static_cast<int>(grown));
            } catch (const std::bad_alloc&) {
                status = Z_MEM_ERROR;
                break;
            }
        }
        stream.next_out = reinterpret_cast<Bytef*>(result.data() + written);
        stream.avail_out = static_cast<uInt>(result.size() - written);
        status = inflate(&stream, Z_NO_FLUSH);
        written = result.size() - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_out != 0)
            break;  // the input ended before the stream did
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    // Failed growth breaks out of the loop instead of returning, so zlib's state is released here
    // in that case too.
    inflateEnd(&stream);
    if (status == Z_MEM_ERROR && outOfMemory)
        *outOfMemory = true;
    if (status != Z_STREAM_END || written != declared)
        return QByteArray();
    result.resize(static_cast<int>(written));
    return result;
}

} // namespace clf
