#pragma once

#include <QDialog>
#include <QList>

class QCloseEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace eng {
class Zone;
}

namespace lo {

class SelectorToolTipOwner;

// "Add New Load": the small floating window that guides the picking of
// solids in the 3D view. While it shows, the selection admits solids only,
// the design viewer's own mouse selection is off, the cursor is a pointing
// hand and the status bar asks for Enter; Enter or OK hands the solids to
// the owner, Escape or Cancel ends the picking. One instance per process.
class AddPressureToolTipDialog : public QDialog {
    Q_OBJECT

public:
    // The process-wide instance, made on first use and never destroyed.
    static AddPressureToolTipDialog* instance();

    // While picking: ends it without telling anyone. Otherwise starts a
    // picking for owner (told selectionStarted first); silentCancel true
    // leaves the owner untold when the picking is cancelled. positionField
    // is handed back unchanged.
    void toggle(SelectorToolTipOwner* owner, bool silentCancel, QWidget* positionField = nullptr);
    // Starts (true) or ends (false) the picking state: status line, cursor,
    // selection filters, the viewer's mouse selection, the window.
    void setActive(bool active);
    // Whether a picking runs (the window shows).
    bool isPicking() const { return active; }
    // The labels of the selected solids joined by ", ", their zones into
    // solids when given; every other selected object is deselected.
    QString selectedSolidsText(QList<eng::Zone*>* solids = nullptr);

    void setVisible(bool visible) override;
    // Ends a picking of this owner silently and forgets it (an owner that
    // is destroyed).
    void forgetOwner(SelectorToolTipOwner* gone);

    // The widgets of the form, by their object names.
    struct Ui {
        QGridLayout* gridLayout = nullptr;
        QLabel* label = nullptr;
        QPlainTextEdit* plainTextEdit_selectedSolids = nullptr;
        QHBoxLayout* horizontalLayout = nullptr;
        QPushButton* pushButtonAll = nullptr;
        QPushButton* pushButtonOk = nullptr;
        QPushButton* pushButtonCancel = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // Ends the picking and hands the selected solids to the owner; nothing
    // while no picking runs.
    void enterPressed();
    // Ends the picking and, unless silent, tells the owner; nothing while no
    // picking runs.
    void escapePressed();
    // The selected solids' labels into the text field, while visible.
    void updateText();
    // Escape in the window and its closing: as Cancel.
    void reject() override;

private slots:
    // Selects every solid of the current project, in part order.
    void selectAllSolids();

private:
    AddPressureToolTipDialog();
    ~AddPressureToolTipDialog() override;
    void closeEvent(QCloseEvent* event) override;
    void setupUi();
    void retranslateUi();

    Ui ui;
    SelectorToolTipOwner* owner = nullptr;
    bool silentCancel = false;
    QWidget* positionField = nullptr;
    bool savedMouseSelection = true;
    bool active = false;
};

} // namespace lo
