/*
 * Edits the directions in which the supports of the selected zones are fixed. The constructor
 * condenses the zones into one check box per direction: checked, unchecked or, where the zones
 * differ, partially checked. OK collects the zones again, looks for real differences between boxes
 * and supports, and writes just those inside one default action, unless the project's answer to
 * askToUnlock() stops it. The two remaining boxes only show or hide widgets and do not change a
 * support.
 */
#include "clv/dialogs/SupportDialog.h"

#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "obj/BaseSupport.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QVariant>

namespace clv {

namespace {

constexpr double unlimited = 1e30;

// One row per axis: the box and the BaseSupport members that belong to it, so that X, Y and Z run
// through the same loops. The constructor only reads and leaves fix and release null; ok() fills
// all four.
struct Direction {
    QCheckBox* box;
    bool (clf::BaseSupport::*isFixed)() const;
    void (clf::BaseSupport::*fix)();
    void (clf::BaseSupport::*release)();
};

// Skips selected objects that are no zones and zones without a support, so callers may use
// support() without a null check. It is worked out afresh on each call, so ok() acts on the
// selection as it is then, not as it was when the dialog opened.
QList<eng::Zone*> selectedZones()
{
    QList<eng::Zone*> zones;
    for (clf::Object* object : clf::Selection::instance()->selected())
        if (auto* zone = dynamic_cast<eng::Zone*>(object); zone && zone->support())
            zones << zone;
    return zones;
}

// The form's layouts: named, with their spacing and margins.
template <class Layout>
Layout* arranged(Layout* layout, const char* name, int spacing, int margin)
{
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

QFont dialogFont(int points, bool bold)
{
    QFont font(QStringLiteral("MS Shell Dlg 2"), points);
    font.setBold(bold);
    return font;
}

} // namespace

SupportDialog::SupportDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui)
{
    setupUi();
    const QList<eng::Zone*> zones = selectedZones();
    const Direction directions[] = {
        {ui->xCheckBox, &clf::BaseSupport::isXFixed, nullptr, nullptr},
        {ui->yCheckBox, &clf::BaseSupport::isYFixed, nullptr, nullptr},
        {ui->zCheckBox, &clf::BaseSupport::isZFixed, nullptr, nullptr},
    };
    for (const Direction& direction : directions) {
        // Counts the zones fixed in this direction. Of three zones, 0 gives an unchecked box and 3
        // a checked one; 1 or 2 give a partially checked box, as does having no zones at all. Only
        // such a box is made tristate, so where the zones agree the user cannot pick the undecided
        // state.
        int fixed = 0;
        for (eng::Zone* zone : zones)
            fixed += (zone->support()->*direction.isFixed)() ? 1 : 0;
        if (!zones.isEmpty() && (fixed == 0 || fixed == zones.size())) {
            direction.box->setChecked(fixed > 0);
        } else {
            direction.box->setTristate(true);
            direction.box->setCheckState(Qt::PartiallyChecked);
        }
    }
    ui->showBoundreisCheckBox->hide();
    for (QLineEdit* field : {ui->lineEditXmin, ui->lineEditYmin, ui->lineEditZmin})
        field->setText(QVariant(-unlimited).toString());
    for (QLineEdit* field : {ui->lineEditXmax, ui->lineEditYmax, ui->lineEditZmax})
        field->setText(QVariant(unlimited).toString());
    connect(ui->showZcheckBox, &QCheckBox::toggled, this, &SupportDialog::showZ);
    connect(ui->showBoundreisCheckBox, &QCheckBox::toggled, this, &SupportDialog::showBoundries);
    // Both boxes were checked in setupUi(), so toggling switches them off, and the slots connected
    // just above hide the Z widgets and the limits frame. Toggled before the connections, the
    // boxes would be off with their widgets still showing.
    ui->showZcheckBox->toggle();
    ui->showBoundreisCheckBox->toggle();
    connect(ui->okButton, &QPushButton::clicked, this, &SupportDialog::ok);
    connect(ui->cancelButton, &QPushButton::clicked, this, &SupportDialog::cancel);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

SupportDialog::~SupportDialog()
{
    delete ui;
}

void SupportDialog::setupUi()
{
    setObjectName(QStringLiteral("SupportDialogBase"));
    setWindowTitle(tr("Support Dialog"));
    setModal(true);
    resize(240, 240);
    setMaximumSize(240, 240);
    auto* grid = arranged(new QGridLayout(this), "gridLayout", 6, 9);

    auto* boxes = arranged(new QVBoxLayout, "vboxLayout", 9, 6);
    boxes->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto makeBox = [this](const char* name, const QString& text, int points, bool bold) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setFont(dialogFont(points, bold));
        return box;
    };
    ui->xCheckBox = makeBox("xCheckBox", tr("X"), 8, true);
    ui->yCheckBox = makeBox("yCheckBox", tr("Y"), 8, true);
    ui->zCheckBox = makeBox("zCheckBox", tr("Z"), 8, true);
    for (QCheckBox* box : {ui->xCheckBox, ui->yCheckBox, ui->zCheckBox})
        boxes->addWidget(box);
    boxes->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    grid->addLayout(boxes, 0, 0);

    ui->boundriesFrame = new QFrame(this);
    ui->boundriesFrame->setObjectName(QStringLiteral("boundriesFrame"));
    ui->boundriesFrame->setFrameShape(QFrame::StyledPanel);
    ui->boundriesFrame->setFrameShadow(QFrame::Raised);
    auto* frameLayout = arranged(new QVBoxLayout(ui->boundriesFrame), "vboxLayout1", 6, 0);
    auto* limits = arranged(new QGridLayout, "gridLayout1", 6, 5);
    auto makeLabel = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, ui->boundriesFrame);
        label->setObjectName(QLatin1String(name));
        label->setFont(dialogFont(9, true));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    ui->minLabel = makeLabel("label", tr("min"));
    ui->maxLabel = makeLabel("label_2", tr("max"));
    limits->addWidget(ui->minLabel, 0, 0);
    limits->addWidget(ui->maxLabel, 0, 2);
    auto makeField = [this](const char* name) {
        auto* field = new QLineEdit(ui->boundriesFrame);
        field->setObjectName(QLatin1String(name));
        field->setMaximumWidth(40);
        return field;
    };
    ui->lineEditXmin = makeField("lineEditXmin");
    ui->lineEditXmax = makeField("lineEditXmax");
    ui->lineEditYmin = makeField("lineEditYmin");
    ui->lineEditYmax = makeField("lineEditYmax");
    ui->lineEditZmin = makeField("lineEditZmin");
    ui->lineEditZmax = makeField("lineEditZmax");
    limits->addWidget(ui->lineEditXmin, 1, 0);
    limits->addWidget(ui->lineEditXmax, 1, 2);
    limits->addWidget(ui->lineEditYmin, 2, 0);
    // Sits in one row only, but its fixed width of 10 keeps the min and max columns apart in every
    // row.
    limits->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 2, 1);
    limits->addWidget(ui->lineEditYmax, 2, 2);
    limits->addWidget(ui->lineEditZmin, 3, 0);
    limits->addWidget(ui->lineEditZmax, 3, 2);
    frameLayout->addLayout(limits);
    grid->addWidget(ui->boundriesFrame, 0, 1);

    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    ui->line = new QFrame(this);
    ui->line->setObjectName(QStringLiteral("line"));
    ui->line->setFrameShape(QFrame::HLine);
    ui->line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(ui->line, 2, 0, 1, 2);
    ui->showZcheckBox = makeBox("showZcheckBox", tr("show Z"), 8, false);
    ui->showZcheckBox->setChecked(true);
    grid->addWidget(ui->showZcheckBox, 3, 0, 1, 2);
    ui->showBoundreisCheckBox = makeBox("showBoundreisCheckBox", tr("show limits"), 8, false);
    ui->showBoundreisCheckBox->setChecked(true);
    grid->addWidget(ui->showBoundreisCheckBox, 4, 0, 1, 2);

    auto* buttons = arranged(new QHBoxLayout, "hboxLayout", 6, 0);
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->okButton = new QPushButton(tr("OK"), this);
    ui->okButton->setObjectName(QStringLiteral("okButton"));
    ui->okButton->setDefault(true);
    ui->cancelButton = new QPushButton(tr("Cancel"), this);
    ui->cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(ui->okButton);
    buttons->addWidget(ui->cancelButton);
    grid->addLayout(buttons, 5, 0, 1, 2);
}

void SupportDialog::showBoundries(bool status)
{
    ui->boundriesFrame->setVisible(status);
}

// Hiding the Z box does not reset it: ok() still reads its state, so a Z choice made while it was
// visible is applied even after it is hidden again.
void SupportDialog::showZ(bool status)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{ui->zCheckBox, ui->lineEditZmin, ui->lineEditZmax})
        widget->setVisible(status);
}

void SupportDialog::ok()
{
    const Direction directions[] = {
        {ui->xCheckBox, &clf::BaseSupport::isXFixed, &clf::BaseSupport::fixX, &clf::BaseSupport::freeX},
        {ui->yCheckBox, &clf::BaseSupport::isYFixed, &clf::BaseSupport::fixY, &clf::BaseSupport::freeY},
        {ui->zCheckBox, &clf::BaseSupport::isZFixed, &clf::BaseSupport::fixZ, &clf::BaseSupport::freeZ},
    };
    // A direction left partially checked is no decision: its zones keep theirs.
    const QList<eng::Zone*> zones = selectedZones();
    // True if this zone's support has to be altered to match the box. With X checked, one zone
    // already fixed in X and one free, only the free one answers true; a partially checked box
    // answers false for every zone.
    auto changes = [&](const Direction& direction, eng::Zone* zone) {
        const Qt::CheckState state = direction.box->checkState();
        return state != Qt::PartiallyChecked && (state == Qt::Checked) != (zone->support()->*direction.isFixed)();
    };
    bool anyChange = false;
    for (eng::Zone* zone : zones)
        for (const Direction& direction : directions)
            anyChange |= changes(direction, zone);
    // Settled before the project is asked, so that OK without an edit neither calls askToUnlock()
    // nor starts an action.
    if (!anyChange) {
        accept();
        return;
    }
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    // A true answer means stop: the dialog ends as rejected and no support has been touched.
    // Without a current project the change goes ahead unasked.
    if (project && project->askToUnlock()) {
        reject();
        return;
    }
    clf::DefaultAction* step = nullptr;
    clf::startDefaultAction(step, clf::String(windowTitle()));
    // Runs between the start and end calls, which share step, so no return may be put in between.
    // changes() is asked again so that supports which already match are left alone; it also rules
    // out partially checked boxes, for which isChecked() would be true as well.
    for (eng::Zone* zone : zones)
        for (const Direction& direction : directions)
            if (changes(direction, zone))
                (zone->support()->*(direction.box->isChecked() ? direction.fix : direction.release))();
    clf::endDefaultAction(step);
    accept();
}

void SupportDialog::cancel()
{
    reject();
}

} // namespace clv
