// The PC speaker: timer channel 2's square wave, heard while port 0x61 has
// the timer gate (bit 0) and the speaker (bit 1) on.
#include "pc/internal.h"

namespace pc::detail {

namespace {

// Output level of a sounding speaker, as a fraction of full scale.
constexpr double kSpeakerLevel = 0.25;

SpeakerState& spk = machine.speaker;

// The gain that the speaker is heading for with the port and timer as they are.
void aim() {
  const bool heard = (machine.port61 & 3) == 3 && spk.counting;
  spk.gain.target = heard ? kSpeakerLevel : 0;
}

}  // namespace

void speaker_timer_changed(bool control_word) {
  if (control_word) {
    // A new mode: the output stays high until a count is loaded.
    spk.counting = false;
  } else {
    // A count: the channel starts a new cycle with it, high first.
    spk.wave.period = double(machine.timer.ch2.divisor);
    spk.wave.phase = 0;
    spk.counting = (machine.port61 & 1) != 0;
  }
  aim();
}

void port61_write(uint8_t value) {
  sound_catch_up();
  const bool gate_opens = !(machine.port61 & 1) && (value & 1);
  machine.port61 = value;
  if (gate_opens && spk.wave.period > 0) {
    spk.wave.phase = 0;
    spk.counting = true;
  } else if (!(value & 1)) {
    spk.counting = false;
  }
  aim();
}

void speaker_render(double d, double* sum) {
  if (spk.gain.level == 0 && spk.gain.target == 0) return;
  if (!spk.counting) return;
  *sum += spk.gain.level * square_integral(spk.wave, d);
}

void speaker_gain_step() {
  gain_step(spk.gain);
}

}  // namespace pc::detail
