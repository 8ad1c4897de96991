// The product's shared lists keep their texts and order, and its six images
// load from the resource bundle.
#include "zelk/Material.h"
#include "zelk/ProductConstants.h"

#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Holds the product's fixed texts and bundled images to literal expectations. The first test
// gathers each list beside a written-out copy in one table and compares them in a single loop,
// while the second registers the resources and then decodes the images by path.
TEST(ProductConstantsTest, ListsKeepTheirTextsInOrder)
{
    using zelk::ProductConstants;
    const struct {
        const char* what;
        QStringList list;
        QStringList expected;
    } cases[] = {
        {"material", ProductConstants::materialCsvHeader(),
         {"Name", "Type", "Unit Weight", "Thickness", "Color"}},
        {"Von Mises", ProductConstants::vonMisesCsvFields(), {"Mp"}},
        {"square", ProductConstants::squareVoverCriterionCsvFields(),
         {"Mp1+", "Mp1-", "Mp2+", "Mp2-", "Angle1", "Angle2"}},
        {"masonry", ProductConstants::masonryCsvFields(), {"flexural_1", "flexural_2", "Stress depth increase"}},
        {"opening", ProductConstants::openingCsvHeader(), {"Name", "Type", "Color"}},
        // No translator is installed: the source texts.
        {"definitions", ProductConstants::defaultDefinitionNames(),
         {"Unit MP Concrete", "Unit MP Weightless", "Shear", "Masonry", "Opening", "Rigid Weightless", "Von Mises",
          "Zero Strength Concrete"}},
        {"unit loads", ProductConstants::unitLoadDefinitionNames(), {"Unit line", "Unit point", "Unit pressure"}},
        {"old tags", ProductConstants::oldFileTags(),
         {"clf_file_V_XXX", "ZELK_file_V_0_5_a", "ZELK_file_V_0_6_b", "ZELK_file_V_1_0_a"}},
    };
    // A differing list does not stop the loop, so one run reports each mismatch. The label in what
    // tells which row failed, as all rows share this one check.
    for (const auto& row : cases)
        EXPECT_EQ(row.list, row.expected) << row.what;
    EXPECT_EQ(zelk::Material::csvHeader(), ProductConstants::materialCsvHeader());
    EXPECT_FALSE(ProductConstants::voverLineClassEnabled);
}

TEST(ProductConstantsTest, SixImagesLoadFromTheBundle)
{
    // Has to come before the first QImage: a path starting with ":/" is looked up among resources
    // already registered.
    zelk::ProductConstants::registerResources();
    for (const char* name : {"RectangularSlabWizard.png", "RectangularSlabWizardWithHole.png", "welcomeHeader.png",
                             "release_example_2.png", "release_example_3.png", "zelkSplash.png"}) {
        const QImage image(QStringLiteral(":/images/resources/") + QLatin1String(name));
        // QImage does not throw when a load fails. It stays null, both for a missing path and for
        // data it cannot decode.
        EXPECT_FALSE(image.isNull()) << name;
    }
}

} // namespace
