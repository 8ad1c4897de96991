#pragma once

namespace clv {

class PropertyEditor;

// The rows of the property editor. Told its editor once the editor is made.
class ListModel {
public:
    ListModel() = default;

    void setPropertyEditor(PropertyEditor* editor) { editor_ = editor; }
    PropertyEditor* propertyEditor() const { return editor_; }

private:
    PropertyEditor* editor_ = nullptr;
};

} // namespace clv
