#pragma once
// The texts of the message boxes answered and of the messages recorded since
// the last call, for the wizard page tests.
#include "clv/GuiFixture.h"

#include <QApplication>
#include <QStringList>

#include <memory>

inline QStringList takeBoxTexts(std::unique_ptr<MessageBoxes>& boxes, QStringList& messages,
    const QString& screenshotPrefix)
{
    QApplication::processEvents();
    QStringList taken = boxes->texts + messages;
    messages.clear();
    // A fresh answerer: the next box may reuse the last one's address.
    boxes = std::make_unique<MessageBoxes>(QStringList{"OK"}, screenshotPrefix);
    return taken;
}
