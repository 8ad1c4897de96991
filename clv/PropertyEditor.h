#pragma once

#include "clv/ModelViewer.h"

#include <QDockWidget>

class QMainWindow;

namespace clv {

class ListModel;

// The dock that edits the attributes of the selected object. Its rows come
// with the model views; until then it is an empty dock on the right.
class PropertyEditor : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    // While set, the rows leave out the reinforcement attributes.
    static bool hideReinforcementAttributes;

    PropertyEditor(QMainWindow* window, ListModel* model);

    void retranslate() override;
    ListModel* model() const { return model_; }

signals:
    void valueChanged();

public slots:
    void update();

private:
    ListModel* model_;
};

} // namespace clv
