// Where the model keeps a position the user gave. While a solve works in the
// slab's own frame the model's points are moved and everything else that
// lies somewhere must either move with them or be read where it lies in the
// drawing. Every number a file holds is named here as one or the other, so a
// new one cannot be added without saying which it is.
#include "att/XmlAttrib.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/Type.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(PositionsHeld, EveryNumberOfAFileIsAPositionTheFrameHandlesOrNone)
{
    // Moved by the solve's frame and written where the user drew them.
    const QSet<QString> moved{QStringLiteral("clf::Point x"), QStringLiteral("clf::Point y")};
    // Never moved: read where a node lies in the drawing.
    const QSet<QString> readInTheDrawing{QStringLiteral("clf::GridValues xOrigin"),
                                         QStringLiteral("clf::GridValues yOrigin")};
    // Sizes, forces, factors, strengths, angles, values: the same in every frame.
    const QSet<QString> noPosition{
        QStringLiteral("clf::BaseLoad FX"), QStringLiteral("clf::BaseLoad FY"), QStringLiteral("clf::BaseLoad FZ"),
        QStringLiteral("clf::BaseLoad MX"), QStringLiteral("clf::BaseLoad MY"), QStringLiteral("clf::BaseLoad MZ"),
        QStringLiteral("clf::BaseRegion ResX"), QStringLiteral("clf::BaseRegion ResY"),
        QStringLiteral("clf::BaseRegion ResZ"),
        // The forces a support can take each way.
        QStringLiteral("clf::BaseSupport maxX"), QStringLiteral("clf::BaseSupport maxY"),
        QStringLiteral("clf::BaseSupport maxZ"), QStringLiteral("clf::BaseSupport minX"),
        QStringLiteral("clf::BaseSupport minY"), QStringLiteral("clf::BaseSupport minZ"),
        QStringLiteral("clf::Circle rad"), QStringLiteral("clf::Circle thkF"), QStringLiteral("clf::Cylinder hght"),
        QStringLiteral("clf::Cylinder rad"), QStringLiteral("clf::Facet thkF"), QStringLiteral("clf::GridValue value"),
        QStringLiteral("clf::GridValues dx"), QStringLiteral("clf::GridValues dy"),
        // Heights: the frame moves a slab in plan only.
        QStringLiteral("clf::Point z"), QStringLiteral("clf::SpatialValues test"), QStringLiteral("clf::Sphere rad"),
        QStringLiteral("eng::DesignFactors favourableaccidental"),
        QStringLiteral("eng::DesignFactors favourablepermanent"),
        QStringLiteral("eng::DesignFactors favourablevariable"),
        QStringLiteral("eng::DesignFactors unfavourableaccidental"),
        QStringLiteral("eng::DesignFactors unfavourablepermanent"),
        QStringLiteral("eng::DesignFactors unfavourablevariable"), QStringLiteral("eng::FreeLoad value"),
        QStringLiteral("eng::LoadInfo value"), QStringLiteral("eng::PartialSafetyFactors FavourableAccidental"),
        QStringLiteral("eng::PartialSafetyFactors FavourablePermanent"),
        QStringLiteral("eng::PartialSafetyFactors FavourableVariable"),
        QStringLiteral("eng::PartialSafetyFactors NeutralAccidental"),
        QStringLiteral("eng::PartialSafetyFactors NeutralPermanent"),
        QStringLiteral("eng::PartialSafetyFactors NeutralVariable"),
        QStringLiteral("eng::PartialSafetyFactors UnfavourableAccidental"),
        QStringLiteral("eng::PartialSafetyFactors UnfavourablePermanent"),
        QStringLiteral("eng::PartialSafetyFactors UnfavourableVariable"),
        QStringLiteral("eng::PartialSafetyFactors material"), QStringLiteral("eng::Zone flowConstBoundary"),
        QStringLiteral("eng::Zone violation"), QStringLiteral("lo::Zone adjacentDistanceLocalMultiplier"),
        QStringLiteral("lo::Zone maxConnectionLength"), QStringLiteral("ult::CalculationPoint dValFX"),
        QStringLiteral("ult::CalculationPoint dValFY"), QStringLiteral("ult::CalculationPoint dValFZ"),
        QStringLiteral("ult::CalculationPoint dValMX"), QStringLiteral("ult::CalculationPoint dValMY"),
        QStringLiteral("ult::CalculationPoint dValMZ"), QStringLiteral("ult::Material uW"),
        QStringLiteral("zelk::Material thickness"), QStringLiteral("zelk::MaterialMasonry flexuralTensileStrength1"),
        QStringLiteral("zelk::MaterialMasonry flexuralTensileStrength2"),
        QStringLiteral("zelk::MaterialMasonryShear frictionCoef"),
        QStringLiteral("zelk::MaterialMasonryShear maxShearStrength"),
        QStringLiteral("zelk::MaterialMasonryShear shearStrength"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion angle1"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion angle2"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion momentCapacity1Hog"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion momentCapacity1Sag"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion momentCapacity2Hog"),
        QStringLiteral("zelk::MaterialSquareVoverCriterion momentCapacity2Sag"),
        QStringLiteral("zelk::MaterialVonMises momentCapacity"), QStringLiteral("zelk::Zone supportStrengthRatio")};
    const QString number = clf::Type::classNameOf(&typeid(double));
    QStringList unnamed;
    for (const QString& className : clf::Prototype::classNames()) {
        clf::Object* prototype = clf::Prototype::find(className);
        if (!prototype)
            continue;
        clf::XmlAttributes attributes;
        prototype->xmlAttributes(attributes);
        for (clf::XmlAttrib* attribute : attributes) {
            if (!attribute || attribute->valueTypeName() != number)
                continue;
            const QString owner = attribute->ownerTypeName().isEmpty() ? className : attribute->ownerTypeName();
            const QString name = owner + QLatin1Char(' ') + attribute->name().toQString();
            if (!moved.contains(name) && !readInTheDrawing.contains(name) && !noPosition.contains(name))
                unnamed << name;
        }
    }
    unnamed.removeDuplicates();
    unnamed.sort();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral("\n")).toStdString();
}

} // namespace
