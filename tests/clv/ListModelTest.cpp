// The property list without a display: the rows the chosen objects share,
// their order and their value texts.
#include "clv/ListModel.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Part.h"
#include "shape/Point.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(values.mid(1), row.values);
        EXPECT_EQ(values.first() == "Varies", row.chosen.size() > 1) << "each point has its own name";
        EXPECT_EQ(model.root()->child(1)->varies(), row.values.first() == "Varies");
    }
}

TEST(ListModel, APropertyNotEveryObjectOffersIsLeftOut)
{
    clf::Point point(1.0, 2.0, 0.0);
    clf::Part part;
    auto labels = [](const QList<clf::Object*>& chosen) {
        clf::PEAttributes shared;
        clv::ListModel::sharedAttributes(chosen, shared);
        QStringList texts;
        for (clf::PEAttrib* attribute : shared)
            texts << attribute->label();
        return texts;
    };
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
    const QModelIndex value = model.index(2, 1);
    EXPECT_EQ(model.data(value, Qt::DisplayRole).toString(), "2");
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), "") << "the delegate draws the label";
    EXPECT_TRUE(model.flags(value) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.parent(value).isValid());
    EXPECT_FALSE(model.index(3, 0).isValid());
    EXPECT_EQ(model.rowCount(value), 0);
    model.setObjects({});
    EXPECT_EQ(model.rowCount(), 0);
}
