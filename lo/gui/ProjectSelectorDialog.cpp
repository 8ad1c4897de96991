/*
 * Builds the modal dialog for starting a new project: a list in a group box, a check box that
 * starts disabled, and two buttons. The Cancel button and the Escape key share one path, which
 * hides the dialog and closes the current form's project. The first row is made current both when
 * the dialog is presented and after each resize, so the list does not stay without a current row
 * while it has entries.
 */
#include "lo/gui/ProjectSelectorDialog.h"

#include "clv/window/Form.h"
#include "clv/window/FormText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace lo {

namespace {

const clv::FormText projectSelectorText("ProjectSelectorDialogClass");

} // namespace

ProjectSelectorDialog::ProjectSelectorDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
    , ui(new Ui)
{
    // Has to come first: the connections below use the buttons and the list that it creates.
    setupUi();
    connect(ui->cancelPushButton, &QPushButton::clicked, this, &ProjectSelectorDialog::cancel);
    connect(ui->listWidget, &QListWidget::clicked, this, &ProjectSelectorDialog::wizardProjectSelected);
    setModal(true);
    // Takes the "?" help button off the title bar and leaves the other window flags alone.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

ProjectSelectorDialog::~ProjectSelectorDialog()
{
    // Frees only the struct of pointers. The widgets are children of the dialog and go with it.
    delete ui;
}

void ProjectSelectorDialog::setupUi()
{
    // A name given beforehand is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ProjectSelectorDialogClass"));
    resize(400, 440);
    auto* gridLayout3 = new QGridLayout(this);
    gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout3->setSpacing(6);
    gridLayout3->setContentsMargins(11, 11, 11, 11);
    auto* verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(6);

    ui->groupBox = new QGroupBox(this);
    ui->groupBox->setObjectName(QStringLiteral("groupBox"));
    ui->groupBox->setMinimumSize(350, 260);
    auto* gridLayout2 = new QGridLayout(ui->groupBox);
    gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout2->setSpacing(6);
    gridLayout2->setContentsMargins(11, 11, 11, 11);
    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);

    QListWidget* list = ui->listWidget = new QListWidget(ui->groupBox);
    list->setObjectName(QStringLiteral("listWidget"));
    QSizePolicy policy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The vertical stretch gives the list the extra height when the dialog grows, rather than the
    // check box row below it.
    policy.setVerticalStretch(5);
    list->setSizePolicy(policy);
    list->setMinimumSize(300, 150);
    QFont font(QStringLiteral("MS Shell Dlg 2"), 8);
    font.setWeight(50);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    list->setFont(font);
    // The list takes focus by mouse click only, so the Tab key passes over it.
    list->setFocusPolicy(Qt::ClickFocus);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setIconSize(QSize(35, 35));
    list->setTextElideMode(Qt::ElideNone);
    list->setMovement(QListView::Static);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setResizeMode(QListView::Adjust);
    list->setLayoutMode(QListView::SinglePass);
    list->setSpacing(2);
    list->setGridSize(QSize(0, 38));
    list->setViewMode(QListView::ListMode);
    list->setUniformItemSizes(true);
    list->setWordWrap(true);
    verticalLayout->addWidget(list);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    ui->usePreviousValuesCheckBox = new QCheckBox(ui->groupBox);
    ui->usePreviousValuesCheckBox->setObjectName(QStringLiteral("usePreviousValuesCheckBox"));
    ui->usePreviousValuesCheckBox->setEnabled(false);
    horizontalLayout->addWidget(ui->usePreviousValuesCheckBox);
    // The expanding spacer after the check box keeps it at the left edge; the one before the
    // buttons further down pushes those to the right.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    gridLayout2->addLayout(verticalLayout, 0, 0);
    verticalLayout2->addWidget(ui->groupBox);

    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(6);
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->okPushButton = new QPushButton(this);
    ui->okPushButton->setObjectName(QStringLiteral("okPushButton"));
    // The default mark does not by itself let Return press this button from elsewhere in the
    // dialog, because keyPressEvent bypasses QDialog's handling.
    ui->okPushButton->setDefault(true);
    ui->cancelPushButton = new QPushButton(this);
    ui->cancelPushButton->setObjectName(QStringLiteral("cancelPushButton"));
    horizontalLayout2->addWidget(ui->okPushButton);
    horizontalLayout2->addWidget(ui->cancelPushButton);
    verticalLayout2->addLayout(horizontalLayout2);
    gridLayout3->addLayout(verticalLayout2, 0, 0);

    setWindowTitle(projectSelectorText("New Project"));
    ui->groupBox->setTitle(projectSelectorText("Quick Create"));
    ui->usePreviousValuesCheckBox->setText(projectSelectorText("Use previously entered values as defaults"));
    ui->okPushButton->setText(projectSelectorText("&OK"));
    ui->cancelPushButton->setText(projectSelectorText("&Cancel"));
}

void ProjectSelectorDialog::present()
{
    // With an empty list there is no row 0, and nothing becomes current.
    ui->listWidget->setCurrentRow(0);
    show();
}

void ProjectSelectorDialog::keyPressEvent(QKeyEvent* anEvent)
{
    // Caught here because QDialog's own answer to Escape only rejects the dialog; the project
    // would stay open.
    if (anEvent->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    // The widget's handling, not the dialog's: Return does not press a button.
    QWidget::keyPressEvent(anEvent);
}

void ProjectSelectorDialog::wizardProjectSelected()
{
}

void ProjectSelectorDialog::blankProjectSelected()
{
    // Only the highlight goes: the current item stays what it was, so code asking for the current
    // row still gets one.
    ui->listWidget->clearSelection();
}

void ProjectSelectorDialog::cancel()
{
    // The dialog is hidden whether or not there is a current form; without one there is no project
    // to close and hiding is all that happens.
    hide();
    if (clv::Form* form = clv::Form::currentForm)
        form->closeProject();
}

void ProjectSelectorDialog::resizeEvent(QResizeEvent* event)
{
    // reset drops the selection and the current item along with the view's layout state, which is
    // why row 0 is set again below. A row the user had picked therefore gives way to the first one
    // on a resize.
    ui->listWidget->reset();
    QDialog::resizeEvent(event);
    ui->listWidget->setCurrentRow(0);
    show();
}

} // namespace lo
