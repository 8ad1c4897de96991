/*
 * Checks how a zone takes on physical definitions and what it shows while highlighted.
 * assignMaterial() only answers how to proceed; the change itself is made afterwards with
 * clearPhysicalDefinitions() and addPhysicalDefinition(). Highlighting creates the edge lists and
 * relabels rows that belong to the class, not to one zone. Those rows and the selection are
 * shared, so the label test clears the selection and unhighlights one zone before it turns to the
 * next.
 */
#include "ZoneFixture.h"

#include "att/PEAttrib.h"
#include "kernel/Selection.h"

namespace {

TEST_F(ZoneTest, AssigningADefinitionAnswersHowToProceed)
{
    std::unique_ptr<eng::PhysicalDefinition> held(coloured(1, 0, 0));
    std::unique_ptr<eng::PhysicalDefinition> dropped(coloured(0, 1, 0));
    std::unique_ptr<eng::PhysicalDefinition> second(coloured(0, 0, 1));
    eng::Zone empty;
    eng::Zone holding(held.get());
    // Code 1 refuses a definition the zone already has, 4 asks the user to choose, and 0 means
    // there is nothing to ask. With 0 the message is not touched, which the starting text
    // "unchanged" makes visible.
    const struct {
        const char* name;
        eng::Zone* zone;
        eng::PhysicalDefinition* definition;
        int code;
        const char* message;
    } cases[] = {
        {"held already", &holding, held.get(), 1, "Object already contains this property!"},
        {"another one", &holding, dropped.get(), 4,
         "This object already contains one or more materials. Do you want to replace the existing material(s) or "
         "add to it to create a <a href=\"sec:theoryMaterialsCombined\">combined material</a>?)"},
        {"none held", &empty, dropped.get(), 0, "unchanged"},
    };
    for (const auto& row : cases) {
        QString message = QStringLiteral("unchanged");
        EXPECT_EQ(row.zone->assignMaterial(row.definition, message, 0), row.code) << row.name;
        EXPECT_EQ(message, QString::fromLatin1(row.message)) << row.name;
    }
    EXPECT_EQ(holding.numberOfPhysicalDefinitions(), 1) << "asking changes nothing";

    // "Add" appends the dropped ones; "Replace" clears first.
    eng::Zone adding(held.get());
    // The order of adding is the order in which the names are listed, after the definition held
    // from the start.
    for (eng::PhysicalDefinition* definition : {dropped.get(), second.get()})
        adding.addPhysicalDefinition(definition);
    EXPECT_EQ(adding.physicalDefinitionNames(),
              QStringList({held->name().toQString(), dropped->name().toQString(), second->name().toQString()})
                  .join(QStringLiteral(", ")));
    eng::Zone replacing(held.get());
    replacing.clearPhysicalDefinitions();
    for (eng::PhysicalDefinition* definition : {dropped.get(), second.get()})
        replacing.addPhysicalDefinition(definition);
    EXPECT_EQ(replacing.numberOfPhysicalDefinitions(), 2);
    // The first definition added after clearing takes index 0, so nothing of the old one is left
    // in front.
    EXPECT_EQ(replacing.physicalDefinition(0), dropped.get());
}

TEST_F(ZoneTest, EdgeListsExistOnlyWhileHighlighted)
{
    eng::Zone* edge = lineZone(0, 0, 1, 0);
    // Before highlighting there is no list at all, yet asking for its size is allowed and gives 0.
    EXPECT_EQ(edge->edge1Definitions(), nullptr);
    EXPECT_EQ(edge->numberOfEdge1Definitions(), 0);
    edge->highlight();
    ASSERT_NE(edge->edge1Definitions(), nullptr);
    // The two edges must not share one list, or a definition assigned to one would show on both.
    EXPECT_NE(edge->edge1Definitions(), edge->edge2Definitions());
    EXPECT_NE(edge->engineeredElements(), nullptr);
    EXPECT_EQ(edge->edge1DefinitionsText(), QStringLiteral("0 structural definitions assigned..."));
    edge->unhighlight();
    EXPECT_EQ(edge->edge1Definitions(), nullptr);
    EXPECT_EQ(edge->engineeredElements(), nullptr);

    // A zone without region is neither highlighted nor unhighlighted.
    int looks = 0;
    eng::engineHooks().setHighlightedLook = [&looks](clf::Shape*, bool) { ++looks; };
    eng::Zone bare;
    bare.highlight();
    EXPECT_EQ(bare.edge1Definitions(), nullptr);
    // The bare zone was highlighted with the counter already in place, so a total of 1 means that
    // it never reached the hook.
    edge->highlight();
    EXPECT_EQ(looks, 1);
    edge->unhighlight();
}

TEST_F(ZoneTest, EdgeLabelsFollowTheOrientationOfTheSelection)
{
    eng::Zone* horizontal = lineZone(0, 0, 10, 0);
    eng::Zone* vertical = lineZone(20, 0, 20, 10);
    EXPECT_EQ(horizontal->edgeLabel(1), QStringLiteral("Top"));
    EXPECT_EQ(horizontal->edgeLabel(2), QStringLiteral("Bottom"));
    EXPECT_EQ(vertical->edgeLabel(1), QStringLiteral("Right"));
    EXPECT_EQ(vertical->edgeLabel(2), QStringLiteral("Left"));

    clf::Selection* selection = clf::Selection::instance();
    ASSERT_NE(selection, nullptr);
    // With both zones selected, a label speaks for the whole selection: it joins the words for the
    // horizontal and the vertical edges.
    selection->add(horizontal, horizontal);
    selection->add(vertical, vertical);
    EXPECT_EQ(horizontal->edgeLabel(1), QStringLiteral("Top/Right"));
    EXPECT_EQ(horizontal->edgeLabel(2), QStringLiteral("Bottom/Left"));
    // With the selection left as it was, the labels would still be the joined ones.
    selection->clear();

    // Highlighting relabels the class's edge rows: the boundary highlighted last shows.
    const auto rowLabels = [] {
        // Finds the rows by their name, which keeps its "Edge " prefix, and returns their labels,
        // which are what highlighting changes.
        QStringList labels;
        for (clf::PEAttrib* row : eng::Zone::classAttributes().dynamicPe)
            if (row->name().toQString().startsWith(QLatin1String("Edge ")))
                labels << row->label();
        return labels;
    };
    vertical->highlight();
    EXPECT_EQ(rowLabels(), (QStringList{"Right", "Left"}));
    vertical->unhighlight();
    horizontal->highlight();
    EXPECT_EQ(rowLabels(), (QStringList{"Top", "Bottom"}));
    horizontal->unhighlight();
}

} // namespace
