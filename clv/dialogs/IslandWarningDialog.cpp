/*
 * Builds a small fixed form in code: a picture, a wrapped explanation and an OK button stacked in
 * one column. The constructor registers the icon resources, builds the widgets and then drops the
 * title bar's help button. The widgets are children of the dialog, while the Ui struct only holds
 * pointers to them for form().
 */
#include "clv/dialogs/IslandWarningDialog.h"

#include "resources/IconResources.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace clv {

IslandWarningDialog::IslandWarningDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    // Must run before setupUi, which loads the picture from the ":icons" resources; an
    // unregistered resource would give a null pixmap and an empty label.
    initIconResources();
    setupUi();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

IslandWarningDialog::~IslandWarningDialog()
{
    // Frees only the struct of pointers; Qt deletes the widgets as children of the dialog.
    delete ui;
}

void IslandWarningDialog::setupUi()
{
    // The context is written out because tr() would look the texts up under
    // "clv::IslandWarningDialog".
    const auto text = [](const char* source) { return QCoreApplication::translate("IslandWarningDialog", source); };
    setObjectName(QStringLiteral("IslandWarningDialog"));
    setWindowTitle(text("DXF Import"));
    resize(275, 360);
    setLayoutDirection(Qt::LeftToRight);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    ui->image = new QLabel(this);
    ui->image->setObjectName(QStringLiteral("image"));
    ui->image->setPixmap(QPixmap(QStringLiteral(":icons/islandsWarning.png")));
    ui->image->setAlignment(Qt::AlignCenter);
    verticalLayout->addWidget(ui->image);

    ui->explanationLabel = new QLabel(text("Detected isolated islands in the DXF. Please fix the file by ensuring that these "
                                  "have sufficient connecting lines (as shown above)."),
                             this);
    ui->explanationLabel->setObjectName(QStringLiteral("label_2"));
    ui->explanationLabel->setWordWrap(true);
    ui->explanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalLayout->addWidget(ui->explanationLabel);

    // Takes up the extra height, so the button stays at the bottom when the dialog grows.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->addItem(new QSpacerItem(32, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButton = new QPushButton(text("OK"), this);
    ui->pushButton->setObjectName(QStringLiteral("pushButton"));
    ui->pushButton->setDefault(true);
    horizontalLayout->addWidget(ui->pushButton);
    verticalLayout->addLayout(horizontalLayout);

    // Closing a visible QDialog rejects it, so exec() returns Rejected even after OK.
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace clv
