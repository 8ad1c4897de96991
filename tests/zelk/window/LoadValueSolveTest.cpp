// A load definition's value typed in the loads database reaches the solve:
// the sample slab with "Unit pressure" at 2 kN/m² collapses at half its
// factor, 24 m / (2 L²) = 4.8, as the same change in the file or by -p does.
#include "ProductWindowFixture.h"

#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "eng/LoadInfo.h"
#include "eng/Project.h"
#include "kernelObj/Container.h"
#include "lo/gui/LoadsExplorerDialog.h"
#include "ult/Project.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

using LoadValueSolve = ProductWindowFixture;

TEST_F(LoadValueSolve, UnitPressureTypedInTheLoadsDatabaseHalvesTheSamplesFactor)
{
    ASSERT_TRUE(openSample());
    auto* project = dynamic_cast<ult::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);

    {
        lo::LoadsExplorerDialog dialog(0);
        dialog.show();
        QTreeWidgetItem* pressure = nullptr;
        QTreeWidgetItem* group = dialog.group(3);
        for (int index = 0; index < group->childCount(); ++index)
            if (group->child(index)->text(0) == QStringLiteral("Unit pressure"))
                pressure = group->child(index);
        ASSERT_NE(pressure, nullptr) << "the sample's pressure definition";
        auto* value = qobject_cast<QLineEdit*>(dialog.tree()->itemWidget(pressure, 1));
        ASSERT_NE(value, nullptr);
        value->selectAll();
        QTest::keyClicks(value, QStringLiteral("2"));
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    }
    double stored = 0.0;
    for (eng::LoadInfo* definition : *dynamic_cast<eng::Project*>(project)->loadInfos())
        if (definition->name().toQString() == QStringLiteral("Unit pressure"))
            stored = definition->value();
    ASSERT_DOUBLE_EQ(stored, 2.0);

    // The Solve action turns away presses just after another solve ended.
    QTest::qWait(350);
    form->solveAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->isSolving(); }, 60000));
    ASSERT_TRUE(form->isSolved());
    // The factor as the output reports it to the user.
    const QString output = form->output()->textBrowser()->toPlainText();
    const QRegularExpression line(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.]+)"));
    QRegularExpressionMatch last;
    for (QRegularExpressionMatchIterator it = line.globalMatch(output); it.hasNext();)
        last = it.next();
    ASSERT_TRUE(last.hasMatch()) << output.right(2000).toStdString();
    const double expected = 24.0 * 10.0 / (2.0 * 5.0 * 5.0);
    EXPECT_NEAR(last.captured(1).toDouble(), expected, 0.005 * expected);
}
