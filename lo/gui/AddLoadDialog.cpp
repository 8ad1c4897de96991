/*
 * Lets the user describe one load and puts it into the current load case of the open project. The
 * constructor builds the form, connects its signals and arranges it for the kind of load, while
 * each showing lists the project's definitions afresh and fills the fields. On OK, createInOneStep
 * opens an undo step and calls the virtual createLoad, which gets a definition from
 * findOrCreateLoadInfo, builds the load and passes it to addToLoadCase. Lists and lookups work by
 * definition name and kind, not by stored pointers. Lengths and magnitudes are typed in display
 * units and converted to base units when the load is made.
 */
#include "lo/gui/AddLoadDialog.h"

#include "clv/properties/SelectLineEdit.h"
#include "clv/viewer/BaseDesignViewer.h"
#include "clv/window/FormText.h"
#include "eng/LineLoad.h"
#include "eng/LoadInfo.h"
#include "eng/PointLoad.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernelObj/Container.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace lo {

namespace {

// The dimension index for lengths. Showing a position and reading it back must both use it, or the
// value would change on the way.
constexpr int lengthDimension = 0;
// Shared by every dialog: the message box of a refused name ends the
// editing once more, which must not ask again.
bool validatingName = false;

const clv::FormText addLoadText("AddLoadBase");

void critical(const QString& text)
{
    // Without an application the message is dropped and the caller carries on as if it had been
    // shown.
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text, clf::Application::Critical, clf::Application::Ok);
}

// The validator belongs to the given parent, here the field it checks, so it is deleted together
// with that field.
QDoubleValidator* numberValidator(int decimals, QObject* parent)
{
    auto* validator = new QDoubleValidator(-1e9, 1e9, decimals, parent);
    // No exponent: a number past the range cannot be typed at all.
    validator->setNotation(QDoubleValidator::StandardNotation);
    return validator;
}

// A widget of the form, named as the form names it.
template <class Widget>
void make(Widget*& member, const char* name, QWidget* parent)
{
    // The widget's class comes from the declared type of the member, so positionX1 becomes a
    // clv::SelectLineEdit without naming it here. The member is taken by reference, which is how
    // the pointer reaches the Ui struct; the parent owns the widget.
    member = new Widget(parent);
    member->setObjectName(QLatin1String(name));
}

// Text that is no number reads as 0.
double readNumber(const QLineEdit* field)
{
    // Uses the default locale, as changeInputType does when it writes the proposed magnitude, so
    // both agree on the decimal separator.
    return QLocale().toDouble(field->text());
}

} // namespace

// The order matters: setupUi creates the widgets that everything after it uses, and arrangeForKind
// then changes a label text that setupUi has set. No definition is listed yet; that waits for
// setVisible.
AddLoadDialog::AddLoadDialog(int kind, QWidget* parent)
    : QDialog(parent)
    , loadKind_(kind)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupUi();
    // Checked before the signals are connected, so changeInputType does not run on a form that has
    // no definitions listed yet.
    ui.radioButtonExisting->setChecked(true);
    // The slots are virtual, so a derived dialog's override runs although the base member is named
    // here.
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &AddLoadDialog::clickOk);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &AddLoadDialog::clickCancel);
    // One switch toggles both radio buttons, so changeInputType runs twice. It reads the state of
    // the buttons and not the signal's argument, so the second run sets the same values again.
    connect(ui.radioButtonExisting, &QRadioButton::toggled, this, &AddLoadDialog::changeInputType);
    connect(ui.radioButtonNew, &QRadioButton::toggled, this, &AddLoadDialog::changeInputType);
    connect(ui.lineEditName, &QLineEdit::editingFinished, this, &AddLoadDialog::validateName);
    connect(ui.comboBoxExisting, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { changeExisting(ui.comboBoxExisting->itemText(index)); });
    ui.lineEditMag->setValidator(numberValidator(3, ui.lineEditMag));
    for (QLineEdit* field : {ui.positionX1, ui.positionY1, ui.positionX2, ui.positionY2})
        field->setValidator(numberValidator(6, field));
    arrangeForKind();
    // The other kinds hide this button, so it is connected for pressure loads alone.
    if (loadKind_ == 3)
        connect(ui.pushButtonSelect, &QPushButton::clicked, this, &AddLoadDialog::selectSolids);
}

// The combo box's lambda goes as well, because it was connected with this dialog as its context
// object.
AddLoadDialog::~AddLoadDialog()
{
    // Hiding the dialog below (QDialog's destructor) ends the editing of
    // the focused field, whose signal would reach this dialog when it is no
    // longer one (a taken name would even ask its question then): its
    // widgets let go of it first.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Builds one form for every kind of load: the upper box describes the definition, the lower box
// the single load. The order in which the widgets are made is also their default Tab order.
void AddLoadDialog::setupUi()
{
    setObjectName(QStringLiteral("AddLoadBase"));
    resize(436, 331);
    auto* grid = new QGridLayout(this);
    make(ui.groupBox, "groupBox", this);
    auto* loadGrid = new QGridLayout(ui.groupBox);
    QWidget* const load = ui.groupBox;
    make(ui.radioButtonExisting, "radioButtonExisting", load);
    make(ui.comboBoxExisting, "comboBoxExisting", load);
    make(ui.radioButtonNew, "radioButtonNew", load);
    make(ui.labelName, "labelName", load);
    make(ui.lineEditName, "lineEditName", load);
    make(ui.magnitudeLabel, "label_2", load);
    make(ui.lineEditMag, "lineEditMag", load);
    make(ui.loadTypeLabel, "label_5", load);
    make(ui.comboBoxLoadType, "comboBoxLoadType", load);
    loadGrid->addWidget(ui.radioButtonExisting, 0, 0);
    loadGrid->addWidget(ui.comboBoxExisting, 0, 1);
    loadGrid->addWidget(ui.radioButtonNew, 1, 0);
    loadGrid->addWidget(ui.labelName, 2, 0);
    loadGrid->addWidget(ui.lineEditName, 2, 1);
    loadGrid->addWidget(ui.magnitudeLabel, 3, 0);
    loadGrid->addWidget(ui.lineEditMag, 3, 1);
    loadGrid->addWidget(ui.loadTypeLabel, 4, 0);
    loadGrid->addWidget(ui.comboBoxLoadType, 4, 1);
    grid->addWidget(ui.groupBox, 0, 0, 1, 2);

    make(ui.loadCaseBox, "groupBox_2", this);
    auto* caseGrid = new QGridLayout(ui.loadCaseBox);
    QWidget* const loadCase = ui.loadCaseBox;
    make(ui.label, "label", loadCase);
    make(ui.positionStr, "positionStr", loadCase);
    // Not typed into: the pressure dialog writes the labels of the picked solids here.
    ui.positionStr->setReadOnly(true);
    make(ui.pushButtonSelect, "pushButtonSelect", loadCase);
    make(ui.labelPosition1, "labelPosition1", loadCase);
    make(ui.positionX1, "positionX1", loadCase);
    make(ui.labelPosition2, "labelPosition2", loadCase);
    make(ui.positionY1, "positionY1", loadCase);
    make(ui.labelPosition3, "labelPosition3", loadCase);
    make(ui.positionX2, "positionX2", loadCase);
    make(ui.labelPosition4, "labelPosition4", loadCase);
    make(ui.positionY2, "positionY2", loadCase);
    make(ui.labelPosition5, "labelPosition5", loadCase);
    // One row holds the position widgets of every kind, reading "(x,y) - (x,y)" for a line;
    // arrangeForKind hides those that a kind does not need.
    auto* position = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.positionStr, ui.pushButtonSelect, ui.labelPosition1, ui.positionX1,
                                         ui.labelPosition2, ui.positionY1, ui.labelPosition3, ui.positionX2,
                                         ui.labelPosition4, ui.positionY2, ui.labelPosition5})
        position->addWidget(widget);
    make(ui.actionTypeLabel, "label_3", loadCase);
    make(ui.comboBoxActionType, "comboBoxActionType", loadCase);
    make(ui.adequacyLabel, "label_4", loadCase);
    make(ui.comboBoxAdequacy, "comboBoxAdequacy", loadCase);
    caseGrid->addWidget(ui.label, 0, 0);
    caseGrid->addLayout(position, 0, 1);
    caseGrid->addWidget(ui.actionTypeLabel, 1, 0);
    caseGrid->addWidget(ui.comboBoxActionType, 1, 1);
    caseGrid->addWidget(ui.adequacyLabel, 2, 0);
    caseGrid->addWidget(ui.comboBoxAdequacy, 2, 1);
    grid->addWidget(ui.loadCaseBox, 1, 0, 1, 2);

    // Takes up the spare height when the dialog grows, so the two boxes above are not stretched.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    make(ui.buttonBox, "buttonBox", this);
    ui.buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(ui.buttonBox, 2, 1);
    // Comes last because it fills the combo boxes and sets their default entries, for which the
    // widgets must exist.
    retranslateUi();
}

// Refilling the combo boxes puts their choices back to the defaults, and the third position label
// gets its text for a line again. A call after arrangeForKind would therefore undo the point
// load's closing bracket.
void AddLoadDialog::retranslateUi()
{
    setWindowTitle(addLoadText("Add New Load"));
    ui.groupBox->setTitle(addLoadText("Load"));
    ui.radioButtonExisting->setText(addLoadText("Use existing"));
    ui.radioButtonNew->setText(addLoadText("Create new:"));
    ui.labelName->setText(addLoadText("Load name"));
    ui.magnitudeLabel->setText(addLoadText("Magnitude"));
    ui.loadTypeLabel->setText(addLoadText("Load type"));
    ui.comboBoxLoadType->clear();
    // The entry's index is stored as the definition's category: 0 permanent, 1 variable, 2
    // accidental. Reordering the entries would change what is stored.
    ui.comboBoxLoadType->addItems({addLoadText("Permanent"), addLoadText("Variable"), addLoadText("Accidental")});
    ui.loadCaseBox->setTitle(addLoadText("Load Case"));
    ui.label->setText(addLoadText("Position"));
    ui.pushButtonSelect->setText(addLoadText("Change..."));
    ui.labelPosition1->setText(QStringLiteral("("));
    ui.labelPosition2->setText(QStringLiteral(","));
    ui.labelPosition3->setText(QStringLiteral(") - ("));
    ui.labelPosition4->setText(QStringLiteral(","));
    ui.labelPosition5->setText(QStringLiteral(")"));
    ui.actionTypeLabel->setText(addLoadText("Action type"));
    ui.comboBoxActionType->clear();
    // directionCode reads these entries by index, so their order must match its cases.
    ui.comboBoxActionType->addItems({addLoadText("Neutral"), addLoadText("Unfavourable"), addLoadText("Favourable")});
    ui.comboBoxActionType->setCurrentIndex(1);
    ui.adequacyLabel->setText(addLoadText("Adequacy"));
    ui.comboBoxAdequacy->clear();
    // adequacy() takes index 0 as true, so "True" must stay first.
    ui.comboBoxAdequacy->addItems({addLoadText("True"), addLoadText("False")});
    ui.comboBoxAdequacy->setCurrentIndex(0);
}

// Runs once, from the constructor: the position captured in the viewer is read then, and a later
// showing keeps the text in the fields.
void AddLoadDialog::arrangeForKind()
{
    const clf::UnitTable& units = clf::UnitTable::instance();
    // Turns a length in base units into text in the current unit. The six decimals match what the
    // validators of the position fields accept.
    const auto shown = [&units](double metres) { return units.formatValue(metres, lengthDimension, 1.0, 'f', 6); };
    const clv::BaseDesignViewer* viewer = clv::BaseDesignViewer::instance();
    QList<QWidget*> hidden;
    switch (loadKind_) {
    case 1:
        setMinimumWidth(250);
        // A point has one pair of coordinates, so the label that joins two pairs for a line
        // becomes the closing bracket.
        ui.labelPosition3->setText(QStringLiteral(")"));
        hidden = {ui.positionStr, ui.pushButtonSelect, ui.positionX2, ui.positionY2, ui.labelPosition4,
                  ui.labelPosition5};
        // Without a viewer the fields stay empty, and readNumber later takes them as 0.
        if (viewer) {
            ui.positionX1->setText(shown(viewer->pointPosition().x()));
            ui.positionY1->setText(shown(viewer->pointPosition().y()));
        }
        break;
    case 2:
        setMinimumWidth(420);
        hidden = {ui.positionStr, ui.pushButtonSelect};
        if (viewer) {
            ui.positionX1->setText(shown(viewer->linePositionStart().x()));
            ui.positionY1->setText(shown(viewer->linePositionStart().y()));
            ui.positionX2->setText(shown(viewer->linePositionEnd().x()));
            ui.positionY2->setText(shown(viewer->linePositionEnd().y()));
        }
        break;
    // Solids are picked and not typed, so the text field and its button remain and the coordinates
    // go.
    default:
        setMinimumWidth(320);
        hidden = {ui.positionX1, ui.positionY1, ui.positionX2, ui.positionY2, ui.labelPosition1,
                  ui.labelPosition2, ui.labelPosition3, ui.labelPosition4, ui.labelPosition5};
        break;
    }
    // A widget hidden explicitly stays hidden when the dialog itself is shown, so this need not be
    // repeated on each showing.
    for (QWidget* widget : hidden)
        widget->hide();
}

void AddLoadDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Listing the definitions moves the list's current entry: the fields
    // are filled once, below.
    const QSignalBlocker blocker(ui.comboBoxExisting);
    // Emptied on hiding too. Filling it afresh on each showing follows definitions added, renamed
    // or removed in the meantime.
    ui.comboBoxExisting->clear();
    ult::Project* project = ult::Project::current();
    if (!visible || !project)
        return;
    // The first name added to the empty list becomes its current entry, which changeInputType then
    // reads.
    if (project->loadInfos())
        for (eng::LoadInfo* definition : *project->loadInfos())
            if (definition && definition->shape() == loadKind_)
                ui.comboBoxExisting->addItem(definition->name().toQString());
    changeInputType();
}

eng::LoadInfo* AddLoadDialog::definitionNamed(const QString& name) const
{
    ult::Project* project = ult::Project::current();
    if (!project || !project->loadInfos())
        return nullptr;
    // The first match wins. The case of the letters counts here, unlike in freeName.
    for (eng::LoadInfo* definition : *project->loadInfos())
        if (definition && definition->shape() == loadKind_ && definition->name().toQString() == name)
            return definition;
    return nullptr;
}

// Names are compared within one kind, so a point load and a line load may share one. If "Load" and
// "load.1" are taken, "Load" becomes "Load.1", which is still taken, and then "Load.1.2". The loop
// ends because the name grows at each turn. Without a project the name comes back unchanged.
QString AddLoadDialog::freeName(const QString& name) const
{
    QStringList taken;
    if (ult::Project* project = ult::Project::current(); project && project->loadInfos())
        for (eng::LoadInfo* definition : *project->loadInfos())
            if (definition && definition->shape() == loadKind_)
                taken << definition->name().toQString();
    QString free = name;
    for (int suffix = 1; taken.contains(free, Qt::CaseInsensitive); ++suffix)
        free += QStringLiteral(".%1").arg(suffix);
    return free;
}

void AddLoadDialog::changeInputType()
{
    const bool existing = ui.radioButtonExisting->isChecked();
    ui.comboBoxExisting->setEnabled(existing);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.lineEditName, ui.lineEditMag, ui.comboBoxLoadType})
        widget->setEnabled(!existing);
    if (existing) {
        // The blocked signals of setVisible do not reach changeExisting, so it is called directly
        // with the current entry.
        changeExisting(ui.comboBoxExisting->currentText());
        return;
    }
    // From here on the fields are overwritten, so what was typed before does not survive a switch
    // to "Create new:".
    ui.lineEditMag->setText(QLocale().toString(1.0));
    ui.comboBoxLoadType->setCurrentIndex(1);
    ui.lineEditName->setText(freeName(eng::LoadInfo::defaultName(loadKind_)));
}

void AddLoadDialog::changeExisting(const QString& value)
{
    const eng::LoadInfo* definition = definitionNamed(value);
    // An empty list or an unknown name leaves the fields as they are.
    if (!definition)
        return;
    ui.lineEditMag->setText(definition->valueText());
    ui.lineEditName->setText(definition->name().toQString());
    // An index outside the three entries would leave the combo box with nothing chosen, so such a
    // category keeps the previous choice.
    if (definition->category() >= 0 && definition->category() <= 2)
        ui.comboBoxLoadType->setCurrentIndex(definition->category());
}

void AddLoadDialog::validateName()
{
    if (validatingName)
        return;
    validatingName = true;
    const QString name = ui.lineEditName->text();
    // freeName returns its argument when no definition holds it, so a different result means that
    // the name is taken.
    const QString free = freeName(name);
    if (free != name) {
        critical(addLoadText("Cannot assign the same name to two or more loads of the same type!"));
        ui.lineEditName->setText(free);
    }
    validatingName = false;
}

eng::LoadInfo* AddLoadDialog::findOrCreateLoadInfo()
{
    if (ui.radioButtonExisting->isChecked()) {
        // Looked up again by name, so a definition removed since the list was filled gives a
        // message and null, not a stale pointer.
        eng::LoadInfo* definition = definitionNamed(ui.comboBoxExisting->currentText());
        if (!definition) {
            const QString address = clf::kernelHooks().supportAddress;
            critical(addLoadText("Existing load could not be read - new load was not created.") +
                     QStringLiteral("<br><br>") + addLoadText("Please contact") +
                     QStringLiteral(" <a href=\"mailto:%1\">%1</a> ").arg(address) + addLoadText("for assistance."));
        }
        return definition;
    }
    ult::Project* project = ult::Project::current();
    if (!project || !project->loadInfos())
        return nullptr;
    // Checked again because the definitions may have changed since the name was proposed or
    // edited. It must run before create, which reads the field that this may correct.
    validateName();
    eng::LoadInfo* made = eng::LoadInfo::create(loadKind_, ui.lineEditName->text());
    if (!made)
        return nullptr;
    // The magnitude is typed in the display unit of this kind of load and stored in base units;
    // text that is no number gives 0.
    made->setValue(clf::UnitTable::instance().toBase(readNumber(ui.lineEditMag), made->shapeType()));
    made->setCategory(ui.comboBoxLoadType->currentIndex());
    project->loadInfos()->add(made);
    return made;
}

int AddLoadDialog::directionCode() const
{
    // The code is 2 minus the index: "Neutral" at index 0 gives 2, "Favourable" at index 2 gives
    // 0. The default covers index 1 and also a box with nothing chosen.
    switch (ui.comboBoxActionType->currentIndex()) {
    case 0:
        return 2;
    case 2:
        return 0;
    default:
        return 1;
    }
}

bool AddLoadDialog::adequacy() const
{
    return ui.comboBoxAdequacy->currentIndex() == 0;
}

ult::LoadCase* AddLoadDialog::currentLoadCase()
{
    ult::Project* project = ult::Project::current();
    ult::LoadCase* loadCase = project ? project->currentLoadCase() : nullptr;
    // A load case without a container of loads counts as none, because addToLoadCase uses the
    // container unchecked.
    return loadCase && loadCase->loads() ? loadCase : nullptr;
}

void AddLoadDialog::addToLoadCase(eng::Load* load, ult::LoadCase* loadCase) const
{
    // Direction and adequacy are set before the load joins the load case, so it is complete when
    // it is added. Neither pointer may be null; the callers check the load case first.
    load->setDirection(directionCode());
    load->setAdequacy(adequacy());
    loadCase->loads()->add(load);
}

void AddLoadDialog::createLoad()
{
    eng::LoadInfo* definition = findOrCreateLoadInfo();
    ult::LoadCase* loadCase = currentLoadCase();
    // Without a definition or a load case no load is built, and the undo step around this call
    // ends as usual.
    if (!definition || !loadCase)
        return;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const auto metres = [&units](const QLineEdit* field) { return units.toBase(readNumber(field), lengthDimension); };
    const geometry::Point first(metres(ui.positionX1), metres(ui.positionY1), 0.0);
    // For a point these fields are hidden and empty, so this is the origin and goes unused.
    const geometry::Point second(metres(ui.positionX2), metres(ui.positionY2), 0.0);
    if (loadKind_ == 1)
        addToLoadCase(new eng::PointLoad(definition, first), loadCase);
    else if (loadKind_ == 2)
        addToLoadCase(new eng::LineLoad(definition, first, second), loadCase);
}

void AddLoadDialog::createInOneStep(const QString& stepName)
{
    ult::Project* project = ult::Project::current();
    // A true answer from askToUnlock means that the project stays locked, and nothing is made.
    // Without a project the step still runs, but createLoad finds no definition and makes nothing.
    if (!project || !project->askToUnlock()) {
        clf::DefaultAction* step = nullptr;
        clf::startDefaultAction(step, clf::String(stepName));
        // Virtual, so the pressure dialog's loads are made here too. A new definition and its
        // loads fall into the same step and are undone together.
        createLoad();
        clf::endDefaultAction(step);
    }
    // Must follow createLoad: hiding empties the list of definitions, from which the chosen name
    // is read.
    hide();
}

void AddLoadDialog::clickOk()
{
    createInOneStep(addLoadText("Add Load"));
}

void AddLoadDialog::clickCancel()
{
    // Hides without deleting the dialog, so its owner can show it again.
    hide();
}

void AddLoadDialog::selectSolids() {}

} // namespace lo
