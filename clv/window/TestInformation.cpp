/*
 * Edits one clf::TestInformation record in a dialog. The constructor settles which record that is,
 * builds the widgets, connects them and lets fill() copy the record into them before the dialog
 * shows; save() is the way back, so the dialog changes nothing in the record before OK. Numbers
 * travel both ways as text in the default QLocale. Picking a point is a round trip: pickPoint()
 * hides the dialog, and pickedPointReady() brings it back and appends a line made from the current
 * viewer's texts.
 */
#include "clv/window/TestInformation.h"

#include "clv/properties/DoubleRangeValidator.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/TemperatureTest.h"
#include "kernel/TestInformation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace clv {

// The newest dialog holds this place: each constructor overwrites it, and a destructor clears it
// only when it still points to the dialog being destroyed.
TestInformation* TestInformation::current = nullptr;

namespace {

const FormText testInformationText("TestInformation");

// The record values of the "Run" entries, top to bottom; the other combo
// boxes' entries stand for their own index.
constexpr int frequentValues[] = {3, 1, 2, 0};

// Finds the row that stands for a record value, the reverse of indexing frequentValues: 3 gives
// row 0 ("Always") and 0 gives row 3 ("Never"). A value not in the table, such as 7, falls back to
// row 0.
int frequentIndex(int value)
{
    for (int index = 0; index < 4; ++index)
        if (frequentValues[index] == value)
            return index;
    return 0;
}

// Keeps a stored value that is a valid row and turns anything else into row 0. With 3 entries, 2
// stays 2, while 3 and -1 become 0.
int plainIndex(int value, int entries)
{
    return value >= 0 && value < entries ? value : 0;
}

// Must use the same locale as general(), whose text it parses back. QLocale gives 0 for text it
// cannot parse, so an empty field reads as 0.
double read(const QLineEdit* field)
{
    return QLocale().toDouble(field->text());
}

// Six significant digits, so 0.1234567 appears as 0.123457 where the decimal sign is a point.
QString general(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// The object name is more than a label for debugging: retranslateUi() finds several group boxes by
// it. The parent owns the new widget.
template <class Widget>
Widget* named(const char* name, QWidget* parent)
{
    auto* made = new Widget(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

} // namespace

TestInformation::TestInformation(QWidget* parent, clf::TestInformation* record)
    : QDialog(parent, Qt::Dialog)
{
    current = this;
    record_ = record;
    // A record passed in wins over the current project's. When neither exists, the dialog makes
    // and owns one, so record_ is never null from here on.
    if (!record_ && clf::Application::exists())
        if (clf::Project* project = clf::Application::instance()->currentProject())
            record_ = project->testInformation();
    if (!record_) {
        ownRecord = std::make_unique<clf::TestInformation>(nullptr);
        record_ = ownRecord.get();
    }
    // Has to come before the lines below, which use the pointers it stores in ui, and before
    // fill(), which needs the combo boxes to have their entries.
    setupUi();
    // A line edit does not own its validator, so each validator gets its field as parent and is
    // deleted with it.
    ui.answerAccepted->setValidator(new DoubleRangeValidator(0.0, 1e12, 9, ui.answerAccepted));
    ui.answerTheory->setValidator(new DoubleRangeValidator(0.0, 1e12, 9, ui.answerTheory));
    ui.answerTol->setValidator(new DoubleRangeValidator(0.0, 100.0, 9, ui.answerTol));
    connect(ui.saveCancelBox, &QDialogButtonBox::accepted, this, &TestInformation::save);
    connect(ui.saveCancelBox, &QDialogButtonBox::rejected, this, &TestInformation::cancel);
    // editingFinished comes from the user leaving the field or pressing Return, not from
    // setText(). fill() therefore shows the stored discrepancy without having it calculated anew.
    connect(ui.answerAccepted, &QLineEdit::editingFinished, this, &TestInformation::calcDiscrepancy);
    connect(ui.answerTheory, &QLineEdit::editingFinished, this, &TestInformation::calcDiscrepancy);
    connect(ui.pickPoint, &QPushButton::clicked, this, &TestInformation::pickPoint);
    fill();
    // Changing the window flags hides a visible window, and a modality set on a visible one takes
    // effect only after it is shown again, so both precede show().
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal);
    show();
}

TestInformation::~TestInformation()
{
    // Hiding the dialog below (QDialog's destructor) ends the editing of
    // the focused field, whose signal would reach this dialog when it is no
    // longer one: its widgets let go of it first.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    if (current == this)
        current = nullptr;
}

// Builds the widgets and layouts with hardly any text; retranslateUi(), called last, puts the
// texts in and needs all the widgets to exist.
void TestInformation::setupUi()
{
    setObjectName(QStringLiteral("TestInformation"));
    auto* outer = new QVBoxLayout(this);

    auto* runRow = new QHBoxLayout;
    ui.frequent = named<QComboBox>("frequent", this);
    ui.mode = named<QComboBox>("mode", this);
    ui.platform = named<QComboBox>("platform", this);
    ui.arch = named<QComboBox>("arch", this);
    // The two arrays run in parallel: the label at an index belongs to the combo box at the same
    // index.
    const char* const runLabels[] = {"Run", "Mode", "Platform", "architecture"};
    QComboBox* const runCombos[] = {ui.frequent, ui.mode, ui.platform, ui.arch};
    for (int index = 0; index < 4; ++index) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("label%1").arg(runLabels[index]));
        // Keeps the untranslated text on the label itself. retranslateUi() translates from this
        // property and, in its first pass, skips labels that lack it.
        label->setProperty("sourceText", QLatin1String(runLabels[index]));
        runRow->addWidget(label);
        runRow->addWidget(runCombos[index]);
    }
    runRow->addStretch();
    outer->addLayout(runRow);

    auto* answerRow = new QHBoxLayout;
    auto* answer = named<QGroupBox>("groupBox", this);
    answer->setMaximumHeight(75);
    auto* answerForm = new QFormLayout(answer);
    ui.answerAccepted = named<QLineEdit>("answerAccepted", answer);
    ui.answerTol = named<QLineEdit>("answerTol", answer);
    // The labels start empty and are not stored. retranslateUi() reaches them through the form
    // layout, from the field in the same row.
    answerForm->addRow(new QLabel(answer), ui.answerAccepted);
    answerForm->addRow(new QLabel(answer), ui.answerTol);
    answerRow->addWidget(answer);
    auto* commentsGroup = named<QGroupBox>("groupBox_5", this);
    commentsGroup->setMaximumHeight(75);
    auto* commentsLayout = new QVBoxLayout(commentsGroup);
    ui.comments = named<QPlainTextEdit>("comments", commentsGroup);
    commentsLayout->addWidget(ui.comments);
    answerRow->addWidget(commentsGroup);
    outer->addLayout(answerRow);

    ui.moreGroupBox = named<QGroupBox>("moreGroupBox", this);
    ui.moreGroupBox->setCheckable(true);
    ui.moreGroupBox->setChecked(false);
    auto* moreLayout = new QVBoxLayout(ui.moreGroupBox);
    ui.morePlainText = named<QPlainTextEdit>("morePlainText", ui.moreGroupBox);
    moreLayout->addWidget(ui.morePlainText);
    auto* pickRow = new QHBoxLayout;
    ui.pickPoint = new QPushButton(ui.moreGroupBox);
    ui.pickPoint->setObjectName(QStringLiteral("pickPoint"));
    pickRow->addWidget(ui.pickPoint);
    pickRow->addStretch();
    moreLayout->addLayout(pickRow);
    // Unchecking a group box only disables its children, so these connections also hide them and
    // the group shrinks to its title.
    connect(ui.moreGroupBox, &QGroupBox::toggled, ui.morePlainText, &QWidget::setVisible);
    connect(ui.moreGroupBox, &QGroupBox::toggled, ui.pickPoint, &QWidget::setVisible);
    // The group was unchecked before the connections were made, so no toggled signal has reached
    // these two widgets and they are hidden by hand.
    ui.morePlainText->setVisible(false);
    ui.pickPoint->setVisible(false);
    outer->addWidget(ui.moreGroupBox);

    ui.failOnDiagnosticWarning = new QCheckBox(this);
    ui.failOnDiagnosticWarning->setObjectName(QStringLiteral("failOnDiagnosticWarning"));
    outer->addWidget(ui.failOnDiagnosticWarning);

    ui.onlineGroup = named<QGroupBox>("onlineGroup", this);
    ui.onlineGroup->setCheckable(true);
    ui.onlineGroup->setChecked(true);
    auto* onlineLayout = new QVBoxLayout(ui.onlineGroup);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(ui.onlineGroup);
    nameLabel->setObjectName(QStringLiteral("labelProjectName"));
    ui.testName = named<QLineEdit>("testName", ui.onlineGroup);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(ui.testName);
    onlineLayout->addLayout(nameRow);
    auto* pageRow = new QHBoxLayout;
    auto* page = named<QGroupBox>("groupBox_4", ui.onlineGroup);
    auto* pageForm = new QFormLayout(page);
    ui.answerTheory = named<QLineEdit>("answerTheory", page);
    ui.discrepancy = named<QLineEdit>("discrepancy", page);
    // Filled by calcDiscrepancy() or from the record, not typed, yet save() reads it back like the
    // other number fields.
    ui.discrepancy->setReadOnly(true);
    ui.section = named<QLineEdit>("section", page);
    ui.subsection = named<QLineEdit>("subsection", page);
    for (QLineEdit* row : {ui.answerTheory, ui.discrepancy, ui.section, ui.subsection})
        pageForm->addRow(new QLabel(page), row);
    pageRow->addWidget(page);
    auto* projectGroup = named<QGroupBox>("groupBox_2", ui.onlineGroup);
    auto* projectLayout = new QVBoxLayout(projectGroup);
    ui.projectComments = named<QPlainTextEdit>("projectComments", projectGroup);
    ui.projectComments->setMinimumSize(100, 80);
    projectLayout->addWidget(ui.projectComments);
    pageRow->addWidget(projectGroup);
    onlineLayout->addLayout(pageRow);
    outer->addWidget(ui.onlineGroup);

    ui.saveCancelBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ui.saveCancelBox->setObjectName(QStringLiteral("SaveCancelBox"));
    outer->addWidget(ui.saveCancelBox);
    retranslateUi();
}

// Reaches the labels in three ways: by their sourceText property, by the field they sit beside,
// and by object name.
void TestInformation::retranslateUi()
{
    setWindowTitle(testInformationText("Test Information"));
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("sourceText").isValid())
            label->setText(testInformationText(label->property("sourceText").toString().toLatin1().constData()));
    // clear() drops the selection, so the row is remembered first and restored afterwards. On the
    // first call the box is still empty and its index is -1, which becomes row 0.
    const auto entries = [](QComboBox* box, std::initializer_list<const char*> texts) {
        const int index = box->currentIndex();
        box->clear();
        for (const char* text : texts)
            box->addItem(testInformationText(text));
        box->setCurrentIndex(index < 0 ? 0 : index);
    };
    // The order of these entries is tied to frequentValues: "Daily" is row 1 and stored as 1,
    // "Always" is row 0 and stored as 3. The lengths of the three lists below must agree with the
    // counts fill() passes to plainIndex(): 3, 4 and 3.
    entries(ui.frequent, {"Always", "Daily", "Before Release", "Never"});
    entries(ui.mode, {"All", "GUI", "Console"});
    entries(ui.platform, {"All", "Windows", "Mac", "Linux"});
    entries(ui.arch, {"All", "x32", "x64"});

    // Works for a field whose parent widget has a form layout; otherwise it gives null and the
    // loop below leaves that row alone.
    const auto labelOf = [](QLineEdit* row) {
        auto* form = qobject_cast<QFormLayout*>(row->parentWidget()->layout());
        return form ? qobject_cast<QLabel*>(form->labelForField(row)) : nullptr;
    };
    const struct {
        QLineEdit* row;
        const char* text;
    } labels[] = {{ui.answerAccepted, "Accepted value"}, {ui.answerTol, "Tolerance \u00b1%"},
                  {ui.answerTheory, "Theoretical benchmark"}, {ui.discrepancy, "Discrepancy %"},
                  {ui.section, "Section"}, {ui.subsection, "Subsection"}};
    for (const auto& entry : labels)
        if (QLabel* label = labelOf(entry.row))
            label->setText(testInformationText(entry.text));
    // From here on the object names are the link to setupUi(): a name changed there has to be
    // changed here too, because the results of these lookups are used without a null test.
    findChild<QLabel*>(QStringLiteral("labelProjectName"))->setText(testInformationText("Project name"));

    const QString internal = testInformationText("This comment is for internal use only");
    auto* answer = findChild<QGroupBox*>(QStringLiteral("groupBox"));
    answer->setTitle(testInformationText("Answer:"));
    auto* commentsGroup = findChild<QGroupBox*>(QStringLiteral("groupBox_5"));
    commentsGroup->setTitle(testInformationText("Comments:"));
    commentsGroup->setToolTip(internal);
    ui.comments->setToolTip(internal);
    ui.moreGroupBox->setTitle(testInformationText("More tests"));
    ui.pickPoint->setText(testInformationText("Pick point"));
    ui.failOnDiagnosticWarning->setText(testInformationText("Fail on diagnostic warning"));
    ui.onlineGroup->setTitle(testInformationText("Online page:"));
    findChild<QGroupBox*>(QStringLiteral("groupBox_4"))->setTitle(testInformationText("Page details:"));
    findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->setTitle(testInformationText("Project details comments:"));
    // Leaves the tolerance field empty; in the constructor fill() runs later and writes the
    // record's value into it.
    ui.answerTol->clear();
}

// Copies the record into the widgets. Combo values go through the index helpers, so a value
// outside the known range selects the first entry.
void TestInformation::fill()
{
    const clf::TestInformation& record = *record_;
    ui.frequent->setCurrentIndex(frequentIndex(record.frequent()));
    ui.mode->setCurrentIndex(plainIndex(record.mode(), 3));
    ui.platform->setCurrentIndex(plainIndex(record.platform(), 4));
    ui.arch->setCurrentIndex(plainIndex(record.arch(), 3));
    ui.answerTol->setText(general(record.answerTol()));
    ui.answerAccepted->setText(general(record.answerAccepted()));
    ui.answerTheory->setText(general(record.answerTheory()));
    // Same format as in calcDiscrepancy(), so a stored 12.34 shows as 12.3.
    ui.discrepancy->setText(QLocale().toString(record.discrepancy(), 'f', 1));
    ui.failOnDiagnosticWarning->setChecked(record.failOnDiagnosticWarning());
    ui.onlineGroup->setChecked(record.online());
    ui.testName->setText(record.name());
    ui.section->setText(record.section());
    ui.subsection->setText(record.subsection());
    ui.comments->setPlainText(record.comments());
    ui.projectComments->setPlainText(record.projectComments());
    const QString tests = record.temperatureTestsText();
    // Checking the group fires toggled, which reveals the text field and the pick button. With no
    // stored tests the group stays folded.
    if (!tests.isEmpty()) {
        ui.moreGroupBox->setChecked(true);
        ui.morePlainText->setPlainText(tests);
    }
    // A record without a project cannot take these two fields; save() skips them under the same
    // condition.
    if (!record.project()) {
        ui.testName->setEnabled(false);
        ui.projectComments->setEnabled(false);
    }
}

// An unchecked group passes whatever its text holds, because save() then clears the tests instead
// of reading that text.
bool TestInformation::validateTemperatureTests()
{
    if (!ui.moreGroupBox->isChecked())
        return true;
    // Splitting keeps empty parts: text ending in a line break yields one more, empty line, and an
    // empty field yields a single empty line. Each of them is put to the test below.
    const QStringList lines = ui.morePlainText->toPlainText().split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (!clf::isTemperatureTestLine(line))
            return false;
    return true;
}

// Validation comes before the first setter, so a refused save leaves the record unchanged and the
// dialog open for correction.
void TestInformation::save()
{
    if (!validateTemperatureTests()) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(
                testInformationText("Cannot read points used for temperature values, please check or delete."),
                clf::Application::Warning, clf::Application::Ok);
        return;
    }
    clf::TestInformation& record = *record_;
    // Saving enables the record, whatever its state was before.
    record.setEnabled(true);
    // A combo box with nothing selected reports -1; the maximum turns that into row 0 and keeps
    // the table index in range. Row 3 ("Never") is stored as 0.
    record.setFrequent(frequentValues[std::max(0, ui.frequent->currentIndex())]);
    record.setMode(std::max(0, ui.mode->currentIndex()));
    record.setPlatform(std::max(0, ui.platform->currentIndex()));
    record.setArch(std::max(0, ui.arch->currentIndex()));
    record.setAnswerTol(read(ui.answerTol));
    record.setAnswerAccepted(read(ui.answerAccepted));
    record.setAnswerTheory(read(ui.answerTheory));
    record.setDiscrepancy(read(ui.discrepancy));
    record.setFailOnDiagnosticWarning(ui.failOnDiagnosticWarning->isChecked());
    record.setOnline(ui.onlineGroup->isChecked());
    if (record.project()) {
        record.setName(ui.testName->text());
        record.setProjectComments(ui.projectComments->toPlainText());
    }
    record.setSection(ui.section->text());
    record.setSubsection(ui.subsection->text());
    record.setComments(ui.comments->toPlainText());
    // Unchecking the group discards the record's tests, even when the hidden field still has text.
    if (ui.moreGroupBox->isChecked())
        record.setTemperatureTestsText(ui.morePlainText->toPlainText());
    else
        record.temperatureTests().clear();
    // accept() hides the dialog but need not destroy it, so the pointer is cleared here rather
    // than left to the destructor.
    current = nullptr;
    accept();
}

// Has nothing to undo, since the edits so far live in the widgets alone.
void TestInformation::cancel()
{
    current = nullptr;
    reject();
}

// Relates the difference to the theoretical value: accepted 1.9 against theory 2 gives 0.1 / 2 x
// 100, shown as 5.0. The result is kept only as text, which save() later parses.
void TestInformation::calcDiscrepancy()
{
    const double accepted = read(ui.answerAccepted);
    const double theory = read(ui.answerTheory);
    ui.discrepancy->setText(QLocale().toString(std::fabs(theory - accepted) / theory * 100.0, 'f', 1));
}

// Hiding is also what arms pickedPointReady(), which returns at once while the dialog is visible.
// current stays set, so the dialog can still be found when the pick is done.
void TestInformation::pickPoint()
{
    if (clf::Application::exists())
        clf::Application::instance()->output(testInformationText("Move cursor on the viewer then click escape."));
    hide();
}

void TestInformation::pickedPointReady()
{
    if (isVisible())
        return;
    show();
    // The tolerance is taken from the field as it stands now, saved or not, and becomes part of
    // the new line.
    const double tolerance = read(ui.answerTol);
    QStringList texts;
    // Without a current form or viewer the list stays empty, and an empty line from
    // temperatureTestLine() ends in the warning below.
    if (Form* form = Form::currentForm)
        if (Viewer* view = form->viewer())
            texts = view->infoLines();
    const QString line = clf::temperatureTestLine(texts, tolerance);
    if (line.isEmpty()) {
        if (clf::Application::exists())
            clf::Application::instance()->messageBox(
                testInformationText("Did not read temperature for the picked point!"), clf::Application::Warning,
                clf::Application::Ok);
        return;
    }
    // Appends a paragraph and keeps the earlier ones, so repeated picks collect one test per line.
    ui.morePlainText->appendPlainText(line);
}

} // namespace clv
