#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace geometry { class Point; }

namespace Ui {

// The "Point Coordinates" dialog: the x and y of a point typed in the
// current length unit (the height shown only), rounded to the process-wide
// number of decimals in that unit and stored in metres. The caller reads
// accepted() after exec.
class NewPointCoordinats : public QDialog {
    Q_OBJECT

public:
    explicit NewPointCoordinats(QWidget* parent = nullptr);

    static void setDecimals(int decimals) { decimals_ = decimals; }
    static int decimals() { return decimals_; }
    // Shows the point's coordinates and remembers it; null does nothing.
    void setPoint(geometry::Point* point);
    bool accepted() const { return accepted_; }

    QLineEdit* cordX() const { return cordX_; }
    QLineEdit* cordY() const { return cordY_; }
    QLineEdit* cordZ() const { return cordZ_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    void retranslateUi();

    static inline int decimals_ = 2;

    QLabel* labelX_;
    QLabel* labelY_;
    QLabel* labelZ_;
    QLineEdit* cordX_;
    QLineEdit* cordY_;
    QLineEdit* cordZ_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    geometry::Point* point_ = nullptr;
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
    bool accepted_ = false;
};

} // namespace Ui
