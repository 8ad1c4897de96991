#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpacerItem;
class QStackedWidget;

namespace clv {

class WizardTabs;

// A modal set-up dialog: page icons on the left, the page on the right and
// Help, Cancel, Back, Next, OK and Finish below. A page is validated and
// saved when the user leaves it; the derived wizard applies its pages on
// Finish. After every finished wizard the Quick Tips are shown unless the
// user asked not to see them again.
class Wizard : public QDialog {
    Q_OBJECT

public:
    // The size every list icon is scaled to; loadIcons sets it.
    static int iconWidth;
    static int iconHeight;

    explicit Wizard(QWidget* parent = nullptr);
    ~Wizard() override;

    virtual int iconIndexForRow(int row) { return row; }
    virtual void rebuild();
    virtual void connectSignals();
    virtual void restart();
    virtual void loadIcons();
    virtual void createListItems() = 0;

    // Whether the tips follow a finished wizard ("showTip"); read once.
    static bool showTip();
    static void loadShowTipSetting();
    static void saveShowTipSetting();

    int row() const { return currentRow; }
    const std::vector<WizardTabs*>& wizardPages() const { return pages; }
    QListWidget* list() const { return ui.listGlobalOptions; }
    QStackedWidget* stack() const { return ui.stackedWidgetGlobalOptions; }
    QPushButton* helpButton() const { return ui.buttonHelp; }
    QPushButton* cancelButton() const { return ui.buttonCancel; }
    QPushButton* backButton() const { return ui.buttonBack; }
    QPushButton* nextButton() const { return ui.buttonNext; }
    QPushButton* okButton() const { return ui.buttonOk; }
    QPushButton* finishButton() const { return ui.buttonFinish; }

signals:
    void cancelled();

public slots:
    virtual void ok();
    virtual void finish();
    virtual void cancel();
    virtual void help();
    virtual void next();
    virtual void back();
    void currentPageChanged(QListWidgetItem* currentItem, QListWidgetItem* previousItem);
    void showTipDialog();
    void setShowTipDialog(bool doNotShow);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Puts a page into the stack's placeholder of its row.
    void placePage(int row, WizardTabs* page);
    // The list item for the row's page, with the normal icon of its pair.
    QListWidgetItem* addListItem(const QString& text, int iconPair);
    void markCurrentItem(int newRow, int oldRow);
    QIcon scaledIcon(const QString& path) const;

    struct Ui {
        QListWidget* listGlobalOptions = nullptr;
        QStackedWidget* stackedWidgetGlobalOptions = nullptr;
        QList<QHBoxLayout*> pageLayouts;
        QSpacerItem* spacerLeft = nullptr;
        QSpacerItem* spacerTop = nullptr;
        QSpacerItem* spacerBottom = nullptr;
        QPushButton* buttonHelp = nullptr;
        QPushButton* buttonCancel = nullptr;
        QPushButton* buttonBack = nullptr;
        QPushButton* buttonNext = nullptr;
        QPushButton* buttonOk = nullptr;
        QPushButton* buttonFinish = nullptr;
    };

    Ui ui;
    std::vector<WizardTabs*> pages;
    QList<QPair<QString, QString>> pageIcons;
    int currentRow = -1;

private:
    void setupUi();
    WizardTabs* pageAt(int row) const;
    // The list's size after the icon size.
    void sizeList();
};

} // namespace clv
