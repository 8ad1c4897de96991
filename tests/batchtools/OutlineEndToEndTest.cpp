// An XML outline given to the batch run: it is imported (not read as a
// project file), and the checks before the solve name what a bare outline
// lacks; an unreadable one says so.
#include "batchtools/EndToEnd.h"

namespace batchtest {
namespace {

class OutlineRun : public EndToEnd {};

TEST_F(OutlineRun, ABareOutlineEndsWithTheChecksErrors)
{
    write(work(QStringLiteral("outline.xml")),
          QStringLiteral("<file><SOLID><p x=\"0\" y=\"0\"/><p x=\"4\" y=\"0\"/><p x=\"4\" y=\"3\"/>"
                         "<p x=\"0\" y=\"3\"/></SOLID></file>"));
    QString output;
    EXPECT_EQ(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("outline.xml")},
                  &output),
              65)
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("could not be solved, because of 4 error(s)"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("No support has been applied.")));
    EXPECT_FALSE(output.contains(QStringLiteral("Cannot read xml file")));

    write(work(QStringLiteral("broken.xml")), QStringLiteral("<file><SOLID>"));
    EXPECT_NE(run(ZELK_PROGRAM, {QStringLiteral("-x"), QStringLiteral("-nr"), QStringLiteral("broken.xml")},
                  &output),
              0);
    EXPECT_EQ(output.count(QStringLiteral("Cannot read xml file")), 1) << output.toStdString();
}

} // namespace
} // namespace batchtest
