// Cells to terminal characters: text as text, box lines as box-drawing
// characters, pictures as quadrant blocks in two colours a cell.
#include "frontends/terminal/render.h"

#include <algorithm>
#include <array>

namespace frontend {
namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;

// A box-drawing shape of the program's character set and where its lines
// run from the middle of the cell.
struct BoxShape {
  char32_t ch;
  char32_t horizontal, vertical;  // the line characters that continue it
  bool left, right, up, down;
};

constexpr uint8_t kFirstBox = 129;
constexpr BoxShape kBoxShapes[] = {
    {U'┌', U'─', U'│', false, true, false, true}, {U'─', U'─', U'│', true, true, false, false},
    {U'┐', U'─', U'│', true, false, false, true}, {U'│', U'─', U'│', false, false, true, true},
    {U'┘', U'─', U'│', true, false, true, false}, {U'└', U'─', U'│', false, true, true, false},
    {U'╔', U'═', U'║', false, true, false, true}, {U'═', U'═', U'║', true, true, false, false},
    {U'╗', U'═', U'║', true, false, false, true}, {U'║', U'═', U'║', false, false, true, true},
    {U'╝', U'═', U'║', true, false, true, false}, {U'╚', U'═', U'║', false, true, true, false},
};
constexpr uint8_t kLastBox = kFirstBox + std::size(kBoxShapes) - 1;

// Quadrant characters by their lit quarters: 1 top left, 2 top right,
// 4 bottom left, 8 bottom right.
constexpr char32_t kQuadrants[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                     U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

bool is_text(const pc::Cell& c) {
  return c.code >= 0x21 && c.code <= 0x7E;
}
bool is_box(const pc::Cell& c) {
  return c.code >= kFirstBox && c.code <= kLastBox;
}
// Characters that draw a rule: spread over the whole width of their cell.
bool is_rule(uint8_t code) {
  return code == '_' || code == '-' || code == '=';
}

// Squared distance between two 0xRRGGBB colours.
int distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    int x = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// Writes the drawing of a run of text cells: the characters side by side
// from the run's first cell (so words stay whole for reading and copying),
// or, for a run of rules only, each at its own cell across its width.
void draw_run(const pc::Frame& frame, const pc::Cell (&line)[kColumns], int row, int first,
              int count, int sx, int sy, TermPicture& out) {
  bool rules = true;
  for (int i = 0; i < count; ++i) {
    uint8_t code = line[first + i].code;
    if (code != ' ' && !is_rule(code)) rules = false;
  }
  auto colours = [&](const pc::Cell& c) {
    return TermCell{U' ', frame.rgb[c.ink & 3], frame.rgb[c.paper & 3]};
  };
  int text_row = row * sy + sy / 2;
  for (int y = row * sy; y < (row + 1) * sy; ++y) {
    for (int x = first * sx; x < (first + count) * sx; ++x) {
      TermCell& t = out.cells[size_t(y) * size_t(out.width) + size_t(x)];
      int i = x - first * sx;
      // Paper as the screen cell under it; on the text row, each character
      // in its own cell's colours (a highlighted word stays highlighted).
      t = colours(line[first + i / sx]);
      if (y != text_row) continue;
      if (rules) {
        uint8_t code = line[first + i / sx].code;
        t.ch = is_rule(code) ? char32_t(code) : U' ';
      } else if (i < count) {
        t = colours(line[first + i]);
        t.ch = char32_t(line[first + i].code);
      }
    }
  }
}

// Writes a box-drawing cell, its lines continued to the block's edges.
void draw_box(const pc::Frame& frame, const pc::Cell& cell, int row, int column, int sx, int sy,
              TermPicture& out) {
  const BoxShape& b = kBoxShapes[cell.code - kFirstBox];
  uint32_t fg = frame.rgb[cell.ink & 3], bg = frame.rgb[cell.paper & 3];
  // The lines run through the fourth pixel of the cell's eight.
  int mid_x = 3 * sx / 8, mid_y = 3 * sy / 8;
  for (int dy = 0; dy < sy; ++dy) {
    for (int dx = 0; dx < sx; ++dx) {
      char32_t ch = U' ';
      if (dy == mid_y && dx == mid_x) {
        ch = b.ch;
      } else if (dy == mid_y) {
        if ((dx < mid_x && b.left) || (dx > mid_x && b.right)) ch = b.horizontal;
      } else if (dx == mid_x) {
        if ((dy < mid_y && b.up) || (dy > mid_y && b.down)) ch = b.vertical;
      }
      size_t at = size_t(row * sy + dy) * size_t(out.width) + size_t(column * sx + dx);
      out.cells[at] = TermCell{ch, fg, bg};
    }
  }
}

// The pixel span [first, last) of part i of n equal parts of length size.
void span(int i, int n, int size, int& first, int& last) {
  first = i * size / n;
  last = std::max(first + 1, (i + 1) * size / n);
}

// Writes a cell's block of terminal cells as quadrants: each terminal cell
// in its two most common colours, a quarter lit when at least a quarter of
// its pixels are nearer the less common one (so thin rules stay visible).
void draw_pixels(const pc::Frame& frame, int row, int column, int sx, int sy, TermPicture& out) {
  for (int ty = row * sy; ty < (row + 1) * sy; ++ty) {
    for (int tx = column * sx; tx < (column + 1) * sx; ++tx) {
      int counts[4][4] = {};  // quarter, colour
      int total[4] = {};
      for (int q = 0; q < 4; ++q) {
        int x0, x1, y0, y1;
        span(2 * tx + (q & 1), 2 * kColumns * sx, 320, x0, x1);
        span(2 * ty + (q >> 1), 2 * kRows * sy, 200, y0, y1);
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) ++counts[q][frame.pixel[y][x] & 3];
      }
      for (int q = 0; q < 4; ++q)
        for (int c = 0; c < 4; ++c) total[c] += counts[q][c];
      int a = 0;
      for (int c = 1; c < 4; ++c)
        if (total[c] > total[a]) a = c;
      int b = -1;
      for (int c = 0; c < 4; ++c)
        if (c != a && total[c] > 0 && (b < 0 || total[c] > total[b])) b = c;
      TermCell& t = out.cells[size_t(ty) * size_t(out.width) + size_t(tx)];
      if (b < 0 || frame.rgb[a] == frame.rgb[b]) {
        t = TermCell{U' ', frame.rgb[a], frame.rgb[a]};
        continue;
      }
      // Every colour counts for the nearer of the two.
      bool to_b[4];
      for (int c = 0; c < 4; ++c)
        to_b[c] = c == b || (c != a && distance(frame.rgb[c], frame.rgb[b]) <
                                           distance(frame.rgb[c], frame.rgb[a]));
      int lit = 0;
      for (int q = 0; q < 4; ++q) {
        int nb = 0, n = 0;
        for (int c = 0; c < 4; ++c) {
          n += counts[q][c];
          if (to_b[c]) nb += counts[q][c];
        }
        if (nb * 4 >= n) lit |= 1 << q;
      }
      if (lit == 15) {
        t = TermCell{U' ', frame.rgb[b], frame.rgb[b]};
      } else {
        t = TermCell{kQuadrants[lit], frame.rgb[b], frame.rgb[a]};
        if (lit == 0) t.fg = frame.rgb[a];
      }
    }
  }
}

// Appends "\x1b[" n ";" ... as decimal.
void append_number(int n, std::string& out) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0 && len < 12);
  while (len > 0) out += digits[--len];
}

void append_rgb(uint32_t rgb, std::string& out) {
  append_number(int((rgb >> 16) & 0xFF), out);
  out += ';';
  append_number(int((rgb >> 8) & 0xFF), out);
  out += ';';
  append_number(int(rgb & 0xFF), out);
}

}  // namespace

TermLayout fit_layout(int columns, int rows) {
  TermLayout l;
  l.columns = std::max(columns, 1);
  l.rows = std::max(rows, 1);
  int max_x = std::max(l.columns / kColumns, 1), max_y = std::max(l.rows / kRows, 1);
  // A terminal cell is about half as wide as it is tall, and a screen cell
  // on the monitor a little taller than wide: two to one and a half
  // terminal columns for each terminal row of a cell.
  l.scale_y = 1;
  l.scale_x = std::min(max_x, 2);
  for (int sy = max_y; sy >= 1; --sy) {
    int sx = std::min(max_x, 2 * sy);
    if (2 * sx >= 3 * sy || sy == 1) {
      l.scale_x = sx;
      l.scale_y = sy;
      break;
    }
  }
  l.left = std::max(0, (l.columns - kColumns * l.scale_x) / 2);
  l.top = std::max(0, (l.rows - kRows * l.scale_y) / 2);
  return l;
}

void render_screen(const pc::Frame& frame, const pc::Cell (&cells)[25][40], int scale_x,
                   int scale_y, TermPicture& out) {
  int sx = std::max(scale_x, 1), sy = std::max(scale_y, 1);
  out.width = kColumns * sx;
  out.height = kRows * sy;
  out.cells.assign(size_t(out.width) * size_t(out.height), TermCell{});
  for (int row = 0; row < kRows; ++row) {
    const pc::Cell(&line)[kColumns] = cells[row];
    int column = 0;
    while (column < kColumns) {
      const pc::Cell& c = line[column];
      if (is_text(c)) {
        // A run of text across single blanks, whatever its colours: a line
        // with a highlighted phrase reads as one line.
        int end = column + 1;
        for (;;) {
          auto same = [&](int i) { return i < kColumns && is_text(line[i]); };
          if (same(end)) {
            ++end;
          } else if (end + 1 < kColumns && line[end].code == ' ' && same(end + 1)) {
            end += 2;
          } else {
            break;
          }
        }
        draw_run(frame, line, row, column, end - column, sx, sy, out);
        column = end;
        continue;
      }
      if (is_box(c)) {
        draw_box(frame, c, row, column, sx, sy, out);
      } else {
        draw_pixels(frame, row, column, sx, sy, out);
      }
      ++column;
    }
  }
}

void emit_changes(const TermPicture& now, const TermPicture& shown, const TermLayout& layout,
                  std::string& out) {
  bool all = now.width != shown.width || now.height != shown.height;
  int visible_w = std::min(now.width, layout.columns - layout.left);
  int visible_h = std::min(now.height, layout.rows - layout.top);
  uint32_t fg = 0xFFFFFFFF, bg = 0xFFFFFFFF;  // not known: set at the first cell
  for (int y = 0; y < visible_h; ++y) {
    int cursor = -1;  // the column the terminal's cursor is at on this row
    for (int x = 0; x < visible_w; ++x) {
      const TermCell& t = now.at(x, y);
      if (!all && t == shown.at(x, y)) continue;
      if (cursor < 0) {
        out += "\x1b[";
        append_number(layout.top + y + 1, out);
        out += ';';
        append_number(layout.left + x + 1, out);
        out += 'H';
      } else if (cursor != x) {
        out += "\x1b[";
        append_number(x - cursor, out);
        out += 'C';
      }
      bool set_fg = t.fg != fg && t.ch != U' ';
      if (set_fg || t.bg != bg) {
        out += "\x1b[";
        if (set_fg) {
          out += "38;2;";
          append_rgb(t.fg, out);
          fg = t.fg;
        }
        if (t.bg != bg) {
          if (set_fg) out += ';';
          out += "48;2;";
          append_rgb(t.bg, out);
          bg = t.bg;
        }
        out += 'm';
      }
      append_utf8(t.ch, out);
      cursor = x + 1;
    }
  }
}

void append_utf8(char32_t ch, std::string& out) {
  uint32_t c = uint32_t(ch);
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace frontend
