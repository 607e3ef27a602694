// DrawTextW's layout: '&' prefixes, line breaks, word wrapping, alignment, measuring and drawing.
#include <algorithm>
#include <vector>

#include "platform/internal/text_faces.h"
#include "platform/text/face.h"

namespace platform::text {
namespace {

struct Line {
  int start = 0;  // code units of the shown text
  int end = 0;
  int width = 0;
};

// Reused from call to call (drawing is main-thread only), so a warm DrawTextW allocates nothing.
struct Scratch {
  std::vector<char16_t> text;      // the text as shown: prefixes taken out
  std::vector<uint8_t> underline;  // 1 under a character marked by '&'
  std::vector<int> advance;        // per code unit; the low half of a surrogate pair has 0
  std::vector<Line> lines;
};

Scratch& TheScratch() {
  static Scratch* scratch = new Scratch;
  return *scratch;
}

// Positions far outside any picture are held here, so that sums stay within an int.
int ClampCoordinate(long long value) {
  return static_cast<int>(std::clamp<long long>(value, -(1LL << 30), 1LL << 30));
}

long long HalfDown(long long value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// '&' marks the next character to be underlined and "&&" is a literal '&'; a '&' that ends the
// text shows nothing.
void TakePrefixes(const char16_t* text, int count, bool prefixes, Scratch& s) {
  s.text.clear();
  s.underline.clear();
  for (int i = 0; i < count; ++i) {
    char16_t c = text[i];
    bool marked = false;
    if (prefixes && c == u'&') {
      if (i + 1 >= count) break;
      c = text[++i];
      marked = c != u'&';
    }
    s.text.push_back(c);
    s.underline.push_back(marked ? 1 : 0);
  }
}

void MeasureUnits(Face& face, Scratch& s) {
  int n = static_cast<int>(s.text.size());
  s.advance.assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n;) {
    int at = i;
    s.advance[static_cast<size_t>(at)] = GlyphFor(face, NextCodePoint(s.text.data(), n, i)).advance;
  }
}

int WidthOf(const Scratch& s, int start, int end) {
  int width = 0;
  for (int i = start; i < end; ++i) width += s.advance[static_cast<size_t>(i)];
  return width;
}

void AddLine(Scratch& s, int start, int end) {
  s.lines.push_back(Line{start, end, WidthOf(s, start, end)});
}

// Breaks one paragraph [start, end) into lines no wider than `width`: at spaces where it can (the
// spaces at a break are dropped), inside a word that alone is wider than the line where it must.
void WrapParagraph(Scratch& s, int start, int end, long long width) {
  int lineStart = start;
  do {
    long long used = 0;
    int lastBreak = -1;  // where the line can end: before a run of spaces
    int i = lineStart;
    for (; i < end; ++i) {
      char16_t c = s.text[static_cast<size_t>(i)];
      if (c == u' ') {
        if (i > lineStart && s.text[static_cast<size_t>(i - 1)] != u' ') lastBreak = i;
      } else if (used + s.advance[static_cast<size_t>(i)] > width && i > lineStart &&
                 !IsLowSurrogate(c)) {
        break;  // spaces may hang past the edge; the first character of a line always stays
      }
      used += s.advance[static_cast<size_t>(i)];
    }
    if (i >= end) {
      AddLine(s, lineStart, end);
      return;
    }
    int next = i;
    if (lastBreak > lineStart) {
      AddLine(s, lineStart, lastBreak);
      next = lastBreak;
    } else {
      AddLine(s, lineStart, i);
    }
    while (next < end && s.text[static_cast<size_t>(next)] == u' ') ++next;
    lineStart = next;
  } while (lineStart < end);
}

// Splits the shown text into lines: one line for DT_SINGLELINE, else at "\r\n", "\n" and "\r",
// each paragraph wrapped to the rectangle's width with DT_WORDBREAK.
void BreakLines(Scratch& s, UINT format, long long width) {
  s.lines.clear();
  int n = static_cast<int>(s.text.size());
  if (n == 0) return;
  if ((format & DT_SINGLELINE) != 0) {
    AddLine(s, 0, n);
    return;
  }
  int pos = 0;
  for (;;) {
    int end = pos;
    while (end < n && s.text[static_cast<size_t>(end)] != u'\n' &&
           s.text[static_cast<size_t>(end)] != u'\r')
      ++end;
    if ((format & DT_WORDBREAK) != 0 && end > pos) {
      WrapParagraph(s, pos, end, width);
    } else {
      AddLine(s, pos, end);
    }
    if (end >= n) return;
    pos = end + ((s.text[static_cast<size_t>(end)] == u'\r' && end + 1 < n &&
                  s.text[static_cast<size_t>(end + 1)] == u'\n')
                     ? 2
                     : 1);
  }
}

void DrawLine(DeviceContext& dc, Face* face, const Scratch& s, const Line& line, int x, int top,
              const RECT* cut) {
  const int lineHeight = LineHeight(face);
  if (dc.bkMode == OPAQUE && line.width > 0) {
    FillBox(dc,
            RECT{x, top, ClampCoordinate(static_cast<long long>(x) + line.width),
                 ClampCoordinate(static_cast<long long>(top) + lineHeight)},
            dc.bkColour, cut);
  }
  const int baseline = ClampCoordinate(static_cast<long long>(top) + Ascent(face));
  DrawRun(dc, face, x, baseline, s.text.data() + line.start, line.end - line.start, dc.textColour,
          cut);
  long long pen = x;
  for (int i = line.start; i < line.end; ++i) {
    const int advance = s.advance[static_cast<size_t>(i)];
    if (s.underline[static_cast<size_t>(i)] != 0 && advance > 0) {
      const int y = ClampCoordinate(static_cast<long long>(baseline) + face->underlineOffset);
      FillBox(dc,
              RECT{ClampCoordinate(pen), y, ClampCoordinate(pen + advance),
                   y + face->underlineThickness},
              dc.textColour, cut);
    }
    pen += advance;
  }
}

}  // namespace

int DrawTextOn(DeviceContext& dc, const char16_t* text, int count, RECT* rect, UINT format) {
  if (rect == nullptr) return 0;
  if (text == nullptr) {
    count = 0;
  } else if (count < 0) {
    count = 0;
    while (text[count] != 0) ++count;
  }
  Face* face = FaceForDC(dc);
  Scratch& s = TheScratch();
  s.lines.clear();
  if (face != nullptr && count > 0) {
    TakePrefixes(text, count, (format & DT_NOPREFIX) == 0, s);
    MeasureUnits(*face, s);
    BreakLines(s, format, static_cast<long long>(rect->right) - rect->left);
  }
  const long long lineHeight = LineHeight(face);
  const long long height = lineHeight * static_cast<long long>(s.lines.size());
  const int result = static_cast<int>(std::min<long long>(height, INT32_MAX));

  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const Line& line : s.lines) widest = std::max(widest, line.width);
    // With DT_WORDBREAK the width was given: only the depth is found.
    if ((format & DT_WORDBREAK) == 0 || (format & DT_SINGLELINE) != 0) {
      rect->right = static_cast<LONG>(
          std::min<long long>(static_cast<long long>(rect->left) + widest, INT32_MAX));
    }
    rect->bottom = static_cast<LONG>(std::min<long long>(rect->top + height, INT32_MAX));
    return result;
  }
  if (s.lines.empty()) return result;

  long long top = rect->top;
  // DT_VCENTER and DT_BOTTOM place a single line only, as on the device.
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0) {
      top += HalfDown(static_cast<long long>(rect->bottom) - rect->top - lineHeight);
    } else if ((format & DT_BOTTOM) != 0) {
      top = static_cast<long long>(rect->bottom) - lineHeight;
    }
  }
  const RECT* cut = (format & DT_NOCLIP) != 0 ? nullptr : rect;
  const long long width = static_cast<long long>(rect->right) - rect->left;
  for (size_t k = 0; k < s.lines.size(); ++k) {
    const Line& line = s.lines[k];
    long long x = rect->left;
    if ((format & DT_CENTER) != 0) {
      x += HalfDown(width - line.width);
    } else if ((format & DT_RIGHT) != 0) {
      x = static_cast<long long>(rect->right) - line.width;
    }
    DrawLine(dc, face, s, line, ClampCoordinate(x),
             ClampCoordinate(top + static_cast<long long>(k) * lineHeight), cut);
  }
  return result;
}

}  // namespace platform::text
