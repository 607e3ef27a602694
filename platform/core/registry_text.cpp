// The hive file's text: the registry editors' export format, read and written.
#include <cstdio>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/core/registry_hive.h"
#include "platform/core/utf.h"

namespace platform::registry {
namespace {

constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr size_t kBytesPerLine = 25;
constexpr DWORD kTypeString = 1;
constexpr DWORD kTypeBinary = 3;
constexpr DWORD kTypeDword = 4;

// A name with its ASCII letters in upper case: names that SameName takes for one are equal.
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One to eight hex digits, nothing else.
std::optional<DWORD> ParseHexNumber(std::string_view text) {
  if (text.empty() || text.size() > 8) return std::nullopt;
  DWORD number = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = (number << 4) | static_cast<DWORD>(digit);
  }
  return number;
}

// "00,1f,..." with one or two digits a byte; blanks around bytes and one trailing comma
// (left by a continued line) are allowed.
std::optional<std::vector<BYTE>> ParseByteList(std::string_view text) {
  std::vector<BYTE> bytes;
  text = Trim(text);
  if (text.empty()) return bytes;
  if (text.back() == ',') text.remove_suffix(1);
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    if (item.empty() || item.size() > 2) return std::nullopt;
    const std::optional<DWORD> byte = ParseHexNumber(item);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<BYTE>(*byte));
    if (comma == std::string_view::npos) return bytes;
    text.remove_prefix(comma + 1);
  }
}

// A quoted text with \\ and \" escapes at the start of `text`; the rest is left in `text`.
std::optional<std::string> ParseQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string out;
  size_t i = 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\') {
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"')) return std::nullopt;
      ++i;
    }
    out.push_back(text[i]);
  }
  if (i >= text.size()) return std::nullopt;
  text.remove_prefix(i + 1);
  if (!Utf8ToUtf16(out)) return std::nullopt;
  return out;
}

void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char c : text) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

// The UTF-16 little-endian bytes of a REG_SZ, its terminating null included.
std::vector<BYTE> StringBytes(const std::u16string& text) {
  std::vector<BYTE> bytes;
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

// The UTF-8 text of REG_SZ bytes that the quoted form carries faithfully: one terminating
// null, no other null, no line break, well-formed UTF-16. Anything else is written as hex(1).
std::optional<std::string> StringForm(const std::vector<BYTE>& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  std::u16string text;
  for (size_t i = 0; i + 2 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0 || unit == u'\r' || unit == u'\n') return std::nullopt;
    text.push_back(unit);
  }
  if (data[data.size() - 2] != 0 || data[data.size() - 1] != 0) return std::nullopt;
  return Utf16ToUtf8(text);
}

class Parser {
 public:
  Parser(std::string_view text, ParseError& error) : text_(text), error_(error) {}

  std::optional<Hive> Run() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    std::string_view line;
    do {
      if (!NextLine(line)) {
        Fail("no header line");
        return std::nullopt;
      }
    } while (Trim(line).empty());
    if (Trim(line) != kHeader4 && Trim(line) != kHeader5) {
      Fail("not a registry file");
      return std::nullopt;
    }
    while (NextLine(line)) {
      line = Trim(line);
      if (line.empty() || line.front() == ';') continue;
      if (!(line.front() == '[' ? Section(line) : ValueLine(line))) return std::nullopt;
    }
    return Finish();
  }

 private:
  bool NextLine(std::string_view& line) {
    if (text_.empty()) return false;
    const size_t end = text_.find('\n');
    line = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    return true;
  }

  bool Fail(const char* reason) {
    error_.line = lineNumber_;
    error_.reason = reason;
    return false;
  }

  bool Section(std::string_view line) {
    if (line.back() != ']') return Fail("unclosed key line");
    std::string_view path = line.substr(1, line.size() - 2);
    const bool removal = !path.empty() && path.front() == '-';
    if (removal) path.remove_prefix(1);
    if (path.empty() || !Utf8ToUtf16(path)) return Fail("bad key name");
    if (removal) {
      RemoveKeys(path);
      current_ = kNoKey;
    } else {
      current_ = AddSection(path);
    }
    return true;
  }

  bool ValueLine(std::string_view line) {
    if (current_ == kNoKey) return Fail("value outside a key");
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (std::optional<std::string> quoted = ParseQuoted(line); quoted && !quoted->empty()) {
      name = std::move(*quoted);
    } else {
      return Fail("bad value name");
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') return Fail("missing '='");
    line = Trim(line.substr(1));
    if (line == "-") {
      RemoveOne(name);
      return true;
    }
    if (!line.empty() && line.front() == '"') {
      std::optional<std::string> text = ParseQuoted(line);
      if (!text || !Trim(line).empty()) return Fail("bad string value");
      Store(name, kTypeString, StringBytes(*Utf8ToUtf16(*text)));
      return true;
    }
    if (line.substr(0, 6) == "dword:") {
      const std::optional<DWORD> number = ParseHexNumber(line.substr(6));
      if (!number) return Fail("bad dword value");
      std::vector<BYTE> bytes(4);
      for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(*number >> (8 * i));
      Store(name, kTypeDword, std::move(bytes));
      return true;
    }
    return HexValue(name, line);
  }

  // hex:... or hex(N):..., continued over the following lines while a line ends with '\'.
  bool HexValue(const std::string& name, std::string_view line) {
    DWORD type = kTypeBinary;
    if (line.substr(0, 4) == "hex:") {
      line.remove_prefix(4);
    } else if (line.substr(0, 4) == "hex(") {
      const size_t close = line.find("):");
      const std::optional<DWORD> number = close == std::string_view::npos
                                              ? std::nullopt
                                              : ParseHexNumber(line.substr(4, close - 4));
      if (!number) return Fail("bad value type");
      type = *number;
      line.remove_prefix(close + 2);
    } else {
      return Fail("unknown value form");
    }
    std::string list;
    while (!line.empty() && line.back() == '\\') {
      list.append(line.substr(0, line.size() - 1));
      if (!NextLine(line)) return Fail("continued line at the end of the file");
      line = Trim(line);
    }
    list.append(line);
    std::optional<std::vector<BYTE>> bytes = ParseByteList(list);
    if (!bytes) return Fail("bad byte list");
    Store(name, type, std::move(*bytes));
    return true;
  }

  // The hive is built through indexes of its keys and values, so that reading stays linear in
  // the size of the file however many keys and values it holds: looking each one up among all
  // the others grew with the square of their number. A removal leaves a hole that Finish
  // closes once at the end; what comes out is what the hive's own AddKey, SetValue, RemoveKey
  // and RemoveValue would have made, in the same order.
  struct KeyIndex {
    bool gone = false;
    std::unordered_map<std::string, size_t> values;  // folded name -> place in the key's values
    std::vector<bool> valueGone;
  };

  // The place of the section of `path`, added at the end when missing.
  size_t AddSection(std::string_view path) {
    const auto [found, added] = keyPlaces_.try_emplace(Folded(path), hive_.keys.size());
    if (added) {
      hive_.keys.push_back(Key{std::string(path), {}});
      index_.emplace_back();
    }
    return found->second;
  }

  // Removes the key `path` and every key below it.
  void RemoveKeys(std::string_view path) {
    const std::string folded = Folded(path);
    if (const auto key = keyPlaces_.find(folded); key != keyPlaces_.end()) {
      index_[key->second].gone = true;
      keyPlaces_.erase(key);
    }
    // The keys below all begin with folded + "\\": in order they stand together right after it.
    const std::string below = folded + "\\";
    auto child = keyPlaces_.upper_bound(below);
    while (child != keyPlaces_.end() && child->first.compare(0, below.size(), below) == 0) {
      index_[child->second].gone = true;
      child = keyPlaces_.erase(child);
    }
  }

  // Stores a value in the current key; one already there keeps its place and spelling.
  void Store(const std::string& name, DWORD type, std::vector<BYTE> data) {
    Key& key = hive_.keys[current_];
    KeyIndex& index = index_[current_];
    const auto [found, added] = index.values.try_emplace(Folded(name), key.values.size());
    if (added) {
      key.values.push_back(Value{name, type, std::move(data)});
      index.valueGone.push_back(false);
      return;
    }
    key.values[found->second].type = type;
    key.values[found->second].data = std::move(data);
  }

  // Removes the value `name` of the current key when it is there.
  void RemoveOne(const std::string& name) {
    KeyIndex& index = index_[current_];
    if (const auto found = index.values.find(Folded(name)); found != index.values.end()) {
      index.valueGone[found->second] = true;
      index.values.erase(found);
    }
  }

  // The hive without the holes left by removals.
  Hive Finish() {
    Hive hive;
    hive.keys.reserve(keyPlaces_.size());
    for (size_t place = 0; place < hive_.keys.size(); ++place) {
      if (index_[place].gone) continue;
      Key& key = hive_.keys[place];
      std::vector<Value> values;
      values.reserve(index_[place].values.size());
      for (size_t value = 0; value < key.values.size(); ++value) {
        if (!index_[place].valueGone[value]) values.push_back(std::move(key.values[value]));
      }
      key.values = std::move(values);
      hive.keys.push_back(std::move(key));
    }
    return hive;
  }

  static constexpr size_t kNoKey = static_cast<size_t>(-1);

  std::string_view text_;
  ParseError& error_;
  size_t lineNumber_ = 0;
  Hive hive_;
  std::vector<KeyIndex> index_;              // beside hive_.keys, place for place
  std::map<std::string, size_t> keyPlaces_;  // folded path of each key not removed -> place
  size_t current_ = kNoKey;                  // the place of the section values go into
};

void AppendValue(std::string& out, const Value& value) {
  if (value.name.empty()) {
    out.push_back('@');
  } else {
    AppendQuoted(out, value.name);
  }
  out.push_back('=');
  char number[16];
  if (value.type == kTypeString) {
    if (std::optional<std::string> text = StringForm(value.data)) {
      AppendQuoted(out, *text);
      out.push_back('\n');
      return;
    }
  }
  if (value.type == kTypeDword && value.data.size() == 4) {
    const DWORD dword =
        static_cast<DWORD>(value.data[0]) | (static_cast<DWORD>(value.data[1]) << 8) |
        (static_cast<DWORD>(value.data[2]) << 16) | (static_cast<DWORD>(value.data[3]) << 24);
    std::snprintf(number, sizeof number, "dword:%08x\n", dword);
    out.append(number);
    return;
  }
  if (value.type == kTypeBinary) {
    out.append("hex:");
  } else {
    std::snprintf(number, sizeof number, "hex(%x):", value.type);
    out.append(number);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < value.data.size(); ++i) {
    if (i > 0) out.append(i % kBytesPerLine == 0 ? ",\\\n  " : ",");
    out.push_back(kDigits[value.data[i] >> 4]);
    out.push_back(kDigits[value.data[i] & 0xF]);
  }
  out.push_back('\n');
}

}  // namespace

std::optional<Hive> ParseHive(std::string_view text, ParseError& error) {
  return Parser(text, error).Run();
}

std::string FormatHive(const Hive& hive) {
  std::string out(kHeader4);
  out.append("\n\n");
  for (const Key& key : hive.keys) {
    out.append("[").append(key.path).append("]\n");
    for (const Value& value : key.values) AppendValue(out, value);
    out.push_back('\n');
  }
  return out;
}

}  // namespace platform::registry
