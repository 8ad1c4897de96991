/*
 * Turns the wizard's geometry form into a slab in the current project. Values travel through one
 * record: showValues copies it into the widgets and storeInto reads the widgets back.
 * validateInput first fills a scratch record and asks it for a problem; only when there is none
 * does apply store into the page's own record, build the slab and refresh the main viewer. Three
 * static flags link this page to the loads page, so a rebuild after loads were made drops them and
 * tells that page to make its defaults again.
 */
#include "zelk/gui/WizardGeometryTab.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/TabWidget.h"
#include "kernel/Application.h"
#include "kernel/gui/DoubleValidator.h"
#include "kernel/gui/LabelUnits.h"
#include "obj/BaseSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace zelk {

// Static, so the flags outlive a page and the constructor does not reset them. geometryBuilt is
// set by apply below once the build has succeeded.
bool WizardGeometryTab::geometryBuilt = false;
// Written by WizardLoadsTab::apply with the load case manager's answer; apply below reads it to
// decide whether there are loads to drop.
bool WizardGeometryTab::loadsBuilt = false;
// Raised by apply below, and lowered by the loads page when it is constructed or has made its
// default loads anew.
bool WizardGeometryTab::geometryChanged = false;

namespace {

// Unit codes that applyUnits hands to the editors; lengths are held in metres and angles in
// degrees, as in the record.
constexpr int metres = 2;
constexpr int degrees = 30;
constexpr int lengthDigits = 2;
constexpr int angleDigits = 1;

const clv::FormText geometryTabText("WizardGeometryTab");

// The supports offered, in the order of the choice lists.
const int supportCodes[] = {0, 1, 4, 3};

// These names both fill the choice lists and identify the chosen item, so a new support needs a
// case here as well as an entry in supportCodes. An unknown code gives an empty string, which
// matches no item.
QString supportName(int code)
{
    switch (code) {
    case 0:
        return clf::BaseSupport::tr("Free");
    case 1:
        return clf::BaseSupport::tr("Symmetry");
    case 3:
        return clf::BaseSupport::tr("Simple");
    case 4:
        return clf::BaseSupport::tr("Fixed");
    default:
        return QString();
    }
}

// The code of the support the combo names; 0 for a name of none.
int supportCode(const QComboBox* combo)
{
    // The items carry no data and their position is not the code: the third item, index 2, is
    // "Fixed" with code 4, and the fourth is "Simple" with code 3. Hence the comparison by text.
    for (int code : supportCodes)
        if (supportName(code) == combo->currentText())
            return code;
    // Also reached when nothing is selected, since the current text is then empty and every
    // offered code has a name. The side then counts as "Free".
    return 0;
}

// For a code without a name findText returns -1, and setting that index clears the selection
// instead of keeping the previous side's choice.
void showSupport(QComboBox* combo, int code)
{
    combo->setCurrentIndex(combo->findText(supportName(code), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Null when there is no application, when it has no form, or when its form is not a clv::Form.
// Callers must check, as apply does; the page can then still build the slab without a view to
// refresh.
clv::Viewer* mainViewer()
{
    clf::Application* application = clf::Application::existing();
    auto* form = application ? dynamic_cast<clv::Form*>(application->form()) : nullptr;
    return form ? form->viewer() : nullptr;
}

} // namespace

WizardGeometryTab::WizardGeometryTab(bool withHole, QWidget* parent)
    : clv::WizardTabs(parent)
    , withHole_(withHole)
{
    // The widgets must exist before applyUnits touches them. No values are shown yet; that happens
    // through defaults or showValues.
    setupUi();
    record_.setHasHole(withHole ? 1 : 0);
    applyUnits();
}

void WizardGeometryTab::setupUi()
{
    setObjectName(QStringLiteral("WizardGeometryTab"));
    resize(592, 541);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout0"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    ui.generalTabWidget = new clv::TabWidget(this);
    ui.generalTabWidget->setObjectName(QStringLiteral("generalTabWidget"));
    outer->addWidget(ui.generalTabWidget, 0, 0);
    pageTabBar = ui.generalTabWidget->tabBar();
    ui.geometryTab = new QWidget;
    ui.geometryTab->setObjectName(QStringLiteral("geometryTab"));
    ui.generalTabWidget->addTab(ui.geometryTab, QString());

    ui.geometryTabLayout = new QGridLayout(ui.geometryTab);
    ui.geometryTabLayout->setObjectName(QStringLiteral("gridLayout_2"));
    ui.geometryTabLayout->setSpacing(6);
    ui.geometryTabLayout->setContentsMargins(9, 9, 9, 9);
    ui.geometryTabLayout->setColumnStretch(0, 1);
    ui.geometryTabLayout->setColumnStretch(1, 1);
    ui.label = new QLabel(ui.geometryTab);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.label->setAlignment(Qt::AlignCenter);
    ui.geometryTabLayout->addWidget(ui.label, 0, 0, 1, 2);

    // Creates a group box in the caller's Ui member, passed by reference, and returns the layout
    // that the rows go into. The layout is made on the box, so parentWidget() in the row helpers
    // yields that box.
    auto box = [this](QGroupBox*& group, const char* name) {
        group = new QGroupBox(ui.geometryTab);
        group->setObjectName(QString::fromLatin1(name));
        return new QVBoxLayout(group);
    };
    // Adds one right-aligned label and number field, storing both in the Ui members passed by
    // reference. The validator comes as a plain function pointer, so the range lambdas below must
    // stay without captures to convert to it.
    auto numberRow = [](QVBoxLayout* rows, QLabel*& label, const char* labelName, clv::NumericEditor*& editor,
                        const char* editorName, QValidator* (*validator)(QObject*)) {
        auto* line = new QHBoxLayout;
        line->addStretch();
        label = new QLabel(rows->parentWidget());
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(label);
        editor = new clv::NumericEditor(rows->parentWidget(), 1);
        editor->setObjectName(QString::fromLatin1(editorName));
        editor->setFixedSize(75, 20);
        editor->setValidator(validator(editor->lineEdit()));
        line->addWidget(editor);
        rows->addLayout(line);
    };
    const auto slabSize = [](QObject* edit) -> QValidator* { return new DoubleValidator(0.01, 1000000, 3, edit); };
    // Stops short of 90 degrees either way, where the skewed slab would collapse.
    const auto skew = [](QObject* edit) -> QValidator* { return new DoubleValidator(-89, 89, edit); };
    // Zero can be typed here, unlike for the slab's own size; whether the hole is acceptable is
    // settled later by geometryProblem in validateInput.
    const auto holeSize = [](QObject* edit) -> QValidator* { return new DoubleValidator(0, 1000000, edit); };
    const auto offset = [](QObject* edit) -> QValidator* { return new DoubleValidator(-1000000, 1000000, edit); };

    QVBoxLayout* dimensions = box(ui.groupBoxDimensions, "groupBoxDimensions");
    numberRow(dimensions, ui.textLabelWidth, "textLabelWidth", ui.lineEditWidth, "lineEditWidth", slabSize);
    numberRow(dimensions, ui.textLabelHeight, "textLabelHeight", ui.lineEditHeight, "lineEditHeight", slabSize);
    numberRow(dimensions, ui.skewLabel, "label_13", ui.lineEditAlpha, "lineEditAlpha", skew);
    ui.geometryTabLayout->addWidget(ui.groupBoxDimensions, 1, 0);

    QVBoxLayout* hole = box(ui.groupBoxHole, "groupBoxHole");
    numberRow(hole, ui.textLabelHoleWidth, "textLabelHoleWidth", ui.lineEditHoleWidth, "lineEditHoleWidth", holeSize);
    numberRow(hole, ui.textLabelHoleHeight, "textLabelHoleHeight", ui.lineEditHoleHeight, "lineEditHoleHeight",
              holeSize);
    numberRow(hole, ui.textLabelHoleSkewAngle, "textLabelHoleSkewAngle", ui.lineEditHoleSkewAngle,
              "lineEditHoleSkewAngle", skew);
    numberRow(hole, ui.textLabelHoleX, "textLabelHoleX", ui.lineEditHoleX, "lineEditHoleX", offset);
    // Shares the range of the hole's sizes, so y starts at 0, while x above may be negative.
    numberRow(hole, ui.textLabelHoleY, "textLabelHoleY", ui.lineEditHoleY, "lineEditHoleY", holeSize);
    ui.geometryTabLayout->addWidget(ui.groupBoxHole, 1, 1, 2, 1);

    QVBoxLayout* supports = box(ui.groupBoxSupport, "groupBoxSupport");
    auto supportRow = [supports](QLabel*& label, const char* labelName, QComboBox*& combo, const char* comboName) {
        auto* line = new QHBoxLayout;
        label = new QLabel(supports->parentWidget());
        label->setObjectName(QString::fromLatin1(labelName));
        line->addWidget(label);
        line->addStretch();
        combo = new QComboBox(supports->parentWidget());
        combo->setObjectName(QString::fromLatin1(comboName));
        combo->setMinimumWidth(120);
        combo->setMaximumSize(150, 20);
        for (int code : supportCodes)
            combo->addItem(supportName(code));
        line->addWidget(combo);
        supports->addLayout(line);
    };
    supportRow(ui.boundaryALabel, "label_4", ui.comboBoxSupportA, "comboBoxSupportA");
    supportRow(ui.boundaryBLabel, "label_5", ui.comboBoxSupportB, "comboBoxSupportB");
    supportRow(ui.boundaryCLabel, "label_6", ui.comboBoxSupportC, "comboBoxSupportC");
    supportRow(ui.boundaryDLabel, "label_7", ui.comboBoxSupportD, "comboBoxSupportD");
    // Both variants create all widgets, so showValues, storeInto and retranslateUi need no special
    // case for the hole. Without a hole its group is hidden, and since a hidden widget takes no
    // room in a Qt layout, the supports can share its cell.
    if (withHole_) {
        ui.geometryTabLayout->addWidget(ui.groupBoxSupport, 2, 0);
        ui.label->setPixmap(QPixmap(QStringLiteral(":/images/resources/RectangularSlabWizardWithHole.png")));
    } else {
        // The supports take the hole's place.
        ui.groupBoxHole->hide();
        ui.geometryTabLayout->addWidget(ui.groupBoxSupport, 1, 1);
        ui.label->setPixmap(QPixmap(QStringLiteral(":/images/resources/RectangularSlabWizard.png")));
    }

    const std::pair<clv::NumericEditor*, const char*> names[] = {
        {ui.lineEditWidth, "Slab width"},          {ui.lineEditHeight, "Slab height"},
        {ui.lineEditAlpha, "Slab skew angle"},     {ui.lineEditHoleWidth, "Hole width"},
        {ui.lineEditHoleHeight, "Hole height"},    {ui.lineEditHoleSkewAngle, "Hole skew angle"},
        {ui.lineEditHoleX, "Hole X offset"},       {ui.lineEditHoleY, "Hole Y offset"},
    };
    for (const auto& [editor, name] : names)
        editor->setTargetName(geometryTabText(name));
    // Comes last because it writes to every label and group box made above.
    retranslateUi();
}

void WizardGeometryTab::retranslateUi()
{
    setWindowTitle(geometryTabText("Geometry"));
    ui.generalTabWidget->setTabText(0, geometryTabText("Geometry"));
    ui.groupBoxDimensions->setTitle(geometryTabText("Dimensions"));
    ui.groupBoxHole->setTitle(geometryTabText("Hole"));
    ui.groupBoxSupport->setTitle(geometryTabText("Support type"));
    QString width = geometryTabText("Width, w<span style=\"font-size:large; vertical-align:sub;\">1</span> (#L)");
    QString height = geometryTabText("Height, h<span style=\"font-size:large; vertical-align:sub;\">1</span> (#L)");
    // The removal takes out every "1" in the text, not just the subscript: "w<span ...>1</span>"
    // becomes "w<span ...></span>", which shows as a bare w. It works because the markup has no
    // other "1"; adding one, say in a font size, would damage the style.
    if (!withHole_) {
        // One slab, one width: no subscript.
        width.remove(QLatin1Char('1'));
        height.remove(QLatin1Char('1'));
    }
    const std::pair<QLabel*, QString> texts[] = {
        {ui.textLabelWidth, width},
        {ui.textLabelHeight, height},
        {ui.skewLabel, geometryTabText("Skew, <span style=\"font-family:symbol;\">a</span> (degrees)")},
        {ui.textLabelHoleWidth,
         geometryTabText("Width, w<span style=\"font-size:large; vertical-align:sub;\">2</span> (#L)")},
        {ui.textLabelHoleHeight,
         geometryTabText("Height, h<span style=\"font-size:large; vertical-align:sub;\">2</span> (#L)")},
        {ui.textLabelHoleSkewAngle, geometryTabText("Skew, <span style=\"font-family:symbol;\">b</span> (degrees)")},
        {ui.textLabelHoleX, geometryTabText("Origin, x (#L)")},
        {ui.textLabelHoleY, geometryTabText("Origin, y (#L)")},
        {ui.boundaryALabel, geometryTabText("Boundary A")},
        {ui.boundaryBLabel, geometryTabText("Boundary B")},
        {ui.boundaryCLabel, geometryTabText("Boundary C")},
        {ui.boundaryDLabel, geometryTabText("Boundary D")},
    };
    // Each text is set in full before its placeholders are substituted, so a repeated call starts
    // from "#L" again and not from a text already substituted.
    for (const auto& [label, text] : texts) {
        label->setText(text);
        clf::substituteLabelPlaceholders(label);
    }
}

void WizardGeometryTab::applyUnits()
{
    for (clv::NumericEditor* editor : {ui.lineEditWidth, ui.lineEditHeight, ui.lineEditHoleWidth,
                                       ui.lineEditHoleHeight, ui.lineEditHoleX, ui.lineEditHoleY})
        editor->setUnit(metres);
    ui.lineEditAlpha->setUnit(degrees);
    ui.lineEditHoleSkewAngle->setUnit(degrees);
    // The label texts contain the length placeholder "#L", so they are written again along with
    // the change of units.
    retranslateUi();
}

void WizardGeometryTab::defaults()
{
    record_.setDefaults();
    showValues();
}

// The form's width is the record's length, and the form's height is the record's width; the hole
// follows the same rule. Boundaries A, B, C and D are the left, top, right and bottom sides.
// storeInto must mirror this mapping exactly, or values would change places on a round trip.
void WizardGeometryTab::showValues()
{
    ui.lineEditWidth->setValue(record_.length(), lengthDigits);
    ui.lineEditHeight->setValue(record_.width(), lengthDigits);
    ui.lineEditAlpha->setValue(record_.skewAngle(), angleDigits);
    ui.lineEditHoleWidth->setValue(record_.holeLength(), lengthDigits);
    ui.lineEditHoleHeight->setValue(record_.holeWidth(), lengthDigits);
    ui.lineEditHoleSkewAngle->setValue(record_.holeSkewAngle(), angleDigits);
    ui.lineEditHoleX->setValue(record_.holeX(), lengthDigits);
    ui.lineEditHoleY->setValue(record_.holeY(), lengthDigits);
    showSupport(ui.comboBoxSupportA, record_.leftSupport());
    showSupport(ui.comboBoxSupportB, record_.topSupport());
    showSupport(ui.comboBoxSupportC, record_.rightSupport());
    showSupport(ui.comboBoxSupportD, record_.bottomSupport());
}

// Writes to the record it is given and leaves the page's own alone, which lets validateInput test
// the entries without committing them.
void WizardGeometryTab::storeInto(RectangularSlabGeometry& record) const
{
    record.setLength(ui.lineEditWidth->value());
    record.setWidth(ui.lineEditHeight->value());
    record.setSkewAngle(ui.lineEditAlpha->value());
    // Set on every store from the page's variant, because a fresh record such as the one in
    // validateInput has not had the constructor's setHasHole.
    record.setHasHole(withHole_ ? 1 : 0);
    record.setHoleLength(ui.lineEditHoleWidth->value());
    record.setHoleWidth(ui.lineEditHoleHeight->value());
    record.setHoleSkewAngle(ui.lineEditHoleSkewAngle->value());
    record.setHoleX(ui.lineEditHoleX->value());
    record.setHoleY(ui.lineEditHoleY->value());
    record.setLeftSupport(supportCode(ui.comboBoxSupportA));
    record.setTopSupport(supportCode(ui.comboBoxSupportB));
    record.setRightSupport(supportCode(ui.comboBoxSupportC));
    record.setBottomSupport(supportCode(ui.comboBoxSupportD));
}

bool WizardGeometryTab::validateInput()
{
    // A scratch record: if the entries are refused, record_ keeps the values of the last store or
    // defaults.
    RectangularSlabGeometry entered;
    storeInto(entered);
    // An empty string means the geometry is acceptable; otherwise the string itself is the message
    // to show.
    const QString problem = entered.geometryProblem();
    if (!problem.isEmpty()) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(problem, clf::Application::Critical, clf::Application::Ok);
        return false;
    }
    apply();
    return true;
}

void WizardGeometryTab::apply()
{
    // record_ takes the entries before the build, so it holds them even if build returns false. In
    // that case the viewer, the loads and the flags stay as they were.
    storeInto(record_);
    if (!record_.build())
        return;
    if (clv::Viewer* viewer = mainViewer()) {
        viewer->refreshScene();
        viewer->zoomAll();
    }
    // Loads made for the former slab cannot stay once its zones are replaced. The loads page has
    // by then used up its own first-time flag, so geometryChanged is what makes it create defaults
    // again when next shown.
    if (loadsBuilt) {
        resetLoadCases();
        geometryChanged = true;
        clf::Application::instance()->messageBox(
            geometryTabText("All loads have been removed to allow editing of problem geometry."),
            clf::Application::Warning, clf::Application::Ok);
    }
    geometryBuilt = true;
}

} // namespace zelk
