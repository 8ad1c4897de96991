/*
 * Builds a hint window in code that explains the two kinds of lasso selection and lets the user
 * decline further showings. The stored setting and the check box are opposites: the setting says
 * "show", the box says "do not show". The constructor reads the setting into the box, and
 * applySettings, run by the OK button, writes it back. A caller can ask the static showLassoDialog
 * before it creates a dialog at all.
 */
#include "clv/dialogs/LassoDialog.h"

#include "kernel/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace clv {

namespace {

// Both the reader and the writer build their settings key from this one name; changing it would
// lose the answers users have already stored.
const char* const settingName = "showLassoDialog";

} // namespace

LassoDialog::LassoDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LassoDialog"));
    // Opened with show(), the hint leaves the other windows usable, so the user can draw while
    // reading it.
    setModal(false);
    resize(447, 223);
    setWindowTitle(tr("How To Use Lasso"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("vboxLayout"));
    column->setSpacing(6);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);

    checkBox_ = new QCheckBox(tr("Don't Show this again."), this);
    checkBox_->setObjectName(QStringLiteral("checkBox"));
    okButton_ = new QPushButton(tr("Ok"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    row->addWidget(checkBox_);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(okButton_);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    textEdit_ = new QTextEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    textEdit_->setMinimumSize(439, 150);
    textEdit_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textEdit_->setReadOnly(true);
    textEdit_->setFrameShape(QFrame::NoFrame);
    QPalette palette = textEdit_->palette();
    // All three colour groups get the same base, so the background does not change when the window
    // loses focus or the text is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(236, 233, 216));
    textEdit_->setPalette(palette);
    const QStringList lines = {
        tr("Use Lasso selection to select objects by drawing a lasso, You have two types:"),
        QString(),
        tr("1. Full Lasso selection: all primitives must be completely inside the Lasso to be selected."),
        tr("2. Part Lasso selection: Some primitives must intersect the Lasso to be selected."),
        QString(),
        tr("You can use Full selection by drawing the lasso points at the right side of the first point. This "
           "will produce a Red Lasso."),
        tr("You can use Part selection by drawing the lasso points at the left side of the first point. This "
           "will produce a Green Lasso."),
    };
    // Each line is escaped before joining, so a "<" or "&" in a translation appears as text. The
    // breaks are added afterwards and stay markup; an empty entry gives two breaks in a row, which
    // is a blank line.
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    textEdit_->setHtml(QStringLiteral("<html><body>") + escaped.join(QStringLiteral("<br/>")) +
                       QStringLiteral("</body></html>"));

    column->addWidget(textEdit_);
    column->addLayout(row);
    grid->addLayout(column, 0, 0);

    connect(okButton_, &QPushButton::clicked, this, &LassoDialog::applySettings);
    // Inverted: a stored true, or no stored value, leaves the box unticked.
    checkBox_->setChecked(!showLassoDialog());
}

bool LassoDialog::showLassoDialog()
{
    return clf::Settings::qSettings()->value(clf::Settings::key(settingName), true).toBool();
}

// Only the OK button leads here, so closing the window any other way stores nothing. A ticked box
// is stored as false, which showLassoDialog then returns.
void LassoDialog::applySettings()
{
    hide();
    clf::Settings::qSettings()->setValue(clf::Settings::key(settingName), !checkBox_->isChecked());
}

} // namespace clv
