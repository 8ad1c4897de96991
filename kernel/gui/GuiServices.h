#pragma once

namespace clf {

// Hands the widget services to the application (message boxes, splash
// window, widget application, cursors, styles). Call before the Qt
// application is made. Without a display the offscreen platform is used.
void installGuiServices();

} // namespace clf
