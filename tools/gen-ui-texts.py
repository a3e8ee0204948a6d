#!/usr/bin/env python3
"""Writes the QML texts table: every `inline const QString name = ...;` of the texts header,
inserted under its own name, so that views read Texts::name as UiTexts.name."""
import re
import sys

source, target = sys.argv[1], sys.argv[2]
names = re.findall(r'^inline const QString (\w+) =', open(source, encoding='utf-8').read(), re.M)
lines = ['// Generated from core/config/app_texts.h by tools/gen-ui-texts.py; do not edit.',
         '#include "core/config/app_texts.h"',
         '#include "core/config/ui_texts.h"',
         '',
         'void UiTexts::fill()',
         '{']
lines += [f'    insert(QStringLiteral("{n}"), Texts::{n});' for n in names]
lines += ['}', '']
text = '\n'.join(lines)
try:
    if open(target, encoding='utf-8').read() == text:
        sys.exit(0)
except OSError:
    pass
open(target, 'w', encoding='utf-8').write(text)
