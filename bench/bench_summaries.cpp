// The catalogue walks of the teacher's screens on a whole school: 6 school grades x 5 classes x
// 49 learners with records in every catalogue unit (99 files of 1500 records) and name.RF. Runs
// the class unit totals and the learner, class, grade and school summaries headless through all
// six pages and prints the wall time of each and how often it opened and read each unit file.
// Run by hand on an optimised build without the sanitizers:
//
//   bench_summaries [FOLDER]
//
// The school is generated into a fresh folder inside FOLDER (a mounted share, say; a temporary
// folder by default) and removed afterwards. Target: the six pages of 学校集計 in under 1 s on a
// local disk, one open and one read of each unit file per screen.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "main/catalogue.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "records/records.h"
#include "records/teacher/teacher_screens.h"
#include "state/main_state.h"
#include "state/shared_state.h"

namespace {

constexpr int kGrades = 6;
constexpr int kClasses = 5;
constexpr int kLearners = 49;
constexpr long kRecords = 300L * kClasses;  // six grade blocks of 50 per class

double now_s() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The generator of the records (seeded, so every run measures the same school).
uint32_t state = 20240401;
int draw(int below) {
  state = state * 1664525u + 1013904223u;
  return static_cast<int>((state >> 8) % static_cast<uint32_t>(below));
}

void put16(std::string& out, int v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

bool write_file(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A unit file: learners 1 to 49 of every class and grade with counts, seconds and marks; slot 50
// of each block empty.
std::string unit_file() {
  std::string file;
  file.reserve(kRecords * 10);
  for (long k = 1; k <= kRecords; ++k) {
    if ((k - 1) % 50 + 1 > kLearners) {
      file.append(10, '\0');
      continue;
    }
    const int passes = draw(33);
    put16(file, draw(6) * 5 * 1000 + draw(40));  // level and best score
    put16(file, passes * 1000 + draw(60));       // passes and failures
    put16(file, draw(3600));                     // seconds
    put16(file, draw(65536) - 32768);            // marks of sets 17-32
    put16(file, draw(65536) - 32768);            // marks of sets 1-16
  }
  return file;
}

std::string name_file() {
  std::string file;
  for (long k = 1; k <= kRecords; ++k) {
    std::string r = std::string(2, '\0') + "なまえ" + std::to_string(k);
    r.resize(20, ' ');
    file += r;
  }
  return file;
}

struct Screen {
  const char* name;
  void (*show)();
  const char* keys_first;  // typed before the pages
};

}  // namespace

int main(int argc, char** argv) {
  using namespace pk;
  std::string parent =
      argc > 1 ? argv[1] : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  std::string root = parent + "/pk-bench-XXXXXX";
  if (!mkdtemp(root.data())) {
    std::perror(parent.c_str());
    return 1;
  }
  mkdir((root + "/pk").c_str(), 0777);
  mkdir((root + "/pk/RFn").c_str(), 0777);
  set_drive('c', root);
  LoadCatalogue();
  const double g0 = now_s();
  int files = 0;
  for (int slot = 1; slot <= 120; ++slot) {
    if (IsEmptySlotCode(catalogue.Code[slot])) continue;
    if (!write_file(root + "/pk/RFn/" + catalogue.Code[slot] + ".RF", unit_file())) return 1;
    ++files;
  }
  if (!write_file(root + "/pk/name.RF", name_file())) return 1;
  std::printf("school: %d unit files of %ld records and name.RF in %s (%.2f s to write)\n", files,
              kRecords, root.c_str(), now_s() - g0);

  HeadlessSession session;
  shared.RecordFolder = "c:\\pk";
  main_state.ClassGrade = "1";
  main_state.ClassNumber = "1";
  main_state.LearningGrade = "1";
  main_state.CurrentSlot = 6;
  main_state.CurrentSlotText = "6";
  set_window_size(639, 479);
  set_font_size(32);
  int status = 0;
  {
    const TeacherMode mode;
    InitRangeHeader();
    const Screen screens[] = {
        {"class unit totals [1](4)", ShowClassUnitTotals, ""},
        {"learner summary   [2](1)", ShowLearnerSummary, "3\r"},
        {"class summary     [2](2)", ShowClassSummary, ""},
        {"grade summary     [2](3)", ShowGradeSummary, ""},
        {"school summary    [2](4)", ShowAllGradesSummary, ""},
    };
    for (const Screen& s : screens) {
      session.backend.queue_keys(s.keys_first);
      session.backend.queue_keys("\x1f\x1f\x1f\x1f\x1f\x1fx");  // Down at six pages, a key after
      reset_file_use();
      const double t0 = now_s();
      s.show();
      const double seconds = now_s() - t0;
      long unit_files = 0, most_opens = 0, most_reads = 0, reads = 0;
      for (const auto& [path, use] : file_use()) {
        if (path.find("/RFn/") == std::string::npos) continue;
        ++unit_files;
        most_opens = std::max(most_opens, use.opens);
        most_reads = std::max(most_reads, use.reads);
        reads += use.reads;
      }
      std::printf(
          "%s  %7.3f s for 6 pages  %ld unit files, at most %ld open and %ld read of each"
          " (%ld reads)\n",
          s.name, seconds, unit_files, most_opens, most_reads, reads);
      if (most_opens != 1 || most_reads != 1) status = 1;
      if (s.show == ShowAllGradesSummary && seconds >= 1.0) status = 1;
    }
  }
  nftw(
      root.c_str(), [](const char* p, const struct stat*, int, FTW*) { return remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
  std::printf(status == 0 ? "targets met\n" : "a target missed\n");
  return status;
}
