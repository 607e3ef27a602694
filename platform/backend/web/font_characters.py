#!/usr/bin/env python3
"""Writes every character the given files hold (the game's texts in every language), once each
and in order, into OUTPUT: the characters the page's fonts must keep beside the letters a
player may type. font_characters.py OUTPUT FILE..."""
import re
import sys


def main():
    output, *files = sys.argv[1:]
    characters = set()
    for name in files:
        with open(name, encoding='utf-8') as text:
            words = text.read()
        # Printable, and the spaces a text may hold beside the plain one (a no-break space
        # before French punctuation), which Python does not count as printable.
        characters.update(c for c in words
                          if c.isprintable() or (c.isspace() and c not in '\t\n\r\v\f'))
        # And those the sources write as escapes (u"\u00D7").
        characters.update(chr(int(code, 16)) for code in re.findall(r'\\u([0-9A-Fa-f]{4})', words))
    with open(output, 'w', encoding='utf-8') as out:
        out.write(''.join(sorted(characters)) + '\n')


if __name__ == '__main__':
    main()
