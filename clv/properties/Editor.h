#pragma once

#include <QLineEdit>

namespace clv {

// The text field of a numeric editor. It reports a focus-in once until the
// next focus-out, and a click: the first press reports it (the numeric
// editor then selects all), the next press deselects.
class Editor : public QLineEdit {
    Q_OBJECT

public:
    explicit Editor(QWidget* parent = nullptr);

signals:
    void editorClicked();
    void foucseInEditor();
    void foucseOutEditor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hasFocusFlag = false;
    bool clickToggle = false;
};

} // namespace clv
