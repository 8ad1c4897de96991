#pragma once

#include <QWidget>

class QCheckBox;

// One unlabelled check box, centred in its cell: the "Select" column of the
// scenario load table.
class QCheckBoxCentre : public QWidget {
public:
    explicit QCheckBoxCentre(QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return box_; }
    bool isChecked() const;

private:
    QCheckBox* box_ = nullptr;
};
