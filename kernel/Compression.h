#pragma once

#include <QByteArray>

namespace clf {

// zlib data behind a 4-byte big-endian length of the original bytes.
QByteArray compress(const QByteArray& data, int level = -1);
// Empty when the data is not compressed data.
QByteArray uncompress(const QByteArray& data);

} // namespace clf
