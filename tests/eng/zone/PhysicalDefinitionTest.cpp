/*
 * Exercises eng::PhysicalDefinition: parsing its colour text, writing and reading it as XML,
 * copying it, its property rows, the undoable colour change, the masked icon, and the spacer that
 * a zone skips when it collects colours. LockedDefinition changes a single answer to steer the
 * icon, and ScriptedColour stands in for the colour dialog through clf::guiHooks(). The hooks, the
 * actions stack and the statics of ScriptedColour are shared by the whole process, so the test
 * that sets them clears the hooks and the scripted answer before it ends. Console notices are
 * checked by capturing stdout around the call that prints them.
 */
#include "ZoneFixture.h"

#include "att/PEAttrib.h"
#include "kernel/Action.h"
#include "eng/PhysicalDefinitionSpacer.h"
#include "kernel/ActionsStack.h"
#include "kernel/GuiHooks.h"
#include "kernelObj/AttributeSets.h"

#include <QImage>

namespace {

using eng::PhysicalDefinition;

// A definition the kernel treats as locked (the read-only definitions above).
class LockedDefinition : public PhysicalDefinition
{
public:
    // Overriding this one virtual is enough to make iconImage() take the other mask, as the icon
    // test shows.
    bool isLocked() const override { return true; }
};

// Returns the text and hands back, through output, what the call printed. GoogleTest allows one
// stdout capture at a time, so each capture has to be fetched before the next one starts.
QString capturedColorString(const PhysicalDefinition& definition, QString& output)
{
    testing::internal::CaptureStdout();
    const QString text = definition.colorString();
    output = QString::fromStdString(testing::internal::GetCapturedStdout());
    return text;
}

TEST_F(ZoneTest, NewDefinitionHasNoColourAndBelongsToTheCurrentEngineProject)
{
    PhysicalDefinition definition;
    EXPECT_EQ(definition.color(), nullptr);
    EXPECT_TRUE(definition.isUsed());
    EXPECT_FALSE(definition.hasMaster());
    EXPECT_EQ(definition.parent(), project);
    // The second pass shows that the notice comes with each call and not just the first; the count
    // of 1 shows that a call prints it once.
    for (int call = 0; call < 2; ++call) {
        QString output;
        EXPECT_EQ(capturedColorString(definition, output), QStringLiteral("NULL color"));
        EXPECT_EQ(output.count(QStringLiteral("NULL color")), 1) << output.toStdString();
    }

    // Without a current project a new definition finds no parent to belong to. The member is
    // nulled at once so that it never holds a deleted pointer.
    delete project;
    project = nullptr;
    PhysicalDefinition orphan;
    EXPECT_EQ(orphan.parent(), nullptr);
    // Leaves the member pointing at a live project again when the test body ends.
    project = new eng::Project;
}

TEST_F(ZoneTest, ColourTextsParseAsTheFileGivesThem)
{
    // Missing or unreadable channels are filled in one by one: "10, 20, 30" gets alpha 255, and in
    // "10, x, 30, 40" just the x becomes 0 while its neighbours keep their values.
    const struct {
        const char* text;
        const char* expected; // null: no colour
    } cases[] = {
        {"255, 0, 0, 255", "255, 0, 0, 255"},
        {"", "0, 0, 0, 0"},
        {"10, 20, 30", "10, 20, 30, 255"},
        {"10, x, 30, 40", "10, 0, 30, 40"},
        // Earlier files wrote this for a definition without colour.
        {"NULL color", nullptr},
    };
    for (const auto& row : cases) {
        PhysicalDefinition definition;
        // Each row starts from a colour that no row expects, so a text that changed nothing would
        // show, and the null row proves that an existing colour is removed.
        definition.setColor(new clf::Color(1, 2, 3, 4));
        definition.setColorText(QString::fromLatin1(row.text));
        if (!row.expected) {
            EXPECT_EQ(definition.color(), nullptr) << row.text;
            // A row without colour has to stop here, because the checks below dereference the
            // colour.
            continue;
        }
        ASSERT_NE(definition.color(), nullptr) << row.text;
        EXPECT_EQ(definition.color()->toText(), QString::fromLatin1(row.expected)) << row.text;
    }
}

TEST_F(ZoneTest, DefinitionWithoutColourWritesNoColourAndReadsBackWithout)
{
    PhysicalDefinition plain;
    PhysicalDefinition red;
    red.setColor(new clf::Color(255, 0, 0, 255));
    // A master is written as a reference to another object, so both definitions must go through
    // the same writeAll and readAll for the link to be found again.
    red.setMaster(&plain);
    red.setUsed(false);

    QDomDocument document;
    const QList<QDomElement> elements = writeAll({&plain, &red}, document);
    EXPECT_EQ(elements[0].tagName(), QStringLiteral("eng_PhysicalDefinition"));
    // The attribute is left out altogether; the "NULL color" text that colorString() gives is not
    // written to the element.
    EXPECT_FALSE(elements[0].hasAttribute(QStringLiteral("color")));
    EXPECT_FALSE(elements[0].hasAttribute(QStringLiteral("master")));
    EXPECT_EQ(elements[1].attribute(QStringLiteral("color")), QStringLiteral("255, 0, 0, 255"));

    auto objects = readAll(elements);
    ASSERT_EQ(objects.size(), 2u);
    auto* plainRead = dynamic_cast<PhysicalDefinition*>(objects[0].get());
    auto* redRead = dynamic_cast<PhysicalDefinition*>(objects[1].get());
    ASSERT_TRUE(plainRead && redRead);
    EXPECT_EQ(plainRead->color(), nullptr);
    ASSERT_NE(redRead->color(), nullptr);
    EXPECT_EQ(redRead->color()->toText(), QStringLiteral("255, 0, 0, 255"));
    // The link has to lead to the object read in the same pass, not to the original on the stack.
    EXPECT_EQ(redRead->master(), plainRead);
    EXPECT_FALSE(redRead->isUsed());
}

TEST_F(ZoneTest, MasterKeyNamingAnotherClassGivesNoMaster)
{
    eng::Zone zone;
    PhysicalDefinition definition;
    // Being its own master is a passing state: the attribute is overwritten below, before anything
    // is read.
    definition.setMaster(&definition);
    QDomDocument document;
    QList<QDomElement> elements = writeAll({&zone, &definition}, document);
    // Point the master at the zone's key.
    elements[1].setAttribute(QStringLiteral("master"), QString::number(zone.key()));
    const QDomElement level = elements[1];
    auto objects = readAll(elements);
    auto* read = dynamic_cast<PhysicalDefinition*>(objects[1].get());
    ASSERT_NE(read, nullptr);
    // The key does name an object that was read, but that object is a zone. The link is then
    // dropped without a message, and the definition itself still reads.
    EXPECT_EQ(read->master(), nullptr);
    EXPECT_TRUE(messages.isEmpty());
    Q_UNUSED(level)
}

// Splits what copyFrom() takes over from what stays with the target. Name and key remain the
// target's own, so a copy never passes for its source.
TEST_F(ZoneTest, CopyTakesUsedFlagColourImageAndACloneOfTheMaster)
{
    PhysicalDefinition master;
    master.setColor(new clf::Color(1, 1, 1, 255));
    PhysicalDefinition source;
    source.setName(QStringLiteral("Source"));
    source.setColor(new clf::Color(10, 20, 30, 40));
    source.setImagePath(QStringLiteral("base.png"));
    source.setUsed(false);
    source.setMaster(&master);

    PhysicalDefinition copy;
    copy.setName(QStringLiteral("Copy"));
    copy.copyFrom(source);
    EXPECT_FALSE(copy.isUsed());
    ASSERT_NE(copy.color(), nullptr);
    // A different pointer with the same text means that the colour was duplicated. The master is
    // checked the same way below, so source and copy share neither object.
    EXPECT_NE(copy.color(), source.color());
    EXPECT_EQ(copy.color()->toText(), QStringLiteral("10, 20, 30, 40"));
    EXPECT_EQ(copy.imagePath(), QStringLiteral("base.png"));
    ASSERT_NE(copy.master(), nullptr);
    EXPECT_NE(copy.master(), &master);
    EXPECT_EQ(copy.master()->color()->toText(), QStringLiteral("1, 1, 1, 255"));
    EXPECT_EQ(copy.name().toQString(), QStringLiteral("Copy"));
    EXPECT_NE(copy.key(), source.key());

    // A second copy replaces (and frees) the clone it made; a source
    // without master or colour leaves both.
    copy.copyFrom(source);
    PhysicalDefinition bare;
    // Remembered after the second copy, so it is the current clone; the comparison below then
    // shows that copying from bare did not touch it.
    const PhysicalDefinition* clone = copy.master();
    copy.copyFrom(bare);
    EXPECT_EQ(copy.master(), clone);
    EXPECT_EQ(copy.color()->toText(), QStringLiteral("10, 20, 30, 40"));
    // The used flag has no "absent" state and is taken over each time: it was false from source
    // and turns true from bare, while colour and master stay.
    EXPECT_TRUE(copy.isUsed());

    // Cloning a colourless definition works.
    std::unique_ptr<PhysicalDefinition> cloned(bare.clone());
    EXPECT_EQ(cloned->color(), nullptr);
}

TEST_F(ZoneTest, ParentMaterialRowOnlyWithAMaster)
{
    PhysicalDefinition master;
    PhysicalDefinition definition;
    // Builds a fresh list on each call, because the rows depend on whether a master is set at that
    // moment.
    const auto rows = [&definition] {
        clf::PEAttributes list;
        definition.peAttributes(list);
        QStringList names;
        for (clf::PEAttrib* attribute : list)
            names << attribute->name().toQString();
        return names;
    };
    EXPECT_TRUE(rows().contains(QStringLiteral("Color")));
    EXPECT_FALSE(rows().contains(QStringLiteral("Parent Material")));
    definition.setMaster(&master);
    EXPECT_TRUE(rows().contains(QStringLiteral("Parent Material")));
}

// The colour dialog answers as scripted; null: cancelled.
struct ScriptedColour {
    // Points at four ints in the order red, green, blue, alpha. They are not owned and must
    // outlive each call that reads them.
    static inline const int* answer = nullptr;
    static inline int calls = 0;
    // The colour the dialog was last opened with, kept so that a test can check what it would have
    // shown.
    static inline int start[4] = {0, 0, 0, 0};
    // Static, so that its address can go into the chooseColor hook. The arguments work both ways:
    // on entry they hold the starting colour, and they are overwritten when an answer is scripted.
    // A cancel returns false and leaves them as they came.
    static bool choose(int& red, int& green, int& blue, int& alpha)
    {
        ++calls;
        start[0] = red;
        start[1] = green;
        start[2] = blue;
        start[3] = alpha;
        if (!answer)
            return false;
        red = answer[0];
        green = answer[1];
        blue = answer[2];
        alpha = answer[3];
        return true;
    }
};

TEST_F(ZoneTest, ChangeColourMakesOneUndoStepOnlyForANewColour)
{
    // Dropping the stack first gives an empty one, so the counts below start at 0 whatever ran
    // before.
    clf::ActionsStack::destroy();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    clf::guiHooks().chooseColor = &ScriptedColour::choose;
    RecordingForm form;
    const int same[4] = {10, 20, 30, 255};
    const int other[4] = {1, 2, 3, 4};

    PhysicalDefinition definition;
    definition.setColor(new clf::Color(10, 20, 30, 255));
    // Kept to tell a colour changed in place from one replaced by a new object.
    const clf::Color* object = definition.color();

    ScriptedColour::answer = nullptr;
    // A cancelled dialog leaves no undo step, but it was opened with the current colour, as the
    // recorded red of 10 shows.
    definition.changeColor();
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(ScriptedColour::start[0], 10);

    // Accepting the dialog with the colour unchanged counts as no change either.
    ScriptedColour::answer = same;
    definition.changeColor();
    EXPECT_EQ(stack->count(), 0);

    // The user keeps the project locked ("No").
    project->setLocked(true);
    clf::Project::askBeforeUnlock = true;
    // The returned 2 is the answer that keeps the project locked. Although the scripted answer is
    // a new colour, neither the definition nor the stack may change.
    clf::guiHooks().messageBoxButtons = [](QWidget*, const QString&, const QString&, int, const QString&,
                                           const QString&, const QString&, int, int) { return 2; };
    ScriptedColour::answer = other;
    definition.changeColor();
    clf::guiHooks().messageBoxButtons = nullptr;
    EXPECT_TRUE(project->isLocked());
    EXPECT_EQ(stack->count(), 0) << "kept locked";
    EXPECT_EQ(definition.color()->toText(), QStringLiteral("10, 20, 30, 255"));
    project->setLocked(false);

    // The same scripted answer now goes through, so the lock alone held it back before.
    definition.changeColor();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_TRUE(stack->at(0)->tipText().toQString().contains(QStringLiteral("Change Color")))
        << stack->at(0)->tipText().toQString().toStdString();
    // Others may hold this pointer: the spacer test below finds a shape whose colour entry is the
    // definition's own object. Changing it in place keeps such pointers valid.
    EXPECT_EQ(definition.color(), object) << "changed in place";
    EXPECT_EQ(definition.color()->toText(), QStringLiteral("1, 2, 3, 4"));
    EXPECT_TRUE(form.calls.contains(QStringLiteral("update")));

    // Without a colour the dialog starts from opaque black; any colour is a change.
    PhysicalDefinition colourless;
    colourless.changeColor();
    EXPECT_EQ(ScriptedColour::start[3], 255);
    EXPECT_EQ(stack->count(), 2);
    ASSERT_NE(colourless.color(), nullptr);
    EXPECT_EQ(colourless.color()->toText(), QStringLiteral("1, 2, 3, 4"));

    // Headless (no dialog) is a cancel.
    clf::guiHooks().chooseColor = nullptr;
    PhysicalDefinition headless;
    headless.changeColor();
    EXPECT_EQ(headless.color(), nullptr);
    // The pointer still leads to a local array of this test and would dangle after the closing
    // brace.
    ScriptedColour::answer = nullptr;
    // The stack goes while the definitions its steps changed are still alive; they are locals and
    // die at the end of the test.
    clf::ActionsStack::destroy();
}

TEST_F(ZoneTest, IconIsTheColourInTheShapeOfTheMask)
{
    // Compares the icon's alpha with the grey value of the mask, pixel by pixel: grey 255 must
    // give an opaque pixel, 0 a transparent one. Sizes are compared first, so no pixel is read
    // outside the mask, and a mask that did not load counts as a mismatch.
    const auto alphaMatchesMask = [](const QImage& icon, const QString& maskPath) {
        const QImage mask(maskPath);
        if (mask.isNull() || icon.size() != mask.size())
            return false;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (qAlpha(icon.pixel(x, y)) != qGray(mask.pixel(x, y)))
                    return false;
        return true;
    };
    PhysicalDefinition definition;
    // The alpha of 10 is there to be ignored: transparency has to come from the mask alone.
    definition.setColor(new clf::Color(200, 100, 50, 10));
    const QImage icon = definition.iconImage();
    ASSERT_FALSE(icon.isNull());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            // The full colour is expected even where the mask makes a pixel transparent. A
            // premultiplied image could not keep it there, since alpha 0 wipes out the other
            // channels.
            const QRgb pixel = icon.pixel(x, y);
            ASSERT_EQ(qRed(pixel), 200);
            ASSERT_EQ(qGreen(pixel), 100);
            ASSERT_EQ(qBlue(pixel), 50);
        }
    EXPECT_TRUE(alphaMatchesMask(icon, QStringLiteral(":icons/destination.png")));
    // The two masks differ, so the locked icon shows which one it took.
    LockedDefinition locked;
    locked.setColor(new clf::Color(0, 0, 255, 255));
    EXPECT_TRUE(alphaMatchesMask(locked.iconImage(), QStringLiteral(":icons/destinationLocked.png")));
    EXPECT_FALSE(alphaMatchesMask(locked.iconImage(), QStringLiteral(":icons/destination.png")));

    // An image path takes precedence over the colour: when the file cannot be loaded the icon is
    // null, with a notice on the console, and does not fall back to the coloured mask.
    definition.setImagePath(QStringLiteral("/no/such/base.png"));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(definition.iconImage().isNull());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("source image is invalid"), std::string::npos);
}

TEST_F(ZoneTest, SpacerIsSkippedButCountedWhenTheZoneTakesItsColours)
{
    // Made by class name, which also proves that the spacer is registered under that name.
    std::unique_ptr<clf::Object> made(clf::Prototype::create(QStringLiteral("eng::PhysicalDefinitionSpacer")));
    auto* spacer = dynamic_cast<eng::PhysicalDefinitionSpacer*>(made.get());
    ASSERT_NE(spacer, nullptr);
    EXPECT_TRUE(spacer->isSpacer());
    EXPECT_FALSE(PhysicalDefinition().isSpacer());

    std::unique_ptr<PhysicalDefinition> red(coloured(255, 0, 0));
    eng::Zone* zone = lineZone(0, 0, 1, 0);
    // The spacer goes in first, so the one colour expected at index 0 shows that it was passed
    // over and left no gap.
    zone->addPhysicalDefinition(spacer);
    zone->addPhysicalDefinition(red.get());
    testing::internal::CaptureStdout();
    zone->updateColor();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("does not have a color"), std::string::npos);
    clf::Shape* line = zone->regionShape();
    ASSERT_EQ(line->colorCount(0), 1);
    // The shape refers to the definition's own colour object, not to a copy of it.
    EXPECT_EQ(line->colorsBegin(0)[0], red->color());
    // Two definitions against one colour: skipping affects the colours, not the count.
    EXPECT_EQ(zone->numberOfPhysicalDefinitions(), 2);
}

} // namespace
