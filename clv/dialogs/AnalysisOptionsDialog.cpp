/*
 * Builds the options form in code and moves values between its fields and the current project. The
 * constructor creates the widgets through setupUi, then adds validators and connections.
 * showOptions fills the fields and turns to the standard page, and a click on OK closes the dialog
 * and then runs applySettings, which checks the numbers before it stores them. Between these calls
 * the widgets are the sole holders of edited values, and the project is looked up afresh each
 * time.
 */
#include "clv/dialogs/AnalysisOptionsDialog.h"

#include "clv/properties/DoubleRangeValidator.h"
#include "clv/window/FormText.h"
#include "eng/Project.h"
#include "kernel/Application.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace clv {

namespace {

// Both numbers are positions in the stacked widget and must match the order in which setupUi adds
// the pages: the one with the fields first, the empty one second.
constexpr int standardPage = 1;
constexpr int advancedPage = 0;

const FormText analysisOptionsText("AnalysisOptionsBase");

// Writes up to six significant digits in the user's locale, the locale applySettings reads with:
// 0.1234567 shows as 0.123457, or with a decimal comma where the locale has one.
QString shown(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// The fixed maximum width keeps the fields equally narrow, so they line up at the right edge
// behind the spacers of fieldRow.
QLineEdit* numberField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumHeight(20);
    field->setMaximumWidth(80);
    return field;
}

// A right-aligned label and its field behind an expanding spacer.
QHBoxLayout* fieldRow(const char* labelName, const QString& text, QLineEdit* field, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    row->addWidget(field);
    return row;
}

} // namespace

AnalysisOptions::AnalysisOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
    , ui(new Ui)
{
    // Has to come first: the validators and connections below use the widgets it creates.
    setupUi();
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    // A line edit does not own its validator, so the dialog is given as the parent that deletes
    // it.
    ui->lineEditStrengthTolerance->setValidator(new DoubleRangeValidator(0.0, 100.0, 2, this));
    ui->lineEditTargetFactor->setValidator(new DoubleRangeValidator(0.0, 100.0, 2, this));
    ui->lineEditArtificialCoh->setValidator(new DoubleRangeValidator(0.0, 1.0, 4, this));
    // After accept(), which the form connected first.
    connect(ui->okButton, &QPushButton::clicked, this, &AnalysisOptions::applySettings);
    connect(ui->resetButton, &QPushButton::clicked, this, &AnalysisOptions::resetUi);
    // Reacts to pressed, so the page changes when the mouse button goes down, not on release.
    connect(ui->pushButtonAdvanced, &QPushButton::pressed, this, &AnalysisOptions::toggleAdvanced);
}

AnalysisOptions::~AnalysisOptions()
{
    // Frees the struct of pointers alone. The widgets are children of the dialog, and the QWidget
    // destructor deletes them afterwards.
    delete ui;
}

void AnalysisOptions::setupUi()
{
    setObjectName(QStringLiteral("AnalysisOptionsBase"));
    resize(364, 250);
    setMinimumHeight(250);
    setSizeGripEnabled(true);
    setWindowTitle(analysisOptionsText("Analysis Options"));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto* group = new QGroupBox(analysisOptionsText("Factor strength(s)"), this);
    group->setObjectName(QStringLiteral("groupBox_3"));
    group->setMinimumSize(100, 120);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    groupLayout->setSpacing(5);
    groupLayout->setContentsMargins(7, 5, 7, 5);

    ui->lineEditStrengthTolerance = numberField("lineEditStrengthTolerance", group);
    groupLayout->addLayout(fieldRow("precisionLabel_2", analysisOptionsText("Solution tolerance (%)"),
                                    ui->lineEditStrengthTolerance, group));

    auto* advancedRow = new QHBoxLayout;
    advancedRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->pushButtonAdvanced = new QPushButton(analysisOptionsText("Advanced..."), group);
    ui->pushButtonAdvanced->setObjectName(QStringLiteral("pushButtonAdvanced"));
    // First in the focus chain: Enter there still means OK.
    ui->pushButtonAdvanced->setAutoDefault(false);
    advancedRow->addWidget(ui->pushButtonAdvanced);
    groupLayout->addLayout(advancedRow);

    ui->stackedWidget = new QStackedWidget(group);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ui->stackedWidget->setMinimumHeight(100);
    // Created without a parent; the stacked widget becomes its owner when the page is added below.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    ui->lineEditTargetFactor = numberField("lineEditTargetFactor", page);
    pageLayout->addLayout(
        fieldRow("precisionLabel_3", analysisOptionsText("Factor on load(s)"), ui->lineEditTargetFactor, page));
    ui->lineEditArtificialCoh = numberField("lineEditArtificialCoh", page);
    pageLayout->addLayout(fieldRow("precisionLabel_4",
                                   QCoreApplication::translate("AnalysisOptionsBase",
                                                               "Artificial cohesion (kN/m\u00b2(kPa))"),
                                   ui->lineEditArtificialCoh, page));
    ui->checkBoxUserAdequacy = new QCheckBox(analysisOptionsText("Automatic adequacy on load(s)"), page);
    ui->checkBoxUserAdequacy->setObjectName(QStringLiteral("checkBoxUserAdequacy"));
    // The box right of its text, in line with the fields above.
    ui->checkBoxUserAdequacy->setLayoutDirection(Qt::RightToLeft);
    pageLayout->addWidget(ui->checkBoxUserAdequacy);
    // The standard page is blank: turning to it hides the advanced fields while the stack keeps
    // its place in the group.
    auto* emptyPage = new QWidget;
    emptyPage->setObjectName(QStringLiteral("page_2"));
    // The order of these two calls gives this page index 0 and the empty one index 1, as
    // advancedPage and standardPage expect.
    ui->stackedWidget->addWidget(page);
    ui->stackedWidget->addWidget(emptyPage);
    groupLayout->addWidget(ui->stackedWidget);
    verticalLayout->addWidget(group);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(34, 26, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui->okButton = new QPushButton(analysisOptionsText("OK"), this);
    ui->okButton->setObjectName(QStringLiteral("okButton"));
    ui->okButton->setDefault(true);
    ui->cancelButton = new QPushButton(analysisOptionsText("Cancel"), this);
    ui->cancelButton->setObjectName(QStringLiteral("cancelButton"));
    ui->resetButton = new QPushButton(analysisOptionsText("Reset"), this);
    ui->resetButton->setObjectName(QStringLiteral("resetButton"));
    horizontalLayout->addWidget(ui->okButton);
    horizontalLayout->addWidget(ui->cancelButton);
    horizontalLayout->addWidget(ui->resetButton);
    verticalLayout->addLayout(horizontalLayout);
    setTabOrder(ui->okButton, ui->cancelButton);
    setTabOrder(ui->cancelButton, ui->resetButton);

    // Slots run in the order they were connected. accept() hides the dialog without destroying its
    // widgets, so applySettings can still read them, and a number it refuses is reported once the
    // dialog has closed.
    connect(ui->okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Leaves the advanced page current, so the first showOptions goes through toggleAdvanced and
    // sets page and button text together.
    ui->stackedWidget->setCurrentIndex(advancedPage);
}

void AnalysisOptions::showOptions()
{
    // Without a current project the fields keep the texts they had.
    if (eng::Project* project = eng::Project::current()) {
        ui->lineEditStrengthTolerance->setText(shown(project->solutionTolerance()));
        ui->lineEditTargetFactor->setText(shown(project->targetAF()));
        ui->lineEditArtificialCoh->setText(shown(project->artificialStrengthIntercept()));
        ui->checkBoxUserAdequacy->setChecked(project->automaticAdequacyOnLoad());
    }
    // Toggles from the advanced page alone, so the dialog opens on the standard page however it
    // was left: index 0 becomes 1, and index 1 stays.
    if (ui->stackedWidget->currentIndex() == advancedPage)
        toggleAdvanced();
    show();
}

void AnalysisOptions::toggleAdvanced()
{
    // The button names the page it leads to, not the one on view: on the advanced page it reads
    // "Standard...".
    if (ui->stackedWidget->currentIndex() == standardPage) {
        ui->stackedWidget->setCurrentIndex(advancedPage);
        ui->pushButtonAdvanced->setText(tr("Standard..."));
    } else {
        ui->stackedWidget->setCurrentIndex(standardPage);
        ui->pushButtonAdvanced->setText(tr("Advanced..."));
    }
}

void AnalysisOptions::applySettings()
{
    // Asked for again here because the dialog does not block: the project may have changed or gone
    // since showOptions filled the fields.
    eng::Project* project = eng::Project::current();
    if (!project)
        return;
    struct Field {
        QLineEdit* edit;
        QString name;
        double value;
    };
    // The order matters, since the values are stored by index below. Each value starts at 0, which
    // is what an empty field leaves.
    Field fields[] = {{ui->lineEditStrengthTolerance, analysisOptionsText("Solution tolerance (%)"), 0.0},
                      {ui->lineEditTargetFactor, analysisOptionsText("Factor on load(s)"), 0.0},
                      {ui->lineEditArtificialCoh, analysisOptionsText("Artificial cohesion (kN/m\u00b2(kPa))"), 0.0}};
    // Reads the three fields before anything is stored, so one bad entry leaves the project
    // unchanged. With 1, abc and 0.1 the loop stops at the second field, names it in the output
    // and the tolerance of 1 is not stored either.
    for (Field& field : fields) {
        // Spaces around a number are ignored, and a field of spaces alone counts as empty.
        const QString text = field.edit->text().trimmed();
        if (text.isEmpty())
            continue;
        bool ok = false;
        // Has to use the same locale as shown(), or a value displayed with a decimal comma would
        // not read back.
        field.value = QLocale().toDouble(text, &ok);
        if (!ok) {
            clf::Application::instance()->output(
                tr("The analysis options were not changed: \"%1\" is not a number (%2).").arg(text, field.name));
            return;
        }
    }
    // Reached when each field was empty or held a number; no step from here on returns early.
    project->setSolutionTolerance(fields[0].value);
    project->setTargetAF(fields[1].value);
    project->setArtificialStrengthIntercept(fields[2].value);
    project->setAutomaticAdequacyOnLoad(ui->checkBoxUserAdequacy->isChecked());
}

// Touches the widgets alone. The values reach the project through OK; after Cancel, the next
// showOptions fills the fields from the current project again.
void AnalysisOptions::resetUi()
{
    ui->lineEditStrengthTolerance->setText(QStringLiteral("1.0"));
    ui->lineEditTargetFactor->setText(QStringLiteral("1.0"));
    ui->lineEditArtificialCoh->setText(QStringLiteral("0.1"));
    ui->checkBoxUserAdequacy->setChecked(true);
}

} // namespace clv
