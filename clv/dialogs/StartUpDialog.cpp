/*
 * Offers three exclusive choices and a list of recent files, and keeps the OK button and the
 * selected row in step with them. The constructor builds the form, sets the captions and only then
 * connects the signals; the list stays empty until showEvent() fills it. OK merely closes the
 * dialog, leaving the choice to be read from the widgets, while Cancel and Escape also ask the
 * form to close the project. The check box for the next start bypasses both and goes straight to
 * the settings.
 */
#include "clv/dialogs/StartUpDialog.h"

#include "clv/window/FormText.h"
#include "clv/window/RecentFiles.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Settings.h"
#include "kernelObj/Product.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace clv {

namespace {
const FormText startUpText("StartUpDialogBase");
} // namespace

StartUpDialog::StartUpDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    setupUi();
    // Sets the form's own captions first; the three choices and the title are then replaced, so a
    // later call of retranslate() brings the form's wording back.
    retranslate();
    ui->newProjectRadioButton->setText(tr("Create a new project"));
    ui->openProjectRadioButton->setText(tr("Open an existing project"));
    ui->openRecentFileRadioButton->setText(tr("Open a recently accessed project"));
    const QString name = clf::Application::exists() ? clf::Application::instance()->displayName() : QString();
    setWindowTitle(tr("Welcome to ") + name);
    // 426 pixels wide, unless the font needs more for the bottom row.
    setFixedWidth(qMax(426, layout()->minimumSize().width()));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->okButton, &QPushButton::clicked, this, &StartUpDialog::okClicked);
    connect(ui->cancelButton, &QPushButton::clicked, this, &StartUpDialog::cancelClicked);
    connect(ui->openRecentFileRadioButton, &QRadioButton::toggled, this,
            &StartUpDialog::openRecentFileRadioButtonToggled);
    connect(ui->recentFilesListWidget, &QListWidget::itemClicked, this, &StartUpDialog::recentFileClicked);
    // Connected after setupUi() has ticked the box, so that building the dialog does not write the
    // setting.
    connect(ui->showDlgCheckBox, &QCheckBox::toggled, this, &StartUpDialog::showDlgCheckBoxStateChanged);
}

StartUpDialog::~StartUpDialog()
{
    delete ui;
}

void StartUpDialog::setupUi()
{
    setObjectName(QStringLiteral("StartUpDialogBase"));
    resize(426, 384);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);

    ui->headerImage = new QLabel(this);
    ui->headerImage->setObjectName(QStringLiteral("headerImage"));
    ui->headerImage->setFrameShape(QFrame::NoFrame);
    ui->headerImage->setPixmap(QPixmap(clf::product().startUpImage));
    layout->addWidget(ui->headerImage);

    ui->whatToDoGroupBox = new QGroupBox(this);
    ui->whatToDoGroupBox->setObjectName(QStringLiteral("whatToDoGroupBox"));
    auto* choices = new QVBoxLayout(ui->whatToDoGroupBox);
    choices->setObjectName(QStringLiteral("vboxLayout1"));
    choices->setSpacing(6);
    choices->setContentsMargins(9, 9, 9, 9);
    // The buttons share the group box as parent, which is what makes Qt treat them as mutually
    // exclusive; one made with another parent would no longer switch the others off.
    auto radio = [this, choices](const char* name) {
        auto* button = new QRadioButton(ui->whatToDoGroupBox);
        button->setObjectName(QLatin1String(name));
        choices->addWidget(button);
        return button;
    };
    ui->newProjectRadioButton = radio("newProjectRadioButton");
    ui->newProjectRadioButton->setChecked(true);
    ui->openProjectRadioButton = radio("openProjectRadioButton");
    ui->openRecentFileRadioButton = radio("openRecentFileRadioButton");
    ui->recentFilesListWidget = new QListWidget(ui->whatToDoGroupBox);
    ui->recentFilesListWidget->setObjectName(QStringLiteral("recentFilesListWidget"));
    choices->addWidget(ui->recentFilesListWidget);
    layout->addWidget(ui->whatToDoGroupBox);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    ui->showDlgCheckBox = new QCheckBox(this);
    ui->showDlgCheckBox->setObjectName(QStringLiteral("showDlgCheckBox"));
    ui->showDlgCheckBox->setChecked(true);
    row->addWidget(ui->showDlgCheckBox);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->okButton = new QPushButton(this);
    ui->okButton->setObjectName(QStringLiteral("okButton"));
    row->addWidget(ui->okButton);
    ui->cancelButton = new QPushButton(this);
    ui->cancelButton->setObjectName(QStringLiteral("cancelButton"));
    row->addWidget(ui->cancelButton);
    layout->addLayout(row);
}

void StartUpDialog::retranslate()
{
    setWindowTitle(startUpText("Dialog"));
    ui->whatToDoGroupBox->setTitle(startUpText("What do you want to do?"));
    ui->newProjectRadioButton->setText(startUpText("Create new project"));
    ui->openProjectRadioButton->setText(startUpText("Open existing project"));
    ui->openRecentFileRadioButton->setText(startUpText("Open recent project"));
    ui->showDlgCheckBox->setText(startUpText("Show this dialog next time"));
    ui->okButton->setText(startUpText("OK"));
    ui->cancelButton->setText(startUpText("Cancel"));
}

void StartUpDialog::okClicked()
{
    close();
}

void StartUpDialog::cancelClicked()
{
    // Closed first, so the dialog is gone before the form deals with the project; without a form
    // there is nothing more to do.
    close();
    if (clf::FormInterface* form = clf::FormInterface::existing())
        form->closeProject();
}

void StartUpDialog::openRecentFileRadioButtonToggled()
{
    // The else branch also runs when the recent choice is switched on with a row already selected,
    // and it clears that row; recentFileClicked() has to put it back.
    if (ui->openRecentFileRadioButton->isChecked() && ui->recentFilesListWidget->selectedItems().isEmpty()) {
        ui->okButton->setEnabled(false);
    } else {
        ui->recentFilesListWidget->clearSelection();
        ui->okButton->setEnabled(true);
    }
}

// A click on a row also picks the recent choice. If that was off, setChecked() runs
// openRecentFileRadioButtonToggled() at once, which finds the row selected and clears the
// selection. The current item survives this, so the row is selected again last; moved before
// setChecked(), that step would be undone.
void StartUpDialog::recentFileClicked()
{
    ui->okButton->setEnabled(true);
    ui->openRecentFileRadioButton->setChecked(true);
    QListWidget* list = ui->recentFilesListWidget;
    if (QListWidgetItem* item = list->currentItem())
        item->setSelected(true);
}

void StartUpDialog::showDlgCheckBoxStateChanged(bool show)
{
    if (clf::Settings* settings = clf::Settings::instance()) {
        settings->setShowStartUpDialog(show);
        settings->saveShowStartUpDialog();
    }
}

void StartUpDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handling would end the dialog on Escape without closing the project, and would
    // press a default button on Return; calling QWidget's version leaves both out.
    if (event->key() == Qt::Key_Escape)
        cancelClicked();
    else
        QWidget::keyPressEvent(event);
}

void StartUpDialog::showEvent(QShowEvent* event)
{
    // Shown again (restored from a minimised window): the list is made anew.
    ui->recentFilesListWidget->clear();
    ui->recentFilesListWidget->addItems(RecentFiles::files());
    // With no recent files the third choice is greyed out, since there would be no row to click
    // for it.
    ui->openRecentFileRadioButton->setEnabled(ui->recentFilesListWidget->count() > 0);
    QDialog::showEvent(event);
}

} // namespace clv
