"""Shared by the header generators: writes a generated header only when its text changed, so
that an unchanged table rebuilds nothing."""


def write_if_changed(target, text):
    try:
        if open(target, encoding='utf-8').read() == text:
            return
    except OSError:
        pass
    open(target, 'w', encoding='utf-8').write(text)
