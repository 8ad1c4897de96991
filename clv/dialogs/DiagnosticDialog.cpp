/*
 * Shows diagnostics in a tree with one group each for information, warnings and errors, and lets
 * the user choose from which level on the dialog is displayed. The constructor builds the widgets
 * and the empty groups, setDiagnostics fills them, and links in the messages go through openLink
 * to the text browser. The chosen level is stored in accept only, so cancelling leaves it as it
 * was.
 */
#include "clv/dialogs/DiagnosticDialog.h"

#include "clv/window/TextBrowser.h"
#include "kernel/Settings.h"
#include "shape/DiagnosticList.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace clv {

DiagnosticDialog::DiagnosticDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    setupUi();
    ui->diagnosticMessageTree->setColumnCount(1);
    informationGroup = new QTreeWidgetItem(ui->diagnosticMessageTree, {tr("Information")});
    warningGroup = new QTreeWidgetItem(ui->diagnosticMessageTree, {tr("Warning")});
    errorGroup = new QTreeWidgetItem(ui->diagnosticMessageTree, {tr("Error")});
    clf::Settings* settings = clf::Settings::instance();
    // The level is the index in the combo box. Without settings, or with a value outside 0 to 2
    // such as 5, the box falls back to entry 1, warnings and errors only.
    const int level = settings ? settings->onSolveWarningDisplayLevel() : 1;
    ui->comboBoxWarningLevel->setCurrentIndex(level >= 0 && level < ui->comboBoxWarningLevel->count() ? level : 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

DiagnosticDialog::~DiagnosticDialog()
{
    // Frees the struct of pointers. The widgets themselves have the dialog as parent, and Qt
    // deletes them.
    delete ui;
}

void DiagnosticDialog::setupUi()
{
    setObjectName(QStringLiteral("DiagnosticDialog"));
    setWindowTitle(tr("Diagnostics"));
    resize(550, 500);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    QTreeWidget* tree = ui->diagnosticMessageTree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("diagnosticMessageTree"));
    tree->setHeaderHidden(true);
    tree->setAlternatingRowColors(true);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setAnimated(false);
    layout->addWidget(tree);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    ui->label = new QLabel(tr("Display this dialog"), this);
    ui->label->setObjectName(QStringLiteral("label"));
    row->addWidget(ui->label);
    ui->comboBoxWarningLevel = new QComboBox(this);
    ui->comboBoxWarningLevel->setObjectName(QStringLiteral("comboBoxWarningLevel"));
    // The order is part of the stored value, as accept saves the index; moving an entry would
    // change what saved levels mean.
    ui->comboBoxWarningLevel->addItems({tr("Always"), tr("Warnings and errors only"), tr("Errors only")});
    row->addWidget(ui->comboBoxWarningLevel);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(ui->buttonBox);
    layout->addLayout(row);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DiagnosticDialog::accept);
    // No button triggers this until addCancelButton has been called.
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DiagnosticDialog::reject);
}

// Adds to what the groups already hold, so a second call appends and the counts then cover both
// lists.
void DiagnosticDialog::setDiagnostics(const clf::DiagnosticList& list)
{
    QTreeWidgetItem* groups[] = {informationGroup, warningGroup, errorGroup};
    for (int i = 0; i < list.size(); ++i) {
        const clf::DiagnosticEntry entry = list.entry(i);
        // The level is the index into groups, which has three elements. Entries outside that range
        // are left out and not counted.
        if (entry.level() < 0 || entry.level() > 2)
            continue;
        auto* item = new QTreeWidgetItem(groups[entry.level()]);
        auto* label = new QLabel(QStringLiteral("<html><body>%1</html></body>").arg(entry.text()));
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        // With external opening off, a click emits linkActivated, which leads to openLink.
        label->setOpenExternalLinks(false);
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        label->setContentsMargins(0, 0, 0, 0);
        connect(label, &QLabel::linkActivated, this, &DiagnosticDialog::openLink);
        ui->diagnosticMessageTree->setItemWidget(item, 0, label);
    }
    informationGroup->setText(0, tr("Information (%1)").arg(informationGroup->childCount()));
    warningGroup->setText(0, tr("Warning (%1)").arg(warningGroup->childCount()));
    errorGroup->setText(0, tr("Error (%1)").arg(errorGroup->childCount()));
    errorGroup->setExpanded(true);
    warningGroup->setExpanded(true);
    // Information opens only when it is all there is: 3 notes and 1 warning leave it closed.
    informationGroup->setExpanded(warningGroup->childCount() == 0 && errorGroup->childCount() == 0);
}

void DiagnosticDialog::addCancelButton()
{
    ui->buttonBox->addButton(QDialogButtonBox::Cancel);
}

// A link without a scheme counts as the application's own, as do the three schemes named here. A
// web link gives false, and openLink then ignores it.
bool DiagnosticDialog::isApplicationLink(const QString& link)
{
    const QString scheme = QUrl(link).scheme();
    return scheme.isEmpty() || scheme == QLatin1String("sec") || scheme == QLatin1String("msg")
        || scheme == QLatin1String("fullmsg");
}

void DiagnosticDialog::openLink(const QString& link)
{
    if (isApplicationLink(link))
        TextBrowser::activateLink(QUrl(link));
}

void DiagnosticDialog::accept()
{
    const int level = ui->comboBoxWarningLevel->currentIndex();
    if (clf::Settings* settings = clf::Settings::instance())
        settings->setOnSolveWarningDisplayLevel(level);
    // Written to the stored settings directly, so the choice is kept even when there is no
    // Settings object.
    clf::Settings::qSettings()->setValue(clf::Settings::key("onSolveWarningDisplayLevel"), level);
    QDialog::accept();
}

} // namespace clv
