/*
 * Asks for the name of a new set and for an existing set to copy from. The constructor proposes a
 * free name and fills the chooser in the order of the given names, so copyFromIndex is also an
 * index into that list.
 */
#include "clv/dialogs/NewDataSetDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QVBoxLayout>

namespace clv {

namespace {

// The base name with the first number from 1 that no set's name holds.
QString proposedName(const QString& base, const QStringList& names)
{
    // A set makes each lookup cheap. The loop must end because the list is finite: n names can
    // block at most n numbers.
    const QSet<QString> taken(names.begin(), names.end());
    for (int number = 1;; ++number) {
        const QString candidate = NewDataSetDialog::tr("%1 %2").arg(base).arg(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

} // namespace

NewDataSetDialog::NewDataSetDialog(const QStringList& names, QWidget* parent, const QString& baseName)
    : QDialog(parent)
    , base(baseName)
{
    setWindowTitle(tr("Create New Partial Factor Set"));
    resize(300, 150);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Name"), this));
    nameEdit = new QLineEdit(proposedName(base, names), this);
    layout->addWidget(nameEdit);
    layout->addWidget(new QLabel(tr("Copy settings from"), this));
    chooser = new QComboBox(this);
    chooser->addItems(names);
    layout->addWidget(chooser);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
}

QString NewDataSetDialog::name() const
{
    return nameEdit->text();
}

int NewDataSetDialog::copyFromIndex() const
{
    // 0 at first, as the first name added becomes the current one; -1 when there were no names.
    return chooser->currentIndex();
}

int NewDataSetDialog::findSet(const QString& setName) const
{
    return chooser->findText(setName, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void NewDataSetDialog::setCopyFromIndex(int index)
{
    chooser->setCurrentIndex(index);
}

} // namespace clv
