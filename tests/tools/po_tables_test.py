#!/usr/bin/env python3
"""tools/po/po_tables.py: the shipped po/*.po pass and become tables; a .po that lacks a message
of the template, holds one it no longer has, or whose translation changes a text's conversions
stops the build, naming the message and how to mend it; so does a template out of step with the
one made from the English resources.

    po_tables_test.py [CASE]    (PoTablesShipped, PoTablesStale)
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "tools" / "po" / "po_tables.py"
PO = ROOT / "po"
LANGUAGES = {"de": "0x0007", "fr": "0x000c", "es": "0x000a", "it": "0x0010", "nl": "0x0013",
             "pl": "0x0015", "pt_BR": "0x0416", "ru": "0x0019"}

# A template of three messages and a German file in step with it.
TEMPLATE = '''msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

msgctxt "STRINGTABLE 244"
msgid "Game Over"
msgstr ""

msgctxt "STRINGTABLE 250"
msgid "Score : %i"
msgstr ""

msgctxt "STRINGTABLE 664"
msgid "%s to %s"
msgstr ""
'''
GERMAN = {"Game Over": "Spielende", "Score : %i": "Punkte: %i", "%s to %s": "%s nach %s"}


def po_file(translations, extra=""):
    """A .po of TEMPLATE's messages with `translations` (msgid -> msgstr; a msgid left out is
    left out of the file), then `extra`."""
    lines = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', '']
    for context, message in (("STRINGTABLE 244", "Game Over"), ("STRINGTABLE 250", "Score : %i"),
                             ("STRINGTABLE 664", "%s to %s")):
        if message in translations:
            lines += ['msgctxt "%s"' % context, 'msgid "%s"' % message,
                      'msgstr "%s"' % translations[message], '']
    return "\n".join(lines) + extra


def run(folder, languages, made=None):
    """po_tables.py over TEMPLATE and `languages` ({name: .po text}) in `folder`."""
    folder = Path(folder)
    (folder / "dravik.pot").write_text(TEMPLATE, encoding="utf-8")
    arguments = [sys.executable, str(SCRIPT), "--template", str(folder / "dravik.pot"),
                 "--out", str(folder / "tables.cpp")]
    if made is not None:
        (folder / "made.pot").write_text(made, encoding="utf-8")
        arguments += ["--made", str(folder / "made.pot")]
    for name, text in languages.items():
        (folder / (name + ".po")).write_text(text, encoding="utf-8")
        arguments.append("%s=0x0007:%s" % (name, folder / (name + ".po")))
    return subprocess.run(arguments, capture_output=True, text=True, check=False)


class PoTablesShipped(unittest.TestCase):
    def test_the_shipped_files_pass_and_every_language_gets_its_table(self):
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder) / "tables.cpp"
            arguments = [sys.executable, str(SCRIPT), "--template", str(PO / "dravik.pot"),
                         "--out", str(out)]
            arguments += ["%s=%s:%s" % (name, langid, PO / (name + ".po"))
                          for name, langid in LANGUAGES.items()]
            result = subprocess.run(arguments, capture_output=True, text=True, check=False)
            self.assertEqual(result.returncode, 0, result.stderr)
            tables = out.read_text(encoding="utf-8")
            for name in LANGUAGES:
                self.assertIn("const Translation k_%s[] = {" % name, tables)

    def test_a_file_in_step_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run(folder, {"de": po_file(GERMAN)}, made=TEMPLATE)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("Punkte: %i", (Path(folder) / "tables.cpp").read_text())


class PoTablesStale(unittest.TestCase):
    CASES = [
        ("a message missing", {k: v for k, v in GERMAN.items() if k != "Game Over"}, "",
         ["message 'Game Over' (STRINGTABLE 244) is missing", "msgmerge --update"]),
        ("a message the template no longer has",
         GERMAN, '\nmsgctxt "STRINGTABLE 999"\nmsgid "Gone"\nmsgstr "Weg"\n',
         ["message 'Gone' (STRINGTABLE 999) is obsolete", "msgmerge --update"]),
        ("a conversion lost", dict(GERMAN, **{"Score : %i": "Punkte"}), "",
         ["'Punkte' of 'Score : %i' (STRINGTABLE 250) must hold the conversions %i"]),
        ("a conversion of another type", dict(GERMAN, **{"Score : %i": "Punkte: %s"}), "",
         ["must hold the conversions %i"]),
        ("two conversions swapped", dict(GERMAN, **{"%s to %s": "%s nach %d"}), "",
         ["must hold the conversions %s %s in that order"]),
    ]

    def test_each_stale_file_stops_the_build_and_names_the_message(self):
        for name, translations, extra, said in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                result = run(folder, {"de": po_file(translations, extra)})
                self.assertEqual(result.returncode, 1)
                for words in said:
                    self.assertIn(words, result.stderr)
                self.assertFalse((Path(folder) / "tables.cpp").exists())

    def test_a_template_out_of_step_with_the_resources_stops_the_build(self):
        made = TEMPLATE + '\nmsgctxt "STRINGTABLE 247"\nmsgid "Error in computing path"\nmsgstr ""\n'
        with tempfile.TemporaryDirectory() as folder:
            result = run(folder, {"de": po_file(GERMAN)}, made=made)
            self.assertEqual(result.returncode, 1)
            self.assertIn("lacks message 'Error in computing path' (STRINGTABLE 247)",
                          result.stderr)
            self.assertIn("then msgmerge --update", result.stderr)


if __name__ == "__main__":
    unittest.main()
