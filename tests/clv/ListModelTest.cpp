// The property list without a display: the rows the chosen objects share,
// their order and their value texts, the rows the model classes declare,
// references opening onto the objects they refer to, and edits written to
// every chosen object.
#include "clv/properties/ListModel.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernel/ActionsStack.h"
#include "eng/CalculationPoint.h"
#include "eng/Zone.h"
#include "eng/ZoneBuilder.h"
#include "shape/Part.h"
#include "shape/ConstructionLine.h"
#include "shape/Point.h"
#include "shape/Sphere.h"
#include "ult/Material.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// An editable x of a point, under the caption of the point's own row.
clf::PEAttrib* editableX(const QString& caption = QStringLiteral("<i>x</i> (#L)"))
{
    // The caption does more than label the row: an edit uses it to find the object's own property.
    // The default one matches the point's x row, so the edit can be undone; a different caption
    // finds nothing, as the undo test below shows. Each call makes a new attribute.
    return new clf::PEAttribute<clf::Point, double>(&clf::Point::xValue, &clf::Point::setXValue, caption, QString(),
                                                    QStringLiteral("<i>x</i> coordinate of this point."));
}

// A point that answers a name for the references made to it.
class NamedPoint : public clf::Point {
public:
    NamedPoint(const QString& name, double x) : clf::Point(x, 0.0, 0.0), name_(name) {}
    // A reference row compares this value and not the coordinates of the point referred to.
    clf::Variant nameValue() const override { return clf::Variant(name_); }

private:
    QString name_;
};

// Reads the top-level rows only. Labels are taken from the items, because the model answers an
// empty text for column 0; values go through data(), as a view would ask for them.
QStringList column(clv::ListModel& model, int which)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        clv::ListItem* item = model.root()->child(row);
        texts << (which == 0 ? item->label() : model.data(model.index(row, 1), Qt::DisplayRole).toString());
    }
    return texts;
}

} // namespace

TEST(ListModel, RowsOfTheSharedPropertiesInSortKeyOrderWithTheirValues)
{
    clf::Point first(1.0, 0.0, 0.0);
    clf::Point same(1.0, 0.0, 0.0);
    clf::Point other(2.0, 0.0, 0.0);
    // The expected values are those of x and y. The second case has two separate points with equal
    // coordinates, the third differs in x alone.
    const struct {
        QList<clf::Object*> chosen;
        QStringList values;
    } cases[] = {
        {{&first}, {"1", "0"}},
        {{&first, &same}, {"1", "0"}},
        {{&first, &other}, {"Varies", "0"}},
    };
    for (const auto& row : cases) {
        clv::ListModel model;
        model.setObjects(row.chosen);
        // The object's identity first (sort key), then the coordinates.
        EXPECT_EQ(column(model, 0), QStringList({"ID", "<i>x</i> (m)", "<i>y</i> (m)"}));
        const QStringList values = column(model, 1);
        // The first value is the point's identity, which is not a fixed text, so it is left out
        // here and checked on its own below.
        EXPECT_EQ(values.mid(1), row.values);
        // Even the two points with equal coordinates differ in their ID, so this row varies as
        // soon as more than one object is chosen.
        EXPECT_EQ(values.first() == "Varies", row.chosen.size() > 1) << "each point has its own name";
        // Row 1 is x. Its flag has to agree with the text: 1 and 2 give "Varies" and true, 1 and 1
        // give "1" and false.
        EXPECT_EQ(model.root()->child(1)->varies(), row.values.first() == "Varies");
    }
}

TEST(ListModel, APropertyNotEveryObjectOffersIsLeftOut)
{
    clf::Point point(1.0, 2.0, 0.0);
    clf::Part part;
    // Calls the static function that intersects the properties, so no model or rows are involved.
    auto labels = [](const QList<clf::Object*>& chosen) {
        clf::PEAttributes shared;
        clv::ListModel::sharedAttributes(chosen, shared);
        QStringList texts;
        for (clf::PEAttrib* attribute : shared)
            texts << attribute->label();
        return texts;
    };
    // Tried in both orders, since the result must not depend on which object was chosen first.
    EXPECT_EQ(labels({&point, &part}), QStringList({"ID"})) << "only the identity is shared";
    EXPECT_EQ(labels({&part, &point}), QStringList({"ID"}));
    EXPECT_EQ(labels({}), QStringList());
}

TEST(ListModel, HeadersFlagsAndTheTreeOfRows)
{
    clf::Point point(1.0, 2.0, 0.0);
    clv::ListModel model;
    EXPECT_EQ(model.rowCount(), 0) << "no object, no rows";
    model.setObjects({&point});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Property");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Value");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // The rows are ID, x and y, so row 2 in column 1 is the value of y, here 2.
    const QModelIndex value = model.index(2, 1);
    EXPECT_EQ(model.data(value, Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), "") << "the delegate draws the label";
    EXPECT_TRUE(model.flags(value) & Qt::ItemIsEditable);
    // The label column stays read-only; otherwise a view would open an editor on the property's
    // name.
    EXPECT_FALSE(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    // The root item is not visible as an index: top-level rows have an invalid parent, as Qt's
    // views expect.
    EXPECT_FALSE(model.parent(value).isValid());
    // One past the last of the three rows.
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_EQ(model.rowCount(value), 0);
    model.setObjects({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ListModel, EqualSortKeysKeepTheirDeclaredOrder)
{
    // Owns the attributes, while the list below is handed plain pointers to them. It is declared
    // first and so destroyed last.
    std::vector<std::unique_ptr<clf::PEAttrib>> owned;
    clf::PEAttributes attributes;
    // The keys sort without regard to case, and equal ones keep their order: A2 stays before a2
    // because it was added first. A case-sensitive sort would put B0 before a2.
    for (const char* key : {"b1", "A2", "a2", "B0", "A1"}) {
        owned.emplace_back(new clf::PEAttributeReadOnly<clf::Point, double>(&clf::Point::xValue, QLatin1String(key),
                                                                             QLatin1String(key), QString()));
        attributes.append(owned.back().get());
    }
    clv::ListModel::sortAttributes(attributes);
    QStringList keys;
    for (clf::PEAttrib* attribute : attributes)
        keys << attribute->sortKey();
    EXPECT_EQ(keys, QStringList({"A1", "A2", "a2", "B0", "b1"}));
}

TEST(ListModel, AReferenceRowOpensOntoTheReferencedObjectAndClosesAgain)
{
    auto* first = new clf::Point(1.0, 2.0, 0.0);
    auto* second = new clf::Point(3.0, 4.0, 0.0);
    auto one = std::make_unique<clf::Sphere>();
    auto two = std::make_unique<clf::Sphere>();
    one->setCentre(first);
    two->setCentre(second);

    clv::ListModel model;
    model.setObjects({one.get()});
    // The row is looked up by its label, so the test does not rely on where the sort puts it.
    QModelIndex centre;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.root()->child(row)->label() == "The centroid")
            centre = model.index(row, 0);
    ASSERT_TRUE(centre.isValid());
    EXPECT_EQ(model.data(centre.sibling(centre.row(), 1), Qt::DisplayRole).toString(), "") << "a reference shows no value";
    EXPECT_TRUE(model.hasChildren(centre)) << "but an expander";
    EXPECT_EQ(model.rowCount(centre), 0) << "filled when opened";
    // hasChildren() lets a view draw the expander while rowCount() is still 0. Only fetchMore()
    // creates the sub-rows, here the ID, x and y of the centre.
    ASSERT_TRUE(model.canFetchMore(centre));
    model.fetchMore(centre);
    ASSERT_EQ(model.rowCount(centre), 3);
    EXPECT_EQ(model.root()->child(centre.row())->child(1)->label(), "<i>x</i> (m)");
    // Row 1 below the reference is x again; the first centre is at (1, 2, 0), hence "1".
    EXPECT_EQ(model.data(model.index(1, 1, centre), Qt::DisplayRole).toString(), "1") << "the centre's own x";
    EXPECT_FALSE(model.canFetchMore(centre)) << "filled once";
    model.collapse(centre);
    EXPECT_EQ(model.rowCount(centre), 0) << "closing deletes the sub-rows";
    // After closing, the row is back in its unopened state, so opening it again builds the
    // sub-rows anew.
    EXPECT_TRUE(model.canFetchMore(centre));

    // Two spheres: a reference compares the name values of what it refers
    // to, which a plain point leaves empty.
    model.setObjects({one.get(), two.get()});
    // setObjects() has rebuilt the rows, so the index found earlier must not be used again.
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.root()->child(row)->label() == "The centroid") {
            EXPECT_EQ(model.root()->child(row)->value(), "");
            EXPECT_FALSE(model.root()->child(row)->varies());
        }
    }
    // No reference is open at this point, so the created rows are just the top-level ones.
    EXPECT_EQ(model.columnIndexList(0).size(), model.rowCount() + 1) << "the root first, then the created rows";
}

TEST(ListModel, AnEditGoesToEveryObjectAsOneUndoStep)
{
    clf::Point first(1.0, 0.0, 0.0);
    clf::Point second(2.0, 0.0, 0.0);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    clv::ListModel model;
    // Placed under the root by hand, with its own attribute and both points, so the edit does not
    // depend on what setObjects() would have chosen.
    auto* row = new clv::ListItem(model.root(), editableX(), {&first, &second});
    EXPECT_EQ(row->value(), "Varies");
    // The stack is shared by the whole program and may not be empty, so the test counts from here
    // and not from zero.
    const int steps = stack->count();
    row->applyValue(QStringLiteral("3"));
    EXPECT_EQ(first.x(), 3.0);
    EXPECT_EQ(second.x(), 3.0);
    ASSERT_EQ(stack->count(), steps + 1) << "one step for both points";
    EXPECT_EQ(row->value(), "3");
    row->applyValue(QStringLiteral("3"));
    EXPECT_EQ(stack->count(), steps + 1) << "a value both already have records nothing";

    // A property the points do not have: an internal-error line each, and
    // the value is set all the same.
    auto* stranger = new clv::ListItem(model.root(), editableX(QStringLiteral("Offset")), {&first, &second});
    // The error lines go to standard output, which is captured so they can be counted: one for
    // each point.
    testing::internal::CaptureStdout();
    stranger->applyValue(QStringLiteral("5"));
    const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_EQ(output.count("No attrib was found with the name Offset"), 2) << output.toStdString();
    // The value arrives through the row's own attribute, whose setter is that of x whatever its
    // caption says.
    EXPECT_EQ(second.x(), 5.0);
    EXPECT_EQ(stack->count(), steps + 1) << "nothing to undo without the object's own property";
    // Its step points at this test's points: no later test may meet it.
    clf::ActionsStack::destroy();
}

TEST(ListModel, ReinforcementRowsAreShownOnRequestOnly)
{
    clf::Point point(1.0, 2.0, 0.0);
    // Fetches the point's own attributes in order to reach the y row by the label it shows, unit
    // included.
    clf::PEAttributes own;
    point.peAttributes(own);
    clf::PEAttrib* y = own.find(QStringLiteral("<i>y</i> (m)"));
    ASSERT_NE(y, nullptr);
    // The flag belongs to the class's descriptor: set for this test only.
    y->setReinforcement(true);
    // A static switch shared by every model, so its value is kept and put back at the end.
    const bool hidden = clv::ListModel::hideReinforcement;
    clv::ListModel model;
    for (const bool hide : {true, false}) {
        clv::ListModel::hideReinforcement = hide;
        // The rows are chosen when the objects are set, so the call is repeated after each change
        // of the switch.
        model.setObjects({&point});
        QStringList labels;
        for (int row = 0; row < model.rowCount(); ++row)
            labels << model.root()->child(row)->label();
        EXPECT_EQ(labels.contains("<i>y</i> (m)"), !hide) << labels.join('|').toStdString();
        EXPECT_TRUE(labels.contains("<i>x</i> (m)"));
    }
    // Both changes outlive this test unless undone, and would alter the rows other tests see.
    clv::ListModel::hideReinforcement = hidden;
    y->setReinforcement(false);
}

TEST(ListModel, RowsTheModelClassesDeclare)
{
    clf::ConstructionLine line(geometry::Point(0.0, 0.0, 0.0), geometry::Point(1.0, 0.0, 0.0), false);
    clf::Sphere sphere;
    sphere.setCentre(new clf::Point(0.0, 0.0, 0.0));
    sphere.setRadius(2.0);
    eng::Zone zone;
    eng::ZoneBuilder builder;
    eng::CalculationPoint calculationPoint(1.0, 2.0, 0.0);
    ult::Material material;
    // The table holds plain pointers, so the objects above have to outlive it. An entry such as
    // "<i>x</i> (m)=1" asks for the row and its value, one without "=" for the row alone.
    const struct {
        const char* what;
        clf::Object* object;
        QStringList present; // label, or label=value
        QStringList absent;
    } cases[] = {
        {"construction line", &line, {"Object ID"}, {}},
        {"solid", &sphere, {"Volume (m<sup>3</sup>"}, {}},
        {"zone", &zone, {"Support Type", "Loading Type", "Object ID"}, {}},
        {"builder", &builder, {"Zones", "Default 0D", "Default 1D", "Default 2D", "Default 3D"}, {}},
        {"calculation point", &calculationPoint, {"<i>x</i> (m)=1", "<i>y</i> (m)=2"}, {"ID"}},
        {"material", &material, {"Post-Solve Display=None"}, {}},
    };
    for (const auto& c : cases) {
        clv::ListModel model;
        model.setObjects({c.object});
        QStringList labels;
        QMap<QString, QString> values;
        for (int row = 0; row < model.rowCount(); ++row) {
            clv::ListItem* item = model.root()->child(row);
            labels << item->label();
            values.insert(item->label(), item->value());
        }
        for (const QString& expected : c.present) {
            // Splits at the first "=": "Post-Solve Display=None" gives that label here and the
            // value "None" below. A text without "=" is the label as it stands.
            const QString label = expected.section('=', 0, 0);
            EXPECT_TRUE(labels.contains(label)) << c.what << ": " << label.toStdString() << " in "
                                                << labels.join('|').toStdString();
            if (expected.contains('=')) {
                EXPECT_EQ(values.value(label), expected.section('=', 1)) << c.what;
            }
        }
        for (const QString& label : c.absent)
            EXPECT_FALSE(labels.contains(label)) << c.what << ": " << label.toStdString();
        if (c.object == &sphere) { // shown as computed, without a unit
            EXPECT_NEAR(values.value("Volume (m<sup>3</sup>").toDouble(), 4.0 / 3.0 * M_PI * 8.0, 1e-9);
        }
    }
}

TEST(ListModel, AReferenceRowVariesWithTheNamesReferredTo)
{
    // Pins down how the names combine, in the order the spheres are chosen: Slab with Slab gives
    // "Varies", while Slab followed by an empty name gives an empty value.
    const struct {
        QString first, second, value;
    } cases[] = {
        {"", "", ""},
        {"Slab", "Slab", "Varies"}, // the start value of a reference is empty
        {"Slab", "Wall", "Varies"},
        {"Slab", "", ""},
    };
    for (const auto& c : cases) {
        clf::Sphere one, two;
        one.setCentre(new NamedPoint(c.first, 1.0));
        // The centres always differ in x, 1 against 2, and yet two empty names give an empty
        // value: the position plays no part.
        two.setCentre(new NamedPoint(c.second, 2.0));
        clv::ListModel model;
        model.setObjects({&one, &two});
        // Differs from every expected value, so a row that is not found fails the test and cannot
        // pass for an empty value.
        QString value = "missing";
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.root()->child(row)->label() == "The centroid")
                value = model.root()->child(row)->value();
        EXPECT_EQ(value, c.value) << c.first.toStdString() << "/" << c.second.toStdString();
    }
}
