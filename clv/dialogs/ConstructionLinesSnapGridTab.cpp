/*
 * Builds the form for snapping and the drawing grid, fills it from the stored settings or from
 * fixed defaults, and writes it back to the settings, the viewer and its grid. The text fields
 * hold numbers in the user's unit and locale, while the grid, the settings and sharedExtents work
 * in metres. The extents take a detour: leaving a field puts its value in sharedExtents, and apply
 * writes that array, not the field texts. Spacings and intervals are read from the fields in
 * apply. apply does not call validateInput, so its caller has to do that first.
 */
#include "clv/dialogs/ConstructionLinesSnapGridTab.h"

#include "clfbase/String.h"
#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/viewer/SnapMarkerSymbol.h"
#include "kernel/DefaultAction.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"
#include "kernel/gui/LabelUnits.h"
#include "kernelObj/UnitTable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace clv {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ConstructionLinesSnapGridTab", text);
}

// The extents being edited (min x, min y, max x, max y in metres), one set
// for every instance of the page.
double sharedExtents[4] = {-1.0, -1.0, 1.0, 1.0};

// The position in this array is also the index into snapBoxes_, the box names, the icon names and
// the box texts, so all of these must keep one order. Each value is a separate bit and also picks
// the marker drawn beside the box.
constexpr int snapBits[5] = {2, 8, 4, 16, 32}; // point, perpendicular, line, grid, intersection

QString formatted(double metres)
{
    return clf::UnitTable::instance().formatValue(metres, 0, 1.0, 'g', 6);
}

double toMetres(const QString& text)
{
    return clf::UnitTable::instance().toBase(QLocale().toDouble(text), 0);
}

QPixmap markerIcon(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::red, 1.5));
    const SnapMarkerSymbol symbol = SnapMarkerSymbol::ofKind(kind);
    // Puts a vertex at halfSize 6.5 pixels from the centre at 8, so the drawing runs from 1.5 to
    // 14.5 and the pen of width 1.5 still fits in the 16 pixels.
    const double scale = 6.5 / SnapMarkerSymbol::halfSize;
    auto at = [&](int i) { return QPointF(8 + symbol.vertices[i].x() * scale, 8 - symbol.vertices[i].y() * scale); };
    // The segments are pairs of vertex indices, one line for each pair: 0, 1, 1, 2 draws two
    // joined lines. A single index left over at the end is skipped.
    for (int i = 0; i + 1 < symbol.segments.size(); i += 2)
        painter.drawLine(at(symbol.segments[i]), at(symbol.segments[i + 1]));
    return pixmap;
}

bool refuse(QWidget* parent, const char* text)
{
    QMessageBox::warning(parent, QCoreApplication::applicationName(), tr(text), QMessageBox::Ok);
    return false;
}

} // namespace

ConstructionLinesSnapGridTab::ConstructionLinesSnapGridTab(QWidget* parent)
    : WizardTabs(parent)
{
    // The order matters: retranslateUi writes into widgets that buildForm makes, and the
    // connections and filters need them too. The slots are connected before load or defaults can
    // run, so a changed tick there also updates the enabled state of the fields.
    buildForm();
    retranslateUi();
    connect(checkBoxAutoCalcExtents, &QCheckBox::stateChanged, this,
            &ConstructionLinesSnapGridTab::autoCalculateGridExtents);
    connect(groupBoxGrid, &QGroupBox::toggled, this, &ConstructionLinesSnapGridTab::enableGrid);
    // The six fields with a unit are watched for loss of focus. The two interval fields are plain
    // counts, read in validateInput and apply.
    for (QLineEdit* edit : {lineEditExtentXMin, lineEditExtentYMin, lineEditExtentXMax, lineEditExtentYMax,
                            lineEditXSpacing, lineEditYSpacing})
        edit->installEventFilter(this);
}

void ConstructionLinesSnapGridTab::buildForm()
{
    setObjectName(QStringLiteral("ConstructionLinesSnapGridTab"));
    resize(435, 531);
    auto* outer = new QVBoxLayout(this);
    snapGridTabWidget_ = new QTabWidget(this);
    snapGridTabWidget_->setObjectName(QStringLiteral("snapGridTabWidget"));
    pageTabBar = snapGridTabWidget_->tabBar();
    outer->addWidget(snapGridTabWidget_);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tab"));
    snapGridTabWidget_->addTab(page, QString());
    auto* pageLayout = new QVBoxLayout(page);

    auto edit = [](const char* name) {
        auto* line = new QLineEdit;
        line->setObjectName(QLatin1String(name));
        return line;
    };
    auto label = [this](const char* name) {
        auto* text = new QLabel;
        text->setObjectName(QLatin1String(name));
        labels_ << text;
        return text;
    };

    groupBoxGrid = new QGroupBox;
    groupBoxGrid->setObjectName(QStringLiteral("groupBoxGrid"));
    groupBoxGrid->setCheckable(true);
    auto* gridLayout = new QGridLayout(groupBoxGrid);

    groupBoxExtents_ = new QGroupBox;
    groupBoxExtents_->setObjectName(QStringLiteral("groupBox"));
    auto* extentsLayout = new QGridLayout(groupBoxExtents_);
    checkBoxAutoCalcExtents = new QCheckBox;
    checkBoxAutoCalcExtents->setObjectName(QStringLiteral("checkBoxAutoCalcExtents"));
    extentsLayout->addWidget(checkBoxAutoCalcExtents, 0, 0, 1, 5);
    minimumLabel_ = label("labelMinimum");
    maximumLabel_ = label("labelMaximum");
    lineEditExtentXMin = edit("lineEditExtentXMin");
    lineEditExtentYMin = edit("lineEditExtentYMin");
    lineEditExtentXMax = edit("lineEditExtentXMax");
    lineEditExtentYMax = edit("lineEditExtentYMax");
    QLabel* units[6];
    // All six labels share one object name, so unitLabels_ tells them apart by position: 0 to 3
    // are x and y of the minimum and then the maximum, 4 and 5 the x and y spacing. The texts in
    // retranslateUi follow the same order.
    for (int i = 0; i < 6; ++i) {
        units[i] = label("labelUnit");
        unitLabels_ << units[i];
    }
    extentsLayout->addWidget(minimumLabel_, 1, 0);
    extentsLayout->addWidget(units[0], 1, 1);
    extentsLayout->addWidget(lineEditExtentXMin, 1, 2);
    extentsLayout->addWidget(units[1], 1, 3);
    extentsLayout->addWidget(lineEditExtentYMin, 1, 4);
    extentsLayout->addWidget(maximumLabel_, 2, 0);
    extentsLayout->addWidget(units[2], 2, 1);
    extentsLayout->addWidget(lineEditExtentXMax, 2, 2);
    extentsLayout->addWidget(units[3], 2, 3);
    extentsLayout->addWidget(lineEditExtentYMax, 2, 4);
    gridLayout->addWidget(groupBoxExtents_, 0, 0, 1, 2);

    groupBoxMajor_ = new QGroupBox;
    groupBoxMajor_->setObjectName(QStringLiteral("groupBoxMajorGridlines"));
    auto* majorLayout = new QGridLayout(groupBoxMajor_);
    lineEditXSpacing = edit("lineEditXSpacing");
    lineEditYSpacing = edit("lineEditYSpacing");
    majorLayout->addWidget(units[4], 0, 0);
    majorLayout->addWidget(lineEditXSpacing, 0, 1);
    majorLayout->addWidget(units[5], 1, 0);
    majorLayout->addWidget(lineEditYSpacing, 1, 1);
    gridLayout->addWidget(groupBoxMajor_, 1, 0);

    groupBoxMinor_ = new QGroupBox;
    groupBoxMinor_->setObjectName(QStringLiteral("groupBoxMinorGridlines"));
    auto* minorLayout = new QGridLayout(groupBoxMinor_);
    lineEditXMinorIntervals = edit("lineEditXMinorIntervals");
    lineEditYMinorIntervals = edit("lineEditYMinorIntervals");
    // retranslateUi finds this label and labelYIntervals by object name and writes to the result,
    // so a new name here has to be changed there too.
    minorLayout->addWidget(label("labelXIntervals"), 0, 0);
    minorLayout->addWidget(lineEditXMinorIntervals, 0, 1);
    minorLayout->addWidget(label("labelYIntervals"), 1, 0);
    minorLayout->addWidget(lineEditYMinorIntervals, 1, 1);
    gridLayout->addWidget(groupBoxMinor_, 1, 1);
    pageLayout->addWidget(groupBoxGrid);

    groupBoxSnap = new QGroupBox;
    groupBoxSnap->setObjectName(QStringLiteral("groupBoxSnap"));
    groupBoxSnap->setCheckable(true);
    auto* snapLayout = new QGridLayout(groupBoxSnap);
    auto slider = [](const char* name, int maximum, int minimum) {
        auto* bar = new QSlider(Qt::Horizontal);
        bar->setObjectName(QLatin1String(name));
        bar->setRange(minimum, maximum);
        bar->setPageStep(1);
        return bar;
    };
    snapMarkerSizeSlider = slider("snapMarkerSizeSlider", 5, 1);
    snapSensitivitySlider = slider("snapSensitivitySlider", 10, 0);
    markerSizeLabel_ = label("labelSnapMarkerSize");
    sensitivityLabel_ = label("labelSnapSensitivity");
    QSlider* sliders[2] = {snapMarkerSizeSlider, snapSensitivitySlider};
    QLabel* names[2] = {markerSizeLabel_, sensitivityLabel_};
    for (int row = 0; row < 2; ++row) {
        QLabel* minus = label("labelMinus");
        QLabel* plus = label("labelPlus");
        // Minus goes in before plus for each row, which puts the minus labels at even positions;
        // retranslateUi picks the sign by that.
        sliderEnds_ << minus << plus;
        snapLayout->addWidget(names[row], row, 0);
        snapLayout->addWidget(minus, row, 1);
        snapLayout->addWidget(sliders[row], row, 2, 1, 2);
        snapLayout->addWidget(plus, row, 4);
    }
    const char* boxNames[5] = {"checkBoxPoint", "checkBoxPerpendicular", "checkBoxLine", "checkBoxGrid",
                               "checkBoxIntersection"};
    const char* iconNames[5] = {"pointSnapMarkerIcon", "perpendicularSnapMarkerIcon", "lineSnapMarkerIcon",
                                "gridSnapMarkerIcon", "intersectionSnapMarkerIcon"};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox;
        box->setObjectName(QLatin1String(boxNames[i]));
        snapBoxes_ << box;
        auto* icon = new QLabel;
        icon->setObjectName(QLatin1String(iconNames[i]));
        icon->setPixmap(markerIcon(snapBits[i]));
        // The sliders fill rows 0 and 1. Boxes 0 to 2 take rows 2 to 4, and boxes 3 and 4 begin
        // again at row 2: for i = 4 the row is 2 + (4 - 3) = 3.
        const int row = 2 + (i < 3 ? i : i - 3);
        const int column = i < 3 ? 0 : 3;
        snapLayout->addWidget(icon, row, column + 1);
        snapLayout->addWidget(box, row, column == 0 ? 0 : 4);
    }
    checkBoxPoint = snapBoxes_[0];
    checkBoxPerpendicular = snapBoxes_[1];
    checkBoxLine = snapBoxes_[2];
    checkBoxGrid = snapBoxes_[3];
    checkBoxIntersection = snapBoxes_[4];
    pageLayout->addWidget(groupBoxSnap);
    pageLayout->addStretch();
}

// Gives the unit labels their raw texts, with the #L placeholder still in them. The placeholders
// have to be replaced after each call, which is why load and defaults go through
// replaceUnitPlaceholders.
void ConstructionLinesSnapGridTab::retranslateUi()
{
    setWindowTitle(tr("Form"));
    snapGridTabWidget_->setTabText(0, tr("Snap and Grid"));
    groupBoxGrid->setTitle(tr("Grid"));
    groupBoxExtents_->setTitle(tr("Extents"));
    checkBoxAutoCalcExtents->setText(tr("Auto-calculate extents"));
    minimumLabel_->setText(tr("Minimum:"));
    maximumLabel_->setText(tr("Maximum:"));
    const char* unitTexts[6] = {"x (#L)", "y (#L)", "x (#L)", "y (#L)", "x spacing (#L)", "y spacing (#L)"};
    for (int i = 0; i < 6; ++i)
        unitLabels_[i]->setText(tr(unitTexts[i]));
    groupBoxMajor_->setTitle(tr("Major gridlines"));
    groupBoxMinor_->setTitle(tr("Minor gridlines"));
    findChild<QLabel*>(QStringLiteral("labelXIntervals"))->setText(tr("x intervals"));
    findChild<QLabel*>(QStringLiteral("labelYIntervals"))->setText(tr("y intervals"));
    groupBoxSnap->setTitle(tr("Snap"));
    markerSizeLabel_->setText(tr("Snap marker size"));
    sensitivityLabel_->setText(tr("Snap sensitivity"));
    for (int i = 0; i < sliderEnds_.size(); ++i)
        sliderEnds_[i]->setText(i % 2 == 0 ? QStringLiteral("-") : QStringLiteral("+"));
    const char* boxTexts[5] = {"Point", "Perpendicular", "Line", "Grid", "Intersection"};
    for (int i = 0; i < 5; ++i)
        snapBoxes_[i]->setText(tr(boxTexts[i]));
}

void ConstructionLinesSnapGridTab::replaceUnitPlaceholders()
{
    // The texts again first, so that a changed unit replaces the placeholder anew.
    retranslateUi();
    for (QLabel* label : unitLabels_)
        clf::substituteLabelPlaceholders(label);
}

SnapGrid* ConstructionLinesSnapGridTab::grid()
{
    BaseDesignViewer* viewer = BaseDesignViewer::instance();
    return viewer ? viewer->snapGrid() : nullptr;
}

// Changes only the texts. sharedExtents stays as it is, so calculated extents can be shown without
// losing the ones entered by hand.
void ConstructionLinesSnapGridTab::showExtents(double minX, double minY, double maxX, double maxY)
{
    lineEditExtentXMin->setText(formatted(minX));
    lineEditExtentYMin->setText(formatted(minY));
    lineEditExtentXMax->setText(formatted(maxX));
    lineEditExtentYMax->setText(formatted(maxY));
}

void ConstructionLinesSnapGridTab::load()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    groupBoxSnap->setChecked(settings->snap());
    const int types = settings->snapTypes();
    for (int i = 0; i < 5; ++i)
        snapBoxes_[i]->setChecked(types & snapBits[i]);
    snapMarkerSizeSlider->setValue(settings->snapMarkerSize());
    // The slider counts in tenths and the cast cuts off the rest: 0.5 gives 5, and 0.58 gives 5 as
    // well.
    snapSensitivitySlider->setValue(static_cast<int>(settings->snapSensitivity() * 10));
    groupBoxGrid->setChecked(settings->showGrid());
    lineEditXSpacing->setText(formatted(settings->xSpacing()));
    lineEditYSpacing->setText(formatted(settings->ySpacing()));
    if (SnapGrid* snapGrid = grid()) {
        const clf::BoundingBox box = snapGrid->currentExtents();
        showExtents(box.minX(), box.minY(), box.maxX(), box.maxY());
    } else {
        showExtents(settings->minExtentX(), settings->minExtentY(), settings->maxExtentX(), settings->maxExtentY());
    }
    checkBoxAutoCalcExtents->setChecked(settings->autoCalculateExtents());
    lineEditXMinorIntervals->setText(QString::number(settings->xIntervals()));
    lineEditYMinorIntervals->setText(QString::number(settings->yIntervals()));
    // Takes the stored extents, not the shown ones, so a page left unedited applies them back
    // unchanged even while the fields show extents calculated by the grid.
    sharedExtents[0] = settings->minExtentX();
    sharedExtents[1] = settings->minExtentY();
    sharedExtents[2] = settings->maxExtentX();
    sharedExtents[3] = settings->maxExtentY();
    replaceUnitPlaceholders();
}

void ConstructionLinesSnapGridTab::defaults()
{
    // Cleared first: a change of state runs autoCalculateGridExtents, which enables the fields and
    // fills the extents from sharedExtents. The values set below then replace those older extents.
    checkBoxAutoCalcExtents->setChecked(false);
    groupBoxSnap->setChecked(true);
    for (QCheckBox* box : snapBoxes_)
        box->setChecked(true);
    snapMarkerSizeSlider->setValue(3);
    snapSensitivitySlider->setValue(5);
    groupBoxGrid->setChecked(true);
    lineEditXSpacing->setText(QStringLiteral("1"));
    lineEditYSpacing->setText(QStringLiteral("1"));
    lineEditExtentXMin->setText(QStringLiteral("0"));
    lineEditExtentYMin->setText(QStringLiteral("0"));
    lineEditExtentXMax->setText(QStringLiteral("5"));
    lineEditExtentYMax->setText(QStringLiteral("5"));
    lineEditXMinorIntervals->setText(QStringLiteral("10"));
    lineEditYMinorIntervals->setText(QStringLiteral("10"));
    // The array outlives the page and is common to its instances, so this reset also changes what
    // another open page would apply.
    sharedExtents[0] = 0.0;
    sharedExtents[1] = 0.0;
    sharedExtents[2] = 5.0;
    sharedExtents[3] = 5.0;
    // A live grid takes the new extents and spacings at once, without waiting for apply. Its
    // intervals and visibility and the viewer's snap values are left for apply.
    if (SnapGrid* snapGrid = grid()) {
        snapGrid->setMinX(0.0);
        snapGrid->setMinY(0.0);
        snapGrid->setMaxX(5.0);
        snapGrid->setMaxY(5.0);
        snapGrid->setXSpacing(1.0);
        snapGrid->setYSpacing(1.0);
    }
    replaceUnitPlaceholders();
}

// Checks extents, then spacings, then intervals, and stops at the first problem, so the user gets
// one message per attempt. The texts are compared in the display unit, because only their order
// and sign matter here.
bool ConstructionLinesSnapGridTab::validateInput()
{
    const QLocale locale;
    const double minX = locale.toDouble(lineEditExtentXMin->text());
    const double minY = locale.toDouble(lineEditExtentYMin->text());
    const double maxX = locale.toDouble(lineEditExtentXMax->text());
    const double maxY = locale.toDouble(lineEditExtentYMax->text());
    // Equal ends are refused too, since the grid would have no width or height: 0 to 5 passes, 5
    // to 5 does not.
    if (maxX <= minX || maxY <= minY)
        return refuse(this, "Minimum grid co-ordinates cannot be larger than or equal to maximum co-ordinates - "
                            "please amend.");
    // Text that cannot be read as a number counts as 0 and is refused here.
    if (locale.toDouble(lineEditXSpacing->text()) <= 0 || locale.toDouble(lineEditYSpacing->text()) <= 0)
        return refuse(this, "Major gridline spacing must be greater than zero - please amend.");
    // toInt reads whole numbers only, so 2.5 gives 0 and is refused just like an empty field.
    if (!(locale.toInt(lineEditXMinorIntervals->text()) > 0 && locale.toInt(lineEditYMinorIntervals->text()) > 0))
        return refuse(this, "Minor gridline intervals must be greater than zero - please amend.");
    return true;
}

void ConstructionLinesSnapGridTab::apply()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    // Stays null in the wizard, so the end call at the bottom is skipped. For the Draw Settings
    // dialog it is opened before the first write, so that the changes below all fall inside it.
    clf::DefaultAction* transaction = nullptr;
    if (fromDrawSettingsDialog_)
        clf::startDefaultAction(transaction, clf::String(tr("Draw Settings")));
    BaseDesignViewer* viewer = BaseDesignViewer::instance();

    // Adding works like a bitwise or because each bit occurs once: Point and Line give 2 + 4 = 6,
    // and all five boxes give 62.
    int types = 0;
    for (int i = 0; i < 5; ++i) {
        if (snapBoxes_[i]->isChecked())
            types += snapBits[i];
    }
    settings->setSnapTypes(types);
    settings->saveSnapTypes();
    // Reverses the scaling in load, so slider position 5 is stored as 0.5. The divisor has to be a
    // floating-point number, or the fraction would be lost.
    const double sensitivity = snapSensitivitySlider->value() / 10.0;
    settings->setSnapSensitivity(sensitivity);
    settings->saveSnapSensitivity();
    settings->setSnapMarkerSize(snapMarkerSizeSlider->value());
    settings->saveSnapMarkerSize();
    // The SNAP indicator's work: the viewer's switch and the stored setting.
    settings->setSnap(groupBoxSnap->isChecked());
    settings->saveSnap();
    if (viewer) {
        viewer->setSnapTypes(types);
        viewer->setSnapSensitivity(sensitivity);
        viewer->setSnapMarkerSize(float(snapMarkerSizeSlider->value()));
        viewer->setSnap(groupBoxSnap->isChecked());
    }

    const QLocale locale;
    const double xSpacing = toMetres(lineEditXSpacing->text());
    const double ySpacing = toMetres(lineEditYSpacing->text());
    const int xIntervals = locale.toInt(lineEditXMinorIntervals->text());
    const int yIntervals = locale.toInt(lineEditYMinorIntervals->text());
    const bool automatic = checkBoxAutoCalcExtents->isChecked();
    settings->setShowGrid(groupBoxGrid->isChecked());
    settings->saveShowGrid();
    settings->setXSpacing(xSpacing);
    settings->saveXSpacing();
    settings->setYSpacing(ySpacing);
    settings->saveYSpacing();
    settings->setXIntervals(xIntervals);
    settings->saveXIntervals();
    settings->setYIntervals(yIntervals);
    settings->saveYIntervals();
    // These are already in metres and need no conversion. With automatic extents on they are still
    // the manual ones, so they remain available for when it is switched off.
    settings->setMinExtentX(sharedExtents[0]);
    settings->saveMinExtentX();
    settings->setMinExtentY(sharedExtents[1]);
    settings->saveMinExtentY();
    settings->setMaxExtentX(sharedExtents[2]);
    settings->saveMaxExtentX();
    settings->setMaxExtentY(sharedExtents[3]);
    settings->saveMaxExtentY();
    settings->setAutoCalculateExtents(automatic);
    settings->saveAutoCalculateExtents();

    if (SnapGrid* snapGrid = viewer ? viewer->snapGrid() : nullptr) {
        snapGrid->setShown(groupBoxGrid->isChecked());
        snapGrid->setXSpacing(xSpacing);
        snapGrid->setYSpacing(ySpacing);
        snapGrid->setXIntervals(xIntervals);
        snapGrid->setYIntervals(yIntervals);
        snapGrid->setAutoExtents(automatic);
        snapGrid->setExtents(clf::BoundingBox(sharedExtents[0], sharedExtents[1], 0.0, sharedExtents[2],
                                              sharedExtents[3], 0.0));
        snapGrid->update();
        // Only the wizard moves the view to the grid. currentExtents is read after the setters
        // above, so the zoom follows the new values.
        if (!fromDrawSettingsDialog_) {
            if (clf::ViewerInterface* view = clf::ViewerInterface::current())
                view->zoomSize(snapGrid->currentExtents());
        }
    }
    if (viewer)
        viewer->applyFormDrawSettings();
    if (transaction)
        clf::endDefaultAction(transaction);
}

// Runs when the box changes state, whether by the user or by setChecked in load and defaults.
// Automatic mode locks the spacings as well as the extents, but leaves the spacing texts as they
// were.
void ConstructionLinesSnapGridTab::autoCalculateGridExtents(int state)
{
    const bool automatic = state != Qt::Unchecked;
    SnapGrid* snapGrid = grid();
    if (snapGrid)
        snapGrid->setAutoExtents(automatic);
    for (QLineEdit* edit : {lineEditExtentXMin, lineEditExtentYMin, lineEditExtentXMax, lineEditExtentYMax,
                            lineEditXSpacing, lineEditYSpacing})
        edit->setEnabled(!automatic);
    // There are three cases: automatic with a grid shows the grid's extents, automatic without one
    // leaves the texts alone, and manual brings back sharedExtents.
    if (automatic && snapGrid) {
        const clf::BoundingBox box = snapGrid->currentExtents();
        showExtents(box.minX(), box.minY(), box.maxX(), box.maxY());
    } else if (!automatic) {
        showExtents(sharedExtents[0], sharedExtents[1], sharedExtents[2], sharedExtents[3]);
    }
}

// Greys out the box without touching its tick. The choice survives switching the grid off and on,
// and apply counts its bit in both states.
void ConstructionLinesSnapGridTab::enableGrid(bool on)
{
    checkBoxGrid->setEnabled(on);
}

bool ConstructionLinesSnapGridTab::eventFilter(QObject* watched, QEvent* event)
{
    // Values are taken over when a field loses the focus, not at each keystroke, so the grid does
    // not follow every digit being typed.
    if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            const double shown = QLocale().toDouble(edit->text());
            // Rewrites the text with six digits; text that is not a number turns into 0. The
            // metres below come from the full number, so 1.234567 is shown as 1.23457 while
            // sharedExtents is computed from all its digits.
            edit->setText(QLocale().toString(shown, 'g', 6));
            const double metres = clf::UnitTable::instance().toBase(shown, 0);
            SnapGrid* snapGrid = grid();
            QLineEdit* extentEdits[4] = {lineEditExtentXMin, lineEditExtentYMin, lineEditExtentXMax,
                                         lineEditExtentYMax};
            for (int i = 0; i < 4; ++i) {
                if (edit != extentEdits[i])
                    continue;
                // Stored even without a grid, because apply takes the extents from here. Minimum
                // and maximum are not compared at this point; validateInput does that.
                sharedExtents[i] = metres;
                if (snapGrid) {
                    if (i == 0)
                        snapGrid->setMinX(metres);
                    else if (i == 1)
                        snapGrid->setMinY(metres);
                    else if (i == 2)
                        snapGrid->setMaxX(metres);
                    else
                        snapGrid->setMaxY(metres);
                    snapGrid->update();
                }
            }
            // The spacings have no shared copy: the field text is the record, and apply reads it
            // again.
            if (snapGrid && edit == lineEditXSpacing) {
                snapGrid->setXSpacing(metres);
                snapGrid->update();
            } else if (snapGrid && edit == lineEditYSpacing) {
                snapGrid->setYSpacing(metres);
                snapGrid->update();
            }
        }
    }
    // The event is not consumed here; the base class decides whether it goes on to the field.
    return WizardTabs::eventFilter(watched, event);
}

} // namespace clv
