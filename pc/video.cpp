// The BIOS video service (int 10h): mode, cursor, palette and teletype, and
// the adapter state that the rest of the machine reads.
#include "pc/video.h"

#include <cstring>

#include "pc/internal.h"

namespace pc::detail {

namespace {

constexpr uint16_t kBdaMode = 0x49;
constexpr uint16_t kBdaColumns = 0x4A;
constexpr uint16_t kBdaPageSize = 0x4C;
constexpr uint16_t kBdaPageStart = 0x4E;
constexpr uint16_t kBdaCursor = 0x50;  // 8 words: column low byte, row high byte
constexpr uint16_t kBdaActivePage = 0x62;
constexpr uint16_t kBdaCrtPort = 0x63;
constexpr uint16_t kBdaModeSelect = 0x65;
constexpr uint16_t kBdaColourSelect = 0x66;
constexpr uint32_t kRomFontLinear = 0xFFA6E;  // F000:FA6E
constexpr uint8_t kColumnsOfMode[8] = {40, 40, 80, 80, 40, 40, 80, 80};
constexpr uint8_t kModeSelectOfMode[8] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E, 0x29};

// A byte of the BIOS data area.
uint8_t& bda(uint16_t off) {
  return memory[kBiosDataSeg * 16u + off];
}

// Writes the adapter's registers into the BIOS data area.
void publish_state() {
  bda(kBdaMode) = adapter.mode;
  bda(kBdaColumns) = adapter.columns;
  bda(kBdaColumns + 1) = 0;
  bda(kBdaColourSelect) = adapter.colour_select;
  bda(kBdaModeSelect) = kModeSelectOfMode[adapter.mode];
}

// Service 00h: sets a mode, clearing display memory unless bit 7 keeps it.
void set_mode(uint8_t value) {
  uint8_t mode = value & 0x7F;
  if (mode > 7) return;
  adapter.mode = mode;
  adapter.columns = kColumnsOfMode[mode];
  adapter.colour_select = four_colour_mode(mode) ? 0x20 : 0;
  uint8_t* cga = cga_memory();
  if (!(value & 0x80) && mode != 7) {
    if (text_mode(mode)) {
      for (uint32_t i = 0; i < kCgaSize; i += 2) {
        cga[i] = 0x20;
        cga[i + 1] = 0x07;
      }
    } else {
      std::memset(cga, 0, kCgaSize);
    }
  }
  uint16_t page_size = mode <= 1 ? 0x800 : mode <= 3 || mode == 7 ? 0x1000 : 0x4000;
  bda(kBdaPageSize) = uint8_t(page_size);
  bda(kBdaPageSize + 1) = uint8_t(page_size >> 8);
  bda(kBdaPageStart) = 0;
  bda(kBdaPageStart + 1) = 0;
  bda(kBdaActivePage) = 0;
  for (int page = 0; page < 8; ++page) set_cursor(page, 0, 0);
  publish_state();
}

// Service 0Bh: background/intensity (BH = 0) or palette (BH = 1).
void set_palette(uint8_t id, uint8_t value) {
  if (id == 0) {
    adapter.colour_select = uint8_t((adapter.colour_select & 0x20) | (value & 0x1F));
  } else if (id == 1) {
    adapter.colour_select = uint8_t((adapter.colour_select & 0x1F) | ((value & 1) << 5));
  } else {
    return;
  }
  publish_state();
}

// Service 0Eh: writes a character as a terminal would and moves the cursor on.
void teletype(uint8_t ch, uint8_t colour) {
  int page = bda(kBdaActivePage) & 7;
  int row = 0, column = 0;
  get_cursor(page, row, column);
  int last_row = kTextRows - 1;
  bool new_line = false;
  switch (ch) {
    case 7:
      return;
    case 8:
      if (column > 0) --column;
      break;
    case 10:
      new_line = true;
      break;
    case 13:
      column = 0;
      break;
    default:
      draw_chars(page, row, column, ch, colour, 1, !text_mode(adapter.mode));
      if (++column >= adapter.columns) {
        column = 0;
        new_line = true;
      }
      break;
  }
  if (new_line) {
    if (row >= last_row) {
      uint8_t fill = text_mode(adapter.mode) ? text_attribute_at(page, row, column) : 0;
      scroll_cells(1, fill, 0, 0, last_row, adapter.columns - 1);
      row = last_row;
    } else {
      ++row;
    }
  }
  set_cursor(page, row, column);
}

// The int 10h entry: dispatches on AH; unknown services return unchanged.
void video_service(Regs& r) {
  switch (r.ah()) {
    case 0x00:
      set_mode(r.al());
      break;
    case 0x02:
      set_cursor(r.bh() & 7, r.dh(), r.dl());
      break;
    case 0x03: {
      int row = 0, column = 0;
      get_cursor(r.bh() & 7, row, column);
      r.set_dh(uint8_t(row));
      r.set_dl(uint8_t(column));
      r.cx = 0x0607;  // the cursor's scan lines
      break;
    }
    case 0x06:
    case 0x07: {
      int lines = r.ah() == 0x06 ? r.al() : -int(r.al());
      scroll_cells(lines, r.bh(), r.ch(), r.cl(), r.dh(), r.dl());
      break;
    }
    case 0x09:
    case 0x0A: {
      int page = r.bh() & 7;
      int row = 0, column = 0;
      get_cursor(text_mode(adapter.mode) ? page : 0, row, column);
      bool with_attribute = r.ah() == 0x09 || !text_mode(adapter.mode);
      draw_chars(page, row, column, r.al(), r.bl(), r.cx, with_attribute);
      break;
    }
    case 0x0B:
      set_palette(r.bh(), r.bl());
      break;
    case 0x0C:
      write_pixel(r.cx, r.dx, r.al());
      break;
    case 0x0D:
      r.set_al(read_pixel(r.cx, r.dx));
      break;
    case 0x0E:
      teletype(r.al(), r.bl());
      break;
    case 0x0F:
      r.set_al(adapter.mode);
      r.set_ah(adapter.columns);
      r.set_bh(bda(kBdaActivePage) & 7);
      break;
    default:
      break;
  }
}

}  // namespace

uint8_t* cga_memory() {
  return memory + kColourSeg * 16u;
}

void get_cursor(int page, int& row, int& column) {
  uint16_t off = uint16_t(kBdaCursor + 2 * (page & 7));
  column = bda(off);
  row = bda(off + 1);
}

void set_cursor(int page, int row, int column) {
  uint16_t off = uint16_t(kBdaCursor + 2 * (page & 7));
  bda(off) = uint8_t(column);
  bda(off + 1) = uint8_t(row);
}

void video_power_on() {
  set_vector(0x10, register_routine(kBiosSeg, video_service));
  set_vector(0x1F, FarPtr{0, 0});  // no shapes for the upper 128 codes until a program sets them
  std::memcpy(memory + kRomFontLinear, kRomFont, sizeof kRomFont);
  bda(kBdaCrtPort) = 0xD4;
  bda(kBdaCrtPort + 1) = 0x03;
  set_mode(3);
}

VideoState video_state() {
  VideoState s{};
  s.mode = adapter.mode;
  s.columns = adapter.columns;
  s.background = adapter.colour_select & 0x0F;
  s.palette = (adapter.colour_select >> 5) & 1;
  s.intensity = (adapter.colour_select >> 4) & 1;
  return s;
}

}  // namespace pc::detail
