#pragma once

#include <QWidget>

class QTabBar;

namespace clv {

// A page of a wizard or of a single-page settings dialog. The dialog calls
// load or defaults to fill it, validateInput before apply, and apply to
// write the values into the project or the settings.
class WizardTabs : public QWidget {
    Q_OBJECT

public:
    explicit WizardTabs(QWidget* parent = nullptr);

    virtual void defaults() {}
    virtual void apply() {}
    virtual void load() {}
    virtual void retranslateUi() = 0;

    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

public slots:
    virtual bool validateInput() { return true; }

protected:
    // The tab bar of the page's inner tab widget; each page sets it.
    QTabBar* pageTabBar = nullptr;

private:
    void* userData_ = nullptr;
};

} // namespace clv
