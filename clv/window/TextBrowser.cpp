/*
 * Turns a clicked link into an action, chosen by looking for marker words anywhere in the link's
 * text. setSource() replaces the base class's page loading with activateLink(), which is static
 * and finds the application, project and form by itself.
 */
#include "clv/window/TextBrowser.h"

#include "clv/window/Form.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"
#include "ult/FullMessages.h"

#include <QTextCursor>

#include <cstdio>

namespace clv {

TextBrowser::TextBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
}

void TextBrowser::setSource(const QUrl& link)
{
    activateLink(link);
    // Moves without selecting, so an existing selection is dropped.
    moveCursor(QTextCursor::EndOfLine, QTextCursor::MoveAnchor);
}

void TextBrowser::activateLink(const QUrl& link)
{
    const QString text = link.toString();
    clf::Application* application = clf::Application::existing();
    clf::Project* project = application ? application->currentProject() : nullptr;
    if (text.contains(QLatin1String("dialog:DiagnosticDialog"))) {
        // The next test must precede the one for "msg:", which "fullmsg:" also contains.
        // "fullmsg:12" leaves "12" and shows entry 12.
        if (Form* form = Form::currentForm)
            form->viewDiagnosticAct();
    } else if (text.contains(QLatin1String("fullmsg:"))) {
        QString rest = text;
        rest.remove(QStringLiteral("fullmsg:"));
        bool isNumber = false;
        const uint index = rest.toUInt(&isNumber, 10);
        // A rest that is no number points to no entry (never to the first).
        if (!isNumber || index >= static_cast<uint>(ult::fullMessages.size())) {
            std::fputs("Error showing fullMessage\n", stdout);
            std::fflush(stdout);
        } else if (project) {
            project->displayMessage(ult::fullMessages.at(static_cast<int>(index)));
        }
    } else if (text.contains(QLatin1String("msg:"))) {
        if (project)
            project->displayMessage(link);
    }
    // Not part of the chain above: with a project open, a "msg:" link is displayed and then also
    // passed to objectLinkActivated().
    if (text.contains(QLatin1String("sec:"))) {
        if (project)
            project->helpLinkActivated(link);
        else if (clf::FormInterface* form = application ? application->form() : nullptr)
            form->showHelp(text);
    } else if (project) {
        project->objectLinkActivated(link);
    }
}

} // namespace clv
