#pragma once

#include <QString>
#include <QWidget>

class QTabBar;

namespace clv {

// A page of a wizard or of a single-page settings dialog. The dialog calls
// load or defaults to fill it, validateInput before apply, and apply to
// write the values into the project or the settings. Back and Next step
// through the inner tabs of the page before the wizard changes page.
class WizardTabs : public QWidget {
    Q_OBJECT

public:
    explicit WizardTabs(QWidget* parent = nullptr);

    // False on the last inner tab or before a "New..." tab; otherwise the
    // next tab becomes current.
    virtual bool nextTab();
    // False on the first inner tab; otherwise the previous tab becomes current.
    virtual bool previousTab();
    virtual void defaults() {}
    virtual void apply() {}
    virtual void load() {}
    virtual void retranslateUi() = 0;
    virtual void reservedHook() {}
    virtual void showValues() {}
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    virtual void applyUnits() {}
    virtual QString reservedText() { return QString(); }

    void showFirstTab();
    // The last tab that is not the add-a-new-item tab.
    void showLastTab();
    QTabBar* tabBar() const { return pageTabBar; }

public slots:
    // Called when the user leaves the page.
    virtual void saveData() {}
    virtual bool validateInput() { return true; }
    virtual void updateData(bool) {}

protected:
    // The tab bar of the page's inner tab widget; each page sets it.
    QTabBar* pageTabBar = nullptr;

private:
    void* userData_ = nullptr;
};

} // namespace clv
