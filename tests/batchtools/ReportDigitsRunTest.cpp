// The batch report gives every coordinate with the digits the project file
// gives: corners far from the origin print apart, and the sample at the
// origin gives the report it always gave.
#include "EndToEnd.h"

#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace batchtest;

class ReportDigits : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        // Numbers as the report was recorded: no group separators.
        extraEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    }

    // The RTF report of the sample with its corners replaced, as the batch
    // run writes it, without its date and its pictures' bytes.
    QString report(const QStringList& corners = {})
    {
        QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
        const struct {
            const char* key;
            const char* place;
        } atOrigin[] = {{"36", ""}, {"40", " x=\"5\""}, {"44", " x=\"5\" y=\"5\""}, {"48", " y=\"5\""}};
        for (int i = 0; i < corners.size(); ++i) {
            const QString key = QStringLiteral("thisObject=\"%1\"").arg(QLatin1String(atOrigin[i].key));
            const QString corner = key + QLatin1String(atOrigin[i].place) + QStringLiteral("/>");
            EXPECT_EQ(text.count(corner), 1) << "the sample's corner V" << i + 1 << " has moved";
            text.replace(corner, key + QLatin1Char(' ') + corners[i] + QStringLiteral("/>"));
        }
        write(work(QStringLiteral("slab.zelk")), text);
        const QString before = QDate::currentDate().toString(Qt::TextDate);
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "-nl", "-ns", "slab.zelk"}, &console), 0) << console.toStdString();
        const QString after = QDate::currentDate().toString(Qt::TextDate);
        QString rtf = read(work(QStringLiteral("slab.rtf")));
        rtf.replace(before, QStringLiteral("DATE")).replace(after, QStringLiteral("DATE"));
        return rtf.replace(QRegularExpression(QStringLiteral("\\\\pngblip [0-9a-f]*")), QStringLiteral("\\pngblip "));
    }
};

TEST_F(ReportDigits, TheSampleAtTheOriginGivesTheReportItAlwaysGave)
{
    EXPECT_EQ(report(), read(QStringLiteral(ZELK_SAMPLE_REPORT)));
}

// Six significant digits gave every corner as "(4e+06, 2.5e+06)".
TEST_F(ReportDigits, FarCornersPrintWithTheDigitsOfTheFile)
{
    const QString x0 = QStringLiteral("4000000.123456789"), x1 = QStringLiteral("4000005.123456789");
    const QString y0 = QStringLiteral("2500000.987654321"), y1 = QStringLiteral("2500005.987654321");
    const QStringList corners{x0 + "," + y0, x1 + "," + y0, x1 + "," + y1, x0 + "," + y1};
    QStringList attributes;
    for (const QString& corner : corners)
        attributes << QStringLiteral("x=\"%1\" y=\"%2\"").arg(corner.section(',', 0, 0), corner.section(',', 1, 1));
    const QString rtf = report(attributes);
    // The solids table lists each vertex once, the boundaries' table each as
    // the start and the end of an edge.
    for (int i = 0; i < 4; ++i) {
        const QString vertex = QStringLiteral("V%1 (%2)").arg(i + 1).arg(corners[i]);
        EXPECT_EQ(rtf.count(vertex), 1) << vertex.toStdString();
        const QString spaced = QStringLiteral("V%1 (%2, %3)")
                                   .arg(i + 1)
                                   .arg(corners[i].section(',', 0, 0), corners[i].section(',', 1, 1));
        EXPECT_EQ(rtf.count(spaced), 2) << spaced.toStdString();
    }
    EXPECT_FALSE(rtf.contains(QStringLiteral("e+06"))) << rtf.toStdString();
}

} // namespace
