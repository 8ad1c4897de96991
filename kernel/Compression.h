#pragma once

#include <QByteArray>

namespace clf {

// zlib data behind a 4-byte big-endian length of the original bytes (the
// form of qCompress).
QByteArray compress(const QByteArray& data, int level = -1);

// Empty when the data is not compressed data: too short for the length, a
// length that no zlib stream of this size can reach, a damaged or truncated
// stream, or a stream whose bytes differ in number from the length. Memory
// grows with the bytes actually inflated, never ahead of them on the word of
// the length. Empty too when memory runs out on the way; outOfMemory, when
// given, then says so (sound data that could not be held).
QByteArray uncompress(const QByteArray& data, bool* outOfMemory = nullptr);

} // namespace clf
