#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace clf {
class BaseObjectFunction;
}

namespace clv {

// The value cell of a property that runs an action on its object: a button
// with the action's caption; the line beside it carries the row's text and
// stays hidden in the property editor.
class ObjectFunctionEditor : public QWidget {
    Q_OBJECT

public:
    ObjectFunctionEditor(clf::BaseObjectFunction* function, QWidget* parent);

    QLineEdit* lineEdit() const { return lineEdit_; }
    QToolButton* button() const { return button_; }

private:
    QLineEdit* lineEdit_;
    QToolButton* button_;
};

} // namespace clv
