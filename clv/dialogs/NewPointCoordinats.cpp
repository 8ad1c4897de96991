/*
 * Edits the coordinates of a point through three line edits. setPoint converts the stored metres
 * to rounded values in the current unit and keeps the pointer; the OK slot reads the texts,
 * converts them back and writes them into that same point. The point is not owned here and must
 * outlive the dialog's use of it. The button slots are connected through object names, so those
 * names are part of the logic.
 */
#include "clv/dialogs/NewPointCoordinats.h"

#include "clfbase/Numeric.h"
#include "geometry/Point.h"
#include "kernel/gui/LabelUnits.h"
#include "kernelObj/UnitTable.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Not tr: inside the class that name is the class's own, of another context.
QString translated(const char* text)
{
    // The context matches the form's name, under which the translations are looked up.
    return QCoreApplication::translate("NewPointCoordinatsClass", text);
}

// A length in metres as the user sees it: in the current unit, rounded.
double shown(double metres)
{
    // Rounds after the conversion, so the decimals count in the unit on screen: with metres and 2
    // decimals, 1.234 is shown as 1.23.
    return clf::roundToDecimals(clf::UnitTable::instance().fromBase(metres, 0), NewPointCoordinats::decimals());
}

// A typed length back in metres; a text that is not a number reads as 0.
double typed(const QString& text)
{
    // Rounds before converting to metres, again in the user's unit: with 2 decimals, 1.237 becomes
    // 1.24 and then goes to toBase.
    const double value = clf::roundToDecimals(QLocale().toDouble(text), NewPointCoordinats::decimals());
    return clf::UnitTable::instance().toBase(value, 0);
}

} // namespace

NewPointCoordinats::NewPointCoordinats(QWidget* parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NewPointCoordinatsClass"));
    setWindowModality(Qt::WindowModal);
    resize(259, 123);
    auto* hboxLayout = new QHBoxLayout(this);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(9, 9, 9, 9);
    auto* groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(9, 9, 9, 9);
    auto label = [groupBox, gridLayout](const char* name, int row) {
        auto* text = new QLabel(groupBox);
        text->setObjectName(QLatin1String(name));
        text->setAlignment(Qt::AlignCenter);
        gridLayout->addWidget(text, row, 0);
        return text;
    };
    labelX_ = label("label", 0);
    labelY_ = label("label_2", 1);
    labelZ_ = label("label_3", 2);
    auto* splitter = new QSplitter(Qt::Vertical, groupBox);
    splitter->setObjectName(QStringLiteral("splitter"));
    // A line edit created with the splitter as parent is added to it by Qt, so the order of the
    // calls below is the order on screen.
    auto edit = [splitter](const char* name) {
        auto* line = new QLineEdit(splitter);
        line->setObjectName(QLatin1String(name));
        return line;
    };
    cordX_ = edit("cord_X");
    cordY_ = edit("cord_Y");
    cordZ_ = edit("cord_Z");
    // Spans the three label rows, so that the edits stand beside their labels.
    gridLayout->addWidget(splitter, 0, 1, 3, 1);
    hboxLayout->addWidget(groupBox);
    auto* vboxLayout = new QVBoxLayout;
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("pushButton"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("pushButton_2"));
    vboxLayout->addWidget(okButton_);
    vboxLayout->addWidget(cancelButton_);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    hboxLayout->addLayout(vboxLayout);
    retranslateUi();
    // Connects on_pushButton_clicked and on_pushButton_2_clicked to the children with those object
    // names. The buttons must exist and be named by now; renaming a button or a slot breaks the
    // connection without a compile error.
    QMetaObject::connectSlotsByName(this);

    cordZ_->setEnabled(false);
    // setModal(true) makes the dialog application-modal, replacing the window modality set at the
    // top.
    setModal(true);
    // Works on the "#L" marker that retranslateUi has just written, so it must follow that call,
    // and be repeated after any later one. The Z label has no marker.
    clf::substituteLabelPlaceholders(labelX_);
    clf::substituteLabelPlaceholders(labelY_);
}

void NewPointCoordinats::retranslateUi()
{
    setWindowTitle(translated("Point Coordinates"));
    // The group box is not kept as a member and is found by its object name, which has to stay
    // "groupBox".
    findChild<QGroupBox*>(QStringLiteral("groupBox"))->setTitle(translated("Enter new point coordinates"));
    labelX_->setText(translated("X (#L)"));
    labelY_->setText(translated("Y (#L)"));
    labelZ_->setText(translated("Z"));
    okButton_->setText(translated("OK"));
    cancelButton_->setText(translated("Cancel"));
}

void NewPointCoordinats::setPoint(geometry::Point* point)
{
    if (!point)
        return;
    // Only the pointer is kept; the point itself changes when OK is clicked, not before.
    point_ = point;
    x_ = shown(point->x());
    y_ = shown(point->y());
    z_ = shown(point->z());
    cordX_->setText(QStringLiteral("%1").arg(x_));
    cordY_->setText(QStringLiteral("%1").arg(y_));
    cordZ_->setText(QStringLiteral("%1").arg(z_));
}

void NewPointCoordinats::on_pushButton_clicked()
{
    // All three texts are read before the point is touched. The values come from the rounded
    // texts, so OK without any edit still stores rounded coordinates: 1.234 m becomes 1.23 m with
    // metres and 2 decimals.
    const double x = typed(cordX_->text());
    const double y = typed(cordY_->text());
    const double z = typed(cordZ_->text());
    if (point_) {
        point_->setX(x);
        point_->setY(y);
        point_->setZ(z);
    }
    // Set even when no point was given. close() rejects the dialog on both buttons, so this flag,
    // not the result of exec, tells OK from Cancel.
    accepted_ = true;
    close();
}

void NewPointCoordinats::on_pushButton_2_clicked()
{
    // Clears the answer of an earlier use, in case the same dialog object is shown again.
    accepted_ = false;
    close();
}

} // namespace Ui
