/*
 * Lets the user mark named sets for deletion and rename them, using the list widget itself as the
 * record of the edits. Deleting hides a row and renaming changes its text; no row is removed or
 * moved, so the row numbers keep matching the names passed in. OK and Cancel only close the dialog
 * with accept or reject, and the caller acts on the list afterwards. The names in use and the
 * current name serve as a block list for deletion.
 */
#include "clv/dialogs/ManageDataSetDialog.h"

#include "clv/dialogs/RenameDataSetDialog.h"

#include "kernel/Application.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace clv {

// The name lists are copied into the dialog, so later changes to the caller's lists have no effect
// here. Row i receives names[i], an order the caller relies on when it reads the result.
ManageDataSetDialog::ManageDataSetDialog(QWidget* parent, const QStringList& names, const QStringList& inUseNames,
                                         const QString& currentName)
    : QDialog(parent)
    , currentName(currentName)
    , inUseNames(inUseNames)
{
    // Has to come first: the lines below use the widget pointers it fills in, which are null until
    // then.
    setupUi();
    ui.listWidget->addItems(names);
    connect(ui.pushButtonDelete, &QPushButton::clicked, this, &ManageDataSetDialog::deleteSet);
    connect(ui.pushButtonRename, &QPushButton::clicked, this, &ManageDataSetDialog::renameSet);
    connect(ui.pushButtonOk, &QPushButton::clicked, this, &ManageDataSetDialog::applyChanges);
    connect(ui.pushButtonCancel, &QPushButton::clicked, this, &ManageDataSetDialog::cancelChanges);
    // Changing window flags hides a window that is already visible, so this is done here, before
    // the dialog is shown.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// The Ui struct is a plain member and its widgets belong to the dialog, so nothing needs freeing
// by hand.
ManageDataSetDialog::~ManageDataSetDialog() = default;

void ManageDataSetDialog::setupUi()
{
    setObjectName(QStringLiteral("ManageDataSetDialog"));
    resize(384, 339);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setSizePolicy(policy);
    ui.dialogLayout = new QVBoxLayout(this);
    // Created without a parent; addLayout below hands it to the dialog's layout.
    ui.listLayout = new QHBoxLayout();
    ui.listWidget = new QListWidget(this);
    ui.listWidget->setObjectName(QStringLiteral("listWidget"));
    ui.listWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Several rows can be selected, and deleteSet handles them all in one go. renameSet works on
    // the current row only.
    ui.listWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui.listLayout->addWidget(ui.listWidget);
    ui.listButtonsLayout = new QVBoxLayout();
    ui.pushButtonDelete = new QPushButton(this);
    ui.pushButtonDelete->setObjectName(QStringLiteral("pushButtonDelete"));
    ui.pushButtonRename = new QPushButton(this);
    ui.pushButtonRename->setObjectName(QStringLiteral("pushButtonRename"));
    ui.listButtonsLayout->addWidget(ui.pushButtonDelete);
    ui.listButtonsLayout->addWidget(ui.pushButtonRename);
    ui.listButtonsLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    ui.listLayout->addLayout(ui.listButtonsLayout);
    ui.dialogLayout->addLayout(ui.listLayout);
    ui.okCancelLayout = new QHBoxLayout();
    ui.okCancelLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.pushButtonOk = new QPushButton(this);
    ui.pushButtonOk->setObjectName(QStringLiteral("pushButtonOk"));
    ui.pushButtonOk->setDefault(true);
    ui.pushButtonCancel = new QPushButton(this);
    ui.pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    ui.okCancelLayout->addWidget(ui.pushButtonOk);
    ui.okCancelLayout->addWidget(ui.pushButtonCancel);
    ui.dialogLayout->addLayout(ui.okCancelLayout);

    setWindowTitle(QCoreApplication::translate("ManageDataSetDialog", "Manage User Defined Partial Factor Sets"));
    ui.pushButtonDelete->setText(QCoreApplication::translate("ManageDataSetDialog", "Delete"));
    ui.pushButtonRename->setText(QCoreApplication::translate("ManageDataSetDialog", "Rename"));
    ui.pushButtonOk->setText(QCoreApplication::translate("ManageDataSetDialog", "OK"));
    ui.pushButtonCancel->setText(QCoreApplication::translate("ManageDataSetDialog", "Cancel"));
}

void ManageDataSetDialog::applyChanges() { accept(); }

// Rejecting leaves the hidden rows and new texts in the list, so a caller must look at the result
// code before using them.
void ManageDataSetDialog::cancelChanges() { reject(); }

// Handles each selected row by itself: with 'A' in use and 'B' free, 'B' is hidden and the message
// names only 'A'. Hiding a row that is hidden already changes nothing, so a repeated click does no
// harm.
void ManageDataSetDialog::deleteSet()
{
    QStringList blocked;
    for (QListWidgetItem* item : ui.listWidget->selectedItems()) {
        const QString text = item->text();
        if (inUseNames.contains(text) || text == currentName)
            blocked << text;
        else
            item->setHidden(true);
    }
    if (blocked.isEmpty())
        return;
    QString message;
    // The single form has its quotes in the translated text. The plural form gets them from the
    // code: A and B are joined to 'A', 'B' before they replace %1.
    if (blocked.size() == 1)
        message = QCoreApplication::translate("clv::ManageDataSetDialog",
                                              "The selected partial factor set '%1' is currently in use and cannot "
                                              "be deleted!")
                      .arg(blocked.first());
    else
        message = QCoreApplication::translate("clv::ManageDataSetDialog",
                                              "The selected partial factor sets %1 are currently in use and cannot "
                                              "be deleted!")
                      .arg(QLatin1Char('\'') + blocked.join(QStringLiteral("', '")) + QLatin1Char('\''));
    // Without an application object no message appears; the blocked rows simply stay visible.
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(message, clf::Application::Warning, clf::Application::Ok);
}

void ManageDataSetDialog::renameSet()
{
    // The current row is the one with the keyboard focus, which need not be the only selected one.
    // It is null when the list has none.
    QListWidgetItem* item = ui.listWidget->currentItem();
    // A hidden row is a set already marked for deletion.
    if (!item || item->isHidden())
        return;
    RenameDataSetDialog rename(this, item->text());
    // Only the row's text changes. The caller finds the old name by the row number.
    if (rename.exec() == QDialog::Accepted)
        item->setText(rename.name());
}

} // namespace clv
