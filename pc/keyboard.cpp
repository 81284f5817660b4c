// The BIOS keyboard buffer in the BIOS data area and the keyboard service,
// interrupt 16h.
#include "pc/internal.h"

namespace pc::detail {

namespace {

constexpr uint16_t kHead = 0x1A;
constexpr uint16_t kTail = 0x1C;
constexpr uint16_t kRingStart = 0x1E;
constexpr uint16_t kRingEnd = 0x3E;  // one past the last word

// The ring pointers, put back to empty when a program has left them broken.
void ring_pointers(uint16_t& head, uint16_t& tail) {
  head = peekw(kBiosDataSeg, kHead);
  tail = peekw(kBiosDataSeg, kTail);
  auto valid = [](uint16_t p) { return p >= kRingStart && p < kRingEnd && (p & 1) == 0; };
  if (!valid(head) || !valid(tail)) {
    head = tail = kRingStart;
    pokew(kBiosDataSeg, kHead, head);
    pokew(kBiosDataSeg, kTail, tail);
  }
}

uint16_t ring_next(uint16_t p) {
  return p + 2 >= kRingEnd ? kRingStart : uint16_t(p + 2);
}

// Appends a key code to the ring; false when it holds 15 keys already.
bool ring_put(uint16_t code) {
  uint16_t head, tail;
  ring_pointers(head, tail);
  uint16_t next = ring_next(tail);
  if (next == head) return false;
  pokew(kBiosDataSeg, tail, code);
  pokew(kBiosDataSeg, kTail, next);
  return true;
}

// The key at the head of the ring; false when it is empty.
bool ring_peek(uint16_t& code) {
  uint16_t head, tail;
  ring_pointers(head, tail);
  if (head == tail) return false;
  code = peekw(kBiosDataSeg, head);
  return true;
}

// Removes the key at the head of the ring.
void ring_drop() {
  uint16_t head, tail;
  ring_pointers(head, tail);
  if (head != tail) pokew(kBiosDataSeg, kHead, ring_next(head));
}

// Keyboard services: 00h/10h read a key, 01h/11h key status, 02h shift state.
void bios_int16(Regs& r) {
  switch (r.ah()) {
    case 0x00:
    case 0x10: {
      uint16_t code;
      while (!ring_peek(code)) hlt_for_key();
      ring_drop();
      r.ax = code;
      return;
    }
    case 0x01:
    case 0x11: {
      uint16_t code;
      r.zero = !ring_peek(code);
      if (!r.zero)
        r.ax = code;
      else
        idle_poll();
      return;
    }
    case 0x02:
      r.set_al(0);
      return;
    default:
      return;
  }
}

}  // namespace

void keyboard_power_on() {
  pokew(kBiosDataSeg, kHead, kRingStart);
  pokew(kBiosDataSeg, kTail, kRingStart);
  for (uint16_t p = kRingStart; p < kRingEnd; p += 2) pokew(kBiosDataSeg, p, 0);
  set_vector(0x16, register_routine(kBiosSeg, bios_int16));
}

bool key_waiting() {
  uint16_t code;
  return ring_peek(code);
}

bool keyboard_put(uint16_t code) {
  return ring_put(code);
}

}  // namespace pc::detail
