/*
 * Builds one settings record per product and hands out constant references to them. Each builder
 * starts from the defaults in Product and assigns fields on top, so a changed default reaches
 * every product that does not set that field. Product::of picks a record by name from a fixed
 * table, while product() asks the kernel hooks for the running one.
 */
#include "kernelObj/Product.h"

#include "kernelObj/KernelHooks.h"

namespace clf {

namespace {

Product zelk()
{
    Product p;
    p.name = QStringLiteral("zelk");
    p.retryLimitOnLoads = 6;
    p.retryLimitOnStrengths = 6;
    p.activatesFirstCase = true;
    p.solverPresets = Product::SolverPresets::Zelk;
    p.tableNamesLoadCase = true;
    p.structuralDefinitions = true;
    p.loadTypeFollowsDefinition = true;
    p.zoneLoadListShown = false;
    p.boundaryLoadingColumns = false;
    p.adequacyColumns = false;
    p.supportsOnBoundariesOnly = true;
    p.supportsRotate = true;
    p.adequacyOverriddenOnStrength = false;
    p.reversedEdgeShear = true;
    p.thickDiagramStrips = true;
    // By the field's rule a size of 101 still passes and 102 is too large; 0.99 itself is already
    // too thin and 1 passes.
    p.drawingLargestSize = 101.0;
    p.drawingSmallestSize = 0.99;
    // Half the default share: on a model with a diagonal of 40 the gap is 0.1 instead of 0.2.
    p.hatchGap = 0.0025;
    p.drawingsByValue = true;
    p.tagsExample = QStringLiteral("e.g. 'Bridge Slab; Building Slab'");
    p.logoFileName = QStringLiteral("zelkLogo.png");
    // Copies the name, so the name must be assigned before this line; an empty prefix would mean
    // no icons.
    p.wizardIconPrefix = p.name;
    p.wizardIconPages = QStringList{"Project", "Geometry", "Materials", "Loads", "Factors", "Analysis"};
    p.wizardIconWidth = 120;
    p.constructLinesIconWidth = 120;
    p.scenarioToolBar = true;
    p.viewToolBarOnLeft = true;
    p.productToolBar = true;
    p.solidExplorer = false;
    p.loadsShownAtStart = false;
    p.hidesDisplayOnScenarioChange = true;
    p.projectMapReference = false;
    p.animationPreferences = false;
    p.solveCameraPreferences = true;
    p.reportLoadCasesOption = true;
    p.reportFreeBodies = false;
    p.reportPicturesFromTop = true;
    p.reportCaptionNamesScenario = true;
    p.reportWebAndRichTextOnly = true;
    p.imagesFromCamera = true;
    return p;
}

Product wexo()
{
    Product p;
    p.name = QStringLiteral("wexo");
    // Only the factor-loads limit is raised; the factor-strengths limit stays at its default of 0,
    // so that solve type gets no retries.
    p.retryLimitOnLoads = 6;
    p.activatesFirstCase = true;
    p.tableScenarioColumn = true;
    p.criticalScenarioPrefix = QStringLiteral("scenario ");
    p.flowBoundaries = Product::FlowBoundaries::Water;
    p.loadDirectionShown = false;
    p.drawingLargestSize = 1001.0;
    p.drawingSmallestSize = 0.99;
    p.hatchWidth = 0.04;
    p.tagsExample = QStringLiteral("e.g. 'Railway; Embankment; London Clay'");
    p.commandLineExamples = true;
    p.logoFileName = QStringLiteral("wexoLogo.png");
    p.wizardIconPrefix = p.name;
    p.wizardIconPages = QStringList{"Project", "Geometry", "Materials", "Loads", "Factors", "Analysis"};
    p.wizardIconWidth = 80;
    p.constructLinesIconWidth = 80;
    p.soilTips = true;
    p.analysisOptionsMenu = true;
    p.reportsLocation = true;
    p.reportWaterOption = true;
    p.reportCaptionNamesScenario = true;
    return p;
}

Product tarno()
{
    Product p;
    p.name = QStringLiteral("tarno");
    p.retryLimitOnLoads = 6;
    p.retryLimitOnStrengths = 6;
    p.solverPresets = Product::SolverPresets::Tarno;
    p.tablePartialFactors = false;
    p.warnsWithoutSupport = false;
    p.loadsShownPerZone = 1;
    p.downwardLoadMarkersFurther = true;
    p.flowBoundaries = Product::FlowBoundaries::Thermal;
    p.boundaryLoadingColumns = false;
    // Both limits are lowered together to keep the refusal limit under the warning limit. A plan
    // area of 5e-5 is only warned of here, while the default of 2.5e-4 would refuse it.
    p.tooSmallArea = 1e-6;
    p.smallArea = 1e-4;
    p.reportHeaderLogo = QStringLiteral("tarnoLogo.png");
    p.startUpImage = QStringLiteral(":/images/resources/tarnoStart.png");
    p.logoFileName = QStringLiteral("tarnoLogo.png");
    p.wizardIconPrefix = p.name;
    // This list has no "Factors" page, unlike those of zelk and wexo.
    p.wizardIconPages = QStringList{"Project", "Geometry", "Materials", "Loads", "Analysis"};
    p.wizardIconWidth = 80;
    p.flowBoundaryView = true;
    p.zoomsBeforeSolve = false;
    p.projectLocation = false;
    p.projectMapReference = false;
    p.singleObjectDetails = true;
    return p;
}

Product vorn()
{
    Product p;
    p.name = QStringLiteral("vorn");
    p.solverPresets = Product::SolverPresets::Vorn;
    p.choosesOptimizer = true;
    // These sizes count in millimetres because millimetreDrawings is set below: a drawing of 250 m
    // is 250000 and passes, while 499 mm is already too thin. Change the flag and both limits
    // together.
    p.drawingLargestSize = 250001.0;
    p.drawingSmallestSize = 499.0;
    p.millimetreDrawings = true;
    p.olderProjectSuffix = QStringLiteral("vrn");
    p.logoFileName = QStringLiteral("vornLogo.png");
    p.scenarioToolBar = true;
    p.scenarioToolBarInMenu = true;
    p.scenarioToolBarTitle = QStringLiteral("Load Cases");
    p.propertiesToolBar = true;
    p.deleteEnabled = false;
    p.animationCommand = false;
    p.dragIndicators = false;
    p.zoomAllAdjustment = -0.3;
    p.drawingUnitsAndBox = false;
    return p;
}

Product vesk()
{
    Product p;
    p.name = QStringLiteral("vesk");
    // Apart from its name, this is the one setting in which vesk leaves the defaults.
    p.supportTypeSetsRestraints = true;
    return p;
}

} // namespace

const Product& Product::of(const QString& name)
{
    // Built on the first call and kept until the process ends, so returned references stay valid.
    // A new product must be added to this array, or its name falls through to the empty record.
    static const Product family[] = {zelk(), wexo(), tarno(), vorn(), vesk()};
    static const Product none;
    // The loop variable refers into the static array; a copy here would leave the caller with a
    // dangling reference. The match is exact and case-sensitive, so "Zelk" finds nothing.
    for (const Product& each : family)
        if (each.name == name)
            return each;
    return none;
}

const Product& product()
{
    // Asked anew on each call, with nothing cached here.
    return kernelHooks().product();
}

} // namespace clf
