/*
 * Reads and writes plain text on the system clipboard.
 */
#include "core/platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void QtClipboard::setText(const QString &text)
{
    // Without a clipboard, setText() does nothing and text() returns an empty string.
    if (auto *board = QGuiApplication::clipboard())
        board->setText(text);
}

QString QtClipboard::text() const
{
    auto *board = QGuiApplication::clipboard();
    return board ? board->text() : QString();
}
