// File names in any encoding: bytes that are no UTF-8 survive the trip to
// text and back, valid UTF-8 reads as ever, and a sequence cut between two
// chunks of a stream is joined again.
#include "kernel/FileNameCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameCodec, AnyBytesComeBackAsTheyWere)
{
    clf::FileNameCodec* codec = new clf::FileNameCodec;  // codecs belong to Qt's registry
    const QByteArray samples[] = {
        QByteArray("slab-\xfc.zelk"),            // Latin-1
        QByteArray("slab-\xc3\xbc.zelk"),        // UTF-8
        QByteArray("\xed\xa0\x80 \xc0\xaf \xf4\x90\x80\x80"),  // a surrogate, an overlong form, past U+10FFFF
        QByteArray("cut \xe2\x82"),              // a sequence cut by the end
        QByteArray("\xf0\x9f\x99\x82 four"),     // outside the basic plane
    };
    for (const QByteArray& bytes : samples) {
        const QString text = codec->toUnicode(bytes);
        EXPECT_EQ(codec->fromUnicode(text), bytes) << bytes.toHex().constData();
    }
    EXPECT_EQ(codec->toUnicode("slab-\xc3\xbc"), QString::fromUtf8("slab-\xc3\xbc"));
    EXPECT_EQ(codec->toUnicode("slab-\xfc").at(5).unicode(), 0xDCFC);

    // A stream's chunks cut inside a sequence.
    QTextCodec::ConverterState state;
    QString joined = codec->toUnicode("a\xe2\x82", 3, &state);
    joined += codec->toUnicode("\xac!", 2, &state);
    EXPECT_EQ(joined, QString::fromUtf8("a\xe2\x82\xac!"));
}

} // namespace
