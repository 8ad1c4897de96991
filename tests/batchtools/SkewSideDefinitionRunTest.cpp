// An L of legs 100 m and 60 m by 1 m bent at 60 degrees, m = 1e4 kNm/m,
// target 500: ends Fixed, sides Partially Fixed, each side carrying the
// read-only "Von Mises" definition, whose lines carry twist and shear
// columns of their own; and the same L mirrored. Both are one slab and give
// one answer. The drawn L answered 81298.43481 where its mirror image
// answered 81370.53803, with every potential vover line in the programme as
// well: its two cuts at the inner corner are equally long, and the tie went
// to the one onward along the outline, so the mirror image's legs were cut
// at the other corner and 106 of the 535 nodes lay elsewhere.
#include "EndToEnd.h"

#include <QFile>

using namespace batchtest;

namespace {

class SkewSideDefinitionRun : public EndToEnd {};

TEST_F(SkewSideDefinitionRun, TheLAndItsMirrorImageGiveOneAnswer)
{
    for (const char* file : {ZELK_SKEW_SIDES_FILE, ZELK_SKEW_SIDES_MIRRORED_FILE}) {
        SCOPED_TRACE(file);
        QFile::remove(work(QStringLiteral("l.zelk")));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(file), work(QStringLiteral("l.zelk"))));
        QString answer;
        QString console;
        ASSERT_EQ(solveToCsv(QStringLiteral("l.zelk"), {}, &answer, &console), 0) << console.toStdString();
        EXPECT_NEAR(answer.toDouble(), 81370.53803, 1e-5 * 81370.53803) << answer.toStdString();
    }
}

} // namespace
