/*
 * Builds the page for the exported image width and the animation frames, and moves values between
 * its controls and the settings. The frame choices go through the settings object, while the width
 * is read from and written to the QSettings store directly. The constructor and loadSettings both
 * take the width from storedWidth, and applySettings compares against it to see whether the user
 * changed anything. The widgets are created once in setupUi, which has to run before the other
 * steps touch them.
 */
#include "lo/gui/PreferencesAnimationTab.h"

#include "clv/window/FormText.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernel/gui/IntValidator.h"
#include "kernelObj/Product.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QVBoxLayout>

namespace lo {

namespace {

const clv::FormText animationTabText("PreferencesAnimationTab");

// A box standing at the right of its text, pushed to the right edge.
QCheckBox* rightBox(const char* name, QWidget* parent, QVBoxLayout* rows)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(box);
    rows->addLayout(row);
    return box;
}

} // namespace

PreferencesAnimationTab::PreferencesAnimationTab(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    ui.imageSizeEdit->setValidator(new IntValidator(minimumWidth, maximumWidth, ui.imageSizeEdit));
    // Filled here already, so the field shows a usable width even if the page is looked at before
    // loadSettings has run.
    ui.imageSizeEdit->setText(QLocale().toString(storedWidth()));
    // The group is hidden, not left out: its boxes still exist, so loading and applying need no
    // product check.
    if (!clf::product().animationPreferences)
        ui.groupBoxAnimation->hide();
}

void PreferencesAnimationTab::setupUi()
{
    setObjectName(QStringLiteral("PreferencesAnimationTab"));
    resize(349, 292);
    setProperty("sizeGripEnabled", true);
    auto* layout = new QVBoxLayout(this);
    ui.groupBox = new QGroupBox(this);
    ui.groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* widthRow = new QHBoxLayout(ui.groupBox);
    widthRow->addStretch();
    ui.widthLabel = new QLabel(ui.groupBox);
    ui.widthLabel->setObjectName(QStringLiteral("label_4"));
    ui.widthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.imageSizeEdit = new QLineEdit(ui.groupBox);
    ui.imageSizeEdit->setObjectName(QStringLiteral("imageSizeEdit"));
    ui.imageSizeEdit->setMaximumWidth(80);
    widthRow->addWidget(ui.widthLabel);
    widthRow->addWidget(ui.imageSizeEdit);
    layout->addWidget(ui.groupBox);

    ui.groupBoxAnimation = new QGroupBox(this);
    ui.groupBoxAnimation->setObjectName(QStringLiteral("groupBoxAnimation"));
    auto* rows = new QVBoxLayout(ui.groupBoxAnimation);
    ui.initialProject = rightBox("initialProject", ui.groupBoxAnimation, rows);
    ui.nodesBox = rightBox("nodesBox", ui.groupBoxAnimation, rows);
    ui.interimSolution = rightBox("interimSolution", ui.groupBoxAnimation, rows);
    ui.finalSolution = rightBox("finalSolution", ui.groupBoxAnimation, rows);
    ui.deformationAnimationBox = rightBox("finalSolution_2", ui.groupBoxAnimation, rows);
    layout->addWidget(ui.groupBoxAnimation, 1);
    layout->addStretch();
    // Focus would otherwise follow the order of creation, with the nodes box second. These three
    // calls move it behind the final solution, giving initial, interim, final, nodes, deformation,
    // while the rows on screen keep their order.
    setTabOrder(ui.initialProject, ui.interimSolution);
    setTabOrder(ui.interimSolution, ui.finalSolution);
    setTabOrder(ui.finalSolution, ui.nodesBox);
    // Comes last because it sets texts on widgets that must all exist by then.
    retranslateUi();
}

void PreferencesAnimationTab::retranslateUi()
{
    setWindowTitle(animationTabText("Animation settings"));
    ui.groupBox->setTitle(animationTabText("Image and animation output files"));
    ui.widthLabel->setText(animationTabText("Width (pixels)"));
    ui.groupBoxAnimation->setTitle(animationTabText("Animation output files"));
    ui.initialProject->setText(animationTabText("Show initial geometry"));
    ui.nodesBox->setText(animationTabText("Show nodes"));
    ui.interimSolution->setText(animationTabText("Show interim solutions"));
    ui.finalSolution->setText(animationTabText("Show final solution (undeformed)"));
    ui.deformationAnimationBox->setText(animationTabText("Show deformation animation"));
}

int PreferencesAnimationTab::storedWidth()
{
    bool ok = false;
    // Going through a string lets a width stored as a number or as text convert alike. Text that
    // is no number, 0 or a negative value gives 800. Only the sign is checked here; the limits are
    // applied before a width is stored.
    const int width =
        clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth"), 800).toString().toInt(&ok);
    return ok && width > 0 ? width : 800;
}

void PreferencesAnimationTab::loadSettings()
{
    // Done before the settings check, since the width comes from the store and can be shown
    // without a settings object.
    ui.imageSizeEdit->setText(QLocale().toString(storedWidth()));
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    ui.initialProject->setChecked(settings->includeInitialGeometryInAnimation());
    ui.interimSolution->setChecked(settings->includeInterimSolutionsInAnimation());
    ui.finalSolution->setChecked(settings->includeFinalSolutionUnDeformedInAnimation());
    ui.deformationAnimationBox->setChecked(settings->includeFinalSolutionDeformedInAnimation());
    // The setting is a number, not a flag: any value but 0 ticks the box, and applying a ticked
    // box writes 1.
    ui.nodesBox->setChecked(settings->displayNodesInAnimation() != 0);
}

void PreferencesAnimationTab::applySettings()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    // The frame choices are set and saved before the width is looked at, so a width that is turned
    // down below does not hold them back.
    settings->setIncludeInitialGeometryInAnimation(ui.initialProject->isChecked());
    settings->saveIncludeInitialGeometryInAnimation();
    settings->setIncludeInterimSolutionsInAnimation(ui.interimSolution->isChecked());
    settings->saveIncludeInterimSolutionsInAnimation();
    settings->setIncludeFinalSolutionUnDeformedInAnimation(ui.finalSolution->isChecked());
    settings->saveIncludeFinalSolutionUnDeformedInAnimation();
    settings->setIncludeFinalSolutionDeformedInAnimation(ui.deformationAnimationBox->isChecked());
    settings->saveIncludeFinalSolutionDeformedInAnimation();
    QSettings* store = clf::Settings::qSettings();
    store->setValue(clf::Settings::key("saveAllFrames"), false);
    settings->setDisplayNodesInAnimation(ui.nodesBox->isChecked() ? 1 : 0);
    settings->saveDisplayNodesInAnimation();

    // An unfinished width (empty, below 100) would give the image writer
    // nothing to draw on: the stored one stays.
    bool ok = false;
    // Read with the same default locale that wrote the field, so a grouped "1,200" in an English
    // locale comes back as 1200.
    const int width = QLocale().toInt(ui.imageSizeEdit->text(), &ok);
    // Both limits are allowed: 100 and 2400 pass, 99 and 2401 do not. An unchanged width also
    // leaves here, which keeps the warning below from appearing on each apply.
    if (!ok || width < minimumWidth || width > maximumWidth || width == storedWidth())
        return;
    clf::Application* application = clf::Application::existing();
    clf::Project* project = application ? application->currentProject() : nullptr;
    // The message only informs; the new width is stored either way. A project can only have come
    // from an application, so that pointer needs no second check.
    if (project && project->isLocked())
        application->messageBox(
            animationTabText("Changes to animation width will only be applied when you solve again."),
            clf::Application::Warning, clf::Application::Ok);
    store->setValue(clf::Settings::key("exportedImageWidth"), width);
}

} // namespace lo
