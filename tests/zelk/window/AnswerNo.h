#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

namespace zelkwindow {

// Answers a question about the old project with No while it lives.
class AnswerNo : public QObject {
public:
    AnswerNo()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* no = box->button(QMessageBox::No))
                    no->click();
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

} // namespace zelkwindow
