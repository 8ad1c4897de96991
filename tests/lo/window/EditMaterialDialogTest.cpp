// The definitions dialog of the layout-optimisation layer outside the
// product: which boxes it offers in which order, independent boxes unless
// one choice is asked for, and OK adding to every zone before removing.
#include "GuiFixture.h"

#include "eng/SingleDefinitionMode.h"
#include "kernelObj/Container.h"
#include "lo/Material.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Project.h"
#include "lo/Zone.h"
#include "lo/gui/EditMaterialDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace {

// A zone that writes down each change of its definitions.
class RecordingZone : public lo::Zone {
public:
    // Keeps a reference to the log, so one list serves both zones and shows the order of changes
    // across them. The list must outlive the zone.
    RecordingZone(QStringList& log, const QString& name)
        : log_(log)
        , name_(name)
    {
    }
    void addPhysicalDefinition(eng::PhysicalDefinition* definition) override
    {
        // The entry is written before the call is passed on, as verb, definition name and zone
        // name, for example "add B Z1".
        log_ << QStringLiteral("add %1 %2").arg(definition->name().toQString(), name_);
        lo::Zone::addPhysicalDefinition(definition);
    }
    void removePhysicalDefinition(eng::PhysicalDefinition* definition) override
    {
        log_ << QStringLiteral("remove %1 %2").arg(definition->name().toQString(), name_);
        lo::Zone::removePhysicalDefinition(definition);
    }

private:
    QStringList& log_;
    QString name_;
};

class EditMaterialDialogTest : public GuiTest {
protected:
    // The application name is set before startApplication(), and the project is handed over before
    // definitions and zones are put into it.
    void SetUp() override
    {
        GuiTest::SetUp();
        QCoreApplication::setApplicationName(QStringLiteral("slabs"));
        startApplication();
        project = new lo::Project(4);
        application->setProject(project);
        // The read-only definition is added first although the dialog is expected to list it last,
        // so the order "A", "B", "Built in" cannot come from insertion order.
        builtIn = define("Built in", true);
        a = define("A", false);
        b = define("B", false);
        for (const char* name : {"Z1", "Z2"}) {
            auto* zone = new RecordingZone(log, QLatin1String(name));
            project->parts()->add(zone);
            zones << zone;
        }
    }
    // The project is unset before it is deleted, so the application is not left pointing at a
    // destroyed object. The application name is process-wide and has to be put back for the tests
    // that follow.
    void TearDown() override
    {
        application->unsetProject(project);
        delete project;
        QCoreApplication::setApplicationName(QStringLiteral("zelk"));
        GuiTest::TearDown();
    }
    lo::PhysicalDefinition* define(const char* name, bool readOnly)
    {
        auto* material = new lo::Material;
        material->setName(QString::fromLatin1(name));
        auto* definition = new lo::PhysicalDefinition(material);
        definition->setReadOnly(readOnly);
        project->addDefaultPhysicalDefinition(definition);
        return definition;
    }
    // Looks a box up by its id in the button group. The result is null when no button has that id
    // or when the button is not a check box, so a wrong id crashes the caller instead of failing
    // an expectation.
    static QCheckBox* box(const lo::EditMaterialDialog& dialog, int id)
    {
        return qobject_cast<QCheckBox*>(dialog.form().buttonGroup->button(id));
    }
    static QStringList names(const lo::EditMaterialDialog& dialog)
    {
        QStringList texts;
        for (QAbstractButton* button : dialog.form().buttonGroup->buttons())
            texts << button->text();
        return texts;
    }

    lo::Project* project = nullptr;
    lo::PhysicalDefinition* builtIn = nullptr;
    lo::PhysicalDefinition* a = nullptr;
    lo::PhysicalDefinition* b = nullptr;
    QList<eng::Zone*> zones;
    QStringList log;
};

} // namespace

TEST_F(EditMaterialDialogTest, EditableDefinitionsComeFirstAndOkAddsBeforeItRemoves)
{
    // Independent boxes depend on this global being off; a value left on elsewhere would make the
    // clicks below mean something else.
    ASSERT_FALSE(eng::singleDefinitionMode);
    for (eng::Zone* zone : zones)
        zone->addPhysicalDefinition(a);
    // Giving A to the zones goes through the recording override too, so those two entries are
    // dropped before the dialog is used.
    log.clear();
    lo::EditMaterialDialog dialog(nullptr, zones, lo::PhysicalDefinition::buildId());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit ") + lo::PhysicalDefinition::buildId().name() + "(s)");
    EXPECT_EQ(names(dialog), QStringList({"A", "B", "Built in"}));
    EXPECT_EQ(box(dialog, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(box(dialog, 1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(box(dialog, 0)->isTristate());

    // Boxes are independent here: B ticked keeps A until A is unticked.
    box(dialog, 1)->click();
    EXPECT_EQ(box(dialog, 0)->checkState(), Qt::Checked);
    box(dialog, 0)->click();
    saveScreenshot(&dialog, QStringLiteral("lo_edit_material"));
    QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The adds for both zones come before the first remove. Z1 goes from A to A and B and then to
    // B, so it is never without a definition on the way.
    EXPECT_EQ(log, QStringList({"add B Z1", "add B Z2", "remove A Z1", "remove A Z2"}));
    for (eng::Zone* zone : zones) {
        ASSERT_EQ(zone->physicalDefinitions()->count(), 1);
        EXPECT_EQ(zone->physicalDefinitions()->at(0), b);
    }
}

TEST_F(EditMaterialDialogTest, OneChoiceAskedForUnticksTheOthers)
{
    zones[0]->addPhysicalDefinition(a);
    zones[0]->addPhysicalDefinition(b);
    // The last argument asks for one choice. Z1 holds A and B while Z2 holds nothing, so both
    // boxes start partially checked.
    lo::EditMaterialDialog dialog(nullptr, zones, lo::PhysicalDefinition::buildId(), 0, true);
    ASSERT_EQ(box(dialog, 0)->checkState(), Qt::PartiallyChecked);
    ASSERT_EQ(box(dialog, 1)->checkState(), Qt::PartiallyChecked);
    // Id 2 is "Built in". Ticking it has to clear partially checked boxes as well as checked ones.
    box(dialog, 2)->click();
    EXPECT_EQ(box(dialog, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(box(dialog, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(box(dialog, 2)->checkState(), Qt::Checked);
    // Cancel: nothing reaches the zones.
    log.clear();
    QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(log.isEmpty());
    // Z1 still has A and B although both boxes were cleared on screen: clicks change the boxes,
    // and the zones change on OK.
    EXPECT_EQ(zones[0]->physicalDefinitions()->count(), 2);
}

// With an empty zone list there are no boxes at all, even though the project has three
// definitions. OK still closes the dialog as accepted.
TEST_F(EditMaterialDialogTest, NoZonesOffersNothingAndOkChangesNothing)
{
    lo::EditMaterialDialog dialog(nullptr, {}, lo::PhysicalDefinition::buildId());
    EXPECT_TRUE(dialog.form().buttonGroup->buttons().isEmpty());
    QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(log.isEmpty());
}
