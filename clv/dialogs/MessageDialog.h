#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace clv {

// A message with a "Do not show this again" box: one OK button (type 0) or
// Yes and No (type 1). The caller keeps the box's answer. Without a user it
// answers by itself: accepted, with the message as a title line of the
// output in execute mode, silently under the test flag.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(QWidget* parent, int buttonsType);
    ~MessageDialog() override;

    void setTitle(const QString& title) { setWindowTitle(title); }
    void setMessage(const QString& message);
    void setCheckBoxEnabled(bool enabled);
    void setCheckBoxChecked(bool checked);
    int buttonsType() const { return buttonsType_; }

    // 1 for OK or Yes, 0 for No, Escape or the close button.
    int exec() override;

    virtual void retranslateUi();

signals:
    // The box's state, when the user answers with a button.
    void checkBoxClicked(bool checked);

public slots:
    void okClicked();
    void yesClicked();
    void noClicked();

private:
    struct Ui {
        QLabel* icon = nullptr;
        QLabel* label = nullptr;
        QCheckBox* checkBox = nullptr;
        QPushButton* button1 = nullptr;
        QPushButton* button2 = nullptr;
    };

    Ui* ui;
    int buttonsType_;
};

} // namespace clv
