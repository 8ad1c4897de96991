/*
 * Builds the product's shared text lists as function-local statics, so a list is made once, on its
 * first call, and later calls return a reference to the same object. The definition names go
 * through translated(), while the CSV titles and the file tags are plain literals and stay the
 * same in every language.
 */
#include "zelk/ProductConstants.h"

#include "resources/ZelkResources.h"

#include <QCoreApplication>

namespace zelk {

namespace {

// Translated when first asked, which is before a translator is installed.
QStringList translated(const char* context, std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QCoreApplication::translate(context, text);
    // With no translator installed, translate() returns the source text, so the list then holds
    // the words as written in the calls below.
    return list;
}

} // namespace

const QStringList& ProductConstants::defaultDefinitionNames()
{
    // QT_TRANSLATE_NOOP yields the bare literal and marks it for the translation tools. Its
    // context has to equal the first argument, or the lookup would miss the entry.
    static const QStringList names = translated(
        "zelk::PhysicalDefinition",
        {QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Unit MP Concrete"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Unit MP Weightless"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Shear"), QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Masonry"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Opening"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Rigid Weightless"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Von Mises"),
         QT_TRANSLATE_NOOP("zelk::PhysicalDefinition", "Zero Strength Concrete")});
    return names;
}

const QStringList& ProductConstants::unitLoadDefinitionNames()
{
    // Project spells these names again as literals when it adds load definitions and when it
    // searches for "Unit pressure", so a change here has to be repeated there.
    static const QStringList names =
        translated("zelk::Project", {QT_TRANSLATE_NOOP("zelk::Project", "Unit line"),
                                     QT_TRANSLATE_NOOP("zelk::Project", "Unit point"),
                                     QT_TRANSLATE_NOOP("zelk::Project", "Unit pressure")});
    return names;
}

const QStringList& ProductConstants::materialCsvHeader()
{
    static const QStringList header{QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Unit Weight"),
                                    QStringLiteral("Thickness"), QStringLiteral("Color")};
    return header;
}

const QStringList& ProductConstants::vonMisesCsvFields()
{
    static const QStringList fields{QStringLiteral("Mp")};
    return fields;
}

const QStringList& ProductConstants::squareVoverCriterionCsvFields()
{
    // These follow the five common columns, so such a row has 5 + 6 = 11 columns.
    static const QStringList fields{QStringLiteral("Mp1+"),   QStringLiteral("Mp1-"),   QStringLiteral("Mp2+"),
                                    QStringLiteral("Mp2-"),   QStringLiteral("Angle1"), QStringLiteral("Angle2")};
    return fields;
}

const QStringList& ProductConstants::masonryCsvFields()
{
    static const QStringList fields{QStringLiteral("flexural_1"), QStringLiteral("flexural_2"),
                                    QStringLiteral("Stress depth increase")};
    return fields;
}

const QStringList& ProductConstants::openingCsvHeader()
{
    // An opening has no unit weight or thickness column, which puts its colour third instead of
    // fifth.
    static const QStringList header{QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Color")};
    return header;
}

const QStringList& ProductConstants::oldFileTags()
{
    // None of these tags is among Project::supportedFileTags(); the two lists stay separate.
    static const QStringList tags{QStringLiteral("clf_file_V_XXX"), QStringLiteral("ZELK_file_V_0_5_a"),
                                  QStringLiteral("ZELK_file_V_0_6_b"), QStringLiteral("ZELK_file_V_1_0_a")};
    return tags;
}

void ProductConstants::registerResources() { initZelkResources(); }

} // namespace zelk
