// The three wave files the build writes: well-formed PCM, long enough for every piece the
// drills play from them, and sounding in each of those pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pk {
namespace {

std::string share_dir() { return PK_SHARE_DIR; }

uint32_t le(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  double ms() const { return rate ? samples.size() * 1000.0 / rate : 0; }
  // Largest absolute sample in [from_ms, to_ms).
  int peak(double from_ms, double to_ms) const {
    int p = 0;
    for (size_t i = static_cast<size_t>(from_ms * rate / 1000);
         i < samples.size() && i < static_cast<size_t>(to_ms * rate / 1000); ++i) {
      p = std::max(p, std::abs(static_cast<int>(samples[i])));
    }
    return p;
  }
};

// Walks the RIFF chunks; fails the test on anything that is not RIFF/WAVE with fmt and data.
Wave read_wave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wave w;
  EXPECT_GE(s.size(), 44u) << path;
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << path << " is not RIFF/WAVE";
    return w;
  }
  EXPECT_EQ(le(s, 4, 4), s.size() - 8) << path;
  bool have_fmt = false, have_data = false;
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const uint32_t size = le(s, at + 4, 4);
    EXPECT_LE(at + 8 + size, s.size()) << path << " chunk " << id;
    if (at + 8 + size > s.size()) break;
    if (id == "fmt ") {
      have_fmt = true;
      w.format = le(s, at + 8, 2);
      w.channels = le(s, at + 10, 2);
      w.rate = le(s, at + 12, 4);
      EXPECT_EQ(le(s, at + 16, 4), w.rate * 2u) << "bytes per second";
      EXPECT_EQ(le(s, at + 20, 2), 2u) << "bytes per frame";
      w.bits = le(s, at + 22, 2);
    } else if (id == "data") {
      have_data = true;
      for (size_t i = 0; i + 1 < size; i += 2) {
        w.samples.push_back(static_cast<int16_t>(le(s, at + 8 + i, 2)));
      }
    }
    at += 8 + size + (size & 1);
  }
  EXPECT_TRUE(have_fmt && have_data) << path;
  return w;
}

struct Played {
  const char* file;
  double from_ms, to_ms;  // to_ms 0: the whole file
};

// Every piece the program plays: PIPO0 (chime 0-400), PI0 and the sound check (0-10), the
// typing units' key click (0-10), the measuring cups' click (0-20), the counting clicks
// (7-8) and the graph points' click (6-8), and BU0 (the whole buzzer).
constexpr Played kPlayed[] = {
    {"pinpon.wav", 0, 400}, {"pi.wav", 0, 10}, {"pi.wav", 0, 20},
    {"pi.wav", 7, 8},       {"pi.wav", 6, 8},  {"bu.wav", 0, 0},
};

TEST(WaveFiles, AreMonoSixteenBitPcmAtOneRate) {
  int rate = 0;
  for (const char* name : {"pinpon.wav", "pi.wav", "bu.wav"}) {
    SCOPED_TRACE(name);
    const Wave w = read_wave(share_dir() + "/box/" + name);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    if (rate == 0) rate = w.rate;
    EXPECT_EQ(w.rate, rate) << "one device format serves all three";
  }
}

TEST(WaveFiles, OutlastAndSoundInEveryPiecePlayed) {
  for (const Played& p : kPlayed) {
    SCOPED_TRACE(std::string(p.file) + " " + std::to_string(p.from_ms) + "-" +
                 std::to_string(p.to_ms));
    const Wave w = read_wave(share_dir() + "/box/" + p.file);
    EXPECT_GT(w.ms(), p.to_ms);
    const double to = p.to_ms > 0 ? p.to_ms : w.ms();
    EXPECT_GT(w.peak(p.from_ms, to), 3000) << "silent where it is played";
  }
}

TEST(WaveFiles, ChimeHasDiedAwayWhenItsPieceEnds) {
  // Only its first 400 ms are played: a chime still ringing there would be cut off with a click.
  const Wave w = read_wave(share_dir() + "/box/pinpon.wav");
  EXPECT_LT(w.peak(395, 400), 100);
  EXPECT_GT(w.peak(0, 150), 3000) << "first note";
  EXPECT_GT(w.peak(200, 300), 3000) << "second note";
}

TEST(WaveFiles, BuzzerIsShortEnoughNotToHoldUpTheDrill) {
  // NG0 waits for the whole buzzer before it shows the hint.
  const Wave w = read_wave(share_dir() + "/box/bu.wav");
  EXPECT_GE(w.ms(), 300);
  EXPECT_LE(w.ms(), 800);
}

}  // namespace
}  // namespace pk
