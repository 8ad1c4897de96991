/*
 * Shows a rich-text message with one or two buttons and a check box, or answers at once when no
 * user is expected. The button type given to the constructor decides which buttons are visible,
 * what they say and which slots they call. A button click first emits the state of the box and
 * then closes the dialog with accept or reject. The overridden exec is where the unattended cases
 * branch off before anything is shown.
 */
#include "clv/dialogs/MessageDialog.h"

#include "kernel/Application.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace clv {

MessageDialog::MessageDialog(QWidget* parent, int buttonsType)
    : QDialog(parent)
    , ui(new Ui)
    , buttonsType_(buttonsType)
{
    setObjectName(QStringLiteral("MessageDialog"));
    resize(420, 91);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(7);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    ui->icon = new QLabel(this);
    ui->icon->setObjectName(QStringLiteral("icon"));
    ui->icon->setMaximumSize(50, 50);
    ui->icon->setFrameShape(QFrame::NoFrame);
    horizontalLayout->addWidget(ui->icon);
    ui->label = new QLabel(this);
    ui->label->setObjectName(QStringLiteral("label"));
    // Messages are read as HTML, so a literal "<" or "&" must be escaped by the caller. Links in
    // the message open outside the program.
    ui->label->setTextFormat(Qt::RichText);
    ui->label->setWordWrap(true);
    ui->label->setOpenExternalLinks(true);
    ui->label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(ui->label);
    verticalLayout->addLayout(horizontalLayout);
    auto* hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    ui->checkBox = new QCheckBox(this);
    ui->checkBox->setObjectName(QStringLiteral("checkBox"));
    hboxLayout->addWidget(ui->checkBox);
    hboxLayout->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->button1 = new QPushButton(this);
    ui->button1->setObjectName(QStringLiteral("button1"));
    hboxLayout->addWidget(ui->button1);
    ui->button2 = new QPushButton(this);
    ui->button2->setObjectName(QStringLiteral("button2"));
    hboxLayout->addWidget(ui->button2);
    verticalLayout->addLayout(hboxLayout);
    // Needs the widgets and buttonsType_ to be set already. Although the method is virtual, a call
    // from this constructor runs this class's version, not one of a derived class.
    retranslateUi();
    // The box starts greyed out; a caller that wants an answer from it has to call
    // setCheckBoxEnabled(true).
    ui->checkBox->setEnabled(false);

    // The button type is fixed at construction, so the connections are made once and are not
    // touched by retranslateUi.
    if (buttonsType_ == 0) {
        ui->button2->hide();
        connect(ui->button1, &QPushButton::clicked, this, &MessageDialog::okClicked);
    } else if (buttonsType_ == 1) {
        connect(ui->button1, &QPushButton::clicked, this, &MessageDialog::yesClicked);
        connect(ui->button2, &QPushButton::clicked, this, &MessageDialog::noClicked);
    }
}

MessageDialog::~MessageDialog()
{
    // Only the struct is freed here; the dialog owns the widgets it points to.
    delete ui;
}

// Also sets the window title back to the generic one, so setTitle has to be called after this, and
// again after a later retranslation. The button texts are set to placeholders first and then
// replaced according to the type.
void MessageDialog::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("MessageDialog", "Dialog"));
    ui->checkBox->setText(QCoreApplication::translate("MessageDialog", "Do not show this again"));
    ui->button1->setText(QCoreApplication::translate("MessageDialog", "button1"));
    ui->button2->setText(QCoreApplication::translate("MessageDialog", "button2"));
    if (buttonsType_ == 0) {
        ui->button1->setText(tr("OK"));
    } else if (buttonsType_ == 1) {
        ui->button1->setText(tr("Yes"));
        ui->button2->setText(tr("No"));
    }
}

void MessageDialog::setMessage(const QString& message)
{
    ui->label->setText(message);
}

void MessageDialog::setCheckBoxEnabled(bool enabled)
{
    ui->checkBox->setEnabled(enabled);
}

void MessageDialog::setCheckBoxChecked(bool checked)
{
    ui->checkBox->setChecked(checked);
}

// The test flag is checked before execute mode, so a test run prints nothing. Both unattended
// paths return 1, the value of QDialog::Accepted, without emitting checkBoxClicked. With no
// application object the dialog is shown normally.
int MessageDialog::exec()
{
    clf::Application* application = clf::Application::existing();
    if (application && application->testFlag())
        return 1;
    if (!application || !application->isExecuteMode())
        return QDialog::exec();
    application->outputTitle(ui->label->text());
    return 1;
}

void MessageDialog::okClicked()
{
    // Emitted before the dialog closes, so a connected receiver has the answer by the time exec
    // returns.
    emit checkBoxClicked(ui->checkBox->isChecked());
    accept();
}

void MessageDialog::yesClicked()
{
    okClicked();
}

void MessageDialog::noClicked()
{
    emit checkBoxClicked(ui->checkBox->isChecked());
    // Gives exec the result 0. Escape gives the same result but skips this slot, so the box's
    // state is not emitted then.
    reject();
}

} // namespace clv
