// A sound compressed project too large for the memory a run may take: the
// run says it ran out of memory, not that the file is damaged.
#include "batchtools/EndToEnd.h"

#include <QFile>

namespace batchtest {
namespace {

class ReadMemoryRun : public EndToEnd {};

TEST_F(ReadMemoryRun, ASoundCompressedFileBeyondTheMemoryCapIsNamedAsSuch)
{
    if (addressSanitizer)
        GTEST_SKIP() << "AddressSanitizer cannot start under an address-space cap";
    // The sample with a comment of 400 MB: within the 512 MB a project may
    // hold, beyond what a run capped at 600 MB of address space can inflate.
    QByteArray text = read(QStringLiteral(ZELK_SAMPLE_FILE)).toUtf8();
    const int end = text.lastIndexOf("</");
    ASSERT_GT(end, 0);
    text.insert(end, "<!--" + QByteArray(400 * 1024 * 1024, 'x') + "-->\n");
    QFile file(work(QStringLiteral("big.zelk")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qCompress(text, 1));
    file.close();
    text.clear();

    // -u once said the file held no compressed data and ended with 66.
    const QString cap = QStringLiteral("--as=%1").arg(qint64(600) * 1024 * 1024);
    for (const char* mode : {"-x", "-u"}) {
        SCOPED_TRACE(mode);
        QString console;
        QStringList arguments{cap, "--", ZELK_PROGRAM, mode};
        if (QLatin1String(mode) == QLatin1String("-x"))
            arguments << "-nr";
        EXPECT_EQ(run("/usr/bin/prlimit", arguments << "big.zelk", &console), 65) << console.toStdString();
        EXPECT_TRUE(console.contains(QStringLiteral("File big.zelk is not read: the program ran out of memory while "
                                                    "reading it.")))
            << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("corrupted"))) << console.toStdString();
        EXPECT_FALSE(console.contains(QStringLiteral("does not hold compressed data"))) << console.toStdString();
        EXPECT_FALSE(QFile::exists(work(QStringLiteral("bigUnCompressed.zelk"))));
    }
}

} // namespace
} // namespace batchtest
