/*
 * Builds the form for a new structural definition inside a dialog and keeps it in step with the
 * user's choices. The constructor lays out the widgets through setupUi, then fills in the start
 * values, the default name and the type list, and finally shows the first type's page. After that
 * signals drive it: a type change switches the property page, and the colour button works on
 * color_. The result stays in the widgets and in color_, where the host picks it up through the
 * accessors.
 */
#include "zelk/gui/MaterialDialogBase.h"

#include "clv/window/FormText.h"
#include "kernel/Application.h"
#include "zelk/Project.h"
#include "zelk/gui/ColorSwatch.h"
#include "zelk/gui/MaterialsStackWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace zelk {

namespace {

const clv::FormText newMaterialText("CreateNewMaterialDialog");

// The layout is returned without a parent; the caller has to add it to another layout, which then
// owns it.
QHBoxLayout* row(const char* name, int margins)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(6);
    layout->setContentsMargins(margins, margins, margins, margins);
    return layout;
}

// Takes the spare width of its row, so that whatever is added after it sits at the right edge. The
// layout it is added to owns it.
QSpacerItem* pushRight()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

// The parent must not be null: it owns this object and is also the dialog that setupUi fills.
MaterialDialogBase::MaterialDialogBase(QDialog* parent)
    : QObject(parent)
{
    setupUi(parent);
    // 0.25 goes into the thickness field of each type that has one; the other start values are
    // fixed in setStartValues.
    ui.stackMatProps->setStartValues(0.25);
    // With no application, or no current project of this class, the cast gives null and the name
    // field starts empty.
    if (auto* project = dynamic_cast<Project*>(clf::Application::exists() ? clf::Application::instance()->currentProject()
                                                                           : nullptr))
        ui.lineEditName->setText(project->newPhysicalDefinitionName());
    paintSwatch(ui.colorLabel, color_);
    connect(ui.PushButtonColor, &QPushButton::clicked, this, &MaterialDialogBase::showColorsDialog);
    connect(ui.buttonOk, &QPushButton::clicked, this, &MaterialDialogBase::ok);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &MaterialDialogBase::cancel);
    // The entries stand in page order, because typeChanged passes the index on as the page number:
    // index 2, Masonry, shows the third page. They are added before the signal is connected, so
    // filling the box switches no page.
    for (const char* type : {"Flexural", "Rigid", "Masonry", "Opening", "Von Mises"})
        ui.typeComboBox->addItem(QCoreApplication::translate("zelk::MaterialDialogBase", type));
    connect(ui.typeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MaterialDialogBase::typeChanged);
    ui.typeComboBox->setCurrentIndex(MaterialsStackWidget::Flexural);
    // The box made its first entry current while it was filled, and setCurrentIndex emits nothing
    // when the index stays the same, so the page is also set directly.
    typeChanged(MaterialsStackWidget::Flexural);
}

void MaterialDialogBase::setupUi(QDialog* host)
{
    // A name the host already has is kept.
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("CreateNewMaterialDialog"));
    host->resize(495, 368);
    host->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    ui.hostLayout = new QVBoxLayout(host);
    ui.hostLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    ui.hostLayout->setSpacing(6);
    ui.hostLayout->setContentsMargins(11, 11, 11, 11);

    ui.hboxLayout = row("hboxLayout", 0);
    ui.hboxLayout->addItem(pushRight());
    ui.typeLabel = new QLabel(host);
    ui.typeLabel->setObjectName(QStringLiteral("typeLabel"));
    ui.typeComboBox = new QComboBox(host);
    ui.typeComboBox->setObjectName(QStringLiteral("typeComboBox"));
    ui.typeComboBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    ui.hboxLayout->addWidget(ui.typeLabel);
    ui.hboxLayout->addWidget(ui.typeComboBox);
    ui.hostLayout->addLayout(ui.hboxLayout);

    ui.groupBoxMaterialAttributes = new QGroupBox(host);
    ui.groupBoxMaterialAttributes->setObjectName(QStringLiteral("groupBoxMaterialAttributes"));
    auto* attributes = new QVBoxLayout(ui.groupBoxMaterialAttributes);
    attributes->setObjectName(QStringLiteral("verticalLayout"));
    attributes->setSpacing(6);
    attributes->setContentsMargins(11, 11, 11, 11);
    QHBoxLayout* nameRow = row("hboxLayout1", 0);
    ui.textLabelSoilName = new QLabel(ui.groupBoxMaterialAttributes);
    ui.textLabelSoilName->setObjectName(QStringLiteral("textLabelSoilName"));
    ui.textLabelSoilName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.textLabelSoilName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.textLabelSoilName->setWordWrap(true);
    ui.lineEditName = new QLineEdit(ui.groupBoxMaterialAttributes);
    ui.lineEditName->setObjectName(QStringLiteral("lineEditName"));
    ui.lineEditName->setMinimumWidth(203);
    nameRow->addWidget(ui.textLabelSoilName);
    nameRow->addWidget(ui.lineEditName);
    attributes->addLayout(nameRow);
    QHBoxLayout* colorRow = row("hboxLayout2", 3);
    colorRow->addItem(pushRight());
    // Supplies the button and the swatch through the two ui members, which are null until here;
    // the tab order, the texts and the constructor need them afterwards.
    addColorButton(ui.groupBoxMaterialAttributes, colorRow, ui.PushButtonColor, ui.colorLabel);
    attributes->addLayout(colorRow);
    ui.hostLayout->addWidget(ui.groupBoxMaterialAttributes);

    ui.groupBoxSoilProperties = new QGroupBox(host);
    ui.groupBoxSoilProperties->setObjectName(QStringLiteral("groupBoxSoilProperties"));
    // The vertical stretch gives extra height to the property pages when the dialog grows, not to
    // the attributes box above.
    QSizePolicy properties(QSizePolicy::Expanding, QSizePolicy::Preferred);
    properties.setVerticalStretch(2);
    ui.groupBoxSoilProperties->setSizePolicy(properties);
    auto* pages = new QVBoxLayout(ui.groupBoxSoilProperties);
    pages->setObjectName(QStringLiteral("verticalLayout_4"));
    pages->setSpacing(0);
    pages->setContentsMargins(0, 0, 0, 0);
    ui.stackMatProps = new MaterialsStackWidget(ui.groupBoxSoilProperties);
    ui.stackMatProps->setObjectName(QStringLiteral("stackMatProps"));
    pages->addWidget(ui.stackMatProps);
    ui.hostLayout->addWidget(ui.groupBoxSoilProperties);

    QHBoxLayout* buttons = row("hboxLayout3", 0);
    buttons->addItem(pushRight());
    ui.buttonOk = new QPushButton(host);
    ui.buttonOk->setObjectName(QStringLiteral("buttonOk"));
    // Enter accepts, wherever the focus is.
    ui.buttonOk->setDefault(true);
    ui.buttonCancel = new QPushButton(host);
    ui.buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(ui.buttonOk);
    buttons->addWidget(ui.buttonCancel);
    ui.hostLayout->addLayout(buttons);

    // Each call moves its second widget right behind its first, so the pairs have to be chained
    // from the start of the order to its end.
    QWidget::setTabOrder(ui.typeComboBox, ui.lineEditName);
    QWidget::setTabOrder(ui.lineEditName, ui.PushButtonColor);
    QWidget::setTabOrder(ui.PushButtonColor, ui.buttonOk);
    QWidget::setTabOrder(ui.buttonOk, ui.buttonCancel);
    // Comes last because it writes to widgets from all parts of the form.
    retranslateUi(host);
}

void MaterialDialogBase::retranslateUi(QDialog* host)
{
    host->setWindowTitle(newMaterialText("Create New Structural Definition"));
    ui.typeLabel->setText(newMaterialText("Type"));
    ui.groupBoxMaterialAttributes->setTitle(newMaterialText("Attributes"));
    ui.textLabelSoilName->setText(newMaterialText("Structural definition name"));
    ui.PushButtonColor->setText(newMaterialText("Color"));
    ui.groupBoxSoilProperties->setTitle(newMaterialText("Properties"));
    ui.buttonOk->setText(newMaterialText("&OK"));
    ui.buttonCancel->setText(newMaterialText("&Cancel"));
}

// The fields are not checked before the signal goes out; the receiver finds them as they stand, an
// empty name included.
void MaterialDialogBase::ok() { emit accepted(); }

void MaterialDialogBase::cancel() { emit rejected(); }

void MaterialDialogBase::showColorsDialog()
{
    chooseSwatchColor(color_, ui.colorLabel);
}

void MaterialDialogBase::showDiagramsDialog() {}

void MaterialDialogBase::typeChanged(int index) { ui.stackMatProps->showPage(index); }

} // namespace zelk
