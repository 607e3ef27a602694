// Writes the translators' template (po/dravik.pot) from the game's English resources: each
// text with its resource as msgctxt.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/core/utf.h"
#include "platform/resources.h"
#include "resources/translation.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dravik_pot FILE.pot\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "# The texts of Dravik's menus, dialogs and messages, for translators.\n"
      << "# Made by the build from the game's English resources; edit po/<lang>.po instead.\n"
      << "msgid \"\"\nmsgstr \"\"\n"
      << "\"Project-Id-Version: Dravik\\n\"\n"
      << "\"MIME-Version: 1.0\\n\"\n"
      << "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      << "\"Content-Transfer-Encoding: 8bit\\n\"\n";
  for (const SourceMessage& message : TranslatableMessages(ProgramResources)) {
    out << "\nmsgctxt " << Quoted(message.context) << "\nmsgid "
        << Quoted(platform::Utf16ToUtf8Lossy(message.text)) << "\nmsgstr \"\"\n";
  }
  return out ? 0 : 1;
}
