#!/usr/bin/env python3
"""Writes the QML texts table: every `QV_TEXT(name, "...");` of the texts header as a
constant property of the same name, so that views read Texts::name as UiTexts.name. Properties
of a compiled type cost nothing at start-up, where a map of 780 entries built its type then."""
import re
import sys

from generated_header import write_if_changed

source, target = sys.argv[1], sys.argv[2]
table = open(source, encoding='utf-8').read()
# A text written as a variable of its own would be built in every unit and missing from the views.
stray = re.findall(r'^\s*(?:inline\s+)?(?:static\s+)?const QString \w+.*$', table, re.M)
if stray:
    sys.exit(f'{source}: write each text as QV_TEXT(name, "text"):\n' + '\n'.join(stray))
names = re.findall(r'^QV_TEXT\((\w+), ', table, re.M)
lines = ['// Generated from core/config/app_texts.h by tools/gen-ui-texts.py; do not edit.',
         '#pragma once',
         '',
         '#include "core/config/app_texts.h"',
         '',
         '#include <QObject>',
         '#include <QtQml/qqmlregistration.h>',
         '',
         'class QQmlEngine;',
         'class QJSEngine;',
         '',
         '// The system\'s texts for the views: UiTexts.name in QML is Texts::name of app_texts.h, the one',
         '// table.',
         'class UiTexts : public QObject',
         '{',
         '    Q_OBJECT',
         '    QML_ELEMENT',
         '    QML_SINGLETON']
lines += [f'    Q_PROPERTY(QString {n} READ {n} CONSTANT)' for n in names]
lines += ['', 'public:',
          '    static UiTexts *create(QQmlEngine *, QJSEngine *) { return new UiTexts; }']
lines += [f'    QString {n}() const {{ return Texts::{n}; }}' for n in names]
lines += ['};', '']
write_if_changed(target, '\n'.join(lines))
