/*
 * Builds the preferences dialog, fills it from the settings store and writes the choices back on
 * OK. loadAndShow copies settings into widgets, and applySettings goes the other way in steps for
 * language, images, update check, units and window style. Clearing the recent files and importing
 * images are only noted while the dialog is open and carried out by applySettings. The store and
 * the main form may both be absent, and the code checks for them before use. Some choices act at
 * once, while a change of units or to or from the ribbon style involves a restart.
 */
#include "clv/dialogs/Preferences.h"

#include "clv/dialogs/FileDialog.h"
#include "clv/window/Form.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/RecentFiles.h"
#include "clv/window/TranslationLanguage.h"
#include "clv/viewer/Viewer.h"
#include "clv/dialogs/Wizard.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "report/ReportData.h"
#include "report/ReportGenerator.h"
#include "kernelObj/Product.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace clv {

namespace {

// The size at which showImagePreview starts to scale a picture down. Only the preview is scaled;
// the installed file keeps its full size.
constexpr int previewWidth = 250;
constexpr int previewHeight = 100;
// Larger pictures are refused: a report page has no use for them and
// decoding them could exhaust the memory.
constexpr qint64 largestImagePixels = 50LL * 1000 * 1000;
// Changing to or from this style needs a restart, see applyStyle.
const char* const ribbonStyle = "Ribbon";

// May be null, so callers test the result before using it.
clf::Settings* settings()
{
    return clf::Settings::instance();
}

// Without an application object the message is dropped and Ok returned, so callers go on as if it
// had been acknowledged. A caller that asks a question must compare with the exact button it
// needs.
int messageBox(const QString& text, int type, int buttons = clf::Application::Ok)
{
    if (!clf::Application::exists())
        return clf::Application::Ok;
    return clf::Application::instance()->messageBox(text, type, buttons);
}

// The product's logo: named after the application, else the process-wide one.
QString productLogoName()
{
    // The product's own file name wins, then the one set for the report generator, then the
    // built-in name. The result is only a file name; callers put the ":format/" prefix before it.
    if (!clf::product().logoFileName.isEmpty())
        return clf::product().logoFileName;
    const QString product = clf::ReportGenerator::logoFileName();
    return product.isEmpty() ? QStringLiteral("quellmarchLogo.png") : product;
}

// The folder is asked for on each call, so the path follows a change of the format folder.
QString formatFile(const char* name)
{
    return QDir::cleanPath(clf::ReportData::formatFolder()) + QDir::separator() + QLatin1String(name);
}

// A check box with its box to the right of the text.
QCheckBox* rightToLeftBox(QWidget* parent, const char* name)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* widget = new QLabel(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The steps depend on each other: the widgets come first, then the style and language lists, and
// only then the lookups that search those lists. Values from the settings store are mostly left to
// loadAndShow, which has to be called to show the dialog with current data.
Preferences::Preferences(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    setupUi();
    setWindowIcon(QIcon(QStringLiteral(":format/") + productLogoName()));
    // Filled before currentStyleName below, which first looks for the running style in this box.
    ui->comboBoxStyle->addItems(QStyleFactory::keys());
    // Gives each listed language its row number, which the loop further down needs to find the row
    // of the stored language.
    reloadLanguages();
    ensureDefaultImages();
    // The style that applyStyle compares the choice with, so that an unchanged box does nothing.
    rememberedStyle = currentStyleName();
    const QString language = settings() ? settings()->language() : QString();
    // Turns the stored language code into a row of the language box. If no listed language has the
    // code, languageIndex keeps its initial value.
    for (const clf::TranslationLanguage& entry : clf::translationLanguages())
        if (entry.code == language && entry.index >= 0)
            languageIndex = entry.index;

    connect(ui->resetButton, &QPushButton::clicked, this, &Preferences::resetSettings);
    connect(ui->toolButtonImportHeader, &QToolButton::clicked, this, &Preferences::importHeader);
    connect(ui->toolButtonImportFooter, &QToolButton::clicked, this, &Preferences::importFooter);
    // Closed first, so that the messages of the apply step come after it.
    connect(ui->okButton, &QPushButton::clicked, this, &Preferences::accept);
    // Slots run in the order in which they were connected. accept only hides the dialog, so its
    // widgets can still be read here.
    connect(ui->okButton, &QPushButton::clicked, this, &Preferences::applySettings);
    connect(ui->cancelButton, &QPushButton::clicked, this, &Preferences::reject);
    connect(ui->pushButtonClearRecFiles, &QPushButton::clicked, this, &Preferences::clearRecentFilesList);

    ui->tabWidget->setCurrentIndex(0);
    // Save and Selection are the tabs 4 and 5. Removing 4 moves Selection down to 4, which is why
    // the same index is removed twice. removeTab does not delete the pages, so widgets on them,
    // such as lassoBox, stay usable. Adding a tab before these in setupUi would shift the index.
    ui->tabWidget->removeTab(4);
    ui->tabWidget->removeTab(4);
    ui->proxyGroupBox->setChecked(false);
    ui->autoUpdategroupBox->setEnabled(true);
    ui->resetButton->hide();
    // The group is shown only for products with a viewpoint rule. The starting choice comes from
    // the process-wide standardViewpoint, not from the settings store.
    if (!hasViewpointRule()) {
        ui->groupBoxScenarios->hide();
    } else if (clf::standardViewpoint) {
        ui->radioButtonBuildingStyle->setChecked(true);
    } else {
        ui->radioButtonBridgeStyle->setChecked(true);
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    helpShortcut = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 works wherever the focus is inside this window.
    helpShortcut->setContext(Qt::WindowShortcut);
    connect(helpShortcut, &QShortcut::activated, this, &Preferences::help);
}

Preferences::~Preferences()
{
    // Frees the struct of pointers only. The widgets go with the dialog, and the removed pages
    // too, since the tab widget's stack remains their parent.
    delete ui;
}

// Creates all widgets and layouts with no visible texts; retranslateUi near the end supplies them,
// so it can run again after a language change. Pages are added with empty captions for the same
// reason. The defaults set here stay in force when there is no settings store.
void Preferences::setupUi()
{
    setObjectName(QStringLiteral("PreferencesBase"));
    resize(494, 545);
    setSizeGripEnabled(true);
    setModal(true);
    auto* vboxLayout = new QVBoxLayout(this);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setContentsMargins(9, 9, 9, 9);
    ui->tabWidget = new QTabWidget(this);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    vboxLayout->addWidget(ui->tabWidget);

    // General.
    ui->tabPageGeneral = new QWidget;
    ui->tabPageGeneral->setObjectName(QStringLiteral("tabPageGeneral"));
    auto* general = new QVBoxLayout(ui->tabPageGeneral);
    general->setObjectName(QStringLiteral("verticalLayout_3"));
    general->addItem(new QSpacerItem(368, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    ui->groupBox = new QGroupBox(ui->tabPageGeneral);
    ui->groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* formLayout = new QFormLayout(ui->groupBox);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formLayout->setContentsMargins(9, 9, 6, 9);
    ui->textLabelLanguage = label(ui->groupBox, "textLabelLanguage");
    ui->comboBoxLanguage = new QComboBox(ui->groupBox);
    ui->comboBoxLanguage->setObjectName(QStringLiteral("comboBoxLanguage"));
    ui->comboBoxLanguage->setEnabled(false);
    ui->comboBoxLanguage->setMaximumWidth(127);
    ui->textLabelLanguage->setBuddy(ui->comboBoxLanguage);
    formLayout->addRow(ui->textLabelLanguage, ui->comboBoxLanguage);
    ui->textLabelStyle = label(ui->groupBox, "textLabelStyle");
    ui->comboBoxStyle = new QComboBox(ui->groupBox);
    ui->comboBoxStyle->setObjectName(QStringLiteral("comboBoxStyle"));
    ui->comboBoxStyle->setMinimumWidth(127);
    ui->textLabelStyle->setBuddy(ui->comboBoxStyle);
    formLayout->addRow(ui->textLabelStyle, ui->comboBoxStyle);
    ui->resolutionLabel = label(ui->groupBox, "label_5");
    ui->comboBoxViewerResolution = new QComboBox(ui->groupBox);
    ui->comboBoxViewerResolution->setObjectName(QStringLiteral("comboBoxViewerResolution"));
    ui->comboBoxViewerResolution->setMinimumWidth(127);
    // Three empty rows, because setItemText in retranslateUi can only change rows that exist.
    ui->comboBoxViewerResolution->addItems({QString(), QString(), QString()});
    formLayout->addRow(ui->resolutionLabel, ui->comboBoxViewerResolution);
    general->addWidget(ui->groupBox);

    ui->autoUpdategroupBox = new QGroupBox(ui->tabPageGeneral);
    ui->autoUpdategroupBox->setObjectName(QStringLiteral("autoUpdategroupBox"));
    ui->autoUpdategroupBox->setCheckable(true);
    ui->autoUpdategroupBox->setChecked(true);
    auto* update = new QVBoxLayout(ui->autoUpdategroupBox);
    auto* days = new QHBoxLayout;
    ui->autoUpdateLabel = label(ui->autoUpdategroupBox, "autoUpdateLabel");
    days->addWidget(ui->autoUpdateLabel);
    ui->daysSpinBox = new QSpinBox(ui->autoUpdategroupBox);
    ui->daysSpinBox->setObjectName(QStringLiteral("daysSpinBox"));
    // The lower limit keeps the day count apart from -1, the stored value for "do not check".
    ui->daysSpinBox->setRange(1, 365);
    ui->daysSpinBox->setValue(7);
    days->addWidget(ui->daysSpinBox);
    ui->label = label(ui->autoUpdategroupBox, "label");
    days->addWidget(ui->label);
    days->addStretch();
    update->addLayout(days);
    auto* connection = new QHBoxLayout;
    connection->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->connectionCheckBox = rightToLeftBox(ui->autoUpdategroupBox, "connectionCheckBox");
    ui->connectionCheckBox->setChecked(true);
    connection->addWidget(ui->connectionCheckBox);
    update->addLayout(connection);
    ui->proxyGroupBox = new QGroupBox(ui->autoUpdategroupBox);
    ui->proxyGroupBox->setObjectName(QStringLiteral("proxyGroupBox"));
    ui->proxyGroupBox->setAlignment(Qt::AlignLeft);
    ui->proxyGroupBox->setCheckable(true);
    auto* proxy = new QHBoxLayout(ui->proxyGroupBox);
    ui->serverNameLabel = label(ui->proxyGroupBox, "label_2");
    proxy->addWidget(ui->serverNameLabel);
    ui->proxyServerNameLineEdit = new QLineEdit(ui->proxyGroupBox);
    ui->proxyServerNameLineEdit->setObjectName(QStringLiteral("proxyServerNameLineEdit"));
    proxy->addWidget(ui->proxyServerNameLineEdit);
    ui->portNumberLabel = label(ui->proxyGroupBox, "label_3");
    proxy->addWidget(ui->portNumberLabel);
    ui->proxyPortNumberLineEdit = new QLineEdit(ui->proxyGroupBox);
    ui->proxyPortNumberLineEdit->setObjectName(QStringLiteral("proxyPortNumberLineEdit"));
    ui->proxyPortNumberLineEdit->setMaximumWidth(40);
    proxy->addWidget(ui->proxyPortNumberLineEdit);
    update->addWidget(ui->proxyGroupBox);
    general->addWidget(ui->autoUpdategroupBox);

    ui->commandLineBox = new QGroupBox(ui->tabPageGeneral);
    ui->commandLineBox->setObjectName(QStringLiteral("groupBox_4"));
    auto* keys = new QVBoxLayout(ui->commandLineBox);
    ui->checkBoxKey = rightToLeftBox(ui->commandLineBox, "checkBoxKey");
    keys->addWidget(ui->checkBoxKey);
    general->addWidget(ui->commandLineBox);

    ui->groupBoxScenarios = new QGroupBox(ui->tabPageGeneral);
    ui->groupBoxScenarios->setObjectName(QStringLiteral("groupBoxScenarios"));
    auto* viewpoint = new QVBoxLayout(ui->groupBoxScenarios);
    ui->radioButtonBuildingStyle = new QRadioButton(ui->groupBoxScenarios);
    ui->radioButtonBuildingStyle->setObjectName(QStringLiteral("radioButtonBuildingStyle"));
    ui->radioButtonBuildingStyle->setChecked(true);
    viewpoint->addWidget(ui->radioButtonBuildingStyle);
    ui->radioButtonBridgeStyle = new QRadioButton(ui->groupBoxScenarios);
    ui->radioButtonBridgeStyle->setObjectName(QStringLiteral("radioButtonBridgeStyle"));
    viewpoint->addWidget(ui->radioButtonBridgeStyle);
    general->addWidget(ui->groupBoxScenarios);
    general->addStretch();
    ui->tabWidget->addTab(ui->tabPageGeneral, QString());

    // Units.
    ui->tabPageUnits = new QWidget;
    ui->tabPageUnits->setObjectName(QStringLiteral("tabPageUnits"));
    auto* units = new QVBoxLayout(ui->tabPageUnits);
    units->setObjectName(QStringLiteral("vboxLayout2"));
    units->setContentsMargins(9, 9, 9, 9);
    auto* unitsBox = new QGroupBox(ui->tabPageUnits);
    unitsBox->setObjectName(QStringLiteral("groupBox_3"));
    auto* unitsLayout = new QVBoxLayout(unitsBox);
    unitsLayout->setObjectName(QStringLiteral("vboxLayout3"));
    ui->radioButtonUseMetricUnits = new QRadioButton(unitsBox);
    ui->radioButtonUseMetricUnits->setObjectName(QStringLiteral("radioButtonUseMetricUnits"));
    ui->radioButtonUseMetricUnits->setChecked(true);
    unitsLayout->addWidget(ui->radioButtonUseMetricUnits);
    ui->radioButtonUseImperialUnits = new QRadioButton(unitsBox);
    ui->radioButtonUseImperialUnits->setObjectName(QStringLiteral("radioButtonUseImperialUnits"));
    unitsLayout->addWidget(ui->radioButtonUseImperialUnits);
    auto* rounded = new QHBoxLayout;
    rounded->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui->checkBoxRoundedUnitValues = rightToLeftBox(unitsBox, "checkBoxRoundedUnitValues");
    ui->checkBoxRoundedUnitValues->setEnabled(false);
    rounded->addWidget(ui->checkBoxRoundedUnitValues);
    rounded->addStretch();
    unitsLayout->addLayout(rounded);
    // Rounded values apply to imperial units only. These two connections enable and tick the box
    // when imperial is chosen, and disable and untick it when metric is chosen. Code that sets the
    // radio buttons triggers them too, so the box must be set after the buttons.
    connect(ui->radioButtonUseImperialUnits, &QRadioButton::toggled, ui->checkBoxRoundedUnitValues,
            &QCheckBox::setEnabled);
    connect(ui->radioButtonUseImperialUnits, &QRadioButton::toggled, ui->checkBoxRoundedUnitValues,
            &QCheckBox::setChecked);
    ui->unitsDetailsLabel = label(unitsBox, "label_4");
    ui->unitsDetailsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->unitsDetailsLabel->setTextFormat(Qt::RichText);
    // "sec:" goes to the application's help handler.
    ui->unitsDetailsLabel->setOpenExternalLinks(true);
    unitsLayout->addWidget(ui->unitsDetailsLabel);
    units->addWidget(unitsBox);
    units->addStretch();
    ui->tabWidget->addTab(ui->tabPageUnits, QString());

    // Startup.
    ui->tab = new QWidget;
    ui->tab->setObjectName(QStringLiteral("tab"));
    auto* startup = new QVBoxLayout(ui->tab);
    startup->setObjectName(QStringLiteral("vboxLayout4"));
    startup->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* startBox = new QGroupBox(ui->tab);
    startBox->setObjectName(QStringLiteral("groupBox_2"));
    auto* startLayout = new QVBoxLayout(startBox);
    startLayout->setObjectName(QStringLiteral("vboxLayout5"));
    ui->checkBoxShowStart = rightToLeftBox(startBox, "checkBoxShowStart");
    ui->showNewProjectCheckBox = rightToLeftBox(startBox, "showNewProjectCheckBox");
    ui->tipCheckBox = rightToLeftBox(startBox, "tipCheckBox");
    for (QCheckBox* box : {ui->checkBoxShowStart, ui->showNewProjectCheckBox, ui->tipCheckBox}) {
        box->setChecked(true);
        startLayout->addWidget(box);
    }
    auto* clear = new QHBoxLayout;
    clear->addStretch();
    ui->pushButtonClearRecFiles = new QPushButton(startBox);
    ui->pushButtonClearRecFiles->setObjectName(QStringLiteral("pushButtonClearRecFiles"));
    ui->pushButtonClearRecFiles->setMinimumWidth(150);
    // Otherwise the button would become the default one while it has the focus, and Enter would
    // press it instead of OK.
    ui->pushButtonClearRecFiles->setAutoDefault(false);
    clear->addWidget(ui->pushButtonClearRecFiles);
    startLayout->addLayout(clear);
    startup->addWidget(startBox);
    startup->addStretch();
    ui->tabWidget->addTab(ui->tab, QString());

    // Report.
    ui->tabPageReport = new QWidget;
    ui->tabPageReport->setObjectName(QStringLiteral("tabPageReport"));
    auto* report = new QGridLayout(ui->tabPageReport);
    report->setObjectName(QStringLiteral("gridLayout"));
    report->setSpacing(6);
    report->setContentsMargins(9, 9, 9, 9);
    ui->headerFooterBox = new QGroupBox(ui->tabPageReport);
    ui->headerFooterBox->setObjectName(QStringLiteral("groupBox_5"));
    auto* outer = new QGridLayout(ui->headerFooterBox);
    outer->setObjectName(QStringLiteral("gridLayout1"));
    auto* images = new QGridLayout;
    images->setObjectName(QStringLiteral("gridLayout2"));
    images->setSpacing(6);
    images->setContentsMargins(15, 15, 15, 15);
    // Builds one row of caption, preview and button, and stores the new widgets in the Ui fields
    // passed by reference. The lambda captures the local layout by reference, so it may be used
    // only inside this method.
    auto imageRow = [&](int row, QLabel*& caption, const char* captionName, QLabel*& preview,
                        const char* previewName, QToolButton*& button, const char* buttonName) {
        caption = label(ui->headerFooterBox, captionName);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        images->addWidget(caption, row, 0);
        preview = label(ui->headerFooterBox, previewName);
        preview->setScaledContents(false);
        images->addWidget(preview, row, 1);
        button = new QToolButton(ui->headerFooterBox);
        button->setObjectName(QLatin1String(buttonName));
        button->setMinimumHeight(22);
        images->addWidget(button, row, 3);
    };
    imageRow(0, ui->textLabelImportHeader, "textLabelImportHeader", ui->headerImageLabel, "headerImageLabel",
             ui->toolButtonImportHeader, "toolButtonImportHeader");
    imageRow(1, ui->textLabelImportFooter, "textLabelImportFooter", ui->footerImageLabel, "footerImageLabel",
             ui->toolButtonImportFooter, "toolButtonImportFooter");
    // The empty column 2 takes the spare width, which keeps the previews next to their captions
    // and the buttons at the right edge.
    images->setColumnStretch(2, 1);
    outer->addLayout(images, 0, 0);
    report->addWidget(ui->headerFooterBox, 0, 0);
    report->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    ui->tabWidget->addTab(ui->tabPageReport, QString());

    // Save and Selection: taken out again by the constructor.
    ui->tabPageSave = new QWidget;
    ui->tabPageSave->setObjectName(QStringLiteral("tabPageSave"));
    ui->tabWidget->addTab(ui->tabPageSave, QString());
    ui->selectionTab = new QWidget;
    ui->selectionTab->setObjectName(QStringLiteral("tab_3"));
    auto* selection = new QVBoxLayout(ui->selectionTab);
    ui->lassoBox = new QCheckBox(ui->selectionTab);
    ui->lassoBox->setObjectName(QStringLiteral("lassoBox"));
    selection->addWidget(ui->lassoBox);
    ui->tabWidget->addTab(ui->selectionTab, QString());

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout6"));
    buttons->addItem(new QSpacerItem(34, 26, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->okButton = new QPushButton(this);
    ui->okButton->setObjectName(QStringLiteral("okButton"));
    ui->okButton->setDefault(true);
    ui->cancelButton = new QPushButton(this);
    ui->cancelButton->setObjectName(QStringLiteral("cancelButton"));
    ui->resetButton = new QPushButton(this);
    ui->resetButton->setObjectName(QStringLiteral("resetButton"));
    for (QPushButton* button : {ui->okButton, ui->cancelButton, ui->resetButton})
        buttons->addWidget(button);
    vboxLayout->addLayout(buttons);

    // The focus order is chained pair by pair; a new widget has to be put between two neighbours,
    // or its place follows the order of creation.
    setTabOrder(ui->comboBoxLanguage, ui->comboBoxStyle);
    setTabOrder(ui->comboBoxStyle, ui->daysSpinBox);
    setTabOrder(ui->daysSpinBox, ui->connectionCheckBox);
    setTabOrder(ui->connectionCheckBox, ui->checkBoxShowStart);
    setTabOrder(ui->checkBoxShowStart, ui->showNewProjectCheckBox);
    setTabOrder(ui->showNewProjectCheckBox, ui->tipCheckBox);
    setTabOrder(ui->tipCheckBox, ui->pushButtonClearRecFiles);
    setTabOrder(ui->pushButtonClearRecFiles, ui->lassoBox);
    setTabOrder(ui->lassoBox, ui->okButton);
    setTabOrder(ui->okButton, ui->cancelButton);
    setTabOrder(ui->cancelButton, ui->resetButton);
    setTabOrder(ui->resetButton, ui->tabWidget);
    // After all pages are added, since it looks each one up to set its caption, and before
    // fitToContents, which measures the texts.
    retranslateUi();
    // Row 1 is "Normal", the choice until loadAndShow reads the stored one.
    ui->comboBoxViewerResolution->setCurrentIndex(1);
    fitToContents();
}

// Uses the largest of the form's size, the layout's minimum and the present size, so the dialog
// grows but does not shrink. With a layout minimum of 520 x 560, a dialog of 494 x 545 becomes 520
// x 560, while one that is 600 wide keeps its width.
void Preferences::fitToContents()
{
    // Wider and taller than the form's sizes where the font or a layer's
    // tab needs it: no caption is cut off.
    const QSize least = layout()->minimumSize();
    setMinimumSize(qMax(400, least.width()), qMax(545, least.height()));
    resize(qMax(qMax(494, least.width()), width()), qMax(qMax(545, least.height()), height()));
}

// Sets texts only and leaves choices alone, so it can run at any time once the widgets exist.
void Preferences::retranslateUi()
{
    setWindowTitle(tr("Preferences"));
    ui->groupBox->setTitle(tr("Program configuration"));
    ui->textLabelLanguage->setText(tr("Language"));
    ui->textLabelStyle->setText(tr("Window style"));
    ui->resolutionLabel->setText(tr("Default render resolution"));
    ui->comboBoxViewerResolution->setItemText(0, tr("Low"));
    ui->comboBoxViewerResolution->setItemText(1, tr("Normal"));
    ui->comboBoxViewerResolution->setItemText(2, tr("High"));
    ui->autoUpdategroupBox->setTitle(tr("Check for updates"));
    ui->autoUpdateLabel->setText(tr("Automatically check for newer versions every"));
    ui->label->setText(tr("days"));
    ui->connectionCheckBox->setText(tr("Inform me if attempts to connect to the internet fail"));
    ui->proxyGroupBox->setTitle(tr("Use proxy server"));
    ui->serverNameLabel->setText(tr("Server name"));
    ui->portNumberLabel->setText(tr("Port number"));
    ui->commandLineBox->setTitle(tr("Command-line interface options"));
    ui->checkBoxKey->setText(tr("Show additional Property Editor attributes"));
    ui->groupBoxScenarios->setTitle(tr("Viewpoint"));
    ui->radioButtonBuildingStyle->setText(tr("Standard"));
    ui->radioButtonBridgeStyle->setText(tr("Bridge (same viewpoint for all load cases)"));
    ui->radioButtonUseMetricUnits->setText(tr("Metric (m, kN)"));
    ui->radioButtonUseImperialUnits->setText(tr("Imperial (ft, lb)"));
    ui->checkBoxRoundedUnitValues->setText(
        tr("Use defaults tailored for imperial units (in wizards and built-in materials)"));
    ui->unitsDetailsLabel->setText(QStringLiteral("<a href=\"sec:setApplicationUnits\">") + tr("Details...")
                         + QStringLiteral("</a>"));
    ui->checkBoxShowStart->setText(tr("Show 'Welcome' dialog next time"));
    ui->showNewProjectCheckBox->setText(tr("Show 'New Project' dialog next time"));
    ui->tipCheckBox->setText(tr("Show 'Quick Tips' after wizards completed"));
    ui->pushButtonClearRecFiles->setText(tr("Clear Recent Files List"));
    ui->headerFooterBox->setTitle(tr("Header and footer"));
    ui->textLabelImportHeader->setText(tr("Header image:"));
    ui->textLabelImportFooter->setText(tr("Footer image:"));
    ui->toolButtonImportHeader->setText(tr("Change..."));
    ui->toolButtonImportFooter->setText(tr("Change..."));
    ui->lassoBox->setText(tr("Show \"How to use Lasso\" dialog."));
    ui->okButton->setText(tr("OK"));
    ui->cancelButton->setText(tr("Cancel"));
    ui->resetButton->setText(tr("Reset"));
    QTabWidget* tabs = ui->tabWidget;
    const std::pair<QWidget*, QString> captions[] = {
        {ui->tabPageGeneral, tr("General")}, {ui->tabPageUnits, tr("Units")}, {ui->tab, tr("Startup")},
        {ui->tabPageReport, tr("Report")},   {ui->tabPageSave, tr("Save")},   {ui->selectionTab, tr("Selection")}};
    // Goes by page instead of by number. indexOf returns -1 for the two pages the constructor
    // takes out, and they are skipped on later calls.
    for (const auto& [page, caption] : captions)
        if (const int index = tabs->indexOf(page); index >= 0)
            tabs->setTabText(index, caption);
}

// The new page goes after the existing tabs. Its size is taken into account when loadAndShow next
// calls fitToContents.
int Preferences::addTab(QWidget* page, const QString& label)
{
    return ui->tabWidget->addTab(page, label);
}

QPushButton* Preferences::resetButton() const
{
    return ui->resetButton;
}

QCheckBox* Preferences::showNewProjectCheckBox() const
{
    return ui->showNewProjectCheckBox;
}

bool Preferences::hasViewpointRule()
{
    return clf::product().solveCameraPreferences;
}

// Returns the running style spelled as in the style box where it can, because the callers search
// and compare exactly. The application's own style name comes first, then the name of the Qt style
// object: "fusion" is returned as "Fusion".
QString Preferences::currentStyleName() const
{
    QString name = clf::Application::exists() ? clf::Application::instance()->style() : QString();
    if (name.isEmpty() && QApplication::style())
        name = QApplication::style()->objectName();
    if (ui->comboBoxStyle->findText(name, Qt::MatchExactly) >= 0)
        return name;
    // The running style names itself in lower case, the style list does not.
    for (const QString& key : QStyleFactory::keys())
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return key;
    // Not in the list under any spelling. The name is still returned, so findText gives -1 for it
    // and the style box ends up empty.
    return name;
}

// Refreshes the widgets from the store on each showing, so edits to them that were cancelled
// earlier disappear. Without a store only the style, the language and the pictures are refreshed.
// It shows the dialog and returns at once, without waiting for an answer.
void Preferences::loadAndShow()
{
    // A request made in an earlier showing that was cancelled must not take effect with this one's
    // OK.
    clearRecentRequested = false;
    ui->comboBoxStyle->setCurrentIndex(ui->comboBoxStyle->findText(currentStyleName(), Qt::MatchExactly));
    ui->comboBoxLanguage->setCurrentIndex(languageIndex);
    clf::Settings* store = settings();
    if (store) {
        // The stored number is the row itself: 0 Low, 1 Normal, 2 High. Reordering the rows would
        // change the meaning of stored settings.
        ui->comboBoxViewerResolution->setCurrentIndex(store->displayStillStyle());
        ui->checkBoxShowStart->setChecked(store->showStartUpDialog());
        ui->showNewProjectCheckBox->setChecked(store->showNewProjectDialog());
        ui->tipCheckBox->setChecked(store->showTip());
    }
    ui->tabWidget->setCurrentIndex(0);
    if (store) {
        ui->lassoBox->setChecked(store->showLassoDialog());
        const bool imperial = store->isImperialUnits();
        if (imperial)
            ui->radioButtonUseImperialUnits->setChecked(true);
        else
            ui->radioButtonUseMetricUnits->setChecked(true);
        // After the radio buttons, whose toggled signal ticks or unticks this box. Set earlier, a
        // stored "not rounded" would be overwritten when the buttons switch to imperial.
        ui->checkBoxRoundedUnitValues->setChecked(store->isRoundedUnitValues() && imperial);
        const int period = store->checkForUpdatePeriod();
        // -1 means that the check is off. The day count and the connection box are then left as
        // they are, since there is no stored period to show.
        if (period == -1) {
            ui->autoUpdategroupBox->setChecked(false);
        } else {
            ui->autoUpdategroupBox->setChecked(true);
            ui->daysSpinBox->setValue(period);
            ui->connectionCheckBox->setChecked(store->informIfConnectionFailed());
        }
        ui->proxyGroupBox->setChecked(store->useProxy());
        ui->proxyServerNameLineEdit->setText(store->proxyServerName());
        ui->proxyPortNumberLineEdit->setText(store->proxyPortNumber());
    }
    // Before the previews, so that missing image files can be put in place before they are read.
    ensureDefaultImages();
    showImagePreview(true, headerImagePath());
    showImagePreview(false, footerImagePath());
    if (store)
        ui->checkBoxKey->setChecked(store->showKeys());
    // Measured again because tabs may have been added and the previews have changed since
    // construction.
    fitToContents();
    show();
}

void Preferences::retranslate()
{
    retranslateUi();
    reloadLanguages();
}

// Rebuilds the box and renumbers the languages in the shared table, so that entry.index is the row
// in this box. Refilling makes the first row current; loadAndShow selects the right one again
// through languageIndex.
void Preferences::reloadLanguages()
{
    ui->comboBoxLanguage->clear();
    for (clf::TranslationLanguage& entry : clf::translationLanguages()) {
        // Only entries with status 2 or 3 are offered, and those with 2 are marked "(beta)".
        // Because others are skipped, a row number differs from the position in the table: if the
        // second of three is skipped, the third gets row 1.
        if (entry.status != 2 && entry.status != 3)
            continue;
        // Taken before the item is added, when the count equals the row it will get.
        entry.index = ui->comboBoxLanguage->count();
        const QString suffix =
            entry.status == 2 ? QCoreApplication::translate("clf::TranslationLanguage", "(beta)") : QString();
        // The suffix replaces the place marker in the translated name, so a translation has to
        // keep that marker.
        ui->comboBoxLanguage->addItem(
            QIcon(QPixmap::fromImage(entry.flag)),
            QCoreApplication::translate("clf::TranslationLanguage", entry.name.toUtf8().constData()).arg(suffix));
    }
}

// Runs after the dialog has been hidden by accept. Does nothing without a settings store, and the
// helpers it calls rely on this check. The style comes last, because applying it may close the
// project and all windows.
void Preferences::applySettings()
{
    clf::Settings* store = settings();
    if (!store)
        return;
    // Null when there is no main form; the settings are stored all the same and only the
    // refreshing of the window is left out.
    Form* form = Form::currentForm;
    store->setShowKeys(ui->checkBoxKey->isChecked());
    // After the new value is set, so that the editor is refreshed with the new choice.
    if (form && form->propertyEditor())
        form->propertyEditor()->update();

    if (clearRecentRequested) {
        RecentFiles::clear();
        if (form)
            form->updateRecentFiles();
        clearRecentRequested = false;
    }

    // Compared with the row last applied, so an unchanged language does not reload the translator
    // and rebuild the form.
    if (ui->comboBoxLanguage->currentIndex() != languageIndex) {
        const int row = ui->comboBoxLanguage->currentIndex();
        QString code;
        // The row is turned back into a code through the index that reloadLanguages wrote. Without
        // a selected row the code stays empty, as unlisted languages must not match.
        for (const clf::TranslationLanguage& entry : clf::translationLanguages())
            if (entry.index == row && row >= 0)
                code = entry.code;
        store->setLanguage(code);
        store->saveLanguage();
        if (clf::Application::exists())
            clf::Application::instance()->loadTranslator(QStringLiteral("vorn_") + code,
                                                         QStringLiteral(":/languages/applications/vorn"));
        // Remembered as applied, so the next OK does not repeat the change. The translator is
        // loaded above, before the form is asked to renew its names and its interface.
        languageIndex = row;
        if (form)
            form->resetAttributesNames();
        if (clf::Application::exists())
            clf::Application::instance()->updateLayoutDirection();
        if (form)
            form->resetUi();
    }

    // The value goes both to the store and to the open viewer, so the current view follows without
    // a restart.
    const int stillStyle = ui->comboBoxViewerResolution->currentIndex();
    store->setDisplayStillStyle(stillStyle);
    if (form && form->viewer())
        form->viewer()->setStillStyle(stillStyle);

    installImages();

    store->setShowStartUpDialog(ui->checkBoxShowStart->isChecked());
    store->saveShowStartUpDialog();
    store->setShowNewProjectDialog(ui->showNewProjectCheckBox->isChecked());
    store->setShowTip(ui->tipCheckBox->isChecked());
    // Called after setShowTip, so that the wizards pick up the new answer and not the previous
    // one.
    Wizard::loadShowTipSetting();
    store->setShowLassoDialog(ui->lassoBox->isChecked());

    applyUpdateCheck();
    applyUnits();
    // A hidden viewpoint group must not change the process-wide setting.
    if (hasViewpointRule())
        clf::standardViewpoint = ui->radioButtonBuildingStyle->isChecked();
    applyStyle();
}

// Writes either a full set of values or a cleared one, so no old proxy data stays behind when the
// check is switched off. The caller has already made sure that the store exists.
void Preferences::applyUpdateCheck()
{
    clf::Settings* store = settings();
    if (!ui->autoUpdategroupBox->isChecked()) {
        // The same -1 that loadAndShow reads as "switched off".
        store->setCheckForUpdatePeriod(-1);
        store->setUseProxy(false);
        store->saveUseProxy();
        store->setProxyServerName(QString());
        store->saveProxyServerName();
        store->setProxyPortNumber(QString());
        store->saveProxyPortNumber();
        store->setInformIfConnectionFailed(false);
        return;
    }
    store->setCheckForUpdatePeriod(ui->daysSpinBox->value());
    store->setInformIfConnectionFailed(ui->connectionCheckBox->isChecked());
    // A proxy counts only with both a server and a port. With a server name but an empty port,
    // both are cleared and the proxy is stored as unused. Later steps use these adjusted values,
    // not the widgets.
    bool useProxy = ui->proxyGroupBox->isChecked();
    QString server = useProxy ? ui->proxyServerNameLineEdit->text() : QString();
    QString port = useProxy ? ui->proxyPortNumberLineEdit->text() : QString();
    if (useProxy && (server.isEmpty() || port.isEmpty())) {
        server.clear();
        port.clear();
        useProxy = false;
    }
    store->setProxyServerName(server);
    store->saveProxyServerName();
    store->setProxyPortNumber(port);
    store->saveProxyPortNumber();
    store->setUseProxy(useProxy);
    store->saveUseProxy();
}

// The rounding choice is stored at once, but the unit system is not switched here: only a flag for
// the next start is set, and the user is told to restart.
void Preferences::applyUnits()
{
    clf::Settings* store = settings();
    // Read before the setter below overwrites it; otherwise the change could not be detected.
    const bool wasRounded = store->isRoundedUnitValues();
    const bool rounded = ui->checkBoxRoundedUnitValues->isChecked();
    store->setIsRoundedUnitValues(rounded);
    store->saveIsRoundedUnitValues();
    const bool imperialChosen = ui->radioButtonUseImperialUnits->isChecked();
    // The choice is compared with the units the store reports, which this method does not change.
    // Running in metric, choosing imperial sets the switch flag; choosing metric again before a
    // restart lands here and clears it.
    if (imperialChosen == store->isImperialUnits()) {
        store->setIsSwitchUnitsOnStartup(false);
        // With metric units the rounding box does not matter, so no message is shown for it.
        if (imperialChosen && rounded != wasRounded)
            messageBox(tr("You have chosen %1 '%2'. This change will apply the next time you create a new project.")
                           .arg(rounded ? tr("to") : tr("not to"), ui->checkBoxRoundedUnitValues->text()),
                       clf::Application::Information);
        return;
    }
    store->setIsSwitchUnitsOnStartup(true);
    messageBox(tr("You have chosen to use %1 units. You should close all running instances of the software and "
                  "restart for this change to take effect.")
                   .arg(imperialChosen ? tr("Imperial") : tr("Metric")),
               clf::Application::Information);
}

// Applies an ordinary style at once; a change that involves the ribbon style needs the user's
// consent and a restart. Going from "Fusion" to "Windows" asks nothing, while "Ribbon" on either
// side does.
void Preferences::applyStyle()
{
    const QString style = ui->comboBoxStyle->currentText();
    // An empty box (the running style is not listed) is no choice.
    if (style.isEmpty() || style == rememberedStyle)
        return;
    const bool ribbon = style == QLatin1String(ribbonStyle) || rememberedStyle == QLatin1String(ribbonStyle);
    // Anything but Yes leaves the running style and rememberedStyle as they were, so choosing the
    // ribbon style again asks again.
    if (ribbon
        && messageBox(tr("To apply changes to ribbon style the application will restart, do you want to make this "
                         "change?"),
                      clf::Application::Critical, clf::Application::Yes | clf::Application::No)
               != clf::Application::Yes)
        return;
    // Updated before the style is set, so that a second OK with the same choice returns early.
    rememberedStyle = style;
    if (clf::Application::exists())
        clf::Application::instance()->setStyle(style);
    // The new process is started only once closeProject has reported success, so a project that
    // stays open also keeps this instance running.
    if (ribbon && Form::currentForm && Form::currentForm->closeProject()) {
        QProcess::startDetached(clf::Application::instance()->applicationFilePath(), {});
        QApplication::closeAllWindows();
    }
}

// Changes the widgets only; the choices are stored when the user confirms with OK. The connection
// box goes back to its stored value instead of a fixed default.
void Preferences::resetSettings()
{
    ui->comboBoxStyle->setCurrentIndex(3);
    ui->comboBoxLanguage->setCurrentIndex(0);
    ui->comboBoxViewerResolution->setCurrentIndex(1);
    ensureDefaultImages();
    ui->checkBoxShowStart->setChecked(true);
    ui->showNewProjectCheckBox->setChecked(true);
    if (clf::Settings* store = settings())
        ui->connectionCheckBox->setChecked(store->informIfConnectionFailed());
}

// Only notes the wish. The list is cleared by applySettings, so Cancel keeps it.
void Preferences::clearRecentFilesList()
{
    clearRecentRequested = true;
}

void Preferences::help()
{
    if (Form::currentForm)
        Form::currentForm->openHelpViewer();
}

// The installed header picture, which is both the file shown in the preview and the one
// installImages replaces.
QString Preferences::headerImagePath()
{
    return formatFile("header.png");
}

QString Preferences::footerImagePath()
{
    return formatFile("footer.png");
}

// Asks for four files: a default and an installed picture each for header and footer. The header
// pair comes from the product's logo, the footer pair from the fallback logo. installImages
// replaces only files that exist, so this has to run before it.
void Preferences::ensureDefaultImages()
{
    const QString folder = clf::ReportData::formatFolder();
    const QString productLogo = QStringLiteral(":format/") + productLogoName();
    const QString makerLogo = QStringLiteral(":format/quellmarchLogo.png");
    clf::ReportData::copyResourceIfMissing(productLogo, folder, formatFile("defaultHeader.png"));
    clf::ReportData::copyResourceIfMissing(productLogo, folder, headerImagePath());
    clf::ReportData::copyResourceIfMissing(makerLogo, folder, formatFile("defaultFooter.png"));
    clf::ReportData::copyResourceIfMissing(makerLogo, folder, footerImagePath());
}

void Preferences::importHeader()
{
    importImage(true);
}

void Preferences::importFooter()
{
    importImage(false);
}

// Checks the picture without decoding it: QImageReader reports the size from the file's header,
// and an unknown size is refused. The limit is inclusive, so 10000 x 5000 pixels pass and 10000 x
// 5001 do not.
bool Preferences::isUsableImage(const QString& file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    // Widened before multiplying, as 50000 x 50000 would overflow an int and could slip under the
    // limit.
    return reader.canRead() && size.isValid() && static_cast<qint64>(size.width()) * size.height() <= largestImagePixels;
}

// Lets the user choose a picture, checks it, notes its path and previews it. Nothing is copied
// here; installImages does that on OK. A refused file leaves an earlier choice and its preview
// unchanged.
void Preferences::importImage(bool header)
{
    FileDialog dialog(Form::currentForm, nullptr, nullptr, nullptr);
    dialog.setCaption(header ? tr("Import Header Image") : tr("Import Footer Image"));
    dialog.setFilter(header ? tr("Headers (*.png)") : tr("Footers (*.png)"));
    dialog.setDirectory(header ? headerImagePath() : footerImagePath());
    // Keeps this folder from becoming the starting folder of other file dialogs.
    dialog.setRememberDirectory(false);
    const QString file = dialog.getOpenFileName();
    // An empty name means that the user cancelled.
    if (file.isEmpty())
        return;
    // The report would carry a broken or enormous picture.
    if (!isUsableImage(file)) {
        messageBox(tr("The file %1 is not an image that a report can use.").arg(QDir::toNativeSeparators(file)),
                   clf::Application::Warning);
        return;
    }
    (header ? pendingHeader : pendingFooter) = file;
    // Shows the file from its original place, since it is not installed yet.
    showImagePreview(header, file);
}

void Preferences::showImagePreview(bool header, const QString& file)
{
    // The installed files come through here as well and may have been changed outside the program.
    // An unusable one leaves the label as it was.
    if (!isUsableImage(file))
        return;
    const QPixmap loaded(file);
    if (loaded.isNull())
        return;
    QPixmap preview = loaded;
    if (loaded.width() > previewWidth)
        preview = loaded.scaledToWidth(previewWidth, Qt::SmoothTransformation);
    if (loaded.height() > previewHeight)
        preview = loaded.scaledToHeight(previewHeight, Qt::SmoothTransformation);
    (header ? ui->headerImageLabel : ui->footerImageLabel)->setPixmap(preview);
}

// Replaces the installed pictures with the chosen ones. Header and footer are handled separately,
// so a failure with one does not stop the other. A failed copy keeps its pending path, and the
// next OK tries again.
void Preferences::installImages()
{
    // Pairs a pointer to each pending member with its target, so that clearing through the pointer
    // below empties the member itself.
    for (auto [pending, target] : {std::pair<QString*, QString>{&pendingHeader, headerImagePath()},
                                   std::pair<QString*, QString>{&pendingFooter, footerImagePath()}}) {
        if (pending->isEmpty() || !QFile::exists(target))
            continue;
        // Copied beside it first: a failed copy leaves the installed image in place.
        const QString copy = target + QStringLiteral(".new");
        // QFile::copy does not overwrite, so a file left by an earlier attempt would make it fail.
        QFile::remove(copy);
        // Checked again, because the file may have been changed or deleted since it was chosen.
        // The partial copy is removed on failure.
        if (!isUsableImage(*pending) || !QFile::copy(*pending, copy)) {
            QFile::remove(copy);
            continue;
        }
        // QFile::copy takes over the permissions of the source, so a read-only picture would give
        // an installed file that is hard to replace next time.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
        // Files copied out of the resources may be read-only: the owner may write it.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        // QFile::rename does not replace an existing file, so the old picture has to go first. The
        // complete copy is already beside it by then.
        QFile::remove(target);
        QFile::rename(copy, target);
        // Marks the choice as done, so a later OK does not install it again.
        pending->clear();
    }
}

} // namespace clv
