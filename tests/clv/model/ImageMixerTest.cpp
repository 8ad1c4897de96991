// The icon mixer: an image given another's grey as opacity, optionally
// filled with a colour first; unusable inputs give a null image and one
// internal-error line.
#include "clfbase/Color.h"
#include "imagemixer/ImageMixer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using clv::ImageMixer;

namespace {

// Left column black, middle grey, right column white.
QImage mask(int width = 3, int height = 2)
{
    // This format has no alpha of its own, so any opacity in a result must come from the grey
    // values.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The first column is tested before the last: a width of 3 gives 0, 128, 255, a width
            // of 4 gives 0, 128, 128, 255, and a width of 1 would be black.
            const int grey = x == 0 ? 0 : x == width - 1 ? 255 : 128;
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

// Red follows the column and green the row, so each pixel is different, (2, 1) being (20, 20, 77),
// and a swapped or shifted pixel shows up.
QImage picture(int width = 3, int height = 2)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 * x, 20 * y, 77));
    return image;
}

class ImageMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // PNG keeps pixels exactly, so tests can compare what was read from the files with
        // picture() and mask() made anew.
        ASSERT_TRUE(picture().save(path("source.png")));
        ASSERT_TRUE(mask().save(path("mask.png")));
    }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ImageMixerTest, TheMasksGreyBecomesTheOpacity)
{
    const QImage mixed = ImageMixer::mixImages(path("source.png"), path("mask.png"));
    ASSERT_EQ(mixed.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRgb pixel = mixed.pixel(x, y);
            EXPECT_EQ(qAlpha(pixel), x == 0 ? 0 : x == 2 ? 255 : 128) << x << ',' << y;
            // This must hold in the left column too, where the opacity is 0: premultiplied storage
            // would turn those colours to black.
            EXPECT_EQ(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), picture().pixel(x, y)) << "colours stay";
        }

    // The alpha of 10 equals none of the mask's greys 0, 128 and 255, so it would be noticed if it
    // reached the result.
    const clf::Color colour(200, 100, 50, 10);
    const QImage filled = ImageMixer::mixImages(path("source.png"), path("mask.png"), &colour);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const QRgb pixel = filled.pixel(x, y);
            EXPECT_EQ(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), qRgb(200, 100, 50));
            EXPECT_EQ(qAlpha(pixel), qAlpha(mixed.pixel(x, y))) << "the colour's own alpha is not used";
        }
}

TEST_F(ImageMixerTest, AMaskOfAnotherSizeLeavesTheCopyUnchanged)
{
    // The mask is 4 wide and the picture 3. It is neither scaled nor cropped to fit: the result is
    // the picture, still opaque, and not a null image.
    const QImage mixed = ImageMixer::mixImages(picture(), mask(4, 2));
    ASSERT_EQ(mixed.size(), QSize(3, 2));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(mixed.pixel(x, 1), picture().pixel(x, 1));
}

TEST_F(ImageMixerTest, UnusableInputsGiveANullImageAndSayWhich)
{
    // Has the suffix of a picture but no picture data, so it can be opened but not decoded.
    QFile notAnImage(path("text.png"));
    ASSERT_TRUE(notAnImage.open(QIODevice::WriteOnly));
    notAnImage.write("not a picture at all");
    notAnImage.close();
    const struct {
        QString source;
        QString alpha;
        // The text expected in the output. The image that supplies the opacity is called the
        // destination there.
        const char* line;
    } cases[] = {
        {path("source.png"), path("missing.png"), "destination image is invalid"},
        {path("missing.png"), path("mask.png"), "source image is invalid"},
        {path("text.png"), path("mask.png"), "source image is invalid"},
        {path("source.png"), path("text.png"), "destination image is invalid"},
    };
    for (const auto& row : cases) {
        // The error goes to standard output. Each row has its own capture, so a line from an
        // earlier row cannot satisfy a later one, and a capture must be fetched before the next
        // begins.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(ImageMixer::mixImages(row.source, row.alpha).isNull()) << row.line;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(std::string("clf::Error: ") + row.line), std::string::npos) << out;
        EXPECT_NE(out.find("clv::ImageMixer::mixImages"), std::string::npos) << out;
    }
    testing::internal::CaptureStdout();
    // Given images instead of paths, the mixer reports a null input with a different, general
    // text.
    EXPECT_TRUE(ImageMixer::mixImages(QImage(), mask()).isNull());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("clf::Error: mix images fail"), std::string::npos);
}
