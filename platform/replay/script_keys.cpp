// The key and modifier names a replay script may press, and their virtual-key codes.
#include <string>

#include "platform/replay/script.h"
#include "platform/internal/backend.h"
#include "platform/window.h"

namespace platform {
namespace {

struct NamedKey {
  std::string_view name;
  uint32_t key;
};

constexpr NamedKey kNamedKeys[] = {
    {"escape", VK_ESCAPE}, {"esc", VK_ESCAPE},      {"enter", VK_RETURN},   {"return", VK_RETURN},
    {"space", VK_SPACE},   {"tab", VK_TAB},         {"backspace", VK_BACK}, {"delete", VK_DELETE},
    {"home", VK_HOME},     {"end", VK_END},         {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT},
    {"up", VK_UP},         {"down", VK_DOWN},       {"left", VK_LEFT},      {"right", VK_RIGHT},
    {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},    {"control", VK_CONTROL}, {"alt", VK_MENU},
};

constexpr int kFunctionKeys = 12;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

uint32_t ScriptKeyByName(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower.empty()) return 0;
  if (lower.size() == 1) {
    const char c = lower[0];
    // Letters and digits are their upper-case ASCII codes.
    if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 'A');
    if (c >= '0' && c <= '9') return static_cast<uint32_t>(c);
    return 0;
  }
  if (lower[0] == 'f' && lower.size() <= 3 && lower[1] != '0') {
    int number = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (lower[i] < '0' || lower[i] > '9') return 0;
      number = number * 10 + (lower[i] - '0');
    }
    return number >= 1 && number <= kFunctionKeys ? VK_F1 + static_cast<uint32_t>(number - 1) : 0;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == lower) return named.key;
  }
  return 0;
}

uint32_t ScriptModifierByName(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "shift") return MOD_SHIFT_KEY;
  if (lower == "ctrl" || lower == "control") return MOD_CONTROL_KEY;
  if (lower == "alt") return MOD_ALT_KEY;
  return 0;
}

}  // namespace platform
