#pragma once

#include <QTextBrowser>

namespace clv {

// The text view of the output dock. A click on a link acts on it (the
// diagnostics dialog, a long message, a help topic or a model object by
// name) and never navigates away from the output.
class TextBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit TextBrowser(QWidget* parent);

    // What a click on one of the application's own links does: the
    // diagnostics dialog, a long message, a help topic, or a model object
    // selected by name.
    static void activateLink(const QUrl& link);

public slots:
    void setSource(const QUrl& link) override;
};

} // namespace clv
