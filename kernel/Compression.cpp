#include "kernel/Compression.h"

namespace clf {

QByteArray compress(const QByteArray& data, int level)
{
    return qCompress(data, level);
}

QByteArray uncompress(const QByteArray& data)
{
    // qUncompress warns on data shorter than its header; such data is simply
    // not compressed.
    if (data.size() < 4)
        return QByteArray();
    return qUncompress(data);
}

} // namespace clf
