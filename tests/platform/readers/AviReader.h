/*
 * Loads the whole file into memory and walks its chunks, filling one AviFile as it goes. readAvi
 * checks the outer header, then readAviList takes over from byte 12, descending into nested lists
 * and reading numbers through riff32. A file that can't be opened or lacks that header comes back
 * with every field at its default. A chunk that overruns its list clears valid, but what was read
 * before it stays.
 */
#pragma once

// A small RIFF/AVI reader for tests: the headers, the frame chunks and the
// index as the file holds them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

namespace testreaders {

struct AviChunk
{
    QByteArray id;
    QByteArray data;
};

struct AviIndexEntry
{
    QByteArray id;
    quint32 flags = 0;
    quint32 offset = 0;
    quint32 size = 0;
};

struct AviFile
{
    bool valid = false;          // RIFF "AVI " whose sizes add up
    quint32 microSecondsPerFrame = 0;
    quint32 totalFrames = 0;
    quint32 streams = 0;
    quint32 width = 0;
    quint32 height = 0;
    int streamHeaders = 0;
    QByteArray streamType;
    QByteArray handler;
    quint32 scale = 0;
    quint32 rate = 0;
    quint32 length = 0;
    quint32 quality = 0;
    QByteArray compression;      // the format's four-character code, or 0
    quint32 bitCount = 0;
    std::vector<AviChunk> frames;
    std::vector<AviIndexEntry> index;
};

inline quint32 riff32(const QByteArray &d, int i)
{
    if (i + 4 > d.size())
        return 0;
    // Least significant byte first: 10 01 00 00 in hex gives 272. Without uchar, bytes from 0x80
    // up could sign-extend over the higher ones.
    return quint32(uchar(d[i])) | quint32(uchar(d[i + 1])) << 8
        | quint32(uchar(d[i + 2])) << 16 | quint32(uchar(d[i + 3])) << 24;
}

inline void readAviList(const QByteArray &d, int from, int to, AviFile &avi)
{
    int p = from;
    while (p + 8 <= to) {
        const QByteArray id = d.mid(p, 4);
        const int size = int(riff32(d, p + 4));
        const int body = p + 8;
        if (body + size > to) {
            avi.valid = false;
            return;
        }
        if (id == "LIST") {
            // The four bytes skipped are the list's type. An overrun inside ends only the inner
            // walk; this one goes on.
            readAviList(d, body + 4, body + size, avi);
        } else if (id == "avih") {
            avi.microSecondsPerFrame = riff32(d, body);
            avi.totalFrames = riff32(d, body + 16);
            avi.streams = riff32(d, body + 24);
            avi.width = riff32(d, body + 32);
            avi.height = riff32(d, body + 36);
        } else if (id == "strh") {
            // With several streams, the fields below keep the last header's values.
            ++avi.streamHeaders;
            avi.streamType = d.mid(body, 4);
            avi.handler = d.mid(body + 4, 4);
            avi.scale = riff32(d, body + 20);
            avi.rate = riff32(d, body + 24);
            avi.length = riff32(d, body + 32);
            avi.quality = riff32(d, body + 40);
        } else if (id == "strf") {
            // The bit count is the upper half of this word: 0x00180001 gives 24.
            avi.bitCount = riff32(d, body + 12) >> 16;
            avi.compression = d.mid(body + 16, 4);
        } else if (id == "idx1") {
            for (int e = body; e + 16 <= body + size; e += 16)
                avi.index.push_back({d.mid(e, 4), riff32(d, e + 4), riff32(d, e + 8),
                                     riff32(d, e + 12)});
        } else if (id.startsWith("00")) {
            avi.frames.push_back({id, d.mid(body, size)});
        }
        // Chunks are padded to even length: a body at 20 of size 5 puts the next chunk at 26.
        p = body + size + (size & 1);
    }
}

inline AviFile readAvi(const QString &fileName)
{
    AviFile avi;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return avi;
    const QByteArray d = file.readAll();
    if (d.size() < 12 || !d.startsWith("RIFF") || d.mid(8, 4) != "AVI ")
        return avi;
    // The stored size leaves out the first 8 bytes. Set before the walk, which can only clear it.
    avi.valid = int(riff32(d, 4)) + 8 == d.size();
    readAviList(d, 12, d.size(), avi);
    return avi;
}

} // namespace testreaders
