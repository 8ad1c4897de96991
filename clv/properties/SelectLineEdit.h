#pragma once

#include <QLineEdit>

namespace clv {

// A one-line field that selects its whole text when it takes the focus, by
// Tab or by a click, so that typing replaces the old value at once. The
// click that brings the focus selects again after the line edit's own press
// handling has placed the cursor; later clicks place the cursor as usual.
class SelectLineEdit : public QLineEdit {
public:
    explicit SelectLineEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool selectOnNextPress = false;
};

} // namespace clv
