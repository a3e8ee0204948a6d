#!/usr/bin/env python3
"""Writes the views' side of the theme table: every `QV_COLOR(name, 0xAARRGGBB);` and
`QV_SIZE(name, px);` of core/theme/theme_tokens.h as a constant property of the same name on a
base of AppTheme, so that views read ThemeTokens::name as AppTheme.name."""
import re
import sys

from generated_header import write_if_changed

source, target = sys.argv[1], sys.argv[2]
table = open(source, encoding='utf-8').read()
tokens = re.findall(r'^QV_(COLOR|SIZE)\((\w+), ', table, re.M)
seen = set()
for _, n in tokens:
    if n in seen:
        sys.exit(f'{source}: {n} is defined twice')
    seen.add(n)
kinds = {'COLOR': ('QColor', 'QColor::fromRgba(ThemeTokens::{})'), 'SIZE': ('int', 'ThemeTokens::{}')}
lines = ['// Generated from core/theme/theme_tokens.h by tools/gen-theme-tokens.py; do not edit.',
         '#pragma once',
         '',
         '#include "core/theme/theme_tokens.h"',
         '',
         '#include <QColor>',
         '#include <QObject>',
         '#include <QtQml/qqmlregistration.h>',
         '',
         '// The theme table\'s tokens as AppTheme\'s properties.',
         'class ThemeTokenTable : public QObject',
         '{',
         '    Q_OBJECT',
         '    QML_ANONYMOUS']
lines += [f'    Q_PROPERTY({kinds[k][0]} {n} READ {n} CONSTANT)' for k, n in tokens]
lines += ['', 'public:', '    using QObject::QObject;']
lines += [f'    {kinds[k][0]} {n}() const {{ return {kinds[k][1].format(n)}; }}' for k, n in tokens]
lines += ['};', '']
write_if_changed(target, '\n'.join(lines))
