/*
 * Reads the whole file into memory and moves one position through it: header, global colour table,
 * then block after block up to the trailer. A graphic control block comes before the image it
 * describes, so its values wait in a pending frame that the next image takes over. Reaching the
 * trailer is what sets valid; a file that breaks off or holds an unknown block still returns what
 * was read up to there.
 */
#pragma once

// A small GIF block reader for tests: what the file says, block by block,
// without decoding the pixels.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace testreaders {

struct GifFrame
{
    // Stays -1 when no graphic control block came before the image; otherwise in hundredths of a
    // second.
    int delay = -1;
    int disposal = -1;
    int transparentIndex = -1;
    int width = 0;
    int height = 0;
    bool localColourTable = false;
    int localColours = 0;
};

struct GifFile
{
    bool valid = false;
    QString version;
    int width = 0;
    int height = 0;
    bool globalColourTable = false;
    QString comment;
    int loops = -1;      // -1: no NETSCAPE2.0 block
    std::vector<GifFrame> frames;
};

inline GifFile readGif(const QString &fileName)
{
    GifFile gif;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return gif;
    const QByteArray d = file.readAll();
    // Past the end a byte reads as -1, which matches no block kind and ends a chain of sub-blocks.
    auto byte = [&](int i) { return i < d.size() ? int(uchar(d[i])) : -1; };
    auto word = [&](int i) { return byte(i) | byte(i + 1) << 8; };
    if (d.size() < 13 || !d.startsWith("GIF"))
        return gif;
    gif.version = QString::fromLatin1(d.mid(0, 6));
    gif.width = word(6);
    gif.height = word(8);
    int p = 13;
    if (byte(10) & 0x80) {
        gif.globalColourTable = true;
        // The low three bits give the size: 7 means 1 << 8 = 256 colours of 3 bytes each, so p
        // goes from 13 to 781.
        p += 3 * (1 << ((byte(10) & 7) + 1));
    }
    auto subBlocks = [&](int &at) {
        QByteArray data;
        while (at < d.size() && byte(at) > 0) {
            data += d.mid(at + 1, byte(at));
            at += byte(at) + 1;
        }
        // Steps over the zero terminator, so that the caller stands on the next block.
        ++at;
        return data;
    };
    GifFrame pending;
    while (p < d.size()) {
        const int kind = byte(p);
        if (kind == 0x3B) {
            gif.valid = true;
            break;
        }
        if (kind == 0x21) {
            const int label = byte(p + 1);
            p += 2;
            if (label == 0xF9) {
                // p is on the block's size byte, so the flags are at p + 1, the delay at p + 2 and
                // the index at p + 4.
                pending.disposal = (byte(p + 1) >> 2) & 7;
                pending.delay = word(p + 2);
                pending.transparentIndex = (byte(p + 1) & 1) ? byte(p + 4) : -1;
                subBlocks(p);
            } else if (label == 0xFE) {
                gif.comment = QString::fromLatin1(subBlocks(p));
            } else if (label == 0xFF) {
                const int start = p;
                const QByteArray data = subBlocks(p);
                // The name fills bytes 0 to 10 and an id byte 11, so the loop count, low byte
                // first, sits in 12 and 13.
                if (data.startsWith("NETSCAPE2.0") && data.size() >= 14)
                    gif.loops = int(uchar(data[12])) | int(uchar(data[13])) << 8;
                (void)start;
            } else {
                subBlocks(p);
            }
        } else if (kind == 0x2C) {
            GifFrame frame = pending;
            // Emptied at once, so that a following image without a control block does not inherit
            // these values.
            pending = GifFrame();
            frame.width = word(p + 5);
            frame.height = word(p + 7);
            const int flags = byte(p + 9);
            p += 10;
            if (flags & 0x80) {
                frame.localColourTable = true;
                frame.localColours = 1 << ((flags & 7) + 1);
                p += 3 * frame.localColours;
            }
            ++p;   // LZW code size
            subBlocks(p);
            gif.frames.push_back(frame);
        } else {
            return gif;
        }
    }
    return gif;
}

} // namespace testreaders
