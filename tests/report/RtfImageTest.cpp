/*
 * Checks the RTF text that RtfImage builds from a file name and a kind. Kind 0 gives a \pict group
 * that holds the picture as PNG bytes in hex, kind 1 a field that refers to the file by name, and
 * kind 2 an empty string. The helper built() sets the file name before it calls build() and then
 * reads rtf(). The fixture's temporary folder holds the files that the tests write.
 */
#include "ReportTestSupport.h"

#include "report/RtfImage.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using clf::RtfImage;

QString built(int kind, const QString& file)
{
    RtfImage image(kind);
    image.setFileName(file);
    image.build();
    return image.rtf();
}

class RtfPicture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const QString& name) const { return folder.path() + QLatin1Char('/') + name; }
    QTemporaryDir folder;
};

TEST_F(RtfPicture, EmbeddedPngIsSizedByItsPixelsAndCarriesTheFileBytes)
{
    reporttest::writePng(path("p.png"), 200, 100);
    const QByteArray bytes = reporttest::fileBytes(path("p.png"));
    EXPECT_EQ(built(0, path("p.png")), "{\\pict \\picscalex1000\\picscaley1000\\picwgoal200\\pichgoal100\\pngblip "
                                           + QString::fromLatin1(bytes.toHex()) + "}");
}

TEST_F(RtfPicture, HexaDataIsEveryByteInOrder)
{
    // The explicit length 5 is needed because the first byte is zero: read as a C string, the data
    // would end before it began.
    reporttest::writeBytes(path("five"), QByteArray("\x00\x1f\xa0\xff\x7e", 5));
    RtfImage image(0);
    image.setFileName(path("five"));
    EXPECT_EQ(image.hexaImageData(), "001fa0ff7e");
    image.setFileName(path("missing"));
    EXPECT_EQ(image.hexaImageData(), "");
}

TEST_F(RtfPicture, MissingEmptyOrNonImageFilesGiveTheEmptyPicture)
{
    const QString empty = "{\\pict \\picscalex1000\\picscaley1000\\picwgoal0\\pichgoal0\\pngblip }";
    reporttest::writeBytes(path("text.png"), "not a picture {\\par}");
    reporttest::writeBytes(path("zero.png"), "");
    for (const QString& file : {path("missing.png"), path("text.png"), path("zero.png")})
        EXPECT_EQ(built(0, file), empty) << file.toStdString();

    testing::internal::CaptureStdout();
    // An empty name gives the same empty picture as a missing file, but it also prints a message,
    // so standard output is captured around this one call.
    EXPECT_EQ(built(0, QString()), empty);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("image file name is empty, cant generate hexa data in function clf::RtfImage::hexaImageData"),
              std::string::npos)
        << output;
}

TEST_F(RtfPicture, OtherImageFormatsAreEmbeddedAsPng)
{
    QImage image(3, 5, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(path("p.jpg"), "JPEG");
    // The hex digits 89504e47 begin the PNG signature, so the JPEG file was converted and not
    // copied. Its 3 by 5 pixels become the goals 3 and 5.
    const QString rtf = built(0, path("p.jpg"));
    EXPECT_TRUE(rtf.startsWith("{\\pict \\picscalex1000\\picscaley1000\\picwgoal3\\pichgoal5\\pngblip 89504e47"))
        << rtf.left(80).toStdString();
}

TEST_F(RtfPicture, LinkedPictureQuadruplesBackslashes)
{
    // After C++ unescaping, the input has one backslash at each separator and the expected text
    // has four.
    EXPECT_EQ(built(1, "C:\\data\\a.png"),
              "{\\field{\\*\\fldinst {\\rtlch \\af0 \\ltrch INCLUDEPICTURE \"C:\\\\\\\\data\\\\\\\\a.png\"\\\\* "
              "MERGEFORMAT  \\\\d}}}");
    EXPECT_EQ(built(1, "/srv/a.png"),
              "{\\field{\\*\\fldinst {\\rtlch \\af0 \\ltrch INCLUDEPICTURE \"/srv/a.png\"\\\\* MERGEFORMAT  \\\\d}}}");
    EXPECT_EQ(built(2, "/srv/a.png"), "");
}

} // namespace
