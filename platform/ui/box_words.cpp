// The device's own words for its message box buttons in each language it carries. The
// translations were written by the Dravik project; corrections are welcome through the
// project's issue tracker.
#include "platform/ui/box_words.h"

#include <iterator>


namespace platform::ui {
namespace {

struct Words {
  WORD language;  // PRIMARYLANGID
  const char16_t* ok;
  const char16_t* cancel;
  const char16_t* yes;
  const char16_t* no;
};

// "OK" stays "OK" in every language, as on the dialogs' caption buttons.
constexpr Words kWords[] = {
    {LANG_ENGLISH, u"OK", u"Cancel", u"Yes", u"No"},
    {LANG_GERMAN, u"OK", u"Abbrechen", u"Ja", u"Nein"},
    {LANG_FRENCH, u"OK", u"Annuler", u"Oui", u"Non"},
    {LANG_SPANISH, u"OK", u"Cancelar", u"S\u00ED", u"No"},
    {LANG_ITALIAN, u"OK", u"Annulla", u"S\u00EC", u"No"},
    {LANG_DUTCH, u"OK", u"Annuleren", u"Ja", u"Nee"},
    {LANG_POLISH, u"OK", u"Anuluj", u"Tak", u"Nie"},
    {LANG_PORTUGUESE, u"OK", u"Cancelar", u"Sim", u"N\u00E3o"},
    {LANG_RUSSIAN, u"OK", u"\u041E\u0442\u043C\u0435\u043D\u0430", u"\u0414\u0430",
     u"\u041D\u0435\u0442"},
};

}  // namespace

const char16_t* BoxWordIn(BoxWord word, LANGID language) {
  if (PRIMARYLANGID(language) == LANG_NEUTRAL) language = GetThreadUILanguage();
  const Words* words = &kWords[0];
  for (const Words& row : kWords) {
    if (row.language == PRIMARYLANGID(language)) words = &row;
  }
  switch (word) {
    case BoxWord::Ok:
      return words->ok;
    case BoxWord::Cancel:
      return words->cancel;
    case BoxWord::Yes:
      return words->yes;
    case BoxWord::No:
      return words->no;
  }
  return words->ok;
}

}  // namespace platform::ui
