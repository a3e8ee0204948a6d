#!/usr/bin/env python3
"""Writes the QML texts table: every `inline const QString name = ...;` of the texts header,
under its own name, so that views read Texts::name as UiTexts.name. The entries go in as one
hash: the map rebuilds its type once, where one insert per name rebuilt it for every name."""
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
lines += ['    QVariantHash texts;', f'    texts.reserve({len(names)});']
lines += [f'    texts.insert(QStringLiteral("{n}"), Texts::{n});' for n in names]
lines += ['    insert(texts);', '}', '']
text = '\n'.join(lines)
try:
    if open(target, encoding='utf-8').read() == text:
        sys.exit(0)
except OSError:
    pass
open(target, 'w', encoding='utf-8').write(text)
