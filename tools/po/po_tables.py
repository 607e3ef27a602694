#!/usr/bin/env python3
"""Turns the translators' po/<lang>.po files into the game's per-language C++ tables.

Every .po must hold exactly the template's messages (msgctxt and msgid): a message missing or
obsolete stops the build, named, with the msgmerge line that brings the file up to date, and so
does a translation whose conversions (%d, %s, %i ...) differ from the English text's: the game
formats each text with wsprintfW, which takes its arguments in the English order. With --made, the shipped template is checked against the one the build made from the English
resources first.

usage: po_tables.py --template po/dravik.pot [--made BUILT.pot] --out FILE.cpp LANG=LANGID:FILE.po...
"""
import argparse
import re
import sys

# A wsprintfW conversion: flags, width, precision, size, then its type.
CONVERSION = re.compile(r'%[-+ 0#]*[0-9]*(?:\.[0-9]+)?(?:I64|hs|ls|h|l)?[cCdiuxXsSp%]')


def conversions(text):
    """The conversions of `text` in order, "%%" left out."""
    return [c for c in CONVERSION.findall(text) if c != '%%']


def unquote(text):
    text = text.strip()
    if not (text.startswith('"') and text.endswith('"')):
        raise ValueError('not a quoted string: ' + text)
    body, out, i = text[1:-1], [], 0
    escapes = {'n': '\n', 't': '\t', '"': '"', '\\': '\\'}
    while i < len(body):
        if body[i] == '\\' and i + 1 < len(body):
            out.append(escapes.get(body[i + 1], body[i + 1]))
            i += 2
        else:
            out.append(body[i])
            i += 1
    return ''.join(out)


def read_po(path):
    """The messages of a .po or .pot: {(msgctxt, msgid): (msgstr, fuzzy)}; the header left out,
    obsolete (#~) entries too."""
    messages, entry, field, fuzzy = {}, {}, None, False

    def finish():
        nonlocal entry, fuzzy
        if 'msgid' in entry and entry['msgid'] != '':
            key = (entry.get('msgctxt', ''), entry['msgid'])
            if key in messages:
                raise ValueError('%s: message %r (%s) is there twice' % (path, key[1], key[0]))
            messages[key] = (entry.get('msgstr', ''), fuzzy)
        entry, fuzzy = {}, False

    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            try:
                if line.startswith('#,') and 'fuzzy' in line:
                    fuzzy = True
                elif line.startswith('#') or not line.strip():
                    if not line.strip():
                        finish()
                elif line.startswith('"'):
                    entry[field] += unquote(line)
                else:
                    keyword, _, rest = line.partition(' ')
                    if keyword == 'msgctxt' and 'msgid' in entry:
                        finish()
                    field = keyword
                    entry[field] = unquote(rest)
            except (ValueError, KeyError, TypeError) as error:
                raise ValueError('%s:%d: %s' % (path, number, error))
    finish()
    return messages


def cpp_string(text):
    out = []
    for ch in text:
        if ch in '"\\':
            out.append('\\' + ch)
        elif ch == '\t':
            out.append('\\t')
        elif ord(ch) < 0x20 or ord(ch) > 0x7E:
            out.append('\\u%04X' % ord(ch) if ord(ch) <= 0xFFFF else '\\U%08X' % ord(ch))
        else:
            out.append(ch)
    return '"' + ''.join(out) + '"'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--template', required=True)
    parser.add_argument('--made')
    parser.add_argument('--out', required=True)
    parser.add_argument('languages', nargs='*')
    args = parser.parse_args()
    problems = []
    try:
        template = read_po(args.template)
        if args.made:
            made = read_po(args.made)
            for key in sorted(set(made) - set(template)):
                problems.append('%s lacks message %r (%s) of the English resources'
                                % (args.template, key[1], key[0]))
            for key in sorted(set(template) - set(made)):
                problems.append('%s holds message %r (%s) that the English resources no longer '
                                'have' % (args.template, key[1], key[0]))
            if problems:
                problems.append('update it with: cp %s %s, then msgmerge --update --backup=none '
                                'po/<lang>.po po/dravik.pot for each language' % (args.made,
                                                                                args.template))
        tables = []
        for language in args.languages:
            name, _, rest = language.partition('=')
            langid, _, path = rest.partition(':')
            po = read_po(path)
            stale = False
            for key in sorted(set(template) - set(po)):
                problems.append('%s: message %r (%s) is missing' % (path, key[1], key[0]))
                stale = True
            for key in sorted(set(po) - set(template)):
                problems.append('%s: message %r (%s) is obsolete' % (path, key[1], key[0]))
                stale = True
            if stale:
                problems.append('update it with: msgmerge --update --backup=none %s %s'
                                % (path, args.template))
            for key, (text, fuzzy) in sorted(po.items()):
                if text and not fuzzy and key in template and \
                        conversions(text) != conversions(key[1]):
                    problems.append('%s: the translation %r of %r (%s) must hold the conversions '
                                    '%s in that order' % (path, text, key[1], key[0],
                                                          ' '.join(conversions(key[1])) or 'none'))
            rows = [(key[0], text) for key, (text, fuzzy) in sorted(po.items())
                    if text and not fuzzy and key in template]
            tables.append((name, langid, rows))
    except (OSError, ValueError) as error:
        problems.append(str(error))
    if problems:
        for problem in problems:
            print('po: ' + problem, file=sys.stderr)
        return 1
    lines = ['// The game\'s translations, made by the build from po/*.po: do not edit.',
             '#include <iterator>', '', '#include "resources/translation.h"', '',
             'namespace {', '']
    for name, langid, rows in tables:
        lines.append('const Translation k_%s[] = {' % name.replace('-', '_'))
        for context, text in rows:
            lines.append('    {%s, u%s},' % (cpp_string(context), cpp_string(text)))
        lines += ['    {nullptr, nullptr},', '};', '']
    lines += ['}  // namespace', '', 'extern const LanguageTranslations kLanguageTranslations[] = {']
    for name, langid, rows in tables:
        lines.append('    {%s, k_%s, %d},' % (langid, name.replace('-', '_'), len(rows)))
    lines += ['    {0, nullptr, 0},', '};',
              'extern const size_t kLanguageTranslationCount = std::size(kLanguageTranslations) - 1;',
              '']
    text = '\n'.join(lines)
    try:
        with open(args.out, encoding='utf-8') as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
