// Writes the program's three sounds as 16-bit PCM mono wave files into the folder given:
//   pinpon.wav  the right-answer chime (two notes, high then low)
//   pi.wav      the short beep that also serves as a click
//   bu.wav      the low buzzer of a wrong answer
// The drills play pieces of them by milliseconds: the chime from 0 to 400, the beep from 0 to
// 10 or 20 and from 6 or 7 to 8, the buzzer whole. So the chime has finished by 390 ms, the
// beep sounds from its first millisecond on, and every file runs on past the longest piece.
//
// Usage: make_waves FOLDER   (the folder is created when it is missing; its parent must exist)
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/generator_files.h"

namespace pk {
namespace {

constexpr int kRate = 22050;  // one rate for all three, so one audio device format serves them
constexpr double kPi = 3.14159265358979323846;

int samples_for(double ms) { return static_cast<int>(std::lround(ms * kRate / 1000.0)); }

// Adds a tone of the given frequency from start_ms for length_ms: a fast rise, then an
// exponential decay with time constant decay_ms (0: none), and a linear fade over the last
// fade_ms so that the tone ends on silence, not on a click.
struct Tone {
  double hz;
  double start_ms;
  double length_ms;
  double amplitude;
  double decay_ms;
  double fade_ms;
  std::vector<double> harmonics;  // relative strengths of partials 1, 2, 3 ...
};

void add_tone(std::vector<double>& out, const Tone& t) {
  const int first = samples_for(t.start_ms);
  const int count = samples_for(t.length_ms);
  const int rise = samples_for(1.0);
  const int fade = samples_for(t.fade_ms);
  for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
    const double time = static_cast<double>(i) / kRate;
    double env = t.amplitude;
    if (i < rise) env *= static_cast<double>(i + 1) / rise;
    if (t.decay_ms > 0) env *= std::exp(-time * 1000.0 / t.decay_ms);
    if (i >= count - fade) env *= static_cast<double>(count - i) / fade;
    double v = 0;
    for (size_t h = 0; h < t.harmonics.size(); ++h) {
      const double f = t.hz * static_cast<double>(h + 1);
      if (f < kRate / 2.0) v += t.harmonics[h] * std::sin(2 * kPi * f * time);
    }
    out[first + i] += env * v;
  }
}

void put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// RIFF/WAVE with one "fmt " chunk (PCM, mono, 16 bits) and one "data" chunk, little-endian.
std::string wave_file(const std::vector<double>& samples) {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string s = "RIFF";
  put32(s, 36 + data_bytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, kRate);
  put32(s, kRate * 2);  // bytes per second
  put16(s, 2);          // bytes per frame
  put16(s, 16);         // bits per sample
  s += "data";
  put32(s, data_bytes);
  for (double v : samples) {
    const double clipped = v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v);
    put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767))));
  }
  return s;
}

std::vector<double> pinpon() {
  std::vector<double> out(samples_for(500), 0.0);  // silence after 390 ms
  const std::vector<double> bell = {1.0, 0.35, 0.15};
  add_tone(out, {1318.5, 0, 170, 0.55, 200, 15, bell});    // "pin": E6
  add_tone(out, {1046.5, 160, 230, 0.55, 120, 40, bell});  // "pon": C6, fading out by 390 ms
  return out;
}

std::vector<double> pi() {
  std::vector<double> out(samples_for(80), 0.0);
  add_tone(out, {2000, 0, 60, 0.45, 0, 10, {1.0}});  // full strength from the first millisecond
  return out;
}

std::vector<double> bu() {
  std::vector<double> out(samples_for(500), 0.0);
  // A band-limited square wave (odd partials) with a slightly detuned second one: a rough buzz.
  std::vector<double> square;
  for (int h = 1; h <= 15; ++h) square.push_back(h % 2 ? 1.0 / h : 0.0);
  add_tone(out, {130, 0, 480, 0.30, 0, 40, square});
  add_tone(out, {137, 0, 480, 0.20, 0, 40, square});
  return out;
}

}  // namespace
}  // namespace pk

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_waves FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  if (!pk::make_output_folder(folder)) {
    std::fprintf(stderr, "make_waves: cannot create %s: %s\n", folder.c_str(),
                 std::strerror(errno));
    return 1;
  }
  const struct {
    const char* name;
    std::vector<double> samples;
  } files[] = {{"pinpon.wav", pk::pinpon()}, {"pi.wav", pk::pi()}, {"bu.wav", pk::bu()}};
  for (const auto& f : files) {
    const std::string path = folder + "/" + f.name;
    if (!pk::write_whole_file(path, pk::wave_file(f.samples))) {
      std::fprintf(stderr, "make_waves: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  return 0;
}
