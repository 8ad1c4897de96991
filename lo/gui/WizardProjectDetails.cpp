/*
 * Moves project details between the current project and a one-page form: load() reads the project
 * into the fields and apply() writes them back. For a new project defaults() first puts names into
 * the project, then calls load() to show them, and raises saveDefaults so that the next successful
 * apply() also stores the names in the settings. Title, comments and tags belong to every project;
 * the other details need an eng::Project and are skipped for another kind. The tags field has its
 * own handling, which keeps a ";" behind the cursor.
 */
#include "lo/gui/WizardProjectDetails.h"

#include "clv/window/Form.h"
#include "clv/window/FormText.h"
#include "clv/window/TestInformation.h"
#include "eng/Project.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"
#include "platform/system/System.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace lo {

namespace {

const clv::FormText projectDetailsText("WizardProjectDetailsBase");

// The registered owner or organisation of the machine; "None" where there is
// no such record (every platform but Windows).
QString registered(const char* name)
{
    const QString value = platform::registryValue(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"), QLatin1String(name));
    // The result is therefore never empty, which defaults() builds on.
    return value.isEmpty() ? QStringLiteral("None") : value;
}

// The label starts without text; retranslateUi() supplies it.
QLabel* rowLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(80);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* rowField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumWidth(100);
    return field;
}

} // namespace

WizardProjectDetails::WizardProjectDetails(QWidget* parent)
    : clv::WizardTabs(parent)
{
    // Creates the widgets, so it must precede the connections and the event filter.
    setupUi();
    connect(ui.testInformationButton, &QPushButton::clicked, this, &WizardProjectDetails::showTestInformation);
    connect(ui.lineEditTags, &QLineEdit::cursorPositionChanged, this, &WizardProjectDetails::updateTagsMask);
    // Lets eventFilter() see clicks that the cursor signal does not report.
    ui.lineEditTags->installEventFilter(this);
    QString placeholder = projectDetailsText("Add tags to help find projects later.");
    const QString example = clf::product().tagsExample;
    // The product's example, if it has one, follows the general hint after a space.
    if (!example.isEmpty())
        placeholder += QLatin1Char(' ') + projectDetailsText(qPrintable(example));
    ui.lineEditTags->setPlaceholderText(placeholder);
}

void WizardProjectDetails::setupUi()
{
    setObjectName(QStringLiteral("WizardProjectDetailsBase"));
    resize(627, 546);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ui.tabWidgetProject = new QTabWidget(this);
    ui.tabWidgetProject->setObjectName(QStringLiteral("tabWidgetProject"));
    outer->addWidget(ui.tabWidgetProject);
    pageTabBar = ui.tabWidgetProject->tabBar();
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    ui.tabWidgetProject->addTab(general, QString());
    auto* grid = new QGridLayout(general);

    // Each row points at the Ui members to fill, so one loop creates the widgets and stores them.
    // The row of nulls stands for the dividing line.
    const struct {
        QLabel** label;
        const char* labelName;
        QLineEdit** field;
        const char* fieldName;
    } rows[] = {
        {&ui.textLabelProjectName, "textLabelProjectName", &ui.lineEditTitle, "lineEditTitle"},
        {&ui.textLabelRef, "textLabelRef", &ui.lineEditRef, "lineEditRef"},
        {&ui.textLabelLocation, "textLabelLocation", &ui.lineEditLocation, "lineEditLocation"},
        {&ui.textLabelMap, "textLabelMap", &ui.lineEditMap, "lineEditMap"},
        {nullptr, nullptr, nullptr, nullptr},
        {&ui.textLabelAssessorName, "textLabelAssessorName", &ui.lineEditAssessorName, "lineEditAssessorName"},
        {&ui.labelAssessorOrganization, "labelAssessorOrganization", &ui.lineEditAssessorOrganization,
         "lineEditAssessorOrganization"},
    };
    int line = 0;
    for (const auto& row : rows) {
        if (!row.label) {
            auto* rule = new QFrame(general);
            rule->setObjectName(QStringLiteral("line"));
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            grid->addWidget(rule, line++, 0, 1, 2);
            continue;
        }
        *row.label = rowLabel(row.labelName, general);
        *row.field = rowField(row.fieldName, general);
        // Label and field share a grid row, so only the second call advances the counter.
        grid->addWidget(*row.label, line, 0);
        grid->addWidget(*row.field, line++, 1);
    }
    // Stays only while there is no project; load() replaces it with the project's title.
    ui.lineEditTitle->setText(QStringLiteral("New Project"));

    auto* commentsRow = new QHBoxLayout;
    ui.commentsLabel = new QLabel(general);
    // This object name differs from the member's name, so a lookup by object name has to use this
    // one.
    ui.commentsLabel->setObjectName(QStringLiteral("textLabel2_2_2_3_2_2"));
    ui.testInformationButton = new QPushButton(general);
    ui.testInformationButton->setObjectName(QStringLiteral("testInformationButton"));
    commentsRow->addWidget(ui.commentsLabel);
    commentsRow->addStretch();
    commentsRow->addWidget(ui.testInformationButton);
    grid->addLayout(commentsRow, line++, 0, 1, 2);
    ui.textEditComments = new QPlainTextEdit(general);
    ui.textEditComments->setObjectName(QStringLiteral("textEditComments"));
    ui.textEditComments->setMinimumHeight(20);
    grid->addWidget(ui.textEditComments, line++, 0, 1, 2);
    ui.textLabelTags = new QLabel(general);
    ui.textLabelTags->setObjectName(QStringLiteral("textLabelTags"));
    ui.textLabelTags->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(ui.textLabelTags, line++, 0, 1, 2);
    ui.lineEditTags = new QLineEdit(general);
    ui.lineEditTags->setObjectName(QStringLiteral("lineEditTags"));
    ui.lineEditTags->setMinimumWidth(500);
    grid->addWidget(ui.lineEditTags, line++, 0, 1, 2);
    // Last, since it writes to the labels, the button and the tab created above.
    retranslateUi();
}

void WizardProjectDetails::retranslateUi()
{
    setWindowTitle(projectDetailsText("Project Details"));
    ui.textLabelProjectName->setText(projectDetailsText("Project name"));
    ui.textLabelRef->setText(projectDetailsText("Reference number"));
    ui.textLabelLocation->setText(projectDetailsText("Location"));
    ui.textLabelMap->setText(projectDetailsText("Map reference"));
    ui.textLabelAssessorName->setText(projectDetailsText("Engineer name"));
    ui.labelAssessorOrganization->setText(projectDetailsText("Organization"));
    ui.commentsLabel->setText(projectDetailsText("Comments:"));
    ui.testInformationButton->setText(projectDetailsText("Test Information..."));
    ui.textLabelTags->setText(projectDetailsText("Tags:"));
    ui.lineEditTags->setInputMask(QString());
    // Tags already loaded do not survive this, so load() has to come after retranslateUi().
    ui.lineEditTags->clear();
    // Tab 0 is the single page added by setupUi(), with an empty title until now.
    ui.tabWidgetProject->setTabText(0, projectDetailsText("General"));
}

void WizardProjectDetails::defaults()
{
    const clf::Product& product = clf::product();
    // Hidden fields still take part in load() and apply(), so a value the project already holds is
    // written back unchanged.
    if (!product.projectLocation) {
        ui.textLabelLocation->hide();
        ui.lineEditLocation->hide();
    }
    if (!product.projectMapReference) {
        ui.textLabelMap->hide();
        ui.lineEditMap->hide();
    }
    clf::Settings* settings = clf::Settings::instance();
    QString engineer = settings ? settings->defaultAssessor() : QString();
    QString organisation = settings ? settings->defaultOrganization() : QString();
    // A stored name wins; a missing settings object counts as no stored name. From here on both
    // names hold at least "None".
    if (engineer.isEmpty())
        engineer = registered("RegisteredOwner");
    if (organisation.isEmpty())
        organisation = registered("RegisteredOrganization");
    // The names go into the project rather than the fields, because load() below overwrites the
    // fields from the project.
    if (auto* project = dynamic_cast<eng::Project*>(clf::Project::current())) {
        if (!engineer.isEmpty())
            project->setEngineer(engineer);
        if (!organisation.isEmpty())
            project->setOrganization(organisation);
    }
    // Arms the storing of defaults for the next apply(). A page filled by load() alone leaves the
    // flag down.
    saveDefaults = true;
    load();
}

void WizardProjectDetails::load()
{
    clf::Project* project = clf::Project::current();
    // Without a project the fields keep what they show.
    if (project) {
        ui.lineEditTitle->setText(project->title().toQString());
        if (auto* details = dynamic_cast<eng::Project*>(project)) {
            ui.lineEditAssessorName->setText(details->engineer());
            ui.lineEditAssessorOrganization->setText(details->organization());
            ui.lineEditLocation->setText(details->location());
            ui.lineEditRef->setText(details->reference());
            ui.lineEditMap->setText(details->mapReference());
        }
        ui.textEditComments->setPlainText(project->comments().toQString());
        // setText() puts the cursor at the end, and that move can reach updateTagsMask(): tags
        // "a;b" are then shown as "a;b;".
        ui.lineEditTags->setText(project->tags().toQString());
    }
    ui.testInformationButton->show();
}

void WizardProjectDetails::apply()
{
    clf::Project* project = clf::Project::current();
    // Returns before the flag is reset, so names armed by defaults() can still be stored by a
    // later apply().
    if (!project)
        return;
    auto* details = dynamic_cast<eng::Project*>(project);
    project->setTitle(clf::String(ui.lineEditTitle->text()));
    if (details) {
        details->setEngineer(ui.lineEditAssessorName->text());
        details->setOrganization(ui.lineEditAssessorOrganization->text());
        details->setLocation(ui.lineEditLocation->text());
        details->setReference(ui.lineEditRef->text());
        details->setMapReference(ui.lineEditMap->text());
    }
    project->setComments(clf::String(ui.textEditComments->toPlainText()));
    project->setTags(clf::String(ui.lineEditTags->text()));
    // Edited details are asked about on Close like any other change.
    project->setModified(true);
    if (clv::Form* form = clv::Form::currentForm)
        form->modified(true);
    // Runs after the setters above, so the names read back from the project are the ones just
    // entered.
    if (saveDefaults && details) {
        if (clf::Settings* settings = clf::Settings::instance()) {
            settings->setDefaultAssessor(details->engineer());
            settings->saveDefaultAssessor();
            settings->setDefaultOrganization(details->organization());
            settings->saveDefaultOrganization();
        }
    }
    // Lowered even if nothing could be stored; applying the same page again leaves the defaults
    // alone until defaults() runs anew.
    saveDefaults = false;
}

void WizardProjectDetails::showTestInformation()
{
    clv::TestInformation dialog(this);
    dialog.exec();
}

// Typing "a" into an empty field puts the cursor at 1, the end, so the text becomes "a;" with the
// cursor back at 1. Typing "b" gives "ab;" with the cursor at 2, short of the end, and nothing is
// added. Deleting the last ";" at the end brings it back.
void WizardProjectDetails::updateTagsMask(int oldPos, int newPos)
{
    Q_UNUSED(oldPos)
    QLineEdit* tags = ui.lineEditTags;
    const QString text = tags->text();
    // A cursor placed after the closing ";" adds no second one; a letter typed there starts the
    // next tag, so "ab;c" becomes "ab;c;".
    if (newPos != text.size() || text.endsWith(QLatin1Char(';')))
        return;
    // Setting the text and the cursor are moves too; with signals blocked they do not call this
    // slot again.
    const QSignalBlocker quiet(tags);
    tags->setText(text + QLatin1Char(';'));
    // The local text is still the old one, so its size is the position just before the new ";".
    tags->setCursorPosition(text.size());
}

bool WizardProjectDetails::eventFilter(QObject* watched, QEvent* event)
{
    // An empty field has its cursor at 0, which is also its end, so the call with 0 leaves ";"
    // with the cursor before it.
    if (watched == ui.lineEditTags
        && event->type() == QEvent::MouseButtonRelease && ui.lineEditTags->text().isEmpty())
        updateTagsMask(0, 0);
    // The click is not swallowed here; the base class decides what happens to it.
    return clv::WizardTabs::eventFilter(watched, event);
}

} // namespace lo
