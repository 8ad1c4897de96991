/*
 * Starts the programs as separate processes and judges them by what they leave behind: exit code,
 * console text, CSV rows, reports, XML test results and saved copies of the project. A test first
 * writes its own project files, either a variation of the sample slab or a bare project from
 * projectText, whose title tells the test program which answer to give or that it is to crash. CSV
 * files and XML results grow from run to run, so a test that counts entries either reckons with
 * the earlier runs or removes the file first. In the "-x" runs 65 goes with a project that cannot
 * be read or solved and 66 with a missing one; a regression run ends with 1 when a test fails.
 */
#include "EndToEnd.h"
#include "report/OutsideTools.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace batchtest;

// A product project file without a slab, titled by the test program's solver
// convention, with test information when frequent is not negative.
QString projectText(const QString& title, int frequent, double accepted)
{
    // The title goes in as it is, so it must hold no characters that XML reserves. The one part
    // holds no slab, which is enough for the test program but makes the product refuse the solve.
    QString text = QStringLiteral("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>\n <support>\n"
                                  "  <ZELK_file_V_2_3_1 compatability=\"0\"/>\n </support>\n"
                                  " <zelk_Project><dlo_Project><lo_Project><ult_Project><eng_Project>\n"
                                  " <clf_Project t=\"%1\">\n  <clf_Object k=\"1\"/>\n  <parts_container>\n"
                                  "   <clf_Part>\n    <clf_Object C=\"Plate\" k=\"3\" P=\"1\"/>\n   </clf_Part>\n"
                                  "  </parts_container>\n </clf_Project>\n"
                                  " </eng_Project></ult_Project></lo_Project></dlo_Project></zelk_Project>\n")
                       .arg(title);
    // Zero still writes the element: 0 means the test is never run and 3 that it always is, while
    // a negative value leaves the project without test information. The tolerance is 0.01, so an
    // answer of 11 against an accepted 10 fails whether it is taken as absolute or relative.
    if (frequent >= 0)
        text += QStringLiteral(" <TestInformation>\n  <Input frequent=\"%1\" mode=\"0\" platform=\"0\" arch=\"0\" "
                               "answerTol=\"0.01\" answerAccepted=\"%2\" comments=\"\" failOnDiagnosticWarning=\"0\">\n"
                               "   <Online online=\"0\" answerTheory=\"0\" section=\"\" subsection=\"\" discrepancy=\"0\"/>\n"
                               "  </Input>\n </TestInformation>\n")
                    .arg(frequent)
                    .arg(accepted);
    return text + QStringLiteral("</ZELK_file_V_2_3_1>\n");
}

// The sample with no load for the adequacy factor: its solve is refused.
QString unsolvableSampleText()
{
    // The count guards the replacement: if the sample changed its wording, nothing would be
    // replaced and the solve would succeed for no visible reason. It is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
    const QString adequate = QStringLiteral("adequacy=\"true\" direction=");
    EXPECT_EQ(text.count(adequate), 1) << "the sample's adequacy load has moved";
    return text.replace(adequate, QStringLiteral("adequacy=\"false\" direction="));
}

// Each part found after the one before.
void expectInOrder(const QString& text, const QStringList& parts)
{
    // The search resumes behind the last part found, so a text listed twice must occur twice. A
    // part that is missing leaves the position where it was, and the parts after it are still
    // looked for, so one failure does not hide the others.
    int from = 0;
    for (const QString& part : parts) {
        const int at = text.indexOf(part, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << part.toStdString() << "\nin: " << text.toStdString();
        if (at >= 0)
            from = at + static_cast<int>(part.size());
    }
}


TEST_F(EndToEnd, ProductBatchRunWritesConsoleCopyAndCsv)
{
    const QString slab = coarseSampleText();
    write(work("m.zelk"), slab);
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "m.zelk", "-sl:res"}, &console), 0);
    EXPECT_EQ(console.count(QStringLiteral("Opened file m.zelk")), 1) << console.toStdString();
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "m.zelk", "-sl:res"}), 0);
    EXPECT_TRUE(QFile::exists(work("m.txt")));
    const QStringList lines = read(work("res.csv")).split(QLatin1Char('\n'));
    // The header, one row for each of the two runs, and the empty string that split leaves behind
    // the last newline. A second header or an overwritten file would change the count.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("Timestamp,Answer,Input file,Properties"));
    for (int i = 1; i <= 2; ++i) {
        // The trailing comma is the empty Properties column, since these runs override nothing.
        EXPECT_TRUE(lines.at(i).endsWith(QStringLiteral(",m.zelk,"))) << lines.at(i).toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{5}$")).match(answerField(lines.at(i))).hasMatch())
            << lines.at(i).toStdString();
        EXPECT_GT(answerField(lines.at(i)).toDouble(), 0.0) << lines.at(i).toStdString();
    }

    // Key 32 is the slab's solid.
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "m.zelk", "-p:C:32=Wall", "-p:T=Renamed"}), 0);
    // Each override becomes a piece of the copy's name, in the order given: "C:32=Wall" turns into
    // "C_key32=Wall", and "T=Renamed", which names no key, follows as it is. The overrides go to
    // this copy, and the project itself must keep its text.
    EXPECT_TRUE(QFile::exists(work("m.C_key32=WallT=Renamed.zelk")));
    EXPECT_EQ(read(work("m.zelk")), slab);

    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "missing.zelk"}), 66);
    write(work("bad.zelk"), QStringLiteral("not xml"));
    // A project that cannot be read gets no CSV at all, unlike one that is read but refused by the
    // solve, which gets a row with an empty answer.
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "bad.zelk", "-sl:bad"}), 65);
    EXPECT_FALSE(QFile::exists(work("bad.csv")));
}

TEST_F(EndToEnd, ModelTheSolveRefusesEndsWith65AndLeavesTheAnswerEmpty)
{
    const QString noAdequacyLoad = unsolvableSampleText();
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"no slab", projectText(QStringLiteral("Slab"), -1, 0)},
        {"no load for the adequacy factor", noAdequacyLoad},
    };
    for (const auto& c : cases) {
        write(work("m.zelk"), c.text);
        // Rows are appended, so without the removal the second case would find four lines instead
        // of three, with the first case's row at index 1.
        QFile::remove(work("res.csv"));
        QString console;
        EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "m.zelk", "-sl:res"}, &console), 65) << c.name;
        EXPECT_TRUE(console.contains(QStringLiteral("This file could not be solved, because of"))) << c.name;
        EXPECT_FALSE(console.contains(QStringLiteral("Adequacy factor on applied load(s) is"))) << c.name;
        const QStringList lines = read(work("res.csv")).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << c.name;
        // The two commas side by side are the empty answer between the timestamp and the file
        // name. A refused solve must not leave a 0 there, which could be read as a result.
        EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(",,m.zelk,"))) << c.name << ": " << lines.at(1).toStdString();
    }
}

// The sample of examples/, a simply supported square slab of side L = 5 m
// with moment capacity m = 10 kNm/m under a unit pressure, collapses at
// 24 m / L² = 9.6.
TEST_F(EndToEnd, SampleSlabSolvesToItsAdequacyFactor)
{
    // 24 * 10 / 25 = 9.6. The margin of half a percent is 0.048, so answers from 9.552 to 9.648
    // pass.
    const double expected = 24.0 * 10.0 / (5.0 * 5.0);
    // QFile::copy does not overwrite: it fails if the target exists, so the name must be new in
    // the work folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), work("slab.zelk")));
    QString console;
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "slab.zelk", "-sl:slab"}, &console), 0) << console.toStdString();

    const QRegularExpressionMatch printed =
        QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")).match(console);
    ASSERT_TRUE(printed.hasMatch()) << console.toStdString();
    EXPECT_NEAR(printed.captured(1).toDouble(), expected, 0.005 * expected) << console.toStdString();

    const QStringList lines = read(work("slab.csv")).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    // The CSV is checked against the theory by itself, not against the console, so a wrong answer
    // in either place shows.
    EXPECT_EQ(lines.at(0), QStringLiteral("Timestamp,Answer,Input file,Properties"));
    EXPECT_NEAR(answerField(lines.at(1)).toDouble(), expected, 0.005 * expected) << lines.at(1).toStdString();
}

// Every magnitude of capacity answers in proportion: the CSV keeps the
// answer the console prints (in nine digits), also where five decimals would
// read 0 or keep three digits (0.0010049 once read "0.00100").
TEST_F(EndToEnd, CsvAnswerIsTheConsolesAnswerAtEveryMagnitude)
{
    // The setting must be on disk before the first run starts. It makes the console print nine
    // digits, fine enough to judge the CSV by: an answer rounded to four digits could itself be
    // off by 5 parts in 10,000, far more than the 1e-5 allowed below.
    QDir(root.path()).mkpath(QStringLiteral("config/Quellmarch"));
    write(root.path() + QStringLiteral("/config/Quellmarch/ZELK2.x.conf"),
          QStringLiteral("[defaultOptions]\nsolveAnswerPrecision=9\n"));
    write(work("m.zelk"), coarseSampleText());
    for (const char* capacity : {"1e-300", "1e-6", "0.00104677", "0.0699211", "1", "1e299"}) {
        QStringList arguments{"-x", "-nr", "-ns", "m.zelk", "-sl:res"};
        // All four capacities of object 24 get the same value, so the slab stays equally strong in
        // both directions and the factor follows the capacity. The sample's 10 gives 9.6, so
        // 0.00104677 gives about 0.0010049, and the outer values about 9.6e-301 and 9.6e298, both
        // still normal doubles.
        for (const char* name : {"momentCapacity1Sag", "momentCapacity1Hog", "momentCapacity2Sag", "momentCapacity2Hog"})
            arguments << QStringLiteral("-p:%1:24=%2").arg(QLatin1String(name), QLatin1String(capacity));
        // Starting without the file makes row 1 the row of this capacity; otherwise the rows would
        // pile up and the size check would fail from the second capacity on.
        QFile::remove(work("res.csv"));
        QString console;
        ASSERT_EQ(run(ZELK_PROGRAM, arguments, &console), 0) << capacity << "\n" << console.toStdString();
        const QRegularExpressionMatch printed =
            QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")).match(console);
        ASSERT_TRUE(printed.hasMatch()) << capacity << "\n" << console.toStdString();
        const double answer = printed.captured(1).toDouble();
        ASSERT_GT(answer, 0.0) << capacity;
        const QStringList lines = read(work("res.csv")).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3) << capacity;
        bool number = false;
        const double written = answerField(lines.at(1)).toDouble(&number);
        EXPECT_TRUE(number) << lines.at(1).toStdString();
        // The margin is relative, so it is as strict at 1e-300 as at 1e299. A written 0.00100
        // against 0.0010049 would be off by about half a percent, some 500 times too much.
        EXPECT_NEAR(written, answer, 1e-5 * answer) << capacity << ": " << lines.at(1).toStdString();
    }
}

// The batch run's RTF report as pandoc reads it, and the same project's HTML
// report (the report window's, from the program built for it) as a browser
// parses it, with its pictures read by ImageMagick.
TEST_F(EndToEnd, SampleSlabReportsReadInOutsideTools)
{
    REQUIRE_TOOL(pandoc, "pandoc")
    REQUIRE_HTML5LIB(python)
    REQUIRE_TOOL(identify, "imagemagick")
    const QString opening = QStringLiteral("This report was generated by Quellmarch:ZELK2.3.1.26620");
    // Without "--wrap=none" pandoc breaks long lines, and a phrase looked for below could be split
    // by a newline and not be found.
    const auto plain = [&](const QString& rtf) {
        return QString::fromUtf8(reporttest::run(pandocPath, {"-f", "rtf", "-t", "plain", "--wrap=none", rtf}));
    };

    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), work("slab.zelk")));
    QString console;
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "slab.zelk"}, &console), 0) << console.toStdString();
    const QRegularExpressionMatch printed =
        QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")).match(console);
    ASSERT_TRUE(printed.hasMatch()) << console.toStdString();
    // Rounds the console's answer to four significant digits and writes it again without an
    // exponent where six digits suffice: 9.59987 becomes "9.6", and 12346 becomes "1.235e+04" and
    // then "12350". The report is searched for this text.
    const QString factor =
        QString::number(QString::number(printed.captured(1).toDouble(), 'g', 4).toDouble(), 'g', 6);
    ASSERT_TRUE(QFile::exists(work("slab.rtf")));
    const QString text = plain(work("slab.rtf"));
    expectInOrder(text, {opening, "About this Report", "REFERENCES", "Summary", "Load Case", "Adequacy Factor",
                         "1*", "identified as the most critical", "Failure Mechanism (Load Case 1)", "Geometry",
                         "Solid Objects", "Structural Definitions", "Partial Factors", "Loads",
                         QString::fromUtf8("kN/m\u00b2 (kPa)")});
    EXPECT_FALSE(text.contains(QStringLiteral("NOT been identified")));
    // The product offers no free bodies: no section, and no equilibrium check complaining of a correct mechanism.
    EXPECT_FALSE(text.contains(QStringLiteral("Free-Body Diagrams"))) << text.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("equilibrium not satisfied"))) << console.toStdString();
    // Without a display the mechanism is drawn as a plan: the slab in its
    // colour, the vover lines in theirs (sagging red, hogging blue).
    {
        const QString media = work("media");
        // Plain text drops the pictures, so pandoc runs a second time just to put them into a
        // folder as files. Its markdown output is not used.
        reporttest::run(pandocPath, {"-f", "rtf", "-t", "markdown", "--extract-media=" + media, work("slab.rtf")});
        QImage mechanism;
        QDirIterator found(media, {"*.png", "*.PNG"}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QImage image(found.next());
            // The largest picture by area is taken as the mechanism, whatever name pandoc gave it.
            // With no picture at all the image stays null with width 0, which the assertion below
            // catches.
            if (image.width() * image.height() > mechanism.width() * mechanism.height())
                mechanism = image;
        }
        ASSERT_GT(mechanism.width(), 100) << "no mechanism picture in the report";
        // Every second pixel in both directions is looked at, a quarter of the picture. Colours
        // are compared exactly, so blended pixels at an edge count for neither.
        int slab = 0, lines = 0;
        for (int y = 0; y < mechanism.height(); y += 2)
            for (int x = 0; x < mechanism.width(); x += 2) {
                const QColor pixel = mechanism.pixelColor(x, y);
                slab += pixel == QColor(200, 200, 160) ? 1 : 0;
                lines += pixel == QColor(227, 43, 50) || pixel == QColor(82, 119, 213) ? 1 : 0;
            }
        // A fortieth of the whole area is a tenth of the pixels looked at: of an 800 by 600
        // picture 120,000 are sampled, and more than 12,000 must show the slab.
        EXPECT_GT(slab, mechanism.width() * mechanism.height() / 40) << "the slab's colour";
        EXPECT_GT(lines, 100) << "the vover lines";
        // The diagonals cross at the middle of the slab.
        const QColor middle = mechanism.pixelColor(mechanism.width() / 2, mechanism.height() / 2);
        EXPECT_TRUE(middle == QColor(227, 43, 50) || middle == QColor(82, 119, 213)) << middle.name().toStdString();
    }
    // The factor lies in the report scenario's row, before the note under the table.
    const int row = text.indexOf(QStringLiteral("1*"));
    const int note = text.indexOf(QStringLiteral("*This report provides details"));
    // indexOf gives -1 for a missing mark, and the slice taken below has a meaning only when both
    // marks are there in this order.
    ASSERT_TRUE(row >= 0 && note > row) << text.toStdString();
    // Blank space is required on both sides, so 9.6 is not found inside 19.6 or 9.65, and the
    // escape keeps its point from matching any other character.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\s%1\\s").arg(QRegularExpression::escape(factor)))
                    .match(text.mid(row, note - row))
                    .hasMatch())
        << factor.toStdString() << " not in: " << text.mid(row, note - row).toStdString();

    // A solve that is refused still gets its report, without the critical
    // case's note and the free bodies.
    write(work("refused.zelk"), unsolvableSampleText());
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "refused.zelk"}, &console), 65) << console.toStdString();
    ASSERT_TRUE(QFile::exists(work("refused.rtf"))) << console.toStdString();
    const QString refused = plain(work("refused.rtf"));
    expectInOrder(refused, {opening, "About this Report", "Summary", "Load Case", "Failure Mechanism (Load Case 1)",
                            "Geometry", "Structural Definitions", "Partial Factors", "Loads"});
    EXPECT_FALSE(refused.contains(QStringLiteral("identified as the most critical"))) << refused.toStdString();
    EXPECT_FALSE(refused.contains(QStringLiteral("Free-Body Diagrams"))) << refused.toStdString();

    // The same project as the report window writes it.
    QDir(work()).mkpath(QStringLiteral("html"));
    // A folder of its own keeps this run's output apart from that of the batch run on the same
    // sample above.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_SAMPLE_FILE), work("html/slab.zelk")));
    ASSERT_EQ(run(ZELK_REPORT_PROGRAM, {"-x", "html/slab.zelk"}, &console), 0) << console.toStdString();
    // The program prints this line only after the HTML report was generated, so its absence means
    // that there is none.
    const QRegularExpressionMatch written = QRegularExpression(QStringLiteral("HTML report: ([^\\n]+)")).match(console);
    ASSERT_TRUE(written.hasMatch()) << console.toStdString();
    const QString html = written.captured(1).trimmed();
    const QJsonObject parsed = reporttest::parsedHtml(python, html);
    expectInOrder(parsed.value("text").toString(),
                  {opening, "About this Report", "Summary", "Failure Mechanism (Load Case 1)", "Geometry",
                   "Structural Definitions", "Partial Factors", "Loads"});
    // The picture sources are resolved against the folder of the HTML file, as a browser does it.
    const QString format = QFileInfo(html).absolutePath() + QLatin1Char('/');
    int solids = 0;
    int keys = 0;
    for (const QJsonObject& img : reporttest::elementsNamed(parsed, "img")) {
        const QString source = img.value("src").toString();
        EXPECT_TRUE(QFileInfo(format + source).isFile()) << source.toStdString();
        // The two kinds of picture are told apart by name, and case matters: "Solid1.png" but
        // "Key1.PNG". An image that fits neither pattern only has to exist.
        if (QRegularExpression(QStringLiteral("^Solid[0-9]+\\.png$")).match(source).hasMatch()) {
            ++solids;
            EXPECT_TRUE(reporttest::run(identifyPath, {"-format", "%m", format + source}).startsWith("PNG"))
                << source.toStdString();
        } else if (QRegularExpression(QStringLiteral("^Key[0-9]+\\.PNG$")).match(source).hasMatch()) {
            ++keys;
            // Format, width and height in one string, so a key picture must be a PNG of exactly 16
            // by 16 pixels.
            EXPECT_EQ(reporttest::run(identifyPath, {"-format", "%m %w %h", format + source}), "PNG 16 16")
                << source.toStdString();
        }
    }
    // No free bodies, and the one slab definition.
    EXPECT_EQ(solids, 0);
    EXPECT_EQ(keys, 1);
}

TEST_F(EndToEnd, RegressionFolderRecordsPassFailSkipAndCrash)
{
    // The number in the title is the answer the test program gives, the last argument the one
    // accepted. The skipped project would give 0 against an accepted 10, so it would show up as a
    // failure if it were run after all.
    QDir(work()).mkpath(QStringLiteral("suite/sub"));
    write(work("suite/pass.zelk"), projectText(QStringLiteral("answer 10"), 3, 10));
    write(work("suite/fail.zelk"), projectText(QStringLiteral("answer 11"), 3, 10));
    write(work("suite/skip.zelk"), projectText(QStringLiteral("answer 0"), 0, 10));
    write(work("suite/crash.zelk"), projectText(QStringLiteral("crash"), 3, 10));
    // The project says never; the file beside it says always.
    write(work("suite/override.zelk"), projectText(QStringLiteral("answer 5"), 0, 5));
    write(work("suite/override.zelk.test"),
          QStringLiteral("<TestInformation><Input frequent=\"3\" answerAccepted=\"5\"/></TestInformation>"));
    write(work("suite/sub/deep.zelk"), projectText(QStringLiteral("answer 1"), 3, 1));

    // The failing and the crashing project make the whole run end with 1, yet the other projects
    // must still be tested and recorded.
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-xr:r.xml", "suite"}), 1);
    QMap<QString, QDomElement> cases = testCases(work("r.xml"));
    // The five projects directly in the folder: pass, fail, skip, crash and override. The ".test"
    // file is no project and gets no entry.
    EXPECT_EQ(cases.size(), 5);
    EXPECT_FALSE(cases.contains(QStringLiteral("deep.zelk"))); // no -rc
    const QDomElement pass = cases.value(QStringLiteral("pass.zelk"));
    // The class name ends with the folder of the project, its levels joined by dots: "suite" here,
    // "suite.sub" for the project one level down.
    EXPECT_EQ(pass.attribute(QStringLiteral("classname")), QStringLiteral("win.64.gui.suite"));
    EXPECT_TRUE(pass.firstChildElement(QStringLiteral("failure")).isNull());
    EXPECT_EQ(pass.firstChildElement(QStringLiteral("details")).elementsByTagName(QStringLiteral("detail")).size(), 12);
    EXPECT_FALSE(cases.value(QStringLiteral("fail.zelk")).firstChildElement(QStringLiteral("failure")).isNull());
    // A skipped test still gets its details and temperatureTests elements, so only the "skipped"
    // element tells it apart, and it must not count as a failure.
    const QDomElement skipped = cases.value(QStringLiteral("skip.zelk"));
    EXPECT_FALSE(skipped.firstChildElement(QStringLiteral("skipped")).isNull());
    EXPECT_TRUE(skipped.firstChildElement(QStringLiteral("failure")).isNull());
    EXPECT_FALSE(skipped.firstChildElement(QStringLiteral("details")).isNull());
    EXPECT_FALSE(skipped.firstChildElement(QStringLiteral("temperatureTests")).isNull());
    // A crash is recorded as an error, not as a failure, and under the same class name as the
    // tests that ran to their end.
    const QDomElement crashed = cases.value(QStringLiteral("crash.zelk")).firstChildElement(QStringLiteral("error"));
    EXPECT_EQ(crashed.attribute(QStringLiteral("message")), QStringLiteral("Test crashed"));
    EXPECT_EQ(cases.value(QStringLiteral("crash.zelk")).attribute(QStringLiteral("classname")),
              QStringLiteral("win.64.gui.suite"));
    // Not being skipped shows that the frequency of 3 in the ".test" file won over the project's
    // 0.
    const QDomElement overridden = cases.value(QStringLiteral("override.zelk"));
    EXPECT_TRUE(overridden.firstChildElement(QStringLiteral("skipped")).isNull());
    EXPECT_TRUE(overridden.firstChildElement(QStringLiteral("failure")).isNull());

    // A second run appends to the same suite; -rc descends.
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-rc", "-xr:r.xml", "suite"}), 1);
    // The report now holds the entries of both runs, and the map is read anew, since the earlier
    // one does not follow the file.
    cases = testCases(work("r.xml"));
    EXPECT_TRUE(cases.contains(QStringLiteral("deep.zelk")));
    EXPECT_EQ(cases.value(QStringLiteral("deep.zelk")).attribute(QStringLiteral("classname")),
              QStringLiteral("win.64.gui.suite.sub"));
}

TEST_F(EndToEnd, RegressionFileFrequencyAndDamagedReport)
{
    // A frequency of 1 is skipped in a RELEASE run. A skip ends with 0 just as a pass does, so the
    // exit code cannot tell them apart and the report has to be read.
    write(work("nightly.zelk"), projectText(QStringLiteral("answer 2"), 1, 2));
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-fr:RELEASE", "-xr:r.xml", "nightly.zelk"}), 0);
    EXPECT_FALSE(testCases(work("r.xml")).value(QStringLiteral("nightly.zelk"))
                     .firstChildElement(QStringLiteral("skipped")).isNull());
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-fr:nightly", "-xr:r.xml", "nightly.zelk"}), 0);

    // No readable project and no ".test" file: exit code 2, no entry.
    write(work("broken.zelk"), QStringLiteral("not xml"));
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-xr:r.xml", "broken.zelk"}), 2);

    // A report that does not parse is kept as it was.
    write(work("damaged.xml"), QStringLiteral("<testsuites><testsuite>"));
    // Any code but 0 will do here. What counts is the next check: the file must be left alone
    // rather than replaced by a new report, which would lose the entries in it.
    EXPECT_NE(run(ZELK_TEST_PROGRAM, {"-st", "-xr:damaged.xml", "nightly.zelk"}), 0);
    EXPECT_EQ(read(work("damaged.xml")), QStringLiteral("<testsuites><testsuite>"));
}

TEST_F(EndToEnd, RegressionExitCodesReachTheTopRunner)
{
    write(work("ok.zelk"), projectText(QStringLiteral("answer 4"), 3, 4));
    write(work("wrong.zelk"), projectText(QStringLiteral("answer 4"), 3, 5));
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-xr:one.xml", "ok.zelk"}), 0);
    // The report already holds the passing entry from the run before; the code must come from this
    // run's own test, which gives 4 against an accepted 5.
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-xr:one.xml", "wrong.zelk"}), 1);

    // Only a sub-folder fails: its runner's code is passed on, and only the
    // failed test itself is in the report.
    QDir(work()).mkpath(QStringLiteral("outer/inner"));
    write(work("outer/fine.zelk"), projectText(QStringLiteral("answer 4"), 3, 4));
    // This run passes, which shows that the 1 further down comes from the sub-folder and not from
    // the project beside it.
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-xr:outer.xml", "outer"}), 0);
    write(work("outer/inner/wrong.zelk"), projectText(QStringLiteral("answer 4"), 3, 5));
    QFile::remove(work("outer.xml"));
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-st", "-rc", "-xr:outer.xml", "outer"}), 1);
    const QMap<QString, QDomElement> cases = testCases(work("outer.xml"));
    // One entry for each project. The failing sub-folder adds none of its own, and its code must
    // not be taken for a crash, which would show as an error on the failed test.
    EXPECT_EQ(cases.size(), 2);
    EXPECT_FALSE(cases.value(QStringLiteral("wrong.zelk")).firstChildElement(QStringLiteral("failure")).isNull());
    EXPECT_TRUE(cases.value(QStringLiteral("wrong.zelk")).firstChildElement(QStringLiteral("error")).isNull());
}

TEST_F(EndToEnd, EditingTestInformationRewritesTheFileCompressed)
{
    write(work("t.zelk"), projectText(QStringLiteral("answer 2"), 2, 2));
    EXPECT_EQ(run(ZELK_PROGRAM, {"-st", "-ed", "t.zelk"}), 0);
    QFile file(work("t.zelk"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    // qCompress puts the uncompressed length into the first four bytes, highest byte first, so a
    // small document starts with 0, whereas the plain XML written above starts with '<'.
    EXPECT_NE(bytes.at(0), '<');
    QDomDocument document;
    // qUncompress gives an empty array for bytes it cannot inflate, and setContent then fails, so
    // this one check covers both the packing and the XML.
    ASSERT_TRUE(document.setContent(qUncompress(bytes)));
    const QDomElement input =
        document.documentElement().firstChildElement(QStringLiteral("TestInformation")).firstChildElement(QStringLiteral("Input"));
    EXPECT_EQ(input.attribute(QStringLiteral("frequent")), QStringLiteral("2"));
    // The old element must be replaced: an added second one would leave two sets of test
    // information in the file.
    EXPECT_EQ(document.documentElement().elementsByTagName(QStringLiteral("TestInformation")).size(), 1);

    write(work("u.zelk"), QStringLiteral("not xml"));
    // Editing an unreadable project ends with 1, not with the 65 that a batch run gives for the
    // same content.
    EXPECT_EQ(run(ZELK_PROGRAM, {"-st", "-ed", "u.zelk"}), 1);
}

TEST_F(EndToEnd, SavesGiveTheSameBytesInEveryProcess)
{
    // Elements with several attributes each, whose order a hash would choose.
    QString parts;
    // Twelve parts named P0 to P11 with the keys 10 to 21. Their attributes stand in the order C,
    // S, k, P, which is not the order the saved file must show.
    for (int i = 0; i < 12; ++i)
        parts += QStringLiteral("   <clf_Part delIfEmpty=\"1\"><clf_Object C=\"P%1\" S=\"0\" k=\"%2\" P=\"1\"/></clf_Part>\n")
                     .arg(i)
                     .arg(10 + i);
    QString text = coarseSampleText();
    const int end = text.lastIndexOf(QStringLiteral("</parts_container>"));
    ASSERT_GT(end, 0);
    text.insert(end, parts);
    write(work("m.zelk"), text);
    // A test run with an override saves compressed, then plain.
    QList<QByteArray> compressed;
    QList<QByteArray> plain;
    // Each round is a new process because Qt seeds its hashes once per process: saving several
    // times within one run could give equal bytes by that alone.
    for (int i = 0; i < 3; ++i) {
        run(ZELK_PROGRAM, {"-x", "m.zelk", "5", "-p:t=Saved", "-nr"});
        // The two copies differ by one character in their names: a point before "t=Saved" for the
        // compressed one, a space for the plain one. Each run writes both anew, so they are read
        // before the next round.
        compressed << read(work("m.t=Saved.zelk")).toUtf8();
        QFile file(work("m t=Saved.zelk"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        plain << file.readAll();
        // The last part, with i = 11 and key 21. The expected text has the attributes sorted by
        // name and no S, which was 0 in the input.
        EXPECT_TRUE(plain.last().contains("<clf_Object C=\"P11\" P=\"1\" k=\"21\"/>")) << i;
    }
    // The compressed copy is saved before the solve, the plain one after
    // it: both are the product's document.
    QFile packed(work("m.t=Saved.zelk"));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QByteArray unpacked = qUncompress(packed.readAll());
    EXPECT_TRUE(unpacked.startsWith("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>"));
    EXPECT_TRUE(unpacked.contains("<clf_Object C=\"P11\" P=\"1\" k=\"21\"/>"));
    EXPECT_TRUE(plain.last().startsWith("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>"));
    EXPECT_EQ(plain.at(0), plain.at(1));
    EXPECT_EQ(plain.at(1), plain.at(2));
    EXPECT_EQ(compressed.at(0), compressed.at(1));
    EXPECT_EQ(compressed.at(1), compressed.at(2));
}

TEST_F(EndToEnd, ConsoleCopyKeepsWhatWasPrintedBeforeACrash)
{
    QString text = projectText(QStringLiteral("crash"), -1, 0);
    // An element of an unknown class makes the reader print a warning. It comes before the crash,
    // so the console copy must already be on disk by then and cannot be left to the end of the
    // run.
    text.replace(QStringLiteral("  </parts_container>"), QStringLiteral("   <eng_Gone k=\"4\"/>\n  </parts_container>"));
    write(work("m.zelk"), text);
    // A Linux process can only exit with 0 to 255, so -1 stands for a run that did not end by
    // itself.
    EXPECT_EQ(run(ZELK_TEST_PROGRAM, {"-x", "m.zelk"}), -1);
    const QString copy = read(work("m.txt"));
    EXPECT_TRUE(copy.contains(QStringLiteral("Opened file m.zelk"))) << copy.toStdString();
    EXPECT_TRUE(copy.contains(QStringLiteral("Warning: 1 element of an unknown class was skipped (eng_Gone in "
                                             "parts_container).")))
        << copy.toStdString();
}

TEST_F(EndToEnd, FileNestedTooDeepIsRefusedWithItsLineAndCode65)
{
    // 25,000 nested elements once killed the program without a message.
    write(work("deep.zelk"), QStringLiteral("<!DOCTYPE Quellmarch>\n<ZELK_file_V_2_3_1>")
                                 + QString(QStringLiteral("<clf_Project>")).repeated(25000));
    QString console;
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "deep.zelk"}, &console), 65);
    EXPECT_TRUE(console.contains(QStringLiteral("File deep.zelk is not read: its elements nest deeper than 256 levels")))
        << console.toStdString();
    // The refusal must reach the console copy too, although no project was opened.
    EXPECT_TRUE(read(work("deep.txt")).contains(QStringLiteral("nest deeper than 256 levels")));
}

TEST_F(EndToEnd, StartUpPrintsNothingOfQtsOwn)
{
    write(work("m.zelk"), coarseSampleText());
    QString errors;
    // Only the error stream is wanted here, so no string is passed for the console text.
    EXPECT_EQ(run(ZELK_PROGRAM, {"-x", "m.zelk"}, nullptr, &errors), 0);
    EXPECT_FALSE(errors.contains(QStringLiteral("QStandardPaths"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << errors.toStdString();
}

// The sample with a part of the remaining model shapes: a sphere and a
// cylinder on one centre point, a quadrilateral on its own corners and a
// hexahedron on eight of the part's points. They take no part in the solve.
QString sampleWithShapesText()
{
    // The new objects take keys from 101 up: the part 101, the centre point 102, the hexahedron's
    // points 111 to 118, the quadrilateral with its corners 120 to 124 and the solids 130 to 132.
    // References between them go by these keys.
    QString part = QStringLiteral(
        "        <clf_Part delIfEmpty=\"false\">\n"
        "         <clf_Object C=\"Shapes\" P=\"1\" k=\"101\"/>\n"
        "         <points_container>\n"
        "          <clf_Point P=\"101\" k=\"102\" x=\"1\" y=\"2\" z=\"3\"/>\n");
    // The corners of a unit cube about (2.5, 2.5, 1): the first row gives (3, 3, 0.5) on key 111.
    // The order of the rows is the order of p0 to p7 in the hexahedron below.
    const int signs[8][3] = {{1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, -1},
                             {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}};
    for (int i = 0; i < 8; ++i)
        part += QStringLiteral("          <clf_Point P=\"101\" k=\"%1\" x=\"%2\" y=\"%3\" z=\"%4\"/>\n")
                    .arg(111 + i)
                    .arg(2.5 + 0.5 * signs[i][0])
                    .arg(2.5 + 0.5 * signs[i][1])
                    .arg(1 + 0.5 * signs[i][2]);
    // The quadrilateral carries its four corners inside its own element, a rectangle of 2 by 1
    // with the zero coordinates left out. The solids instead point by key to the container above.
    part += QStringLiteral(
        "         </points_container>\n"
        "         <facets_container>\n"
        "          <clf_Quadrilateral p1=\"121\" p2=\"122\" p3=\"123\" p4=\"124\">\n"
        "           <clf_Facet P=\"101\" k=\"120\"/>\n"
        "           <clf_Point k=\"121\"/><clf_Point k=\"122\" x=\"2\"/>"
        "<clf_Point k=\"123\" x=\"2\" y=\"1\"/><clf_Point k=\"124\" y=\"1\"/>\n"
        "          </clf_Quadrilateral>\n"
        "         </facets_container>\n"
        "         <solids_container>\n"
        "          <clf_Sphere cent=\"102\" rad=\"2\"><clf_Solid><clf_Shape P=\"101\" k=\"130\"/></clf_Solid>"
        "</clf_Sphere>\n"
        "          <clf_Cylinder cent=\"102\" hght=\"3\" rad=\"1\"><clf_Solid><clf_Shape P=\"101\" k=\"131\"/>"
        "</clf_Solid></clf_Cylinder>\n"
        "          <clf_Hexahedron p0=\"111\" p1=\"112\" p2=\"113\" p3=\"114\" p4=\"115\" p5=\"116\" p6=\"117\" "
        "p7=\"118\"><clf_Solid><clf_Shape P=\"101\" k=\"132\"/></clf_Solid></clf_Hexahedron>\n"
        "         </solids_container>\n"
        "        </clf_Part>\n");
    QString text = read(QStringLiteral(ZELK_SAMPLE_FILE));
    // The leading blanks belong to the search and pick the closing tag at this one depth. The part
    // goes in front of it and so becomes the last one in the container.
    const QString end = QStringLiteral("       </parts_container>");
    EXPECT_EQ(text.count(end), 1) << "the sample's parts have moved";
    return text.replace(end, part + end);
}

TEST_F(EndToEnd, TheModelShapesAreReadWrittenAndLeaveTheSolveAlone)
{
    const double expected = 24.0 * 10.0 / (5.0 * 5.0);
    write(work("shapes.zelk"), sampleWithShapesText());
    QString console;
    // The override raises the sphere's radius from 2 to 2.5. It also makes the run save a copy,
    // without which there would be nothing to compare the shapes with.
    ASSERT_EQ(run(ZELK_PROGRAM, {"-x", "shapes.zelk", "-p:rad:130=2.5"}, &console), 0) << console.toStdString();
    // A class the reader did not know would be skipped with a warning while the solve still
    // succeeded, so the console has to be searched for it.
    EXPECT_FALSE(console.contains(QStringLiteral("skipped"))) << console.toStdString();
    EXPECT_FALSE(console.contains(QStringLiteral("not registered"))) << console.toStdString();
    const QRegularExpressionMatch printed =
        QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([^\\s]+)")).match(console);
    ASSERT_TRUE(printed.hasMatch()) << console.toStdString();
    EXPECT_NEAR(printed.captured(1).toDouble(), expected, 0.005 * expected);

    // The overridden copy (compressed): the new radius, the same shapes on the same keys.
    const QStringList written = QDir(work()).entryList({QStringLiteral("shapes.rad*.zelk")});
    ASSERT_EQ(written.size(), 1) << QDir(work()).entryList().join(QLatin1Char(' ')).toStdString();
    QFile packed(work(written.front()));
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(qUncompress(packed.readAll())));
    const QDomElement sphere = document.elementsByTagName(QStringLiteral("clf_Sphere")).item(0).toElement();
    EXPECT_EQ(sphere.attribute(QStringLiteral("rad")), QStringLiteral("2.5"));
    EXPECT_EQ(sphere.attribute(QStringLiteral("cent")), QStringLiteral("102"));
    const QDomElement cylinder = document.elementsByTagName(QStringLiteral("clf_Cylinder")).item(0).toElement();
    EXPECT_EQ(cylinder.attribute(QStringLiteral("cent")), QStringLiteral("102"));
    EXPECT_EQ(cylinder.attribute(QStringLiteral("hght")), QStringLiteral("3"));
    const QDomElement quadrilateral =
        document.elementsByTagName(QStringLiteral("clf_Quadrilateral")).item(0).toElement();
    EXPECT_EQ(quadrilateral.attribute(QStringLiteral("p3")), QStringLiteral("123"));
    // The corners must be saved inside the element as they were read. The hexahedron is the
    // opposite case: it keeps only the keys.
    EXPECT_EQ(quadrilateral.elementsByTagName(QStringLiteral("clf_Point")).count(), 4);
    const QDomElement hexahedron = document.elementsByTagName(QStringLiteral("clf_Hexahedron")).item(0).toElement();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(hexahedron.attribute(QStringLiteral("p%1").arg(i)), QString::number(111 + i)) << i;
    EXPECT_EQ(hexahedron.elementsByTagName(QStringLiteral("clf_Point")).count(), 0) << "the part writes its points";
}

} // namespace
