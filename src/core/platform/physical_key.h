#pragma once

#include <QtGlobal>
#include <qnamespace.h>

// The key a letter shortcut is matched by: under a layout whose letter keys type no Latin letters
// (Persian), the Latin letter of the key's place on the keyboard, as users of every layout expect
// (Qt::Key_F for the key that types "ب"); any other key as given. The place is the native virtual
// key on Windows (letters keep their codes there in non-Latin layouts), the key code of X11 and
// Wayland elsewhere.
int physicalShortcutKey(int key, quint32 nativeScanCode);
