#pragma once

#include "clv/properties/ListView.h"
#include "clv/viewer/ModelViewer.h"

#include <QDockWidget>
#include <QList>
#include <QModelIndex>
#include <QStringList>

class QComboBox;
class QKeyEvent;
class QMainWindow;
class QTextBrowser;

namespace clf {
class Object;
}

namespace clv {

class ListDelegate;
class ListModel;

// The dock that edits the properties of the selected objects: a chooser of
// the selected kinds above the list of the chosen objects' shared properties
// and a pane with the help of the row looked at. With nothing selected it
// shows the project. It follows the selection only while it is shown.
class PropertyEditor : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    // The sort mode last chosen; both modes list the rows in one order.
    static bool categorizedSort;

    // Takes the model.
    PropertyEditor(QMainWindow* window, ListModel* model);
    ~PropertyEditor() override;

    void retranslate() override;
    QSize sizeHint() const override;
    ListModel* model() const { return model_; }
    ListView* listView() const { return listView_; }
    ListDelegate* delegate() const { return delegate_; }
    QComboBox* typeChooser() const { return typeChooser_; }
    QTextBrowser* detailsPane() const { return detailsPane_; }
    // The objects whose rows are listed; null before the first choice.
    const QList<clf::Object*>* chosenObjects() const { return chosenObjects_; }
    bool showsProjectWhenEmpty() const { return showsProjectWhenEmpty_; }
    int typeIndex() const { return typeIndex_; }
    // Labels of the top-level rows to expand after a rebuild.
    QStringList& expandedNames() { return expandedNames_; }
    void setWidgetsEnabled(bool on);
    // "Vertex" gives "Vertices", "Boundary" "Boundaries", "Solid" "Solids".
    static QString plural(const QString& name);

signals:
    void valueChanged();

public slots:
    // Rebuilds the chooser, then the rows of the chosen kind.
    void update() override;
    void refresh() override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    virtual void chooseType();
    virtual void chooseObjectOfType();
    virtual void selectProject();
    virtual void selectSettings();
    virtual void details(const QModelIndex& index);
    virtual void sortAlphabetical();
    virtual void sortCategorized();

protected:
    virtual void rebuildKeepingExpanded();
    // Ctrl and Alt with both mouse buttons down ask for a row's name and
    // move the cursor onto its value; the key then goes on as usual.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void link(bool on);
    void findRowByName();
    // Depth first below the parent, filling and opening every row passed.
    QModelIndex findRow(const QString& label, const QModelIndex& parent, int depth);
    // The chosen objects become the project's edited objects.
    void shareChosenObjects();

    ListView* listView_ = nullptr;
    // Made without a parent: the list only borrows it.
    ListDelegate* delegate_ = nullptr;
    ListModel* model_ = nullptr;
    const QList<clf::Object*>* chosenObjects_ = nullptr;
    const QList<clf::Object*>* browseObjects_ = nullptr;
    // The chosen kind's objects as the selection held them at the choice.
    QList<clf::Object*> kindObjects_;
    QList<clf::Object*> ownObject_;
    unsigned int browseCount_ = 0;
    int browseIndex_ = -1;
    QString savedTypeText_;
    bool browsing_ = false;
    bool showsProjectWhenEmpty_ = true;
    QComboBox* typeChooser_ = nullptr;
    QTextBrowser* detailsPane_ = nullptr;
    QStringList expandedNames_;
    int typeIndex_ = 0;
    bool linked_ = false;
};

} // namespace clv
