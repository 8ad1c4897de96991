#pragma once

// The colour dialog, scripted through clf::GuiHooks::chooseColor: the next
// answer is the colour set, or a cancel while none is; it keeps what it was
// offered.
#include <QColor>

#include <optional>

struct ScriptedColour {
    static inline std::optional<QColor> answer;
    static inline QColor offered;
    static inline int asked = 0;
    static bool choose(int& red, int& green, int& blue, int& alpha)
    {
        ++asked;
        offered = QColor(red, green, blue, alpha);
        if (!answer)
            return false;
        red = answer->red();
        green = answer->green();
        blue = answer->blue();
        alpha = answer->alpha();
        return true;
    }
};
