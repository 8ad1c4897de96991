#pragma once

#include <QDialog>

namespace clv {

class PropertyEditor;

// The calculator dialog that edits a value of the property editor.
class Calculator : public QDialog {
    Q_OBJECT

public:
    explicit Calculator(QWidget* parent);

    void bind(PropertyEditor* editor) { editor_ = editor; }
    PropertyEditor* propertyEditor() const { return editor_; }
    void retranslate();

private:
    PropertyEditor* editor_ = nullptr;
};

} // namespace clv
