#pragma once

#include <QString>
#include <QStringList>

namespace clf {

// What differs between the products of the family, each difference a field
// read by the layers below the product. The product layer installs its
// record at start-up (KernelHooks::product); a process without it, a test
// among them, is the product its application name says (Product::of).
struct Product {
    // The MOSEK parameter sets of the solver presets 0 to 3 (mpl).
    enum class SolverPresets { Standard, Zelk, Tarno, Vorn };
    // Boundaries that carry a flow: none, water or heat.
    enum class FlowBoundaries { None, Water, Thermal };

    // The application name the record belongs to; empty for a process that
    // is none of the family.
    QString name;

    // ---- the solve
    // Rescaling retries allowed after a failed solve, by the solve type
    // (factor loads, factor strengths).
    int retryLimitOnLoads = 0;
    int retryLimitOnStrengths = 0;
    // Load case 1 is made current and its loads refined before the first solve.
    bool activatesFirstCase = false;
    SolverPresets solverPresets = SolverPresets::Standard;
    // The optimiser brand follows the preference; otherwise MOSEK always.
    bool choosesOptimizer = false;
    // The solve table: a load-case name column; one "Scenario" column for the
    // number and name, with "Adequacy on load"/"Adequacy on strength" result
    // headers; a "Partial factors" column.
    bool tableNamesLoadCase = false;
    bool tableScenarioColumn = false;
    bool tablePartialFactors = true;
    // A critical scenario whose name starts so is quoted by its name alone.
    QString criticalScenarioPrefix = QStringLiteral("load case ");
    // The check before a solve warns of a model without any support.
    bool warnsWithoutSupport = true;

    // ---- the model and its words
    // Definitions are "structural definitions", one per region, rather than
    // materials of which the weakest governs.
    bool structuralDefinitions = false;
    // A load's type is edited, and its load definition follows it.
    bool loadTypeFollowsDefinition = false;
    // Loads shown per zone; 0 shows every one.
    int loadsShownPerZone = 0;
    // The marker of a load straight down the drawing stands one arrow further off.
    bool downwardLoadMarkersFurther = false;
    FlowBoundaries flowBoundaries = FlowBoundaries::None;
    // Property editor and explorers: the zone's load list, the direction of
    // a load, the boundary loading columns, the adequacy columns, and
    // support types only on boundaries.
    bool zoneLoadListShown = true;
    bool loadDirectionShown = true;
    bool boundaryLoadingColumns = true;
    bool adequacyColumns = true;
    bool supportsOnBoundariesOnly = false;
    // Supports rotate freely ("Simple") besides moving.
    bool supportsRotate = false;
    // Choosing "Fixed" or "Free" by its exact text fixes or frees every direction.
    bool supportTypeSetsRestraints = false;
    // A load's adequacy flag may be overridden in factor-strength mode.
    bool adequacyOverriddenOnStrength = true;
    // Edge shear of a free body, in the plate's sign.
    bool reversedEdgeShear = false;
    // Diagram strips have the thickness of the solids.
    bool thickDiagramStrips = false;

    // ---- tolerances
    // Plan areas below which the model is too small (refused) and small (warned).
    double tooSmallArea = 2.5e-4;
    double smallArea = 0.25;
    // Imported drawings: larger than this (or as thin as this) look wrong.
    double drawingLargestSize = 1e12;
    double drawingSmallestSize = 0.0;
    // Drawings are in millimetres (else metres).
    bool millimetreDrawings = false;
    // Support hatching: the width of a stroke and the gap between strokes,
    // as shares of the model's diagonal.
    double hatchWidth = 0.025;
    double hatchGap = 0.005;
    // Mechanism drawings colour and size the lines by their values.
    bool drawingsByValue = false;

    // ---- texts and files
    // The example tags offered in the project details (empty: none).
    QString tagsExample;
    // The command-line help ends in worked examples.
    bool commandLineExamples = false;
    // A further project-file suffix of batch folders (empty: none).
    QString olderProjectSuffix;
    // The product's logo in the preferences (empty: the process-wide one),
    // the report header's and the welcome dialog's picture.
    QString logoFileName;
    QString reportHeaderLogo = QStringLiteral("quellmarchLogo.png");
    QString startUpImage = QStringLiteral(":/images/resources/welcomeHeader.png");
    // The wizards' page icons: their file prefix (empty: none), pages, width;
    // the construction-lines wizard's width (0: no icons).
    QString wizardIconPrefix;
    QStringList wizardIconPages;
    int wizardIconWidth = 0;
    int constructLinesIconWidth = 0;
    // The tips after a wizard: drawing soil layers and duplicating materials.
    bool soilTips = false;

    // ---- what a window shows
    // The scenario tool bar (and its title), and its place in the menus.
    bool scenarioToolBar = false;
    bool scenarioToolBarInMenu = false;
    QString scenarioToolBarTitle = QStringLiteral("Scenarios");
    // The properties tool bar, deleting, the animation command.
    bool propertiesToolBar = false;
    bool deleteEnabled = true;
    bool animationCommand = true;
    // The view tool bar stands on the left and shows (else at the bottom, hidden).
    bool viewToolBarOnLeft = false;
    // The product tool bar is refreshed with the others.
    bool productToolBar = false;
    // Indicators of tracking, dragging, ortho and snap in the status bar.
    bool dragIndicators = true;
    // Zoom after a view-all (0: none).
    double zoomAllAdjustment = 0.0;
    // The solids' own explorer (else solids stand in the definitions explorer).
    bool solidExplorer = true;
    // The flow-boundary view command in place of the diagrams one.
    bool flowBoundaryView = false;
    // The analysis menu holds the analysis options and the scenario manager.
    bool analysisOptionsMenu = false;
    // Loads are shown in a new project.
    bool loadsShownAtStart = true;
    // The view zooms to the model before a solve.
    bool zoomsBeforeSolve = true;
    // Changing the scenario hides the previous one's display first.
    bool hidesDisplayOnScenarioChange = false;
    // Project details: location, map reference; the report's location columns.
    bool projectLocation = true;
    bool projectMapReference = true;
    bool reportsLocation = false;
    // Imported drawings: the units and box groups of the dialog.
    bool drawingUnitsAndBox = true;
    // Preferences: the animation group, the solve camera.
    bool animationPreferences = true;
    bool solveCameraPreferences = false;
    // Report options: water, load cases named "Load Cases", free bodies.
    bool reportWaterOption = false;
    bool reportLoadCasesOption = false;
    bool reportFreeBodies = true;
    // The report: pictures from the top (else the front), undeformed; a
    // caption naming the scenario; saved as a web page or rich text only.
    bool reportPicturesFromTop = false;
    bool reportCaptionNamesScenario = false;
    bool reportWebAndRichTextOnly = false;
    // Exported images keep the camera's orientation.
    bool imagesFromCamera = false;
    // The objects' details list shows one object and can be dragged from.
    bool singleObjectDetails = false;

    // The record of a product name ("zelk", "wexo", "tarno", "vorn", "vesk"); any
    // other name gets the record of no product of the family.
    static const Product& of(const QString& name);
};

// The running product's record.
const Product& product();

} // namespace clf
