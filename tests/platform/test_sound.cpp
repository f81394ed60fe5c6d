#include <ftw.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace pk {
namespace {

void put_le(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A PCM wave file of `ms` milliseconds, with an odd-sized chunk before the data when asked.
std::vector<uint8_t> wave_bytes(int rate, int channels, int bits, int ms, bool odd_chunk = false) {
  const uint32_t frames = static_cast<uint32_t>(rate) * ms / 1000;
  const uint32_t data = frames * channels * (bits / 8);
  std::vector<uint8_t> v;
  for (char c : std::string("RIFF")) v.push_back(c);
  put_le(v, 0, 4);  // the RIFF size is not looked at
  for (char c : std::string("WAVEfmt ")) v.push_back(c);
  put_le(v, 16, 4);
  put_le(v, 1, 2);
  put_le(v, channels, 2);
  put_le(v, rate, 4);
  put_le(v, rate * channels * bits / 8, 4);
  put_le(v, channels * bits / 8, 2);
  put_le(v, bits, 2);
  if (odd_chunk) {
    for (char c : std::string("LIST")) v.push_back(c);
    put_le(v, 3, 4);
    v.insert(v.end(), {'a', 'b', 'c', 0});  // and its pad byte
  }
  for (char c : std::string("data")) v.push_back(c);
  put_le(v, data, 4);
  v.insert(v.end(), data, 0x80);
  return v;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pk_sound_XXXXXX";
    root_ = mkdtemp(tmpl);
    mkdir((root_ + "/pk").c_str(), 0755);
    mkdir((root_ + "/pk/box").c_str(), 0755);
    mkdir((root_ + "/my alias dir").c_str(), 0755);
    write(root_ + "/pk/box/pi.wav", wave_bytes(8000, 1, 16, 500));
    write(root_ + "/my alias dir/bu.wav", wave_bytes(11025, 2, 8, 200, true));
    write(root_ + "/pk/box/bad.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    clear_drive_map();
    set_drive('c', root_);
    new_sound_device(dev);
  }
  void TearDown() override {
    reset_drive_map();
    nftw(
        root_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return std::remove(p); },
        16, FTW_DEPTH | FTW_PHYS);
  }
  static void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  int send(const std::string& command) {
    mci_command(dev, command);
    return mci_error(dev);
  }
  int64_t now() { return session.clock.local_ms(); }

  HeadlessSession session;
  SoundDevice dev;
  std::string root_;
};

TEST_F(SoundTest, SegmentsTakeTheirTimeOnTheClock) {
  EXPECT_EQ(send("open C:\\PK\\BOX\\PI.WAV alias wave0"), 0);  // names found without regard to case
  struct Case {
    const char* play;
    int64_t ms;
  };
  for (const Case& c :
       {Case{"play wave0 from 0 to 10 notify wait", 10},
        Case{"play wave0 from 7 to 8 notify wait", 1}, Case{"play wave0 notify wait", 500},
        Case{"PLAY WAVE0 from 100 wait", 400}, Case{"play wave0 to 400 notify wait", 400}}) {
    const int64_t start = now();
    EXPECT_EQ(send(c.play), 0) << c.play;
    EXPECT_EQ(now() - start, c.ms) << c.play;
  }
  EXPECT_EQ(send("close wave0"), 0);
  EXPECT_EQ(session.backend.played.size(), 5u);
  EXPECT_EQ(sound_log().front(), "open C:\\PK\\BOX\\PI.WAV alias wave0");
  EXPECT_EQ(sound_log().back(), "close wave0");
}

// What was drawn before a sound is on the screen while it sounds (the sound check's line at the
// start, the steps of an animation between its clicks); a picture shown already is not sent again.
TEST_F(SoundTest, APlayShowsWhatWasDrawnBeforeIt) {
  ASSERT_EQ(send("open c:\\pk\\box\\pi.wav alias wave0"), 0);
  clear_screen();
  print_text("wav=c:\\pk");
  const int presents = session.backend.presents;
  EXPECT_EQ(send("play wave0 from 0 to 10 notify wait"), 0);
  EXPECT_EQ(session.backend.presents, presents + 1);
  EXPECT_EQ(send("play wave0 from 0 to 10 notify wait"), 0);
  EXPECT_EQ(session.backend.presents, presents + 1);
}

TEST_F(SoundTest, TheAliasIsWhatFollowsTheLastAlias) {
  EXPECT_EQ(send("open c:\\my alias dir\\bu.wav alias wave1"), 0);
  ASSERT_EQ(dev.aliases.count("wave1"), 1u);
  EXPECT_EQ(dev.aliases.at("wave1").path, "c:\\my alias dir\\bu.wav");
  EXPECT_EQ(dev.aliases.at("wave1").wave.duration_ms(), 200);
  const int64_t start = now();
  EXPECT_EQ(send("play wave1 notify wait"), 0);
  EXPECT_EQ(now() - start, 200);
}

TEST_F(SoundTest, FailedCommandsChangeNothing) {
  const int64_t start = now();
  EXPECT_NE(send("open c:\\pk\\box\\missing.wav alias wave0"), 0);
  EXPECT_NE(send("open z:\\pk\\box\\pi.wav alias wave0"), 0);  // an unmapped drive
  EXPECT_NE(send("open c:\\nowhere\\pi.wav alias wave0"), 0);
  EXPECT_NE(send("open c:\\pk\\box\\bad.wav alias wave0"), 0);
  EXPECT_TRUE(dev.aliases.empty());
  EXPECT_EQ(send("play wave0 from 0 to 10 notify wait"), kMciUnknownAlias);
  EXPECT_EQ(send("close wave0"), kMciUnknownAlias);

  EXPECT_EQ(send("open c:\\pk\\box\\pi.wav alias wave0"), 0);
  EXPECT_EQ(send("open c:\\my alias dir\\bu.wav alias WAVE0"), kMciDuplicateAlias);
  EXPECT_EQ(dev.aliases.at("wave0").path, "c:\\pk\\box\\pi.wav");  // the first stays open
  for (const char* bad :
       {"play wave0 from 0 to 600 notify wait", "play wave0 from 20 to 10 notify wait",
        "play wave0 from x to 10", "play wave0 from", "play wave0 loudly", "stop wave0", "",
        "open c:\\pk\\box\\pi.wav", "close"})
    EXPECT_NE(send(bad), 0) << bad;
  EXPECT_EQ(now(), start);  // nothing played
  EXPECT_EQ(send("close wave0"), 0);
  EXPECT_EQ(mci_error(dev), 0);
}

// What is no sound file is refused at once: a FIFO would hang the open, a huge file would be
// read whole at every sound.
TEST_F(SoundTest, OnlyRegularFilesOfASoundsSizeAreOpened) {
  ASSERT_EQ(mkfifo((root_ + "/pk/box/fifo.wav").c_str(), 0666), 0);
  EXPECT_EQ(send("open c:\\pk\\box\\fifo.wav alias wave0"), kMciFileNotFound);
  EXPECT_EQ(send("open c:\\pk\\box alias wave0"), kMciFileNotFound);  // a folder
  const std::string huge = root_ + "/pk/box/huge.wav";
  write(huge, wave_bytes(8000, 1, 16, 100));
  ASSERT_EQ(::truncate(huge.c_str(), 300L << 20), 0);  // 300 MB, sparse
  EXPECT_EQ(send("open c:\\pk\\box\\huge.wav alias wave0"), kMciInvalidFile);
  EXPECT_TRUE(dev.aliases.empty());
}

TEST_F(SoundTest, WaveFilesAreRead) {
  WaveData w;
  ASSERT_TRUE(parse_wave(wave_bytes(22050, 1, 16, 1000), w));
  EXPECT_EQ(w.sample_rate, 22050);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.duration_ms(), 1000);
  ASSERT_TRUE(parse_wave(wave_bytes(11025, 2, 8, 200, true), w));
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.samples.size(), 11025u * 2 / 5);

  std::vector<uint8_t> truncated = wave_bytes(8000, 1, 16, 100);
  truncated.resize(truncated.size() - 801);  // half a frame at the end goes
  ASSERT_TRUE(parse_wave(truncated, w));
  EXPECT_EQ(w.samples.size() % 2, 0u);

  std::vector<uint8_t> not_pcm = wave_bytes(8000, 1, 16, 100);
  not_pcm[20] = 3;  // IEEE float
  std::vector<uint8_t> bits24 = wave_bytes(8000, 1, 16, 100);
  bits24[34] = 24;
  for (const auto& bad : {not_pcm, bits24, std::vector<uint8_t>{}, std::vector<uint8_t>(12, 'R')})
    EXPECT_FALSE(parse_wave(bad, w));
}

TEST_F(SoundTest, BeepIsLogged) {
  beep();
  EXPECT_EQ(session.backend.beeps, 1);
  EXPECT_EQ(sound_log().back(), "beep");
}

}  // namespace
}  // namespace pk
