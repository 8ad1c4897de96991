// The window tests' screenshot helper: what it saves is the window painted.
#include "clv/GuiFixture.h"

#include <QTest>

TEST(Screenshot, WaitsForAWindowExposedBeforeItPaints)
{
    // Under load a window can be on the screen a while before its first
    // paint: the grab must not show what lay there before.
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(palette);
    window.resize(120, 80);
    window.setUpdatesEnabled(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(300, &window, [&window] { window.setUpdatesEnabled(true); });

    const QImage shot = saveScreenshot(&window, QStringLiteral("fixture_late_paint"));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)).name(), "#ff00ff");
}
