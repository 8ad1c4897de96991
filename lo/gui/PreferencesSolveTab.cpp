/*
 * Builds the solve page and keeps its controls, the cached ult::Settings object and the QSettings
 * store in step. Ordinary settings and the camera travel separately: loadSettings and
 * applySettings serve the controls, while loadCamera turns a stored flag into a mode and
 * applyCamera turns the mode into a call on the main viewer. The node count field carries the
 * whole animate choice, because toggleAnimate writes 0 into it and applySettings reads only its
 * text. The camera buttons just record a mode, so the viewer is untouched until applyCamera.
 */
#include "lo/gui/PreferencesSolveTab.h"

#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Application.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"
#include "kernel/gui/IntValidator.h"
#include "lo/Connection.h"
#include "ult/Settings.h"
#include "kernelObj/Product.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace lo {

namespace {

const clv::FormText solveTabText("PreferencesSolveTab");

// Asked by the constructor, loadCamera and applyCamera alike, so a product without the camera
// choice hides the group, leaves the mode at 0 when loading and does not touch the 3D view.
bool hasSolveCamera() { return clf::product().solveCameraPreferences; }

void store(const char* name, const QVariant& value)
{
    // Writes to the persistent store only. The cached ult::Settings value is separate, which is
    // why applySettings pairs each setter with a call to this.
    clf::Settings::qSettings()->setValue(clf::Settings::key(name), value);
}

clv::Viewer* mainViewer()
{
    // Null when there is no application, when its form is not a clv::Form, or when the form has no
    // viewer; callers have to check.
    clf::Application* application = clf::Application::existing();
    auto* form = application ? dynamic_cast<clv::Form*>(application->form()) : nullptr;
    return form ? form->viewer() : nullptr;
}

// The widget pushed to the right edge of a new row of the layout.
template <class Widget>
Widget* rightOfRow(Widget* widget, QVBoxLayout* rows)
{
    // The widget comes back in its own type, so a caller can create it, place it and keep the
    // pointer in one expression.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    rows->addLayout(row);
    return widget;
}

} // namespace

PreferencesSolveTab::PreferencesSolveTab(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // The validator limits what is typed. Text put in by setText is not checked, so a larger
    // stored threshold can still appear in the field.
    ui.lineEditAnimateNodesNum->setValidator(new IntValidator(0, 10000, ui.lineEditAnimateNodesNum));
    // Two different signals on purpose: toggled also fires when code changes the choice, so the
    // field's enabled state follows loadSettings, while clicked does not fire on setChecked, so
    // loading a threshold of 250 is not overwritten with 1000.
    connect(ui.radioButtonAnimate, &QRadioButton::toggled, ui.lineEditAnimateNodesNum, &QWidget::setEnabled);
    connect(ui.radioButtonDontAnimate, &QRadioButton::clicked, this, &PreferencesSolveTab::toggleAnimate);
    connect(ui.radioButtonAnimate, &QRadioButton::clicked, this, &PreferencesSolveTab::toggleAnimate);
    if (hasSolveCamera()) {
        connect(ui.pushButtonCameraSet, &QPushButton::clicked, this, &PreferencesSolveTab::userCamera);
        connect(ui.pushButtonCameraReset, &QPushButton::clicked, this, &PreferencesSolveTab::defaultCamera);
    } else {
        ui.groupBoxCamera->hide();
    }
}

void PreferencesSolveTab::setupUi()
{
    setObjectName(QStringLiteral("PreferencesSolveTab"));
    resize(547, 477);
    auto* grid = new QGridLayout(this);

    ui.presolveBox = new QGroupBox(this);
    ui.presolveBox->setObjectName(QStringLiteral("groupBox"));
    auto* presolve = new QHBoxLayout(ui.presolveBox);
    ui.diagnosticLabel = new QLabel(ui.presolveBox);
    ui.diagnosticLabel->setObjectName(QStringLiteral("label_3"));
    ui.diagnosticLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.comboBoxWarningLevel = new QComboBox(ui.presolveBox);
    ui.comboBoxWarningLevel->setObjectName(QStringLiteral("comboBoxWarningLevel"));
    // Three empty entries reserve the indexes 0 to 2: retranslateUi can only rename items that
    // exist, and the index itself is the stored warning level.
    ui.comboBoxWarningLevel->addItems({QString(), QString(), QString()});
    ui.diagnosticLabel->setWordWrap(true);
    presolve->addWidget(ui.diagnosticLabel, 1);
    presolve->addWidget(ui.comboBoxWarningLevel);
    grid->addWidget(ui.presolveBox, 0, 0);

    ui.solverOptionsBox = new QGroupBox(this);
    ui.solverOptionsBox->setObjectName(QStringLiteral("groupBox_3"));
    auto* solver = new QVBoxLayout(ui.solverOptionsBox);
    auto* precision = new QHBoxLayout;
    ui.precisionLabel = new QLabel(ui.solverOptionsBox);
    ui.precisionLabel->setObjectName(QStringLiteral("precisionLabel"));
    ui.precisionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.precisionLabel->setWordWrap(true);
    ui.precisionSpinBox = new QSpinBox(ui.solverOptionsBox);
    ui.precisionSpinBox->setObjectName(QStringLiteral("precisionSpinBox"));
    ui.precisionSpinBox->setRange(1, 12);
    ui.precisionSpinBox->setValue(4);
    ui.precisionSpinBox->setMaximumWidth(50);
    precision->addWidget(ui.precisionLabel, 1);
    precision->addWidget(ui.precisionSpinBox);
    solver->addLayout(precision);
    ui.checkBoxDisplayIteration = rightOfRow(new QCheckBox(ui.solverOptionsBox), solver);
    ui.checkBoxDisplayIteration->setObjectName(QStringLiteral("checkBoxDisplayIteration"));
    ui.checkBoxDisplayScaling = rightOfRow(new QCheckBox(ui.solverOptionsBox), solver);
    ui.checkBoxDisplayScaling->setObjectName(QStringLiteral("checkBoxDisplayScaling"));
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.checkBoxDisplayIteration, ui.checkBoxDisplayScaling})
        widget->setLayoutDirection(Qt::RightToLeft);
    grid->addWidget(ui.solverOptionsBox, 1, 0);

    ui.groupBoxAnimation = new QGroupBox(this);
    ui.groupBoxAnimation->setObjectName(QStringLiteral("groupBoxAnimation"));
    auto* postSolve = new QVBoxLayout(ui.groupBoxAnimation);
    auto* choice = new QHBoxLayout;
    ui.radioButtonAnimate = new QRadioButton(ui.groupBoxAnimation);
    ui.radioButtonAnimate->setObjectName(QStringLiteral("radioButtonAnimate"));
    ui.lineEditAnimateNodesNum = new QLineEdit(ui.groupBoxAnimation);
    ui.lineEditAnimateNodesNum->setObjectName(QStringLiteral("lineEditAnimateNodesNum"));
    // Wide enough for "10000" in the platform's font.
    ui.lineEditAnimateNodesNum->setMaximumWidth(56);
    ui.lineEditAnimateNodesNum->setText(QStringLiteral("1000"));
    ui.targetNodesLabel = new QLabel(ui.groupBoxAnimation);
    ui.targetNodesLabel->setObjectName(QStringLiteral("label_4"));
    ui.targetNodesLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sharing a parent with the animate button makes the two exclusive, so checking one clears the
    // other. loadSettings relies on this and checks just one of them.
    ui.radioButtonDontAnimate = new QRadioButton(ui.groupBoxAnimation);
    ui.radioButtonDontAnimate->setObjectName(QStringLiteral("radioButtonDontAnimate"));
    choice->addWidget(ui.radioButtonAnimate);
    choice->addWidget(ui.lineEditAnimateNodesNum);
    choice->addWidget(ui.targetNodesLabel);
    choice->addStretch();
    postSolve->addLayout(choice);
    postSolve->addWidget(ui.radioButtonDontAnimate);
    // Set before the constructor connects any signal, so no slot runs; the field is enabled by
    // default and already matches the choice.
    ui.radioButtonAnimate->setChecked(true);

    ui.groupBoxCamera = new QGroupBox(ui.groupBoxAnimation);
    ui.groupBoxCamera->setObjectName(QStringLiteral("groupBoxCamera"));
    auto* camera = new QHBoxLayout(ui.groupBoxCamera);
    ui.label = new QLabel(ui.groupBoxCamera);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.cameraLineEdit = new QLineEdit(ui.groupBoxCamera);
    ui.cameraLineEdit->setObjectName(QStringLiteral("cameraLineEdit"));
    ui.cameraLineEdit->setReadOnly(true);
    ui.cameraLineEdit->setAlignment(Qt::AlignCenter);
    ui.cameraLineEdit->setMaximumWidth(80);
    ui.pushButtonCameraSet = new QPushButton(ui.groupBoxCamera);
    ui.pushButtonCameraSet->setObjectName(QStringLiteral("pushButtonCameraSet"));
    ui.pushButtonCameraSet->setMinimumWidth(100);
    ui.pushButtonCameraReset = new QPushButton(ui.groupBoxCamera);
    ui.pushButtonCameraReset->setObjectName(QStringLiteral("pushButtonCameraReset"));
    ui.pushButtonCameraReset->setMinimumWidth(100);
    camera->addWidget(ui.label);
    camera->addWidget(ui.cameraLineEdit);
    camera->addWidget(ui.pushButtonCameraSet);
    camera->addWidget(ui.pushButtonCameraReset);
    postSolve->addWidget(ui.groupBoxCamera);
    grid->addWidget(ui.groupBoxAnimation, 2, 0);
    // The expanding spacer in the last row takes up spare height, so the groups above stay
    // together at the top.
    grid->addItem(new QSpacerItem(20, 100, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    retranslateUi();
}

void PreferencesSolveTab::retranslateUi()
{
    ui.presolveBox->setTitle(solveTabText("Pre-solve"));
    ui.diagnosticLabel->setText(solveTabText("Display diagnostic information"));
    ui.comboBoxWarningLevel->setItemText(0, solveTabText("Always"));
    ui.comboBoxWarningLevel->setItemText(1, solveTabText("Warnings and errors only"));
    ui.comboBoxWarningLevel->setItemText(2, solveTabText("Errors only"));
    ui.solverOptionsBox->setTitle(solveTabText("Solver options"));
    ui.precisionLabel->setText(solveTabText("Default number of significant figures to display the solution"));
    ui.checkBoxDisplayIteration->setText(solveTabText("Display detailed information in output window"));
    ui.checkBoxDisplayScaling->setText(solveTabText("Display solver diagnostics in output"));
    ui.groupBoxAnimation->setTitle(solveTabText("Post-solve"));
    ui.radioButtonAnimate->setText(solveTabText("Animate if no more than"));
    ui.targetNodesLabel->setText(solveTabText(" target nodes"));
    ui.radioButtonDontAnimate->setText(solveTabText("Do not animate after solve"));
    ui.groupBoxCamera->setTitle(solveTabText("Animation camera angle"));
    ui.label->setText(solveTabText("Setting"));
    ui.pushButtonCameraSet->setText(solveTabText("Use Current View"));
    ui.pushButtonCameraReset->setText(solveTabText("Reset View"));
}

void PreferencesSolveTab::loadSettings()
{
    // Without a settings object the controls keep what they held, at first the values given in
    // setupUi.
    ult::Settings* settings = ult::Settings::instance();
    if (!settings)
        return;
    ui.checkBoxDisplayIteration->setChecked(settings->displayIterationInformation());
    ui.checkBoxDisplayScaling->setChecked(settings->displayScalingInformation());
    ui.precisionSpinBox->setValue(settings->solveAnswerPrecision());
    // The threshold decides the radio button as well: 0 selects the choice not to animate, which
    // through toggled also disables the field, and any other count selects animating.
    const unsigned int threshold = settings->animateAfterSolveThreshold();
    QLocale locale;
    // Without this, 10000 would appear as "10,000" in an English locale, wider than the field was
    // sized for.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    ui.lineEditAnimateNodesNum->setText(locale.toString(threshold));
    const int level = settings->onSolveWarningDisplayLevel();
    // A level outside 0 to 2 shows as 1, so a stored 5 reads "Warnings and errors only" and
    // becomes 1 at the next apply.
    ui.comboBoxWarningLevel->setCurrentIndex(level >= 0 && level <= 2 ? level : 1);
    (threshold != 0 ? ui.radioButtonAnimate : ui.radioButtonDontAnimate)->setChecked(true);
}

void PreferencesSolveTab::loadCamera()
{
    if (!hasSolveCamera())
        return;
    // A missing key counts as the default view. Going through the slots sets the mode and the text
    // shown for it together.
    if (clf::Settings::qSettings()->value(clf::Settings::key("zelk3dViewDefault"), true).toBool())
        defaultCamera();
    else
        userCamera();
}

void PreferencesSolveTab::applySettings()
{
    // Without a settings object nothing is written at all, neither the cached values nor the
    // store.
    ult::Settings* settings = ult::Settings::instance();
    if (!settings)
        return;
    settings->setDisplayIterationInformation(ui.checkBoxDisplayIteration->isChecked());
    store("displayIterationInformation", ui.checkBoxDisplayIteration->isChecked());
    settings->setDisplayScalingInformation(ui.checkBoxDisplayScaling->isChecked());
    store("displayScalingInformation", ui.checkBoxDisplayScaling->isChecked());
    settings->setAnimateAfterSolve(true);
    store("animateAfterSolve", true);
    bool ok = false;
    // Read as a double so that fractions and huge numbers still give a count: "2.7" becomes 2,
    // empty text or "-5" becomes 0, and "5000000000" is held at 4294967295. The cap has to come
    // before the cast, since converting a double beyond the range of unsigned int is undefined.
    const double typed = QLocale().toDouble(ui.lineEditAnimateNodesNum->text(), &ok);
    const auto threshold = static_cast<unsigned int>(ok && typed > 0 ? std::min(std::floor(typed), 4294967295.0) : 0);
    settings->setAnimateAfterSolveThreshold(threshold);
    store("animateAfterSolveThreshold", threshold);
    settings->setSolveAnswerPrecision(ui.precisionSpinBox->value());
    store("solveAnswerPrecision", ui.precisionSpinBox->value());
    // The combo box index is the level itself, so reordering the entries would change the meaning
    // of values already stored.
    settings->setOnSolveWarningDisplayLevel(ui.comboBoxWarningLevel->currentIndex());
    store("onSolveWarningDisplayLevel", ui.comboBoxWarningLevel->currentIndex());
}

void PreferencesSolveTab::applyCamera()
{
    if (!hasSolveCamera())
        return;
    clv::Viewer* viewer = mainViewer();
    if (!viewer)
        return;
    // Only mode 1 restores the default. Otherwise the view is taken as it stands at this moment,
    // not as it was when the button was pressed, so turning the model in between changes what is
    // remembered.
    if (cameraMode_ == 1)
        viewer->resetDefault3DView();
    else
        viewer->rememberCurrent3DView();
}

void PreferencesSolveTab::resetSettings()
{
    // setChecked does not raise clicked, so toggleAnimate stays out of it and the text in the
    // field is kept.
    ui.radioButtonAnimate->setChecked(true);
    ui.lineEditAnimateNodesNum->setEnabled(true);
}

void PreferencesSolveTab::toggleAnimate()
{
    // Clicking the animate button while it is already checked also lands here and puts 1000 back
    // over a typed count.
    ui.lineEditAnimateNodesNum->setText(ui.radioButtonAnimate->isChecked() ? QStringLiteral("1000")
                                                                          : QStringLiteral("0"));
}

void PreferencesSolveTab::defaultCamera()
{
    // The mode and its text must change together, as the read-only field is the user's only sign
    // of which camera will be applied.
    cameraMode_ = 1;
    ui.cameraLineEdit->setText(solveTabText("Default"));
}

void PreferencesSolveTab::userCamera()
{
    cameraMode_ = 2;
    ui.cameraLineEdit->setText(solveTabText("User"));
}

void PreferencesSolveTab::connectionColor()
{
    // A reference to the layer's shared colour: the dialog works on the int copies below, so
    // cancelling leaves the shared one as it was.
    Connection::Color& color = Connection::color();
    int red = color.red;
    int green = color.green;
    int blue = color.blue;
    // The hook takes four channels, so a full opacity is passed in; whatever comes back in it is
    // dropped.
    int alpha = 255;
    // The hook may be unset, for instance when no dialog has been installed; that is treated like
    // a cancelled choice.
    const auto choose = clf::guiHooks().chooseColor;
    if (!choose || !choose(red, green, blue, alpha))
        return;
    color.red = red;
    color.green = green;
    color.blue = blue;
}

} // namespace lo
