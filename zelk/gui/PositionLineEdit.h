#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QPushButton;

namespace zelk {

// Where a load of the scenario load table acts, as one line of text, with
// "Change..." to take it from the 3D view instead. While the user picks,
// the window holding the editor (the scenario manager's dialog, or the
// wizard) is hidden.
class PositionLineEdit : public QWidget {
    Q_OBJECT

public:
    PositionLineEdit(QWidget* window, const QString& text);
    ~PositionLineEdit() override;

    // The text to build the load from: the editor's text when it is a
    // complete position, else the last complete one it held (so a text
    // left half typed keeps the load where it was).
    virtual QString positionText() const;
    QLineEdit* lineEdit() const { return lineEdit_; }
    QPushButton* button() const { return button_; }
    QAction* pickAction() const { return pickAction_; }
    QWidget* hostWindow() const { return window_; }

protected:
    // True: start the pick in the viewer; false: take the picked result.
    virtual void setPickMode(bool pick) = 0;
    void setPattern(const QString& pattern);
    void setPositionText(const QString& text);
    // Without a viewer there is nothing to click in: the window comes back.
    void pickUnavailable();

private slots:
    void switchToClickMode(bool pick);
    void switchToClickMode();
    void resizeLineEditToContents();
    void drawActionDone(bool done);

private:
    void rememberComplete(const QString& text);

    QLineEdit* lineEdit_ = nullptr;
    QAction* pickAction_ = nullptr;
    QWidget* window_ = nullptr;
    QPushButton* button_ = nullptr;
    QString lastComplete_;
};

} // namespace zelk
