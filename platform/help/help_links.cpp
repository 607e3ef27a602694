// The help page's links: the plain names a page refers to, found in its src= and href=.
#include <optional>
#include <unordered_set>

#include "platform/help/help_files.h"

namespace platform {
namespace {

// A page of pictures links to a few dozen files; the copy takes no more than a folder holds.
constexpr size_t kMostHelpLinks = 1000;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool StartsWithAttribute(std::string_view page, size_t at, std::string_view name) {
  if (at + name.size() > page.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (Lower(page[at + i]) != name[i]) return false;
  }
  // A whole attribute name: not the tail of a longer one ("data-src=").
  return at == 0 || page[at - 1] == ' ' || page[at - 1] == '\t' || page[at - 1] == '\n' ||
         page[at - 1] == '\r';
}

// The value of the attribute whose '=' is at `equals`: quoted or up to a space or '>'.
std::string_view AttributeValue(std::string_view page, size_t equals) {
  size_t start = equals + 1;
  if (start >= page.size()) return {};
  const char quote = page[start];
  if (quote == '"' || quote == '\'') {
    const size_t end = page.find(quote, start + 1);
    if (end == std::string_view::npos) return {};
    return page.substr(start + 1, end - start - 1);
  }
  size_t end = start;
  while (end < page.size() && page[end] != ' ' && page[end] != '>' && page[end] != '\t' &&
         page[end] != '\n' && page[end] != '\r')
    ++end;
  return page.substr(start, end - start);
}

// The first part of a relative link whose every part is plain, or nothing.
std::optional<std::string> FirstPart(std::string_view link) {
  link = link.substr(0, link.find_first_of("#?"));
  if (link.empty() || link.front() == '/') return std::nullopt;
  std::optional<std::string> first;
  while (!link.empty()) {
    const size_t slash = link.find('/');
    const std::string_view part = link.substr(0, slash);
    if (!IsPlainHelpName(part)) return std::nullopt;  // also "http:", "..", "a//b"
    if (!first) first = std::string(part);
    if (slash == std::string_view::npos) break;
    link.remove_prefix(slash + 1);
  }
  return first;
}

}  // namespace

bool IsPlainHelpName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::vector<std::string> ReferencedNames(std::string_view page) {
  std::vector<std::string> names;
  // Each name is looked up among those seen so far in a set, so a page of many links is read
  // in time that grows with its size, not with the square of its links.
  std::unordered_set<std::string> seen;
  for (size_t at = page.find('='); at != std::string_view::npos && names.size() < kMostHelpLinks;
       at = page.find('=', at + 1)) {
    const bool src = at >= 3 && StartsWithAttribute(page, at - 3, "src");
    const bool href = at >= 4 && StartsWithAttribute(page, at - 4, "href");
    if (!src && !href) continue;
    std::optional<std::string> first = FirstPart(AttributeValue(page, at));
    if (!first || !seen.insert(*first).second) continue;
    names.push_back(std::move(*first));
  }
  return names;
}

}  // namespace platform
